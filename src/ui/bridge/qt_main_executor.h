#pragma once
// The main executor on the Qt event loop.
//
//   QGuiApplication app(argc, argv);
//   vorn::ui::QtMainExecutor executor;        // on the GUI thread
//   executor.post([] { ... });                // runs on the GUI thread
//   auto core = executor.core();              // what other threads keep: core->post(fn) from any
//                                             // thread, dropped once the executor is gone
//   auto t = executor.postAfter(2s, [] { ... });
//
// Posted functions run in posting order, one batch per event-loop turn: functions posted while
// a batch runs wait for the next turn, so input and painting keep up. Timers wait in one queue
// ordered by due time and posting order (steady clock), driven by a single precise QTimer; when
// the timer it is set for is cancelled, it is set again for the next live one.
// The executor runs on the thread that creates it and is destroyed there, never from inside
// one of its own functions. Destroying it closes its core first (later posts from other threads
// are dropped), then drops pending functions and timers, and frees the frames of tasks still
// waiting, and ends the watches of descriptors still open.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "runtime/descriptor_watch.h"
#include "runtime/executor.h"
#include "runtime/timer_queue.h"

class QObject;
class QTimer;

namespace vorn::ui {

class QtMainExecutor final : public Executor, public DescriptorWaits {
 public:
  QtMainExecutor();
  ~QtMainExecutor() override;

  void post(std::function<void()> fn) override;
  TimerHandle postAfter(std::chrono::nanoseconds delay, std::function<void()> fn) override;
  // A socket notifier on the GUI thread: ready runs from the event loop while fd is readable.
  std::unique_ptr<ReadableWatch> watchReadable(int fd, std::function<void()> ready) override;

  // Timers neither run nor cancelled yet (cancelled ones are counted until they are due).
  std::size_t pendingTimers() const;
  // Functions posted and not yet run.
  std::size_t pendingPosts() const;
  // The due time the QTimer is set for; none while it is stopped.
  std::optional<std::chrono::steady_clock::time_point> armedDeadline() const;

 private:
  using TimePoint = std::chrono::steady_clock::time_point;
  void wakeLocked();  // asks the event loop for one drain(); under mutex_
  void drain();
  void fireDueTimers();
  void armTimer();
  static void runGuarded(const std::function<void()>& fn);

  std::unique_ptr<QObject> context_;
  std::unique_ptr<QTimer> timer_;
  // The due time timer_ is set for (TimePoint::max() while stopped), in steady-clock ticks: set
  // on the GUI thread, read by the cancel hooks of timers on any thread.
  std::shared_ptr<std::atomic<TimePoint::rep>> armedFor_;

  mutable std::mutex mutex_;
  std::deque<std::function<void()>> queue_;
  TimerQueue timers_;
  bool wakePending_ = false;
  bool closing_ = false;
};

}  // namespace vorn::ui
