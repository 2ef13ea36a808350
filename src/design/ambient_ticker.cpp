/*
 * Drives any number of listeners from one repeating timer that is armed only while someone
 * listens. The ticker owns the shared state, while the timer callback and the listening handles
 * refer to it weakly. Nothing here locks, so calls and timer callbacks must not overlap across
 * threads.
 */
#include "design/ambient_ticker.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace vorn::design {

struct AmbientTicker::State : std::enable_shared_from_this<State> {
  State(VornClock& c, std::chrono::nanoseconds s) : clock(c), step(s) {}
  VornClock& clock;
  std::chrono::nanoseconds step;
  std::vector<std::pair<std::uint64_t, std::function<void()>>> listeners;
  std::uint64_t next = 1;
  TimerHandle timer;
  bool armed = false;

  void arm() {
    armed = true;
    // Held weakly, so a callback that comes after the ticker has gone does nothing.
    std::weak_ptr<State> weak = weak_from_this();
    timer = clock.schedule(step, [weak] {
      if (auto self = weak.lock()) self->fire();
    });
  }
  void fire() {
    armed = false;
    if (listeners.empty()) return;
    arm();  // before the calls, so a step's work does not delay the next one
    // A listener may leave (or another join) during a call: call a snapshot of the ids.
    std::vector<std::uint64_t> ids;
    for (const auto& l : listeners) ids.push_back(l.first);
    for (auto id : ids) {
      auto it = std::find_if(listeners.begin(), listeners.end(), [id](const auto& l) { return l.first == id; });
      // A listener that left during an earlier call is skipped; one that joined during this step
      // waits for the next.
      if (it == listeners.end()) continue;
      // Copied, because the call may erase its own entry or grow the vector that holds it.
      auto call = it->second;
      call();
    }
  }
  void forget(std::uint64_t id) {
    std::erase_if(listeners, [id](const auto& l) { return l.first == id; });
    if (listeners.empty() && armed) {
      timer.cancel();
      armed = false;
    }
  }
};

AmbientTicker::Listening::Listening(Listening&& other) noexcept
    : state_(std::exchange(other.state_, {})), id_(std::exchange(other.id_, 0)) {}

AmbientTicker::Listening& AmbientTicker::Listening::operator=(Listening&& other) noexcept {
  if (this != &other) {
    stop();
    state_ = std::exchange(other.state_, {});
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

// Does nothing on a second call or once the ticker is gone.
void AmbientTicker::Listening::stop() {
  if (auto state = state_.lock()) state->forget(id_);
  state_.reset();
}

AmbientTicker::AmbientTicker(VornClock& clock, std::chrono::nanoseconds step)
    : state_(std::make_shared<State>(clock, step)) {}

AmbientTicker::~AmbientTicker() { state_->timer.cancel(); }

AmbientTicker::Listening AmbientTicker::listen(std::function<void()> tick) {
  const auto id = state_->next++;
  state_->listeners.emplace_back(id, std::move(tick));
  // Only the first listener starts the timer; later ones join the running step, so their first
  // tick may come sooner than a full step.
  if (!state_->armed) state_->arm();
  return Listening(state_, id);
}

bool AmbientTicker::running() const { return state_->armed; }
std::size_t AmbientTicker::listeners() const { return state_->listeners.size(); }
std::chrono::nanoseconds AmbientTicker::step() const { return state_->step; }

}  // namespace vorn::design
