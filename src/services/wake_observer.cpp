/*
 * Turns session and network signals into calls of the supplied suspend and reconnect actions. The
 * handlers that resume go through kick(), which debounces, reconnects and leaves a refusal to a
 * single background retry loop. resumePending_ is set when sleep is announced and cleared once a
 * reconnect is accepted, so resumeIfStillParked() can pick up a resume that got lost.
 */
#include "services/wake_observer.h"

namespace vorn::services {

using namespace std::chrono_literals;

WakeObserver::WakeObserver(Executor& executor, VornClock& clock, Actions actions)
    : executor_(executor), clock_(clock), a_(std::move(actions)) {}

WakeObserver::~WakeObserver() {
  // Signals are disconnected first, so none can spawn new work into the guard while it is being
  // reset.
  connections_.clear();
  guard_.reset();
}

void WakeObserver::log(std::string_view line) const {
  if (a_.eventLog) a_.eventLog(line);
}

void WakeObserver::takeDelay() {
  if (session_ && !delay_) delay_ = session_->takeSleepDelay("Park WhatsApp transport");
}

void WakeObserver::start(platform::SessionEvents* session, platform::NetworkPath* network) {
  if (started_) return;
  started_ = true;
  session_ = session;
  if (session) {
    // The delay has to be in hand before a sleep is announced, so it is taken here and again on
    // waking, not in handleWillSleep().
    takeDelay();
    connections_.push_back(session->prepareForSleep().connect([this](const bool& goingToSleep) {
      if (goingToSleep) {
        guard_.spawn(executor_, handleWillSleep());
      } else {
        takeDelay();
        WakeProbeResult probe = a_.wakeProbe ? a_.wakeProbe() : WakeProbeResult::real;
        guard_.spawn(executor_, handleWake(probe));
      }
    }));
    connections_.push_back(session->screensWoke().connect([this] { guard_.spawn(executor_, handleScreensWoke()); }));
  }
  if (network) {
    connections_.push_back(network->pathChanged().connect(
        [this](const bool& satisfied) { guard_.spawn(executor_, handlePath(satisfied)); }));
    // Started after connecting, so a first report raised by start() is not missed.
    network->start();
  }
}

Task<void> WakeObserver::handleWillSleep() {
  // Set before the await, so that network changes and retries arriving during the suspend already
  // see the sleep.
  sleeping_ = true;
  resumePending_ = true;
  log("sleep announced; parking WhatsApp transport");
  if (a_.suspend) co_await a_.suspend();
  delay_.reset();  // the suspend may go on
}

// A dark wake leaves sleeping_ set, so a later screen wake can still resume. Whichever of the two
// handlers clears the flag first makes the other return early.
Task<void> WakeObserver::handleWake(WakeProbeResult probe) {
  if (!sleeping_) co_return;
  if (probe == WakeProbeResult::dark) {
    log("dark wake observed; transport remains parked");
    co_return;
  }
  sleeping_ = false;
  co_await kick(probe == WakeProbeResult::real ? "wake" : "wake-probe-failed");
}

Task<void> WakeObserver::handleScreensWoke() {
  if (!sleeping_) co_return;
  sleeping_ = false;
  log("screen woke; reconnecting WhatsApp transport");
  co_await kick("screen-wake");
}

// The first report is just a baseline. Reports of true, false, true kick once, on the last one.
Task<void> WakeObserver::handlePath(bool satisfied) {
  bool sawBefore = sawFirstPath_;
  bool previousSatisfied = lastPathSatisfied_;
  sawFirstPath_ = true;
  lastPathSatisfied_ = satisfied;
  if (!satisfied) co_return;
  if (sawBefore && !previousSatisfied && !sleeping_) {
    co_await kick("network");
  } else if (sleeping_) {
    log("network restored during sleep; transport remains parked");
  }
}

// Catches kicks lost to the debounce and retries that ran out. A running retry loop is left alone,
// since it is already reconnecting.
Task<void> WakeObserver::resumeIfStillParked() {
  if (sleeping_ && resumePending_ && a_.displayAwake && a_.displayAwake()) {
    log("asleep per a late sleep notice but a display is lit; resuming");
    sleeping_ = false;
  }
  if (resumePending_ && !sleeping_ && !retrying_) {
    log("transport still parked while awake; resuming");
    co_await kick("parked-while-awake");
  }
}

Task<void> WakeObserver::kick(std::string reason) {
  auto now = clock_.monotonicNow();
  // Refused kicks count too: after one at 0 s, another at 30 s is ignored and one at 31 s goes
  // through. The time is stored before the await, so overlapping kicks are caught as well.
  if (lastKickAt_ && now - *lastKickAt_ <= 30s) {
    log("reconnect kick ignored by debounce (" + reason + ")");
    co_return;
  }
  lastKickAt_ = now;
  bool accepted = false;
  if (a_.reconnect) accepted = co_await a_.reconnect();
  log("reconnect kick (" + reason + ") accepted=" + (accepted ? "true" : "false"));
  if (accepted) resumePending_ = false;
  if (a_.seed) co_await a_.seed();
  if (!accepted && !retrying_) {
    retrying_ = true;
    guard_.spawn(executor_, retryReconnectAfterWake());
  }
}

// Calls reconnect directly, because kick() would debounce the early retries. The waits add up to
// 130 s. A new sleep ends the loop with resumePending_ still set, leaving the resume to the next
// wake. Each exit clears retrying_, without which no later loop could start.
Task<void> WakeObserver::retryReconnectAfterWake() {
  for (int delay : wakeRetryDelays) {
    co_await clock_.sleep(std::chrono::seconds(delay));
    if (sleeping_) {
      retrying_ = false;
      co_return;
    }
    bool accepted = false;
    if (a_.reconnect) accepted = co_await a_.reconnect();
    if (accepted) {
      resumePending_ = false;
      log("wake reconnect retry accepted");
      if (a_.seed) co_await a_.seed();
      retrying_ = false;
      co_return;
    }
  }
  log("wake reconnect retries exhausted; link monitor keeps trying");
  retrying_ = false;
}

}  // namespace vorn::services
