/*
 * Builds the slot that owns a ChatStore, turning the poll pause from seconds into whole
 * nanoseconds, and passes the shared toast queue and outbox watch on to that store.
 */
#include "state/conversation/chat_parts.h"

#include <chrono>
#include <memory>

namespace vorn::state {

ChatStoreSlot::ChatStoreSlot(client::APIClient& client, Executor& executor, VornClock& clock, Seconds pollInterval,
                             int pollLimit)
    : store_(client, executor, clock,
             std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(pollInterval)),
             pollLimit) {}

void ChatStoreSlot::share(ToastsSlot* toasts, VornClock&, OutboxSlot* outbox) {
  store_.attach(toasts, outbox ? outbox->watch() : nullptr);
}

NativeVornParts::Maker<ChatSlot, Seconds, int> chatSlotMaker(client::APIClient& client, Executor& executor,
                                                             VornClock& clock) {
  // The lambda holds references, so client, executor and clock must outlive the maker.
  return [&client, &executor, &clock](Seconds poll, int limit) {
    return std::make_unique<ChatStoreSlot>(client, executor, clock, poll, limit);
  };
}

}  // namespace vorn::state
