// The service's conversation history: load, merge, busy poll and saved error texts.
#include <algorithm>
#include <exception>
#include <map>
#include <utility>

#include "api/epoch_milliseconds.h"
#include "state/conversation/chat_store.h"
#include "text/ascii.h"
#include "text/text.h"

namespace vorn::state {

using client::VornClientError;

namespace {

ChatStore::Instant fromMilliseconds(std::int64_t milliseconds) {
  return clampedTimeFromEpochMilliseconds(milliseconds);
}

}  // namespace

Reloader& ChatStore::reloader() {
  if (!reloader_) reloader_.emplace(executor_, clock_, guard_.bindTask([this] { return fetch(); }));
  return *reloader_;
}

// Starts a load unless one is running or done. Setting loading before the kick makes a second call
// return at once.
void ChatStore::loadIfNeeded() {
  auto kind = phase->kind;
  if (kind == LoadPhase::Kind::loading || kind == LoadPhase::Kind::loaded) return;
  phase = LoadPhase::loading();
  reloader().kick();
}

Task<void> ChatStore::fetch() {
  // A refresh of a loaded history keeps the loaded phase, so it isn't shown as a first load.
  if (phase->kind != LoadPhase::Kind::loaded) phase = LoadPhase::loading();
  std::optional<client::ChatHistoryResponse> reply;
  std::exception_ptr failure;
  try {
    reply = co_await client_.get<client::ChatHistoryResponse>("/chat/history");
  } catch (const CancelledError&) {
    throw;
  } catch (...) {
    failure = std::current_exception();
  }
  if (!reply) {
    phase = LoadPhase::failed(VornClientError::from(failure));
    co_return;
  }
  history = reply->turns;
  busy = reply->busy;
  if (reply->currentFrom) {
    Instant from = fromMilliseconds(*reply->currentFrom);
    // Moves forward only: a reply can't pull back a later start that startNew() has set.
    if (!freshFrom.get() || from > *freshFrom.get()) freshFrom = from;
  }
  turns = merged(reply->turns, reply->busy, turns.get(), draftWork_);
  phase = LoadPhase::loaded();
  if (reply->busy) pollWhileBusy();
  onHistoryLoaded();
}

ChatStore::Turn ChatStore::turnFrom(const client::ChatHistoryTurn& service) {
  Turn t;
  t.id = "h" + std::to_string(service.id);
  t.source = Source::history(service.id);
  t.question = service.question;
  t.askedAt = fromMilliseconds(service.createdAt);
  t.text = service.response.text.value_or("");
  t.response = service.response;
  t.savedError = service.response.error;
  for (const auto& confirmation : service.response.confirmations) {
    if (confirmation.kind == "whatsapp") t.drafts.emplace(confirmation.id, Draft::from(confirmation.status));
  }
  if (service.rating == "up") t.rating = Rating::up;
  if (service.rating == "down") t.rating = Rating::down;
  return t;
}

// Stable, so turns with the same time keep the order they came in; merged() puts the service's
// turns before the pending ones.
std::vector<ChatStore::Turn> ChatStore::inTimeOrder(std::vector<Turn> list) {
  std::stable_sort(list.begin(), list.end(), [](const Turn& a, const Turn& b) { return a.askedAt < b.askedAt; });
  return list;
}

// Rebuilds the list from the service's turns, then adds the asked and local turns held here. A
// history turn missing from the reply is dropped.
std::vector<ChatStore::Turn> ChatStore::merged(const std::vector<client::ChatHistoryTurn>& service, bool isBusy,
                                               const std::vector<Turn>& current,
                                               const std::set<std::string>& draftWork) {
  std::vector<const Turn*> pending;
  std::map<std::int64_t, const Turn*> known;
  for (const auto& t : current) {
    if (t.source.kind == Source::Kind::history) {
      known[t.source.number] = &t;
    } else {
      pending.push_back(&t);
    }
  }
  std::vector<Turn> result;
  result.reserve(service.size() + pending.size());
  for (const auto& s : service) {
    Instant created = fromMilliseconds(s.createdAt);
    // An asked turn already shows this question, so the service's copy would be a duplicate. The
    // window is open at both ends: created 9 s before or 599 s after askedAt matches, 10 s before
    // or 600 s after doesn't.
    bool standsIn = std::any_of(pending.begin(), pending.end(), [&](const Turn* p) {
      if (p->source.kind != Source::Kind::asked || p->question != s.question) return false;
      auto offset = created - p->askedAt;
      return offset > std::chrono::seconds(-10) && offset < std::chrono::seconds(600);
    });
    if (standsIn) continue;
    Turn made = turnFrom(s);
    // A fresh turn has no undo state or proposals, so they come from the old one. Drafts follow
    // the service except while a local action on them is running.
    if (auto old = known.find(s.id); old != known.end()) {
      made.undo = old->second->undo;
      made.proposalIDs = old->second->proposalIDs;
      for (const auto& [id, draft] : old->second->drafts) {
        if (draftWork.contains(id) && made.drafts.contains(id)) made.drafts[id] = draft;
      }
    }
    result.push_back(std::move(made));
  }
  // Runs before the pending turns are added, so that back() is a turn from the service.
  if (isBusy && !result.empty()) {
    Turn& last = result.back();
    if (last.text.empty() && !last.savedError) last.isAnswering = true;
  }
  for (const Turn* p : pending) result.push_back(*p);
  result = inTimeOrder(std::move(result));
  if (result.size() > turnLimit) result.erase(result.begin(), result.end() - static_cast<std::ptrdiff_t>(turnLimit));
  return result;
}

void ChatStore::pollWhileBusy() {
  // fetch() calls this from within busyPoll() as well; the handle still set there stops a second
  // poll from starting.
  if (busyPoll_) return;
  busyPoll_ = guard_.spawn(executor_, busyPoll());
}

Task<void> ChatStore::busyPoll() {
  int reloads = 0;
  while (true) {
    co_await clock_.sleep(busyPause);
    co_await reloader().run();
    if (!busy.get()) break;
    if (++reloads >= busyReloadLimit) break;
  }
  // Cleared so that a later busy reply can start a new poll.
  busyPoll_.reset();
}

// Shows a saved error as it is if it reads like a sentence: at most 200 graphemes, an uppercase
// start, no opening brace and no traceback. "Mail is unavailable." passes, while "timeout" gets
// the general text. The interrupted case is tested first, in any letter case.
std::string ChatStore::copy(std::string_view saved) {
  std::string_view trimmed = text::trimWhitespace(saved);
  if (text::asciiLower(trimmed).find("interrupted") != std::string::npos) return "This reply was interrupted.";
  if (text::graphemeCount(trimmed) <= 200 && text::startsWithUppercaseLetter(trimmed) &&
      trimmed.find('{') == std::string_view::npos && trimmed.find("Traceback") == std::string_view::npos) {
    return std::string(trimmed);
  }
  return "Vorn couldn't answer that just now. Try again in a moment.";
}

}  // namespace vorn::state
