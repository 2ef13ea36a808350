/*
 * Loads the progress of the first read and keeps it fresh while someone can see it. Fetches go
 * through the reloader, and each one ends in updatePolling(), which starts or stops the poll from
 * the panel's visibility and the latest record. The poll in turn runs the reloader, so fetch and
 * poll drive each other until the read is over or the panel closes.
 */
#include "state/status/readiness_store.h"

#include <chrono>
#include <exception>

#include "client/vorn_client_error.h"
#include "state/status/readiness_words.h"

namespace vorn::state {

using Phase = api::ReadinessProgress::Phase::Case;

ReadinessStore::ReadinessStore(client::APIClient& client, VornClock& clock, Executor& mainExecutor,
                               double pollInterval)
    : client_(client), clock_(clock), executor_(mainExecutor), pollInterval_(pollInterval) {}

ReadinessStore::~ReadinessStore() {
  // The poll uses the reloader and clock through this object, so it is cancelled before the
  // members go.
  if (pollTask_) pollTask_.cancel();
  guard_.reset();
}

bool ReadinessStore::readUnderWay(const std::optional<api::ReadinessProgress>& progress) {
  if (!progress || progress->freshStart) return false;
  auto phase = progress->phase.value();
  return phase == Phase::receiving || phase == Phase::reading;
}

std::optional<std::string> ReadinessStore::lineFor(const std::optional<api::ReadinessProgress>& progress) {
  if (!readUnderWay(progress)) return std::nullopt;
  if (progress->phase.value() == Phase::receiving) {
    std::string line = "Vorn is getting your recent chats from your phone.";
    if (auto m = ReadinessWords::messagesSoFar(progress->messages)) line += " " + *m + ".";
    return line;
  }
  std::string line = "Vorn is reading your recent chats.";
  auto a = ReadinessWords::conversationsRead(progress->chatsRead, progress->chatsTotal);
  auto b = ReadinessWords::aboutMinutes(progress->minutes);
  // With 3 of 120 chats and 5 minutes this gives "Vorn is reading your recent chats. 3 of 120
  // conversations read, about 5 minutes left." The time follows a comma here, hence the small
  // letter; alone it starts a sentence and keeps its capital.
  if (a && b) {
    std::string left = *b + " left";
    left[0] = static_cast<char>(left[0] - 'A' + 'a');  // "About ..." always starts with an ASCII capital
    line += " " + *a + ", " + left + ".";
  } else if (a) {
    line += " " + *a + ".";
  } else if (b) {
    line += " " + *b + " left.";
  }
  return line;
}

Reloader& ReadinessStore::reloader() {
  if (!reloader_) reloader_.emplace(executor_, clock_, guard_.bindTask([this] { return fetch(); }));
  return *reloader_;
}

void ReadinessStore::setPanelVisible(bool visible) {
  panelVisible_ = visible;
  updatePolling();
}

void ReadinessStore::updatePolling() {
  if (panelVisible_ && readUnderWay(progress_.get())) {
    // At most one poll runs. A finished handle is replaced, since it would otherwise block a new
    // start.
    if (!pollTask_ || pollTask_.isDone()) pollTask_ = guard_.spawn(executor_, poll());
    return;
  }
  if (pollTask_) pollTask_.cancel();
  pollTask_ = {};
}

Task<void> ReadinessStore::fetch() {
  // Loading shows only before the first record, so a refresh doesn't hide progress already on
  // screen.
  if (!progress_.get()) phase_ = LoadPhase::loading();
  std::exception_ptr failure;
  try {
    auto record = co_await client_.get<api::ReadinessProgress>("/onboarding/progress");
    progress_ = std::move(record);
    phase_ = LoadPhase::loaded();
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    auto error = client::VornClientError::from(failure);
    // A cancelled fetch leaves the phase as it was. After a real failure the old record stays too,
    // so a poll under way goes on and tries again.
    if (!error.is(client::VornClientError::Kind::cancelled)) phase_ = LoadPhase::failed(std::move(error));
  }
  updatePolling();
}

Task<void> ReadinessStore::poll() {
  auto context = co_await currentContext();
  while (!context->isCancelled()) {
    if (pollInterval_ > 0) {
      co_await clock_.sleepQuietly(std::chrono::duration_cast<std::chrono::nanoseconds>(
          std::chrono::duration<double>(pollInterval_)));
    }
    // The panel may have closed during the sleep; this second test avoids one more request. The
    // loop condition catches a cancel made by the fetch itself.
    if (context->isCancelled()) co_return;
    co_await reloader().run();
  }
}

}  // namespace vorn::state
