#pragma once
// Once shortly after launch: does the Google sign-in still hold and are the connectors
// connected? Up to three polls 3 s apart (after a first 3 s wait, on the monotonic clock); a
// problem seen on two polls in a row (or on the last one) is reported once.
//
//   check.start([](const LaunchConnectionState& state) { if (state.signedIn == false) ...; });
//
// A failed request counts as absent: no sign-in value, or an empty connector list.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client/vorn_api.h"
#include "runtime/clock.h"
#include "runtime/executor.h"
#include "runtime/owner_guard.h"
#include "runtime/task.h"

namespace vorn::services {

struct LaunchConnectionState {
  std::optional<bool> signedIn;
  std::vector<client::ConnectionHealth> connectors;

  // Display names of the disconnected connectors with a known id, in service order.
  std::vector<std::string> disconnected() const;
  // Every connector has finished starting (false for an empty list).
  bool settled() const;
};

// What a poll decides: report this poll's state, end quietly, or poll again.
enum class LaunchCheckStep { report, end, next };
LaunchCheckStep decideLaunchCheck(int poll, const LaunchConnectionState& now, const LaunchConnectionState* previous);

class LaunchConnectionCheck {
 public:
  static constexpr std::chrono::seconds pause{3};
  static constexpr int maxPolls = 3;

  LaunchConnectionCheck(Executor& executor, VornClock& clock, client::APIClient& client);
  ~LaunchConnectionCheck();
  LaunchConnectionCheck(const LaunchConnectionCheck&) = delete;
  LaunchConnectionCheck& operator=(const LaunchConnectionCheck&) = delete;

  // The first call begins the check; later calls do nothing.
  void start(std::function<void(const LaunchConnectionState&)> onAttention);
  bool started() const { return started_; }
  int polls() const { return polls_; }

 private:
  Task<void> check(std::function<void(const LaunchConnectionState&)> onAttention);
  Task<LaunchConnectionState> poll();

  Executor& executor_;
  VornClock& clock_;
  client::VornAPI api_;
  bool started_ = false;
  int polls_ = 0;
  OwnerGuard guard_;
};

}  // namespace vorn::services
