/*
 * Filters commitment rows into the tabs' card, later and put-off lists, orders them, and works out
 * the quiet line and the all-clear tiles. Rows are tested first, gathered as pointers into the
 * lists passed in, put in order, and copied only by the functions that return Rows. The tiles
 * build on two of these results: the put-off rows and the meetings still left. The current time
 * comes in as an argument, so one call judges its rows against a single instant.
 */
#include "surfaces/loops/loop_card_rules.h"

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <numeric>

#include "state/items/items_store.h"

namespace vorn::surfaces::loops {

using items::nowMilliseconds;
using items::wireTime;

namespace HomeLoopsTabs {

std::optional<HomeLoopsTab> from(std::string_view raw) {
  if (raw == "yours") return HomeLoopsTab::yours;
  if (raw == "waiting") return HomeLoopsTab::waiting;
  if (raw == "later") return HomeLoopsTab::later;
  return std::nullopt;
}

std::string_view raw(HomeLoopsTab tab) {
  switch (tab) {
    case HomeLoopsTab::yours: return "yours";
    case HomeLoopsTab::waiting: return "waiting";
    case HomeLoopsTab::later: return "later";
  }
  // Catches a value that no case names: it reads as "yours", whereas from() answers an unknown
  // text with nothing.
  return "yours";
}

}  // namespace HomeLoopsTabs

namespace LoopCardRules {

namespace {

// A lower rank sorts earlier. A missing group is read as empty text and shares rank 4 with values
// not listed here, so an unknown group sorts last instead of failing.
int groupRank(const api::CommitmentRow& row) {
  const std::string_view raw = row.attentionGroup ? row.attentionGroup->rawValue() : std::string_view();
  if (raw == "now") return 0;
  if (raw == "yours") return 1;
  if (raw == "waiting") return 2;
  if (raw == "later") return 3;
  return 4;
}

int tierRank(const api::CommitmentRow& row) {
  switch (state::ItemRules::importance(row)) {
    case state::ItemRules::Importance::high: return 0;
    case state::ItemRules::Importance::normal: return 1;
    case state::ItemRules::Importance::low: return 2;
  }
  return 1;
}

// True for an empty list, so an empty list does not stop the other one from being ranked by group
// in order().
bool allGrouped(const Rows& rows) {
  return std::all_of(rows.begin(), rows.end(), [](const auto& r) { return r.attentionGroup.has_value(); });
}

// Stores the address of each kept element, so the list must outlive `out` and must not grow,
// shrink or be reordered while `out` is in use.
void keep(const Rows& rows, const std::function<bool(const api::CommitmentRow&)>& test, RowRefs& out) {
  for (const auto& row : rows) {
    if (test(row)) out.push_back(&row);
  }
}

// The ranked order of `count` rows, `at(i)` the i-th: group mode when every row has an attention
// group (not for none), else importance tiers; then the higher score, then the input order.
template <class At>
std::vector<std::size_t> rankOrder(std::size_t count, const At& at) {
  bool groupMode = count > 0;
  // One row without a group switches the whole set to importance tiers, so group ranks and tier
  // ranks are never compared with each other.
  for (std::size_t i = 0; i < count && groupMode; ++i) groupMode = at(i).attentionGroup.has_value();
  std::vector<std::size_t> order(count);
  std::iota(order.begin(), order.end(), 0);
  std::vector<int> rank(count);
  std::vector<int> score(count);
  for (std::size_t i = 0; i < count; ++i) {
    rank[i] = groupMode ? groupRank(at(i)) : tierRank(at(i));
    score[i] = at(i).attentionScore.value_or(0);
  }
  // Sorts positions, not rows, with ranks and scores worked out once beforehand. Ranks {1, 0, 1}
  // with scores {5, 0, 9} give the order 1, 2, 0: the lowest rank leads, then 9 beats 5.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    if (rank[a] != rank[b]) return rank[a] < rank[b];
    if (score[a] != score[b]) return score[a] > score[b];
    return a < b;
  });
  return order;
}

// The referenced rows ranked, after `out`'s own.
RowRefs rankedAfter(const RowRefs& refs, RowRefs out = {}) {
  const auto order = rankOrder(refs.size(), [&](std::size_t i) -> const api::CommitmentRow& { return *refs[i]; });
  out.reserve(out.size() + refs.size());
  for (std::size_t i : order) out.push_back(refs[i]);
  return out;
}

// Lower-cased, every white space removed.
std::u32string squeezed(std::string_view text) {
  icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), int32_t(text.size())));
  unicode.toLower(icu::Locale::getRoot());
  std::u32string out;
  for (int32_t i = 0; i < unicode.length();) {
    const UChar32 c = unicode.char32At(i);
    // Advances one or two UTF-16 units, so a character stored as a surrogate pair is read once and
    // whole.
    i += U16_LENGTH(c);
    // The Unicode white space property includes no-break spaces, so "5 PM" becomes "5pm" whichever
    // kind of space stands in it.
    if (!u_isUWhiteSpace(c)) out.push_back(static_cast<char32_t>(c));
  }
  return out;
}

