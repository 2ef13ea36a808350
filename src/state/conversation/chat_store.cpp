// Turns, asking and the streamed answer.
#include "state/conversation/chat_store.h"

#include <algorithm>
#include <utility>

#include "text/ascii.h"
#include "text/text.h"
#include "platform/net/crypto.h"

namespace vorn::state {

using client::ChatStreamEvent;
using client::VornClientError;

namespace {

const char* const kGeneric = "Vorn couldn't answer that just now. Try again in a moment.";
const char* const kStillFinishing = "Vorn is still finishing the previous reply. Wait a moment, then ask again.";

}  // namespace

std::string_view ChatStore::rawValue(Rating rating) { return rating == Rating::up ? "up" : "down"; }

// Maps a service status to a phase. An uncertain send counts as failed but carries a warning, and
// a status not listed here, such as cancelled, gives a draft that can be sent.
ChatStore::Draft ChatStore::Draft::from(std::string_view status) {
  if (status == "pending" || status == "sending") return {Phase::sending, std::nullopt};
  if (status == "sent") return {Phase::sent, std::nullopt};
  if (status == "failed") return {Phase::failed, std::nullopt};
  if (status == "uncertain") {
    return {Phase::failed, "Vorn couldn't confirm it went. Check WhatsApp before trying again."};
  }
  if (status == "discarded") return {Phase::discarded, std::nullopt};
  return {Phase::draft, std::nullopt};
}

bool ChatStore::Turn::canRate() const {
  return source.kind != Source::Kind::local && !isAnswering && !error && !text.empty();
}

// Open to a stopped turn, and to a failed one that is no longer answering; a saved error counts
// only if no text came with it. Once the response has changed something or carries confirmations,
// the request can't be edited.
bool ChatStore::Turn::canEditRequest() const {
  bool stopped = error && error->is(VornClientError::Kind::cancelled);
  bool failed = !isAnswering && ((error && !stopped) || (savedError && text.empty()));
  if (!stopped && !failed) return false;
  return !response || (response->did.empty() && response->confirmations.empty());
}

ChatStore::ChatStore(client::APIClient& client, Executor& mainExecutor, VornClock& clock,
                     std::chrono::nanoseconds pollInterval, int pollLimit)
    : client_(client),
      executor_(mainExecutor),
      clock_(clock),
      pollInterval_(pollInterval),
      pollLimit_(pollLimit),
      stream_(client, mainExecutor) {}

// The destructor body runs before the members are destroyed, so guard_ is reset while the stream
// and the turns that its tasks reach through this still exist.
ChatStore::~ChatStore() { guard_.reset(); }

// The pointer leads into the turn list, so it must not be used after a change to the list or
// across an await.
const ChatStore::Turn* ChatStore::turn(std::string_view id) const {
  for (const auto& t : turns.get()) {
    if (t.id == id) return &t;
  }
  return nullptr;
}

// Finds the turn by id in the read view, then edits it by index, because modify() hands out its
// own mutable vector. Listeners hear turnChanged after the edit; an unknown id changes nothing and
// returns false.
bool ChatStore::changeTurn(const std::string& turnID, const std::function<void(Turn&)>& change) {
  const auto& list = turns.get();
  auto found = std::find_if(list.begin(), list.end(), [&](const Turn& t) { return t.id == turnID; });
  if (found == list.end()) return false;
  auto index = static_cast<std::size_t>(found - list.begin());
  turns.modify([&](std::vector<Turn>& all) { change(all[index]); });
  turnChanged.emit(turnID);
  return true;
}

ChatStore::AskOutcome ChatStore::ask(std::string_view question, std::optional<std::string> loopID,
                                     std::optional<std::string> person, std::optional<std::string> askedAs) {
  std::string message(text::trimWhitespace(question));
  if (message.empty()) return AskOutcome::empty;
  // One answer at a time; this includes a history turn that merged() marked as answering.
  for (const auto& t : turns.get()) {
    if (t.isAnswering) return AskOutcome::stillAnswering;
  }
  loadIfNeeded();

  Turn made;
  made.id = "a" + platform::crypto::randomUUID();
  made.source = Source::asked();
  made.question = message;
  made.askedAt = now();
  made.isAnswering = true;
  made.loopID = loopID;
  std::string turnID = made.id;

  std::vector<Turn> list = turns.get();
  list.push_back(std::move(made));
  if (list.size() > turnLimit) list.erase(list.begin(), list.end() - static_cast<std::ptrdiff_t>(turnLimit));
  turns = std::move(list);

  std::optional<Receiver<ChatStreamEvent>> events;
  // While a stop is under way the stream isn't opened here. answer() gets the handle and opens the
  // stream after the stop, which keeps the old cancel request ahead of the new question in the
  // same session.
  std::optional<TaskHandle<void>> stop = stopping_;
  if (!stop) events = stream_.ask(message, loopID, person, askedAs, std::string(sessionID));
  answering_ = guard_.spawn(executor_, answer(turnID, std::move(events), std::move(stop), message, std::move(loopID),
                                              std::move(person), std::move(askedAs)));
  return AskOutcome::asked;
}

Task<void> ChatStore::answer(std::string turnID, std::optional<Receiver<ChatStreamEvent>> events,
                             std::optional<TaskHandle<void>> stop, std::string message,
                             std::optional<std::string> loopID, std::optional<std::string> person,
                             std::optional<std::string> askedAs) {
  if (!events) {
    try {
      co_await *stop;
    } catch (...) {
      // A stop ends quietly whatever its cancel request did.
    }
    // A further stop during the wait cancels this task, and then the question must not be sent.
    if (co_await cancellationRequested()) co_return;
    events = stream_.ask(message, loopID, person, askedAs, std::string(sessionID));
  }
  while (auto event = co_await events->next()) apply(*event, turnID);
  // Closes a turn whose stream ended without a usable done or failed event; otherwise it changes
  // nothing.
  finish(turnID);
}

void ChatStore::apply(const ChatStreamEvent& event, const std::string& turnID) {
  const Turn* found = turn(turnID);
  if (!found || !found->isAnswering) return;
  switch (event.kind) {
    case ChatStreamEvent::Kind::delta:
      changeTurn(turnID, [&](Turn& t) { t.text += event.text; });
      break;
    case ChatStreamEvent::Kind::step: {
      const auto& step = event.step;
      auto known = std::find_if(found->steps.begin(), found->steps.end(),
                                [&](const client::ChatStep& s) { return s.id == step.id; });
      if (known == found->steps.end() && !step.text) return;
      auto index = static_cast<std::size_t>(known - found->steps.begin());
      changeTurn(turnID, [&](Turn& t) {
        if (index == t.steps.size()) {
          t.steps.push_back(step);
          return;
        }
        auto& old = t.steps[index];
        // An update without text keeps the text shown so far: a step "Reading mail" followed by a
        // bare done update stays "Reading mail".
        std::optional<std::string> text = step.text ? step.text : old.text;
        old = step;
        old.text = std::move(text);
      });
      break;
    }
    case ChatStreamEvent::Kind::done: {
      // The turn stays answering, and finish() then records a 502 when the stream ends.
      if (!event.response) return;
      // Built as a copy and put in place with one change, so listeners see text, undo and drafts
      // together. The copy also outlives the change for onAnswered().
      Turn done = *found;
      const auto& response = *event.response;
      done.response = response;
      if (response.text) done.text = *response.text;
      done.isAnswering = false;
      for (auto& step : done.steps) step.isDone = true;
      if (response.undoToken && !response.did.empty()) {
        done.undo = UndoState::available(*response.undoToken, now() + undoWindow);
      }
      for (const auto& confirmation : response.confirmations) {
        if (confirmation.kind == "whatsapp") done.drafts[confirmation.id] = Draft::from(confirmation.status);
      }
      changeTurn(turnID, [&](Turn& t) { t = done; });
      if (!response.did.empty()) onChanged();
      onAnswered(done);
      break;
    }
    case ChatStreamEvent::Kind::failed:
      // The error goes in before the flag is cleared; the other way round, listeners would briefly
      // see a finished turn with no error.
      changeTurn(turnID, [&](Turn& t) { t.error = event.error.value_or(VornClientError::invalidResponse()); });
      changeTurn(turnID, [](Turn& t) { t.isAnswering = false; });
      break;
  }
}

void ChatStore::finish(const std::string& turnID) {
  const Turn* found = turn(turnID);
  if (!found || !found->isAnswering) return;
  changeTurn(turnID, [](Turn& t) {
    t.isAnswering = false;
    if (!t.response && !t.error) t.error = VornClientError::http(502);
  });
}

// Picks the sentence for a failed ask. A 409 with a loopID and "closed" in its detail, in any
// letter case, says the item is closed; any other 409 is shown as the previous reply still
// running. A 503 keeps its own wording unless that is the general retry line.
std::string ChatStore::copy(const VornClientError& error, const std::optional<std::string>& loopID) {
  using Kind = VornClientError::Kind;
  switch (error.kind()) {
    case Kind::http:
      if (error.status() == 503) {
        std::string friendly = error.friendlyMessage();
        return friendly == "That didn't go through. Try again." ? "Vorn isn't ready to answer yet." : friendly;
      }
      if (error.status() == 409) {
        if (loopID && text::asciiLower(error.detail().value_or("")).find("closed") != std::string::npos) {
          return "That one is already closed, so Vorn can't focus on it. Ask without it.";
        }
        return kStillFinishing;
      }
      return kGeneric;
    case Kind::unauthorized: return "Vorn can't reach its service. Restarting it usually fixes this.";
    case Kind::unreachable: return "Vorn's service isn't answering. It may still be starting.";
    case Kind::timedOut: return "That took too long. Try again.";
    case Kind::cancelled: return "Stopped.";
    case Kind::decoding:
    case Kind::invalidResponse: return kGeneric;
  }
  return kGeneric;
}

}  // namespace vorn::state
