#pragma once
// The conversation store behind the root model's chat slot.
//
//   parts.chat = chatSlotMaker(client, executor, clock);
//   ChatStore& chat = model.stores().chat();

#include "runtime/clock.h"
#include "runtime/executor.h"
#include "state/conversation/chat_store.h"
#include "state/root/native_vorn.h"
#include "state/root/store_slots.h"

namespace vorn::state {

class ChatStoreSlot final : public ChatSlot {
 public:
  ChatStoreSlot(client::APIClient& client, Executor& executor, VornClock& clock, Seconds pollInterval, int pollLimit);

  // The store runs on the application's one clock already; it takes the shared toast queue and
  // outbox watch (without a watch it follows drafts on one of its own).
  void share(ToastsSlot* toasts, VornClock& clock, OutboxSlot* outbox) override;
  ChatStore& store() { return store_; }

 private:
  ChatStore store_;
};

// The maker of the root model's chat slot.
NativeVornParts::Maker<ChatSlot, Seconds, int> chatSlotMaker(client::APIClient& client, Executor& executor,
                                                             VornClock& clock);

}  // namespace vorn::state