// Covers numbers of every script, and also letter numbers and fractions such as "½", not just 0 to
// 9.
bool isNumber(char32_t c) {
  const int8_t type = u_charType(static_cast<UChar32>(c));
  return type == U_DECIMAL_DIGIT_NUMBER || type == U_LETTER_NUMBER || type == U_OTHER_NUMBER;
}

// Finds `words` where no number touches it on either side. "5pm" is found in "at5pm" but not in
// "at15pm", where the match at index 3 follows the digit 1.
bool hasTime(const std::u32string& words, const std::u32string& text) {
  // Empty words would match at any position, and a rejected match would leave `from` where it was,
  // so the loop could run forever.
  if (words.empty()) return false;
  std::size_t from = 0;
  while (true) {
    const std::size_t found = text.find(words, from);
    if (found == std::u32string::npos) return false;
    const std::size_t end = found + words.size();
    const bool before = found > 0 && isNumber(text[found - 1]);
    const bool after = end < text.size() && isNumber(text[end]);
    if (!before && !after) return true;
    // A rejected match does not end the search: in "15pmor5pm" the match at index 1 fails and the
    // one at index 6 succeeds.
    from = end;
  }
}

}  // namespace

// The comparison is strict: a snooze that ends exactly at now is over, and the row is back.
bool snoozedPast(const api::CommitmentRow& row, Instant now) { return row.snoozedUntil.value_or(0) > nowMilliseconds(now); }

bool inLaterGroup(const api::CommitmentRow& row) { return row.attentionGroup && row.attentionGroup->rawValue() == "later"; }

// Without an excluded id this is the exact opposite of the tests in laterRefs(), so for the same
// now a row lands among the cards or in the later list, never in both. A change to one needs the
// same change in the other.
bool shown(const api::CommitmentRow& row, Instant now, const std::optional<std::string>& excluding) {
  if (excluding && row.id == *excluding) return false;
  return !snoozedPast(row, now) && !inLaterGroup(row);
}

Rows ranked(Rows rows) {
  // The order must be complete before the loop below starts moving rows, because ranking reads
  // them. Each index occurs once, so no row is moved twice.
  const auto order = rankOrder(rows.size(), [&](std::size_t i) -> const api::CommitmentRow& { return rows[i]; });
  Rows out;
  out.reserve(rows.size());
  for (std::size_t i : order) out.push_back(std::move(rows[i]));
  return out;
}

RowRefs ranked(RowRefs rows) { return rankedAfter(rows); }

Rows copies(const RowRefs& rows) {
  Rows out;
  out.reserve(rows.size());
  for (const auto* row : rows) out.push_back(*row);
  return out;
}

RowRefs cardRefs(const Rows& list, Instant now) {
  RowRefs kept;
  // Filtering comes before ranking, so a hidden row without a group cannot push the visible ones
  // into tier mode.
  keep(list, [now](const auto& row) { return shown(row, now); }, kept);
  return rankedAfter(kept);
}

Rows cards(const Rows& list, Instant now) { return copies(cardRefs(list, now)); }

Rows cards(const state::ItemsStore& store, Instant now, state::ItemRules::Tab tab) {
  return cards(tab == state::ItemRules::Tab::yours ? store.yours.get() : store.waiting.get(), now);
}

// Keeps the rows of both lists that pass `test`. When ranked as one list, a "now" row from waiting
// comes ahead of a "yours" row from yours. Otherwise each list is ranked alone and every kept row
// of yours precedes every kept row of waiting.
Rows order(const Rows& yours, const Rows& waiting, const std::function<bool(const api::CommitmentRow&)>& test) {
  RowRefs kept;
  keep(yours, test, kept);
  // Every row of both lists grouped: ranked as one list.
  if (!(yours.empty() && waiting.empty()) && allGrouped(yours) && allGrouped(waiting)) {
    keep(waiting, test, kept);
    return copies(rankedAfter(kept));
  }
  RowRefs keptWaiting;
  keep(waiting, test, keptWaiting);
  return copies(rankedAfter(keptWaiting, rankedAfter(kept)));
}

