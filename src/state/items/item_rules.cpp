/*
 * Decides how a loop row is presented, from its own fields and without keeping state: its tab, its
 * importance, whether it was handled today and which primary action it offers. The action choice
 * in yes reads allowedActions through firstOf, and freshHash later weighs such an action against
 * the current proposals. Raw strings are compared exactly, so an unfamiliar value falls through to
 * the default branch of each rule.
 */
#include "state/items/item_rules.h"

#include <algorithm>

#include "api/internet_date.h"
#include "design/calendar.h"
#include "text/text.h"

namespace vorn::state {
namespace {

using Kind = api::LoopAction::Kind;

// The pointer leads into row.allowedActions, so it holds only while the row lives unchanged. The
// first match wins and null means the kind is not offered.
const api::LoopAction* firstOf(const api::CommitmentRow& row, Kind::Case kind) {
  for (const auto& action : row.allowedActions) {
    if (action.kind == Kind(kind)) return &action;
  }
  return nullptr;
}

// A row without a closure counts as closed at 0, the epoch, which keeps it out of any present
// day's handled list.
std::int64_t closedAt(const api::CommitmentRow& row) { return row.closure ? row.closure->createdAt : 0; }

}  // namespace

bool ItemRules::isOpen(const api::CommitmentRow& row) { return row.status == "open" && !isTerminal(row.lifecycleState); }

// The reminder test comes first, so a reminder has no tab whoever owns it. A row without an owner
// is yours.
std::optional<ItemRules::Tab> ItemRules::tab(const api::CommitmentRow& row) {
  if (row.intent == "reminder") return std::nullopt;
  if (row.owner && row.owner->rawValue() == "them") return Tab::waiting;
  return Tab::yours;
}

// The label and the number must agree before a row leaves normal: "high" with priority 1 is
// normal, and so is "low" with priority 1.
ItemRules::Importance ItemRules::importance(const api::CommitmentRow& row) {
  std::string_view raw = row.importance ? row.importance->rawValue() : std::string_view();
  if (raw == "high" && row.priority == 0) return Importance::high;
  if (raw == "low" && row.priority >= 2) return Importance::low;
  return Importance::normal;
}

std::vector<api::CommitmentRow> ItemRules::handledToday(const std::vector<api::CommitmentRow>& rows,
                                                        std::chrono::system_clock::time_point now,
                                                        const design::Calendar& calendar) {
  const std::int64_t dayStart =
      std::chrono::duration_cast<std::chrono::milliseconds>(calendar.startOfDay(now).time_since_epoch()).count();
  std::vector<api::CommitmentRow> kept;
  for (const auto& row : rows) {
    // The exact opposite of isOpen: status "open" with lifecycle "expired" is closed.
    bool closed = row.status != "open" || isTerminal(row.lifecycleState);
    if (closed && row.intent != "reminder" && closedAt(row) >= dayStart) kept.push_back(row);
  }
  // Stable, so rows closed in the same millisecond keep their input order.
  std::stable_sort(kept.begin(), kept.end(),
                   [](const api::CommitmentRow& a, const api::CommitmentRow& b) { return closedAt(a) > closedAt(b); });
  return kept;
}

// The order of the tests is the ranking. A row that offers both acceptTime and book yields accept.
ItemRules::Yes ItemRules::yes(const api::CommitmentRow& row) {
  if (const auto* accept = firstOf(row, Kind::Case::acceptTime)) return {Yes::Kind::accept, *accept, {}};
  const api::LoopAction* reply = firstOf(row, Kind::Case::reply);
  // Without a proposal or with blank text the reply cannot be the action itself, but the pointer
  // is kept because its label may still be used below.
  if (reply && reply->proposalId && !text::trimWhitespace(reply->text.value_or("")).empty()) return {Yes::Kind::reply, *reply, {}};
  if (const auto* suggest = firstOf(row, Kind::Case::suggestTime)) return {Yes::Kind::suggest, *suggest, {}};
  if (const auto* book = firstOf(row, Kind::Case::book)) return {Yes::Kind::book, *book, {}};
  // A done action labelled exactly "Done" is passed over, so the row goes on to compose or ask.
  if (const auto* done = firstOf(row, Kind::Case::done); done && done->label != "Done") {
    return {Yes::Kind::done, *done, {}};
  }
  if (isOpen(row) && row.source == "whatsapp") {
    if (reply && reply->label.starts_with("Review")) return {Yes::Kind::ask, std::nullopt, reply->label};
    bool them = row.owner && row.owner->rawValue() == "them";
    return {Yes::Kind::compose, std::nullopt, them ? "Follow up" : "Reply"};
  }
  if (reply) return {Yes::Kind::ask, std::nullopt, reply->label};
  return {Yes::Kind::ask, std::nullopt, "Help me with this"};
}

// Gives the proposal's hash only when its content equals what the action carries. If the action
// says "Yes" and the payload now says "No", the action's own hash is returned, or an empty string
// when it has none.
std::string ItemRules::freshHash(const api::LoopAction& action, const std::vector<api::AssistantProposal>& proposals) {
  std::string fallback = action.stateHash.value_or("");
  if (!action.proposalId) return fallback;
  auto found = std::find_if(proposals.begin(), proposals.end(),
                            [&](const api::AssistantProposal& p) { return p.id == *action.proposalId; });
  if (found == proposals.end()) return fallback;
  const auto& payload = found->payload;
  if (action.kind == Kind(Kind::Case::reply)) {
    auto text = payload.find("text");
    const std::string* said = text == payload.end() ? nullptr : text->second.asString();
    if (!said) return fallback;
    return *said == action.text.value_or("") ? found->stateHash : fallback;
  }
  if (action.kind == Kind(Kind::Case::acceptTime)) {
    auto fields = payload.find("fields");
    if (fields == payload.end()) return fallback;
    const api::JSONValue* start = fields->second.find("start");
    const api::JSONValue* dateTime = start ? start->find("dateTime") : nullptr;
    const std::string* when = dateTime ? dateTime->asString() : nullptr;
    if (!when) return fallback;
    auto moment = parseInternetDate(*when);
    // Moments are compared, not spellings: 10:00:00+01:00 and 09:00:00Z on the same day match.
    if (!moment || !action.start || *action.start != *moment) return fallback;
    return found->stateHash;
  }
  return fallback;
}

// Status and lifecycle are not looked at, so the caller chooses the rows. Of three rows, one low
// and another "older", the count is 1.
int ItemRules::count(const std::vector<api::CommitmentRow>& rows) {
  int total = 0;
  for (const auto& row : rows) {
    if (!isStale(row.timing.state) && importance(row) != Importance::low) ++total;
  }
  return total;
}

std::optional<std::int64_t> ItemRules::parseInternetDate(std::string_view text) { return api::parseInternetDate(text); }

}  // namespace vorn::state
