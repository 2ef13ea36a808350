/*
 * Reads the service's latest tidied batch into an observable and lets the user put it back or hide
 * the line. shows() ranks the flags: a dismissal wins over a put-back, and a put-back wins over
 * the batch itself. A failed read leaves the previous batch standing, while a failed undo is
 * reported through undoFailed.
 */
#include "state/items/tidied_store.h"

#include <cmath>
#include <limits>

#include "api/coder.h"
#include "runtime/cancellation.h"

namespace vorn::state {

TidiedStore::TidiedStore(client::APIClient& client, Executor& executor, VornClock& clock)
    : client_(client), executor_(executor), clock_(clock) {}

TidiedStore::~TidiedStore() { guard_.reset(); }

bool TidiedStore::shows() const {
  if (gone.get()) return false;
  if (putBack.get()) return true;
  return tidied.get() && tidied.get()->visible && tidied.get()->count > 0;
}

void TidiedStore::refreshIfStale() {
  if (gone.get() || putBack.get()) return;
  if (lastRead_ && clock_.wallNow() - *lastRead_ < std::chrono::seconds(60)) return;
  guard_.spawn(executor_, refresh());
}

Task<void> TidiedStore::refresh() {
  // Stamped before the request, so a failed or still running read also holds off the next one for
  // 60 seconds.
  lastRead_ = clock_.wallNow();
  try {
    tidied = co_await client_.get<api::TidiedResponse>("/release-recheck");
  } catch (const CancelledError&) {
    throw;
  } catch (...) {
  }
}

std::int64_t TidiedStore::reopenedCount(const api::JSONValue& reply) {
  const api::JSONValue* reopened = reply.find("reopened");
  if (!reopened || !reopened->asNumber()) return 0;
  double value = std::trunc(*reopened->asNumber());
  if (std::isnan(value)) return 0;
  constexpr double top = 9223372036854775807.0;  // rounds to 2^63
  // Converting a double outside the target range is undefined, so both ends are clamped before the
  // cast: 1e30 gives the maximum, while 2.9 has already become 2.
  if (value >= top) return std::numeric_limits<std::int64_t>::max();
  if (value <= -top) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(value);
}

Task<void> TidiedStore::undo() {
  if (working.get()) co_return;
  working = true;
  undoFailed = false;
  try {
    auto reply = co_await client_.post<api::JSONValue>("/release-recheck/undo");
    putBack = reopenedCount(reply);
    onChanged();
    working = false;
  } catch (const CancelledError&) {
    working = false;
    throw;
  } catch (...) {
    undoFailed = true;
    working = false;
  }
}

void TidiedStore::dismiss() {
  gone = true;
  // After a put-back the line is only hidden locally; no dismiss request goes out.
  if (putBack.get()) return;
  guard_.spawn(executor_, [this]() -> Task<void> {
    try {
      co_await client_.post("/release-recheck/dismiss");
    } catch (const CancelledError&) {
      throw;
    } catch (...) {
    }
  });
}

}  // namespace vorn::state
