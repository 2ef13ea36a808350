#pragma once
// What the service last reported as tidied away by itself, with the put-back and hide of the
// home line. Main thread; times are the injected clock's.
//
//   tidied.refreshIfStale();      // each panel opening; at most one read a minute
//   co_await tidied.undo();       // puts the batch back; onChanged() then reloads the loops

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

#include "api/wire/loops.h"
#include "client/api_client.h"
#include "runtime/clock.h"
#include "runtime/observable.h"
#include "runtime/owner_guard.h"

namespace vorn::state {

class TidiedStore {
 public:
  using Time = std::chrono::system_clock::time_point;

  TidiedStore(client::APIClient& client, Executor& executor, VornClock& clock);
  TidiedStore(const TidiedStore&) = delete;
  TidiedStore& operator=(const TidiedStore&) = delete;
  ~TidiedStore();

  Observable<std::optional<api::TidiedResponse>> tidied;
  Observable<std::optional<std::int64_t>> putBack;
  Observable<bool> gone{false};
  Observable<bool> working{false};
  Observable<bool> undoFailed{false};
  std::function<void()> onChanged = [] {};

  bool shows() const;
  void refreshIfStale();
  Task<void> undo();
  void dismiss();

  // The "reopened" member of a put-back reply: a number, fraction dropped, clamped to 64 bits.
  static std::int64_t reopenedCount(const api::JSONValue& reply);

 private:
  Task<void> refresh();

  client::APIClient& client_;
  Executor& executor_;
  VornClock& clock_;
  std::optional<Time> lastRead_;
  OwnerGuard guard_;
};

}  // namespace vorn::state
