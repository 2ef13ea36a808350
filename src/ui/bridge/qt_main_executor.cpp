#include "ui/bridge/qt_main_executor.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <exception>
#include <string>
#include <vector>

#include "runtime/log.h"

namespace vorn::ui {

namespace {

const log::Logger& executorLog() {
  static const log::Logger logger("com.vorn.app", "native");
  return logger;
}

// The notifier is a child of the executor's context: it goes with the executor if that goes first.
class QtReadableWatch final : public ReadableWatch {
 public:
  explicit QtReadableWatch(QSocketNotifier* notifier) : notifier_(notifier) {}
  ~QtReadableWatch() override { delete notifier_.data(); }

 private:
  QPointer<QSocketNotifier> notifier_;
};

}  // namespace

QtMainExecutor::QtMainExecutor()
    : context_(std::make_unique<QObject>()),
      timer_(std::make_unique<QTimer>()),
      armedFor_(std::make_shared<std::atomic<TimePoint::rep>>(TimePoint::max().time_since_epoch().count())) {
  timer_->setSingleShot(true);
  timer_->setTimerType(Qt::PreciseTimer);
  QObject::connect(timer_.get(), &QTimer::timeout, context_.get(), [this] {
    fireDueTimers();
    armTimer();
  });
}

QtMainExecutor::~QtMainExecutor() {
  closeCore();  // other threads' late posts are dropped from here on
  std::deque<std::function<void()>> queue;
  TimerQueue timers;
  {
    std::lock_guard lock(mutex_);
    closing_ = true;
    queue.swap(queue_);
    timers = timers_.takeAll();
  }
  // Deleting the context object also removes its drain() requests still in the event queue.
  timer_.reset();
  context_.reset();
  // Captured state is released outside the lock: its destructors may post (and are ignored).
  queue.clear();
  timers = TimerQueue();
  destroyPendingTasks();
}

void QtMainExecutor::post(std::function<void()> fn) {
  if (!fn) return;
  std::lock_guard lock(mutex_);
  if (closing_) return;
  queue_.push_back(std::move(fn));
  wakeLocked();
}

TimerHandle QtMainExecutor::postAfter(std::chrono::nanoseconds delay, std::function<void()> fn) {
  if (!fn) return TimerHandle::make();
  delay = std::max(delay, std::chrono::nanoseconds::zero());
  const auto due = std::chrono::steady_clock::now() + delay;
  // Cancelling the timer the QTimer is set for has the loop set it again (a drain re-arms);
  // cancelling any other costs nothing here.
  auto handle = TimerHandle::make([core = core(), armed = armedFor_, due = due.time_since_epoch().count()] {
    if (due <= armed->load(std::memory_order_acquire)) core->post([] {});
  });
  bool armHere = false;
  {
    std::lock_guard lock(mutex_);
    if (closing_) return handle;
    if (timers_.add(due, std::move(fn), handle)) {
      // A new earliest timer: re-arm now on the loop's thread, or let the loop do it.
      if (QThread::currentThread() == context_->thread()) {
        armHere = true;
      } else {
        wakeLocked();
      }
    }
  }
  if (armHere) armTimer();
  return handle;
}

std::unique_ptr<ReadableWatch> QtMainExecutor::watchReadable(int fd, std::function<void()> ready) {
  if (fd < 0 || !ready || !context_) return nullptr;
  auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, context_.get());
  QObject::connect(notifier, &QSocketNotifier::activated, notifier, [ready = std::move(ready)] { runGuarded(ready); });
  return std::make_unique<QtReadableWatch>(notifier);
}

std::optional<std::chrono::steady_clock::time_point> QtMainExecutor::armedDeadline() const {
  const auto ticks = armedFor_->load(std::memory_order_acquire);
  if (ticks == TimePoint::max().time_since_epoch().count()) return std::nullopt;
  return TimePoint(TimePoint::duration(ticks));
}

std::size_t QtMainExecutor::pendingTimers() const {
  std::lock_guard lock(mutex_);
  return timers_.pending();
}

std::size_t QtMainExecutor::pendingPosts() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

void QtMainExecutor::wakeLocked() {
  if (wakePending_) return;
  wakePending_ = true;
  // Posted under mutex_ so that the destructor, which takes it first, never races this call.
  QMetaObject::invokeMethod(context_.get(), [this] { drain(); }, Qt::QueuedConnection);
}

void QtMainExecutor::drain() {
  std::deque<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    batch.swap(queue_);
    wakePending_ = false;
  }
  for (auto& fn : batch) runGuarded(fn);
  fireDueTimers();
  armTimer();
}

void QtMainExecutor::fireDueTimers() {
  // Only timers due now and posted before this round: a timer that posts another with no
  // delay does not keep the event loop from running.
  const auto now = std::chrono::steady_clock::now();
  std::uint64_t sequenceLimit;
  {
    std::lock_guard lock(mutex_);
    sequenceLimit = timers_.nextSequence();
  }
  for (;;) {
    // Taken out under the lock, run or released outside it (captured state may post).
    std::function<void()> fn;
    bool cancelled;
    {
      std::lock_guard lock(mutex_);
      auto due = timers_.takeDue(now, sequenceLimit);
      if (!due) return;
      cancelled = due->cancelled;
      fn = std::move(due->fn);
    }
    if (!cancelled) runGuarded(fn);
  }
}

void QtMainExecutor::armTimer() {
  TimePoint due;
  std::vector<std::function<void()>> dropped;  // released outside the lock
  {
    std::lock_guard lock(mutex_);
    due = timers_.nextDue(&dropped).value_or(TimePoint::max());
  }
  if (due == TimePoint::max()) {
    timer_->stop();
    armedFor_->store(due.time_since_epoch().count(), std::memory_order_release);
    return;
  }
  const auto ticks = due.time_since_epoch().count();
  if (timer_->isActive() && ticks == armedFor_->load(std::memory_order_relaxed)) return;
  armedFor_->store(ticks, std::memory_order_release);
  auto remaining = std::chrono::ceil<std::chrono::milliseconds>(due - std::chrono::steady_clock::now());
  auto ms = std::clamp<std::chrono::milliseconds::rep>(remaining.count(), 0, INT_MAX);
  timer_->start(static_cast<int>(ms));
}

void QtMainExecutor::runGuarded(const std::function<void()>& fn) {
  // An exception must not unwind through the Qt event loop.
  try {
    fn();
  } catch (const std::exception& error) {
    executorLog().fault(std::string("main executor: a function ended with an exception: ") + error.what());
  } catch (...) {
    executorLog().fault("main executor: a function ended with an unknown exception");
  }
}

}  // namespace vorn::ui
