// Stop, new conversation, undo, rating and the local turns of proposals.
#include <algorithm>
#include <exception>
#include <utility>

#include "api/epoch_milliseconds.h"
#include "api/wire/chat.h"
#include "api/wire/loops.h"
#include "client/records/chat_answers.h"
#include "platform/net/crypto.h"
#include "state/conversation/chat_store.h"

namespace vorn::state {

using client::VornClientError;

namespace {

const char* const kMovedOn = "That one has moved on; it can't be undone now.";

}  // namespace

Task<void> ChatStore::stop() { return guard_.guarded(stopPass()); }

// Ends the answer on screen first, then on the service. Each answering turn is closed as cancelled
// before anything is awaited, so events that arrive late find isAnswering false and apply() drops
// them.
Task<void> ChatStore::stopPass() {
  std::optional<TaskHandle<void>> taken = std::exchange(answering_, std::nullopt);
  for (const auto& t : turns.get()) {
    if (!t.isAnswering) continue;
    changeTurn(t.id, [](Turn& stopped) {
      stopped.isAnswering = false;
      stopped.error = VornClientError::cancelled();
      for (auto& step : stopped.steps) step.isDone = true;
    });
  }
  // Spawned rather than awaited directly, so that its handle can sit in stopping_. An ask made
  // meanwhile takes that handle, and answer() waits on it before it opens a new stream.
  TaskHandle<void> task = guard_.spawn(executor_, [this, taken]() -> Task<void> {
    co_await stream_.cancel(std::string(sessionID));
    if (taken) taken->cancel();
  });
  stopping_ = task;
  try {
    co_await task;
  } catch (const std::exception&) {
    // The cancel request never fails the stop.
  }
  // Another stop may have put its own task in stopping_ during the wait; comparing states clears
  // the handle only if it is still this one.
  if (stopping_ && stopping_->state() == task.state()) stopping_.reset();
}

Task<void> ChatStore::startNew() {
  // The store is passed as a parameter because a parameter is copied into the coroutine frame,
  // whereas a capture would die with the temporary closure while the coroutine still runs.
  return guard_.guarded([](ChatStore* self) -> Task<void> {
    auto reply = co_await self->client_.post<api::ChatNewResponse>("/chat/new");
    self->freshFrom = clampedTimeFromEpochMilliseconds(reply.currentFrom);
  }(this));
}

void ChatStore::setUndo(const std::string& turnID, UndoState state) {
  changeTurn(turnID, [&](Turn& t) { t.undo = std::move(state); });
}

Task<void> ChatStore::undo(std::string turnID) { return guard_.guarded(undoPass(std::move(turnID))); }

Task<void> ChatStore::undoPass(std::string turnID) {
  const Turn* found = turn(turnID);
  if (!found || found->undo.kind != UndoState::Kind::available) co_return;
  // The end of the window is exclusive: at exactly until, the undo is refused without a request.
  if (!(now() < found->undo.until)) {
    setUndo(turnID, UndoState::refused(kMovedOn));
    co_return;
  }
  api::UndoBody body;
  // Copied out first, because setUndo() replaces the undo state that found points into.
  body.token = found->undo.token;
  setUndo(turnID, UndoState::undoing());
  bool undone = false;
  try {
    co_await client_.post("/chat/undo", body);
    undone = true;
  } catch (const CancelledError&) {
    throw;
  } catch (...) {
    undone = false;
  }
  setUndo(turnID, undone ? UndoState::undone() : UndoState::refused(kMovedOn));
  onChanged();
}

std::string ChatStore::ratingBody(std::optional<Rating> rating) {
  if (!rating) return R"({"rating":null})";
  client::ChatRatingBody body;
  body.rating = std::string(rawValue(*rating));
  return api::encode(body);
}

void ChatStore::rate(const std::string& turnID, std::optional<Rating> rating) {
  const Turn* found = turn(turnID);
  if (!found) return;
  // The service's number for this turn: history turns carry it, other turns get it from their
  // response. Without one the rating stays local and nothing is sent.
  std::optional<std::int64_t> number;
  if (found->source.kind == Source::Kind::history) {
    number = found->source.number;
  } else if (found->response) {
    number = found->response->turnID;
  }
  changeTurn(turnID, [&](Turn& t) { t.rating = rating; });
  if (!number) return;
  auto request = client::APIRequest::putBody("/chat/turns/" + std::to_string(*number) + "/rating", ratingBody(rating));
  guard_.spawn(executor_, [this, request = std::move(request)]() -> Task<void> {
    try {
      co_await client_.send(request);
    } catch (const CancelledError&) {
      throw;
    } catch (...) {
      // A rating stays as set, whatever the service answers.
    }
  });
}

std::string ChatStore::addLocal(std::string question, std::string proposalID, std::optional<Instant> askedAt) {
  ++nextLocal_;
  Turn made;
  made.id = "l" + std::to_string(nextLocal_) + "-" + platform::crypto::randomUUID();
  made.source = Source::local();
  made.question = std::move(question);
  made.askedAt = askedAt.value_or(now());
  made.proposalIDs.push_back(std::move(proposalID));
  // Copied before made is moved into the list below.
  std::string id = made.id;
  std::vector<Turn> list = turns.get();
  list.push_back(std::move(made));
  turns = inTimeOrder(std::move(list));
  return id;
}

void ChatStore::attach(const std::string& proposalID, const std::string& turnID) {
  const Turn* found = turn(turnID);
  if (!found) return;
  // A repeated attach leaves the list as it is and signals no change.
  if (std::find(found->proposalIDs.begin(), found->proposalIDs.end(), proposalID) != found->proposalIDs.end()) return;
  changeTurn(turnID, [&](Turn& t) { t.proposalIDs.push_back(proposalID); });
}

}  // namespace vorn::state
