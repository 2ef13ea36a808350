/*
 * Requests either start a detached pass loop or flag the running one to go round again, all
 * through a State shared with the coroutines.
 */
#include "runtime/reloader.h"

#include <stdexcept>
#include <utility>

namespace vorn {

Reloader::Reloader(Executor& mainExecutor, VornClock& clock, Work work)
    : state_(std::make_shared<State>(State{&mainExecutor, &clock, std::move(work), std::nullopt, false, false,
                                           std::nullopt})) {}

Reloader::State& Reloader::checked() const {
  if (!state_) throw std::logic_error("Reloader: used after it was moved from");
  return *state_;
}

void Reloader::kick() {
  checked();
  if (!state_->task) {
    start(state_);
  } else if (state_->inWork) {
    state_->again = true;
  }
}

Task<void> Reloader::run() {
  checked();
  return runOn(state_);
}

Task<void> Reloader::runOn(std::shared_ptr<State> state) {
  if (state->task) {
    if (state->inWork) state->again = true;
  } else {
    start(state);
  }
  // Copied because passLoop clears state->task before its outcome reaches the waiters.
  TaskHandle<void> task = *state->task;
  co_await task;
}

void Reloader::start(const std::shared_ptr<State>& state) {
  state->again = false;
  // The loop starts on a later executor turn, so the handle is stored before passLoop can reset
  // it.
  state->task = spawn(*state->executor, passLoop(state));
}

Task<void> Reloader::passLoop(std::weak_ptr<State> weak) {
  auto state = weak.lock();
  if (!state) co_return;
  do {
    state->inWork = true;
    // Cleared before the work, so three requests during one pass leave again true and cause one
    // more pass.
    state->again = false;
    try {
      co_await state->work();
    } catch (...) {
      // The work records its own failures; a pass that throws still ends normally.
    }
    state->inWork = false;
  } while (state->again);
  state->lastFinished = state->clock->wallNow();
  // Nothing suspends after again is tested, so no main-thread request is lost in between.
  state->task.reset();
}

}  // namespace vorn
