#include "state/conversation/chat_parts.h"

#include <chrono>

namespace vorn::state {

ChatStoreSlot::ChatStoreSlot(client::APIClient& client, Executor& executor, VornClock& clock, Seconds pollInterval,
                             int pollLimit)
    : store_(client, executor, clock,
             std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(pollInterval)),
             pollLimit) {}

void ChatStoreSlot::share(ToastsSlot*, VornClock&, OutboxSlot*) {}

}  // namespace vorn::state
