/*
 * Decides how a loop is shown and acted on: whether it is open, its tab and importance, and which
 * action its primary button offers. yes picks that action from the row's allowed actions, and
 * freshHash then finds the state hash to use with it by comparing it with the current proposals.
 * handledToday and count work on whole lists using the same row rules. The date parser serves
 * freshHash, which compares start times in milliseconds.
 */
#include "state/item_rules.h"

#include <algorithm>
#include <cctype>

#include "design/calendar.h"

namespace vorn::state {
namespace {

using Kind = api::LoopAction::Kind;

std::string_view trimmed(std::string_view text) {
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return text;
}

// Returns the first match in the row's own order. The pointer leads into row.allowedActions, so it
// lasts only as long as the row is unchanged.
const api::LoopAction* firstOf(const api::CommitmentRow& row, Kind::Case kind) {
  for (const auto& action : row.allowedActions) {
    if (action.kind == Kind(kind)) return &action;
  }
  return nullptr;
}

// Zero stands for no closure, which sorts as oldest and falls before the start of any day after
// 1970.
std::int64_t closedAt(const api::CommitmentRow& row) { return row.closure ? row.closure->createdAt : 0; }

// Reads exactly count digits, so "2024-05" at 5 with count 2 gives 5. On failure out may hold a
// partial number and must not be used.
bool digits(std::string_view text, std::size_t at, std::size_t count, int& out) {
  if (at + count > text.size()) return false;
  out = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    out = out * 10 + (text[i] - '0');
  }
  return true;
}

// Days since 1970-01-01 of a proleptic Gregorian date.
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // January and February count toward the previous year, which puts the leap day at the end of the
  // counted year.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For 1970-01-01 the year becomes 1969, era 4, yoe 369, doy 306 and doe 135080; 4 * 146097 +
  // 135080 - 719468 gives 0.
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

}  // namespace

bool ItemRules::isOpen(const api::CommitmentRow& row) { return row.status == "open" && !isTerminal(row.lifecycleState); }

std::optional<ItemRules::Tab> ItemRules::tab(const api::CommitmentRow& row) {
  if (row.intent == "reminder") return std::nullopt;
  // Any other owner, or none, puts the loop under yours.
  if (row.owner && row.owner->rawValue() == "them") return Tab::waiting;
  return Tab::yours;
}

// The label and the priority must agree: high with priority 0 is high, but high with priority 1 is
// normal, as is low with priority 1.
ItemRules::Importance ItemRules::importance(const api::CommitmentRow& row) {
  std::string_view raw = row.importance ? row.importance->rawValue() : std::string_view();
  if (raw == "high" && row.priority == 0) return Importance::high;
  if (raw == "low" && row.priority >= 2) return Importance::low;
  return Importance::normal;
}

std::vector<api::CommitmentRow> ItemRules::handledToday(const std::vector<api::CommitmentRow>& rows,
                                                        std::chrono::system_clock::time_point now,
                                                        const design::Calendar& calendar) {
  // Midnight in the calendar's terms, in milliseconds so that it compares directly with closedAt.
  const std::int64_t dayStart =
      std::chrono::duration_cast<std::chrono::milliseconds>(calendar.startOfDay(now).time_since_epoch()).count();
  std::vector<api::CommitmentRow> kept;
  for (const auto& row : rows) {
    bool closed = row.status != "open" || isTerminal(row.lifecycleState);
    if (closed && row.intent != "reminder" && closedAt(row) >= dayStart) kept.push_back(row);
  }
  // Newest closure first; rows closed at the same millisecond keep their incoming order.
  std::stable_sort(kept.begin(), kept.end(),
                   [](const api::CommitmentRow& a, const api::CommitmentRow& b) { return closedAt(a) > closedAt(b); });
  return kept;
}