Rows cards(const state::ItemsStore& store, Instant now, const std::optional<std::string>& excluding) {
  return order(store.yours.get(), store.waiting.get(),
               [now, &excluding](const auto& row) { return shown(row, now, excluding); });
}

std::function<RowRefs(Instant)> yoursCards(const state::ItemsStore& store) {
  // The list is read at each call, not when the function is made, so each call works on the rows
  // the store holds then.
  return [&store](Instant now) { return cardRefs(store.yours.get(), now); };
}

Rows bySnoozeEnd(Rows rows) {
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
    return a.snoozedUntil.value_or(0) < b.snoozedUntil.value_or(0);
  });
  return rows;
}

RowRefs bySnoozeEnd(RowRefs rows) {
  std::stable_sort(rows.begin(), rows.end(), [](const auto* a, const auto* b) {
    return a->snoozedUntil.value_or(0) < b->snoozedUntil.value_or(0);
  });
  return rows;
}

RowRefs laterRefs(const Rows& yours, const Rows& waiting, Instant now) {
  RowRefs snoozed;
  RowRefs rest;
  for (const Rows* list : {&yours, &waiting}) {
    for (const auto& row : *list) {
      // The snooze is tested first, so a snoozed row that is also in the later group is listed
      // once, among the snoozed.
      if (snoozedPast(row, now)) {
        snoozed.push_back(&row);
      } else if (inLaterGroup(row)) {
        rest.push_back(&row);
      }
    }
  }
  // Every row in `rest` has the group "later" and so the same rank; score decides, then yours
  // before waiting. The snoozed rows keep their order by end time.
  return rankedAfter(rest, bySnoozeEnd(std::move(snoozed)));
}

Rows later(const Rows& yours, const Rows& waiting, Instant now) { return copies(laterRefs(yours, waiting, now)); }

Rows later(const state::ItemsStore& store, Instant now) { return later(store.yours.get(), store.waiting.get(), now); }

RowRefs putOffRefs(const Rows& yours, const Rows& waiting, Instant now) {
  RowRefs out;
  for (const Rows* list : {&yours, &waiting}) {
    for (const auto& row : *list) {
      // Narrower than laterRefs(): a row that is only in the later group does not count as put
      // off.
      if (snoozedPast(row, now)) out.push_back(&row);
    }
  }
  return out;
}

Rows putOff(const Rows& yours, const Rows& waiting, Instant now) { return copies(putOffRefs(yours, waiting, now)); }

Rows putOff(const state::ItemsStore& store, Instant now) { return putOff(store.yours.get(), store.waiting.get(), now); }

// A snoozed row gives no due moment even if it has a due time; it gives one again once the snooze
// is over.
std::optional<items::ItemMoment> due(const api::CommitmentRow& row, Instant now, const design::Calendar& calendar) {
  if (!items::ItemWhen::due(row) || snoozedPast(row, now)) return std::nullopt;
  return items::ItemWhen::row(row, now, calendar);
}

bool saysTheTime(Instant date, const std::vector<std::optional<std::string>>& texts,
                 const design::WhenFormatter& formatter) {
  // A bare clock time in a text names no day, so it can stand in for the due time only when that
  // falls on the formatter's own day.
  if (!formatter.calendar.sameDay(date, formatter.now)) return false;
  std::vector<std::u32string> forms{squeezed(formatter.time(date))};
  const std::u32string& first = forms.front();
  // Adds the long form of a whole hour: "5pm" splits into "5" and "pm" and becomes "5:00pm", so
  // either spelling is found. The size check keeps the subtraction of 2 from wrapping around.
  if (first.size() >= 2 && first.back() == U'm' && first.find(U':') == std::u32string::npos) {
    // `first` refers into `forms`, and this push may move the strings, so it must not be read
    // afterwards.
    forms.push_back(first.substr(0, first.size() - 2) + U":00" + first.substr(first.size() - 2));
  }
  for (const auto& text : texts) {
    if (!text) continue;
    const std::u32string squeezedText = squeezed(*text);
    for (const auto& form : forms) {
      if (hasTime(form, squeezedText)) return true;
    }
  }
  return false;
}

}  // namespace LoopCardRules

