/*
 * Loads the facts held about one handle and lets the user delete or correct them. Both edits
 * refuse a fact whose id is already busy, then mark it busy before their first wait, so a second
 * call for the same fact backs out. A fact leaves the local list only after its delete succeeded,
 * so there is nothing to put back on failure. A correction first goes through the NotesController
 * passed in, and deletes the fact only if that save worked.
 */
#include "state/contacts/knowledge_model.h"

#include "api/wire/path_segment.h"
#include "text/text.h"

namespace vorn::state {

std::optional<std::string> KnowledgeModel::knowledgePath() const {
  auto segment = api::encodePathSegment(handle_);
  if (!segment) return std::nullopt;
  return "/people/" + *segment + "/knowledge";
}

// Empty when either the handle or the fact id can't be encoded.
std::optional<std::string> KnowledgeModel::factPath(const std::string& id) const {
  auto base = knowledgePath();
  auto segment = api::encodePathSegment(id);
  if (!base || !segment) return std::nullopt;
  return *base + "/" + *segment;
}

void KnowledgeModel::setBusy(const std::string& id, bool on) {
  auto next = busy.get();
  if (on) {
    next.insert(id);
  } else {
    next.erase(id);
  }
  busy = std::move(next);
}

void KnowledgeModel::dropFact(const std::string& id) {
  auto next = facts.get();
  std::erase_if(next, [&](const api::KnowledgeFact& f) { return f.id == id; });
  facts = std::move(next);
}

Task<void> KnowledgeModel::load() {
  auto path = knowledgePath();
  if (!path) co_return;
  std::optional<api::KnowledgeResponse> reply;
  try {
    reply = co_await client_.get<api::KnowledgeResponse>(*path);
  } catch (...) {
    co_return;
  }
  facts = std::move(reply->facts);
  // A zone of only spaces or tabs is stored as none; otherwise it is kept as received, untrimmed.
  if (reply->zone && !text::trimSpacesAndTabs(*reply->zone).empty()) {
    zone = reply->zone;
  } else {
    zone = std::nullopt;
  }
  // Set last, so facts and zone are already in place when observers see it.
  loaded = true;
}

Task<void> KnowledgeModel::remove(api::KnowledgeFact fact) {
  if (busy->contains(fact.id)) co_return;
  auto path = factPath(fact.id);
  if (!path) {
    error = std::string(changeFailure);
    co_return;
  }
  setBusy(fact.id, true);
  error = std::nullopt;
  bool removed = false;
  try {
    (void)co_await client_.send(client::APIRequest::del(*path));
    removed = true;
  } catch (...) {
  }
  if (removed) {
    dropFact(fact.id);
  } else {
    error = std::string(changeFailure);
  }
  setBusy(fact.id, false);
}

Task<bool> KnowledgeModel::correct(api::KnowledgeFact fact, std::string words, std::shared_ptr<NotesController> notes) {
  const std::string trimmed(text::trimWhitespace(words));
  // Empty or unchanged words return false without touching error, since nothing was attempted.
  if (trimmed.empty() || trimmed == fact.fact) co_return false;
  if (busy->contains(fact.id)) co_return false;
  auto path = factPath(fact.id);
  if (!path || !notes) {
    error = std::string(changeFailure);
    co_return false;
  }
  setBusy(fact.id, true);
  error = std::nullopt;
  bool saved = false;
  try {
    saved = co_await notes->add(trimmed);
  } catch (...) {
    saved = false;
  }
  if (!saved) {
    // The fallback covers an add that returns false without setting an error, as it does while
    // another save is running.
    error = notes->error.get().value_or(changeFailure);
    setBusy(fact.id, false);
    co_return false;
  }
  bool removed = false;
  try {
    (void)co_await client_.send(client::APIRequest::del(*path));
    removed = true;
  } catch (...) {
  }
  if (removed) {
    dropFact(fact.id);
  } else {
    // The fact stays listed and can be taken away with remove. Calling correct again would post
    // the words as a note a second time.
    error = std::string(keptAsNote);
  }
  setBusy(fact.id, false);
  co_return true;
}

}  // namespace vorn::state