// The order of the checks is the ranking: accepting a time beats a prepared reply, which beats
// suggesting, booking and done. The kinds compose and ask carry no action, only a label.
ItemRules::Yes ItemRules::yes(const api::CommitmentRow& row) {
  if (const auto* accept = firstOf(row, Kind::Case::acceptTime)) return {Yes::Kind::accept, *accept, {}};
  const api::LoopAction* reply = firstOf(row, Kind::Case::reply);
  // A reply ranks here only with a proposal and text that is not blank; otherwise it is kept for
  // the label choices below.
  if (reply && reply->proposalId && !trimmed(reply->text.value_or("")).empty()) return {Yes::Kind::reply, *reply, {}};
  if (const auto* suggest = firstOf(row, Kind::Case::suggestTime)) return {Yes::Kind::suggest, *suggest, {}};
  if (const auto* book = firstOf(row, Kind::Case::book)) return {Yes::Kind::book, *book, {}};
  // An action with the plain label "Done" is passed over, so such a row falls through to the
  // choices below.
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

// The proposal's hash is returned only while the proposal still says what the action shows. If it
// is gone, malformed or changed, the action's own hash is kept, so a newer hash is never paired
// with content the user did not see.
std::string ItemRules::freshHash(const api::LoopAction& action, const std::vector<api::AssistantProposal>& proposals) {
  std::string fallback = action.stateHash.value_or("");
  if (!action.proposalId) return fallback;
  auto found = std::find_if(proposals.begin(), proposals.end(),
                            [&](const api::AssistantProposal& p) { return p.id == *action.proposalId; });
  if (found == proposals.end()) return fallback;
  const auto& payload = found->payload;
  if (action.kind == Kind(Kind::Case::reply)) {
    auto text = payload.find("text");
    if (text == payload.end() || !text->second.asString()) return fallback;
    return *text->second.asString() == action.text.value_or("") ? found->stateHash : fallback;
  }
  if (action.kind == Kind(Kind::Case::acceptTime)) {
    auto fields = payload.find("fields");
    if (fields == payload.end()) return fallback;
    const api::JSONValue* start = fields->second.find("start");
    const api::JSONValue* dateTime = start ? start->find("dateTime") : nullptr;
    if (!dateTime || !dateTime->asString()) return fallback;
    auto moment = parseInternetDate(*dateTime->asString());
    // Compared as instants, so 10:00+02:00 and 08:00Z match although their texts differ.
    if (!moment || !action.start || *action.start != *moment) return fallback;
    return found->stateHash;
  }
  return fallback;
}

int ItemRules::count(const std::vector<api::CommitmentRow>& rows) {
  int total = 0;
  for (const auto& row : rows) {
    if (!isStale(row.timing.state) && importance(row) != Importance::low) ++total;
  }
  return total;
}

std::optional<std::int64_t> ItemRules::parseInternetDate(std::string_view text) {
  // YYYY-MM-DDTHH:MM:SS[.fff...](Z|+HH:MM|-HH:MM)
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  // The length check must precede the fixed positions: 19 characters of date and time plus at
  // least one for the zone.
  if (!digits(text, 0, 4, year) || text.size() < 20 || text[4] != '-' || !digits(text, 5, 2, month) ||
      text[7] != '-' || !digits(text, 8, 2, day) || (text[10] != 'T' && text[10] != 't') ||
      !digits(text, 11, 2, hour) || text[13] != ':' || !digits(text, 14, 2, minute) || text[16] != ':' ||
      !digits(text, 17, 2, second)) {
    return std::nullopt;
  }
  if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60) return std::nullopt;
  std::size_t at = 19;
  std::int64_t millis = 0;
  if (at < text.size() && text[at] == '.') {
    ++at;
    std::size_t first = at;
    int scale = 100;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
      // Keeps the first three fraction digits and drops the rest: .5 gives 500 and .1239 gives
      // 123, because scale reaches 0 after the third.
      if (scale > 0) millis += (text[at] - '0') * scale;
      scale /= 10;
      ++at;
    }
    if (at == first) return std::nullopt;
  }
  if (at >= text.size()) return std::nullopt;
  std::int64_t offsetMinutes = 0;
  if (text[at] == 'Z' || text[at] == 'z') {
    ++at;
  } else if (text[at] == '+' || text[at] == '-') {
    int oh = 0, om = 0;
    if (!digits(text, at + 1, 2, oh) || at + 3 >= text.size() || text[at + 3] != ':' || !digits(text, at + 4, 2, om) ||
        oh > 23 || om > 59) {
      return std::nullopt;
    }
    // The offset is subtracted below, so +02:00 becomes 120 minutes and 10:00 local turns into
    // 08:00 UTC.
    offsetMinutes = (oh * 60 + om) * (text[at] == '-' ? -1 : 1);
    at += 6;
  } else {
    return std::nullopt;
  }
  // Anything left after the zone makes the whole text invalid.
  if (at != text.size()) return std::nullopt;
  std::int64_t seconds = daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 +
                         hour * 3600 + minute * 60 + second - offsetMinutes * 60;
  return seconds * 1000 + millis;
}

}  // namespace vorn::state
