/*
 * Loads message pictures into an observable map of states by id. load() joins the running cycle of
 * an id or starts one; the cycle's task fetches and decodes, tries again while the answer is busy,
 * stores the result through keep() and wakes the waiting callers. The raw bytes are held beside
 * the ready states, and both go when an id is pushed out by newer ones. full() decodes again from
 * those bytes without a new request.
 */
#include "state/pictures/chat_pictures.h"

#include <chrono>
#include <utility>
#include <vector>

#include "api/wire/path_segment.h"
#include "client/api_request.h"
#include "client/vorn_client_error.h"
#include "runtime/cancellation.h"

namespace vorn::state {

// One load cycle of an id: the callers waiting for its end.
struct ChatPictures::Cycle {
  bool done = false;
  std::vector<std::shared_ptr<detail::Resumer>> waiting;
  void finish() {
    done = true;
    for (auto& resumer : waiting) resumer->fire(false);
    waiting.clear();
  }
};

// Waits for a cycle's end; the waiter's cancellation ends only its own wait.
class ChatPictures::CycleEnd : public detail::WaitAwaiter<CycleEnd> {
 public:
  explicit CycleEnd(std::shared_ptr<Cycle> cycle) : cycle_(std::move(cycle)) {}
  bool startWait(const std::shared_ptr<detail::Resumer>& resumer) {
    // Nobody fires the resumers of a finished cycle again, so a late waiter must not be queued.
    if (cycle_->done) return false;
    cycle_->waiting.push_back(resumer);
    return true;
  }
  void await_resume() {
    if (endWait()) throw CancelledError();
  }

 private:
  std::shared_ptr<Cycle> cycle_;
};

ChatPictures::ChatPictures(client::APIClient& client, Executor& executor, VornClock& clock, ThreadPool* pool, Wait wait)
    : client_(client), executor_(executor), clock_(clock), pool_(pool), wait_(std::move(wait)) {
  if (!wait_) {
    // The coroutine reads clock through the closure, so wait_ must live as long as a wait runs.
    wait_ = [&clock = clock_](double seconds) -> Task<void> {
      try {
        co_await clock.sleepContinuous(std::chrono::duration_cast<std::chrono::nanoseconds>(
            std::chrono::duration<double>(seconds)));
      } catch (const CancelledError&) {
        // Ends early, silently.
      }
    };
  }
}

ChatPictures::~ChatPictures() {
  // The tasks end first; after that no run() is left to finish the cycles, so the callers still
  // waiting are released here.
  guard_.reset();
  for (auto& [id, cycle] : running_) cycle->finish();
}

ChatPictures::State ChatPictures::state(const std::string& id) const {
  auto found = states_->find(id);
  return found == states_->end() ? State{} : found->second;
}

Task<void> ChatPictures::load(std::string id, std::string route) {
  std::shared_ptr<Cycle> cycle;
  if (auto running = running_.find(id); running != running_.end()) {
    cycle = running->second;
  } else {
    auto found = states_->find(id);
    // Unavailable and olderThanAWeek are final as well as ready. Only busy, left after the last
    // retry, may be loaded anew.
    if (found != states_->end() && found->second.kind != PictureState::busy) co_return;
    cycle = std::make_shared<Cycle>();
    // Entered before the task starts, so that a second caller joins this cycle and run() finds the
    // entry it erases.
    running_[id] = cycle;
    setState(id, State{PictureState::loading, nullptr});
    guard_.spawn(executor_, run(id, std::move(route), cycle));
  }
  CycleEnd end(std::move(cycle));
  co_await end;
}

Task<void> ChatPictures::run(std::string id, std::string route, std::shared_ptr<Cycle> cycle) {
  State result;
  for (int attempt = 0;; ++attempt) {
    result = co_await fetch(id, route);
    // Attempts 0, 1 and 2 are followed by waits of 8, 16 and 32 s. A fourth busy answer ends the
    // loop and stays as the result.
    if (result.kind != PictureState::busy || attempt == 3) break;
    setState(id, result);
    const double seconds = 8.0 * static_cast<double>(1 << attempt);
    co_await wait_(seconds);
    setState(id, State{PictureState::loading, nullptr});
  }
  // The order matters: a woken caller must find the result in place and the id no longer running,
  // or a new load() would join a finished cycle.
  keep(id, std::move(result));
  running_.erase(id);
  cycle->finish();
}

Task<ChatPictures::State> ChatPictures::fetch(const std::string& id, const std::string& route) {
  auto segment = api::encodePathSegment(id);
  // An id that cannot name a path segment is never sent.
  if (!segment) co_return State{PictureState::unavailable, nullptr};
  std::string bytes;
  try {
    bytes = co_await client_.send(client::APIRequest::get(route + *segment));
  } catch (const CancelledError&) {
    throw;
  } catch (...) {
    const client::VornClientError error = client::VornClientError::from(std::current_exception());
    if (error.is(client::VornClientError::Kind::http) && error.status() == 410)
      co_return State{PictureState::olderThanAWeek, nullptr};
    if (error.is(client::VornClientError::Kind::http) && error.status() == 429)
      co_return State{PictureState::busy, nullptr};
    co_return State{PictureState::unavailable, nullptr};
  }
  // The closure takes a copy because the bytes themselves are stored once decoding has succeeded.
  auto decode = [bytes] { return design::decodeCovering(bytes, coverWidth, coverHeight); };
  std::optional<design::DecodedPicture> picture;
  if (pool_)
    picture = co_await pool_->run(std::move(decode));
  else
    picture = decode();
  if (!picture) co_return State{PictureState::unavailable, nullptr};
  bytes_[id] = std::move(bytes);
  co_return State{PictureState::ready, std::make_shared<const design::DecodedPicture>(std::move(*picture))};
}

void ChatPictures::keep(const std::string& id, State state) {
  const bool ready = state.kind == PictureState::ready;
  if (!ready) bytes_.erase(id);
  // The new state and the evictions go into one copy, so observers see them as a single change.
  States next = states_.get();
  next[id] = std::move(state);
  if (ready) {
    std::erase(order_, id);
    order_.push_back(id);
    // The 25th ready id pushes out the oldest. That id has no entry afterwards, reads as loading
    // and can be loaded again. Ids that are not ready do not count towards the limit.
    while (order_.size() > keepLimit) {
      const std::string oldest = order_.front();
      order_.pop_front();
      next.erase(oldest);
      bytes_.erase(oldest);
    }
  }
  states_.set(std::move(next));
}

void ChatPictures::setState(const std::string& id, State state) {
  States next = states_.get();
  next[id] = std::move(state);
  states_.set(std::move(next));
}

Task<ChatPictures::Picture> ChatPictures::full(std::string id) {
  auto found = bytes_.find(id);
  if (found == bytes_.end()) co_return nullptr;
  // Copies the bytes, since the entry may be evicted while the pool decodes.
  auto decode = [bytes = found->second]() -> std::optional<design::DecodedPicture> {
    auto dims = design::pictureDimensions(bytes);
    if (!dims) return std::nullopt;
    // Covering the picture's own dimensions gives it at full size.
    return design::decodeCovering(bytes, static_cast<double>(dims->first), static_cast<double>(dims->second));
  };
  std::optional<design::DecodedPicture> picture;
  if (pool_)
    picture = co_await pool_->run(std::move(decode));
  else
    picture = decode();
  if (!picture) co_return nullptr;
  co_return std::make_shared<const design::DecodedPicture>(std::move(*picture));
}

}  // namespace vorn::state
