#pragma once
// Tells the user once that the service's first reading after onboarding is done ("Vorn is
// ready"). Onboarding arms it; it polls GET /onboarding/progress every 20 s while armed and every
// 300 s otherwise, posts when the reading is complete (or capped), gives up after six hours, and
// arms itself again when a later first reading (a new epoch) starts. Main executor only.
//
//   ReadyNotifier ready(executor, std::move(deps));
//   ready.onReady = [&] { coordinator.endFirstRun(); };
//   ready.start();
//   ready.arm();   // from onboarding, once setting up is complete

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/notification_permission.h"
#include "platform/user_defaults.h"
#include "runtime/executor.h"
#include "runtime/owner_guard.h"
#include "runtime/task.h"
#include "services/notifications/local_service.h"

namespace vorn::services::notifications {

class ReadyNotifier {
 public:
  static constexpr std::string_view stateKey = "vorn.readyNotification.v1";
  static constexpr std::string_view armedAtKey = "vorn.readyNotification.v1.armedAt";
  static constexpr std::string_view epochKey = "vorn.readyNotification.epoch";
  static constexpr double giveUpAfter = 21'600;
  static constexpr double armedDelay = 20;
  static constexpr double idleDelay = 300;
  static constexpr std::size_t progressCap = 64'000;

  struct Readiness {
    std::string phase;
    std::optional<std::int64_t> epoch;
    bool capped = false;
    std::int64_t needsYou = 0;
    std::int64_t waitingOnOthers = 0;
    bool operator==(const Readiness&) const = default;
    bool complete() const { return phase == "ready" || capped; }
    // Strict: a missing required key or a wrong type gives none.
    static std::optional<Readiness> decode(std::string_view json);
  };

  struct Deps {
    platform::UserDefaults* defaults = nullptr;
    std::function<std::chrono::system_clock::time_point()> now;
    std::function<Task<std::optional<Readiness>>()> fetch;
    std::function<Task<platform::NotificationAuthorization>()> authorization;
    std::function<Task<void>()> requestAuthorization;
    std::function<Task<std::optional<std::string>>(std::string title, std::string body)> post;  // refusal, else none
    std::function<Task<void>(double seconds)> sleep;  // a cancellation ends it early, quietly
    bool polls = true;
  };

  ReadyNotifier(Executor& executor, Deps deps);
  ReadyNotifier(const ReadyNotifier&) = delete;
  ReadyNotifier& operator=(const ReadyNotifier&) = delete;

  void start();
  void arm();
  void setArmed();
  std::optional<std::int64_t> handledEpoch() const;
  Task<bool> check();
  void finish(std::optional<std::int64_t> epoch);
  void noteFirstRead(const Readiness& progress);

  static Task<std::optional<Readiness>> fetchProgress(LocalService service);
  static std::pair<std::string, std::string> copy(std::int64_t needsYou, std::int64_t waitingOnOthers);

  bool overlayVisible = false;
  std::function<void()> onReady;
  std::optional<std::int64_t> waitingFor() const { return waitingFor_; }
  bool running() const { return static_cast<bool>(runner_); }

 private:
  std::string state() const;
  Task<void> loop(std::uint64_t generation);

  Executor& executor_;
  Deps deps_;
  std::optional<std::int64_t> waitingFor_;
  TaskHandle<void> runner_;
  std::uint64_t generation_ = 0;
  OwnerGuard guard_;
};

}  // namespace vorn::services::notifications