namespace LoopsQuietLine {

bool reading(const std::optional<api::ReadinessProgress>& progress) {
  if (!progress || progress->freshStart) return false;
  const std::string_view phase = progress->phase.rawValue();
  return phase == "receiving" || phase == "reading";
}

bool allClear(const Inputs& inputs) {
  // Rows already held count as an answer whatever the load phase; without them, only a finished
  // load does.
  if (!inputs.hasLoops && inputs.phase.kind != state::LoadPhase::Kind::loaded) return false;
  return !reading(inputs.progress);
}

// The order of the tests decides the line. The load phase matters only while no loops are held;
// after that, an ongoing reading takes precedence over the closing "nothing" line.
Line line(const Inputs& inputs) {
  using Kind = state::LoadPhase::Kind;
  const Kind phase = inputs.phase.kind;
  if (!inputs.hasLoops) {
    if (phase == Kind::idle || phase == Kind::loading) return {Line::Kind::skeleton, "", false};
    // A failure before any answer, while startup is still going on, looks like loading and offers
    // no retry.
    if (phase == Kind::failed && !inputs.everAnswered && !inputs.startupOver) return {Line::Kind::skeleton, "", false};
    // A failure that carries no error falls through to the lines below.
    if (phase == Kind::failed && inputs.phase.error) {
      return {Line::Kind::failed, "Couldn't read what needs you. " + inputs.phase.error->friendlyMessage(), true};
    }
  }
  if (reading(inputs.progress)) return {Line::Kind::reading, "Still reading. What Vorn finds shows up here.", false};
  return {Line::Kind::nothing, "Nothing needs you right now.", false};
}

}  // namespace LoopsQuietLine

// Tiles come in a fixed order: done, put off, meetings. The first two are left out when their
// count is zero, but the meetings tile is always added, so the result is never empty.
std::vector<AllClearTile> AllClearTile::tiles(int done, const RowRefs& putOff,
                                              const std::vector<api::CalendarEvent>& meetings, Instant now) {
  std::vector<AllClearTile> tiles;
  if (done >= 1) tiles.push_back({Kind::done, done, "done today", std::nullopt, false});
  if (!putOff.empty()) {
    std::optional<std::int64_t> earliest;
    for (const auto* row : putOff) {
      if (row->snoozedUntil && (!earliest || *row->snoozedUntil < *earliest)) earliest = row->snoozedUntil;
    }
    std::optional<Instant> next;
    if (earliest) next = wireTime(*earliest);
    tiles.push_back({Kind::putOff, static_cast<int>(putOff.size()), "put off", next, false});
  }
  if (meetings.empty()) {
    tiles.push_back({Kind::meetings, std::nullopt, "Calendar clear", std::nullopt, false});
  } else {
    // Takes the first element as the next meeting, so `meetings` must be sorted by start, as
    // meetingsLeft() returns it.
    const Instant next = wireTime(meetings.front().startMs);
    // With meetings at 9:00 and 11:00 still left at 9:30, the count is 2, `next` is 9:00 and onNow
    // is true.
    tiles.push_back({Kind::meetings, static_cast<int>(meetings.size()),
                     meetings.size() == 1 ? "meeting left" : "meetings left", next, next <= now});
  }
  return tiles;
}

std::optional<std::string> AllClearTile::footer(const design::WhenFormatter& formatter) const {
  switch (kind) {
    case Kind::done: return std::nullopt;
    case Kind::putOff:
      if (!next) return std::nullopt;
      return "Next back " + formatter.sentence(*next);
    case Kind::meetings:
      // Tested before `next`, which then holds a start that has already been reached.
      if (onNow) return std::string("One is on now");
      if (!next) return std::string("Nothing else today");
      return "Next " + formatter.sentence(*next);
  }
  return std::nullopt;
}

std::string AllClearTile::spoken() const {
  if (!count) return label;
  return std::to_string(*count) + " " + label;
}

namespace AllClearBoard {

std::vector<api::CalendarEvent> meetingsLeft(const std::vector<api::CalendarEvent>& day, Instant now) {
  const std::int64_t nowMs = nowMilliseconds(now);
  std::vector<api::CalendarEvent> left;
  for (const auto& event : day) {
    // Compares the end, not the start, so a meeting under way stays; one that ends exactly now is
    // dropped.
    if (event.allDay || event.status == "cancelled" || event.endMs <= nowMs) continue;
    left.push_back(event);
  }
  std::stable_sort(left.begin(), left.end(), [](const auto& a, const auto& b) { return a.startMs < b.startMs; });
  return left;
}

}  // namespace AllClearBoard

}  // namespace vorn::surfaces::loops
