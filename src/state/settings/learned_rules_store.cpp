/*
 * Holds the learned rules read from the server and reports those the user has not been told about.
 * Reads run through refreshPass(), which publishes the list in `rules` and then calls announce();
 * that compares it with the ids saved in the user defaults and passes new rules to onLearned.
 * forget() deletes a rule on the server first and then takes it out of the list.
 */
#include "state/settings/learned_rules_store.h"

#include <algorithm>
#include <exception>

#include "api/wire/path_segment.h"
#include "client/vorn_client_error.h"

namespace vorn::state {

LearnedRulesStore::LearnedRulesStore(client::APIClient& client, VornClock& clock, Executor& mainExecutor,
                                     platform::UserDefaults& defaults)
    : client_(client), clock_(clock), executor_(mainExecutor), defaults_(defaults) {}

LearnedRulesStore::~LearnedRulesStore() { guard_.reset(); }

std::set<std::string> LearnedRulesStore::seen() const {
  std::set<std::string> ids;
  auto stored = defaults_.array(seenKey);
  if (!stored) return ids;
  for (const auto& value : *stored) {
    const std::string* id = value.get<std::string>();
    // A single value that is not text makes the whole stored list count as empty, including ids
    // already collected.
    if (!id) return {};  // not an array of texts
    ids.insert(*id);
  }
  return ids;
}

void LearnedRulesStore::addSeen(const std::vector<std::string>& ids) {
  auto known = seen();
  bool grew = false;
  for (const auto& id : ids) grew |= known.insert(id).second;
  // Nothing is written when every id was already known.
  if (!grew) return;
  platform::DefaultsArray sorted;
  for (const auto& id : known) sorted.emplace_back(id);  // std::set keeps ascending order
  defaults_.set(seenKey, std::move(sorted));
}

Task<void> LearnedRulesStore::refresh() { return guard_.guarded(refreshPass()); }

Task<void> LearnedRulesStore::refreshPass() {
  // Only one read runs at a time. A call during it asks for another pass and returns at once, so
  // awaiting that call does not wait for the new list.
  if (reading_) {
    readAgain_ = true;
    co_return;
  }
  reading_ = true;
  do {
    // Cleared before the request, so a call that arrives during the await is noticed by the loop
    // condition.
    readAgain_ = false;
    bool failed = false;
    api::LearnedRulesResponse response;
    try {
      response = co_await client_.get<api::LearnedRulesResponse>("/learned-rules");
    } catch (...) {
      failed = true;
    }
    // The old rules and readAt_ stay, so refreshIfStale() still measures age from the last read
    // that worked.
    if (failed) {
      reading_ = false;
      co_return;
    }
    readAt_ = clock_.wallNow();
    rules = std::move(response.rules);
  } while (readAgain_);
  announce();
  reading_ = false;
}

void LearnedRulesStore::refreshIfStale() {
  auto now = clock_.wallNow();
  if (!readAt_ || now - *readAt_ >= staleAfter) {
    guard_.spawn(executor_, refresh());
  } else {
    // Even a recent list is announced again, because canSay may have refused the last time.
    guard_.spawn(executor_, [this]() -> Task<void> {
      announce();
      co_return;
    });
  }
}

void LearnedRulesStore::resync() { guard_.spawn(executor_, refresh()); }

void LearnedRulesStore::handle(const client::VornEvent&) { guard_.spawn(executor_, refresh()); }

void LearnedRulesStore::announce() {
  auto known = seen();
  std::vector<api::LearnedRule> fresh;
  for (const auto& rule : rules.get()) {
    if (!known.contains(rule.id)) fresh.push_back(rule);
  }
  if (fresh.empty()) return;
  // Returns before anything is marked seen, so refused rules stay new for a later call. Without a
  // canSay, announcing is allowed.
  if (canSay && !canSay()) return;
  std::vector<std::string> ids;
  for (const auto& rule : fresh) ids.push_back(rule.id);
  // Saved before the callback, so an announce() started from within it does not report the same
  // rules twice.
  addSeen(ids);
  if (onLearned) onLearned(fresh);
}

void LearnedRulesStore::markSeen() {
  std::vector<std::string> ids;
  for (const auto& rule : rules.get()) ids.push_back(rule.id);
  addSeen(ids);
}

// The rule is taken by value, so it outlives the caller's own copy while the request runs.
Task<void> LearnedRulesStore::forget(api::LearnedRule rule) { return guard_.guarded(forgetPass(std::move(rule))); }

Task<void> LearnedRulesStore::forgetPass(api::LearnedRule rule) {
  auto segment = api::encodePathSegment(rule.id);
  // An id that cannot be encoded is never sent raw.
  if (!segment) throw client::VornClientError::invalidResponse();
  std::exception_ptr failure;
  try {
    co_await client_.send(client::APIRequest::del("/learned-rules/" + *segment));
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    auto error = client::VornClientError::from(failure);
    // 404 means the server no longer has the rule, which is the wanted result. Other errors go to
    // the caller and leave the list as it was.
    if (!(error.is(client::VornClientError::Kind::http) && error.status() == 404)) std::rethrow_exception(failure);
  }
  // Read after the request, so a refresh that finished meanwhile is not overwritten with an older
  // list.
  auto kept = rules.get();
  std::erase_if(kept, [&](const api::LearnedRule& r) { return r.id == rule.id; });
  rules = std::move(kept);
}

}  // namespace vorn::state
