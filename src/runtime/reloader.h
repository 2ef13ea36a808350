#pragma once
// Reloader: the one reload mechanism of a store. At most one fetch runs at a time, and any
// number of requests made while a fetch works fold into exactly one more fetch.
//
//   Reloader reloader(executor, clock, guard.bindTask([this] { return fetch(); }));
//   reloader.kick();            // request a reload, do not wait (synchronous code)
//   co_await reloader.run();    // request a reload and wait until the pass loop has ended
//
// Requests made before a scheduled pass has begun need nothing more: that pass will see the
// newest state. The work must not throw (a store's fetch records its own failures); an
// exception that escapes anyway ends that pass like a normal one. Destroying the reloader does
// not cancel a pass in flight; a pass not yet begun then never runs. A reloader moved from
// throws std::logic_error from every member. Main thread only.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "runtime/clock.h"
#include "runtime/executor.h"
#include "runtime/task.h"

namespace vorn {

class Reloader {
 public:
  using Work = std::function<Task<void>()>;

  Reloader(Executor& mainExecutor, VornClock& clock, Work work);
  Reloader(Reloader&&) noexcept = default;
  Reloader& operator=(Reloader&&) noexcept = default;
  Reloader(const Reloader&) = delete;
  Reloader& operator=(const Reloader&) = delete;
  ~Reloader() = default;

  void kick();
  Task<void> run();

  bool hasTask() const { return checked().task.has_value(); }  // a pass loop is scheduled or running
  bool inWork() const { return checked().inWork; }
  bool again() const { return checked().again; }
  // When the last pass loop ended (wall time of the clock); empty until one has.
  std::optional<std::chrono::system_clock::time_point> lastFinished() const { return checked().lastFinished; }

 private:
  struct State {
    Executor* executor;
    VornClock* clock;
    Work work;
    std::optional<TaskHandle<void>> task;
    bool inWork = false;
    bool again = false;
    std::optional<std::chrono::system_clock::time_point> lastFinished;
  };

  // The state; std::logic_error on a reloader that was moved from.
  State& checked() const;

  static void start(const std::shared_ptr<State>& state);
  static Task<void> passLoop(std::weak_ptr<State> weak);
  static Task<void> runOn(std::shared_ptr<State> state);

  std::shared_ptr<State> state_;
};

}  // namespace vorn
