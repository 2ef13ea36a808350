#pragma once
// The rules of the home loops column: which loops each tab lists and in what order, which count
// as put off, when the column is all clear, the tiles of the all-clear board, and when a card
// may leave out its due time because its own words already say it. Pure functions.
//
//   auto yours = LoopCardRules::cards(items.yours.get(), now, Tab::yours);
//   auto later = LoopCardRules::later(items.yours.get(), items.waiting.get(), now);
//   if (LoopCardRules::saysTheTime(due, {second, lead}, formatter)) { /* no due line */ }

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "api/wire/accounts.h"
#include "api/wire/calendar.h"
#include "api/wire/loops.h"
#include "design/when_formatter.h"
#include "state/items/item_rules.h"
#include "state/root/load_phase.h"
#include "surfaces/home/home_model.h"
#include "surfaces/items/item_when.h"

namespace vorn::state {
class ItemsStore;
}

namespace vorn::surfaces::loops {

using Instant = std::chrono::system_clock::time_point;
using Rows = std::vector<api::CommitmentRow>;
// Rows a rule keeps, by reference into the lists it read: read them before those lists change.
using RowRefs = std::vector<const api::CommitmentRow*>;

using HomeLoopsTab = surfaces::HomeLoopsTab;

namespace HomeLoopsTabs {
// "yours", "waiting" or "later", case-sensitive; nothing for any other text.
std::optional<HomeLoopsTab> from(std::string_view raw);
std::string_view raw(HomeLoopsTab tab);
}  // namespace HomeLoopsTabs

namespace LoopCardRules {

// snoozedUntil (0 when missing) lies after now in milliseconds.
bool snoozedPast(const api::CommitmentRow& row, Instant now);
// The attention group's raw value is "later".
bool inLaterGroup(const api::CommitmentRow& row);
// The card filter: not the excluded id, not snoozed past now, not in the later group.
bool shown(const api::CommitmentRow& row, Instant now, const std::optional<std::string>& excluding = std::nullopt);

// Group mode when every row has an attention group (not for an empty list), else importance
// tiers; then the higher score, then the input order.
Rows ranked(Rows rows);
RowRefs ranked(RowRefs rows);
Rows cards(const Rows& list, Instant now);
RowRefs cardRefs(const Rows& list, Instant now);
Rows cards(const state::ItemsStore& store, Instant now, state::ItemRules::Tab tab);
Rows order(const Rows& yours, const Rows& waiting, const std::function<bool(const api::CommitmentRow&)>& shown);
Rows cards(const state::ItemsStore& store, Instant now, const std::optional<std::string>& excluding);
// The ranked cards of the "yours" tab at a time, over the store (which must outlive it), by
// reference into its rows.
std::function<RowRefs(Instant)> yoursCards(const state::ItemsStore& store);
// Snoozed rows first (soonest back first), then the later group's other rows, ranked.
Rows later(const Rows& yours, const Rows& waiting, Instant now);
RowRefs laterRefs(const Rows& yours, const Rows& waiting, Instant now);
Rows later(const state::ItemsStore& store, Instant now);
// Rows of yours, then of waiting, snoozed past now, in that order.
Rows putOff(const Rows& yours, const Rows& waiting, Instant now);
RowRefs putOffRefs(const Rows& yours, const Rows& waiting, Instant now);
Rows putOff(const state::ItemsStore& store, Instant now);
// Stable, by snoozedUntil ascending (missing as 0).
Rows bySnoozeEnd(Rows rows);
RowRefs bySnoozeEnd(RowRefs rows);
// Each referenced row copied, in order.
Rows copies(const RowRefs& rows);

std::optional<items::ItemMoment> due(const api::CommitmentRow& row, Instant now, const design::Calendar& calendar);
// The date falls on the formatter's day and its clock time is written in one of the texts with
// no digit right before or after it.
bool saysTheTime(Instant date, const std::vector<std::optional<std::string>>& texts,
                 const design::WhenFormatter& formatter);

}  // namespace LoopCardRules

namespace LoopsQuietLine {

struct Inputs {
  bool hasLoops = false;  // the items store holds any row
  state::LoadPhase phase;
  std::optional<api::ReadinessProgress> progress;
  bool everAnswered = false;
  bool startupOver = false;
};

// The first reading runs: progress present, not a fresh start, phase "receiving" or "reading".
bool reading(const std::optional<api::ReadinessProgress>& progress);
bool allClear(const Inputs& inputs);

// What the quiet line shows.
struct Line {
  enum class Kind { skeleton, failed, reading, nothing };
  Kind kind = Kind::nothing;
  std::string text;  // empty for the skeleton
  bool offersRetry = false;
  bool operator==(const Line&) const = default;
};
Line line(const Inputs& inputs);

inline constexpr std::string_view retryTitle = "Try again";
inline constexpr int skeletonCards = 4;

}  // namespace LoopsQuietLine

struct AllClearTile {
  enum class Kind { done, putOff, meetings };
  Kind kind = Kind::done;
  std::optional<int> count;
  std::string label;
  std::optional<Instant> next;
  bool onNow = false;
  bool operator==(const AllClearTile&) const = default;

  static std::vector<AllClearTile> tiles(int done, const RowRefs& putOff, const std::vector<api::CalendarEvent>& meetings,
                                         Instant now);
  std::optional<std::string> footer(const design::WhenFormatter& formatter) const;
  // The count's text (when there is one) and the label, joined by a space.
  std::string spoken() const;
};

namespace AllClearBoard {
// Today's events that are not all-day or cancelled and end after now, by start (stable).
std::vector<api::CalendarEvent> meetingsLeft(const std::vector<api::CalendarEvent>& day, Instant now);
inline constexpr int facesShown = 5;
inline constexpr std::string_view mark = "All clear";
}  // namespace AllClearBoard

}  // namespace vorn::surfaces::loops
