/*
 * Pins down how loops are ranked, filtered and described on the home screen. Small helpers build
 * rows, events and actions, which go through static rule functions; the results are compared as id
 * lists or as finished look values. The current time is passed in or held by a formatter, so edges
 * such as a snooze ending in this very millisecond can be hit exactly. Ranking and filtering come
 * first, then the lines for a quiet list, the card with its controls, and last the keyboard focus.
 * Many tests are tables whose case name is printed on failure.
 */
#include "surfaces/loops/loop_card_rules.h"

#include <gtest/gtest.h>

#include "surfaces/loops/lead_move.h"
#include "surfaces/loops/loop_card.h"
#include "surfaces/loops/loop_looks.h"
#include "surfaces/loops/loops_column.h"

namespace vorn::surfaces::loops {
namespace {

using namespace std::chrono_literals;
using items::nowMilliseconds;
using items::wireTime;

// A fixed zone keeps the expected days and clock times the same on every computer.
const design::Calendar utc("UTC");
const Instant noon = wireTime(1767614400000);  // 2026-01-05 12:00 UTC

// Builds an open loop from WhatsApp that is owned by you. Group, score and importance stay unset
// unless given, because the ranking treats a missing value differently from a set one. A score of
// -1000 means no score here, so 0 and -1 remain usable as real scores.
api::CommitmentRow row(std::string id, std::optional<std::string> group = std::nullopt, int score = -1000,
                       std::string importance = "", int priority = 1) {
  api::CommitmentRow r;
  r.id = std::move(id);
  r.title = "Loop " + r.id;
  r.status = "open";
  r.lifecycleState = "open";
  r.source = "whatsapp";
  r.threadId = "49151@s.whatsapp.net";
  r.timing.state = "fresh";
  r.owner = api::LoopOwner("you");
  if (group) r.attentionGroup = api::AttentionGroup(*group);
  if (score != -1000) r.attentionScore = score;
  if (!importance.empty()) r.importance = api::Importance(importance);
  r.priority = priority;
  return r;
}

// Reduces rows to their ids, so an expectation shows order and membership and nothing else.
std::vector<std::string> ids(const Rows& rows) {
  std::vector<std::string> out;
  for (const auto& r : rows) out.push_back(r.id);
  return out;
}

using Ids = std::vector<std::string>;

TEST(LoopCardRules, Ranking) {
  struct Case {
    const char* name;
    Rows rows;
    Ids expected;
  };
  // With a group on every row, now comes before waiting, later and low; x, an unknown group, lands
  // at the end despite its score of 9. One missing group makes the whole list use importance and
  // priority instead: d is high but has priority 1, so it ties with the normal a and follows it by
  // input order, though both b and c differ in tier. A missing score ranks as 0, which puts -1
  // after it. Ties keep the input order.
  const Case cases[] = {
      {"empty", {}, {}},
      {"groups rank, then score, then input",
       {row("a", "waiting"), row("b", "now", 1), row("c", "low", 9), row("d", "now", 5), row("e", "x", 9),
        row("f", "later"), row("g", "waiting")},
       {"d", "b", "a", "g", "f", "c", "e"}},
      {"one row without a group switches to tiers",
       {row("a", "now", 0, "normal"), row("b", std::nullopt, 0, "high", 0), row("c", "later", 0, "low", 2),
        row("d", "now", 0, "high", 1)},
       {"b", "a", "d", "c"}},
      {"negative score after none", {row("a", std::nullopt, -1), row("b"), row("c", std::nullopt, 0)}, {"b", "c", "a"}},
      {"low with priority 1 is normal", {row("a", std::nullopt, 0, "low", 1), row("b", std::nullopt, 0, "low", 2),
                                          row("c", std::nullopt, 0, "normal")},
       {"a", "c", "b"}},
  };
  // The case name is the only hint to the failing row, since all cases share this one check.
  for (const auto& c : cases) EXPECT_EQ(ids(LoopCardRules::ranked(c.rows)), c.expected) << c.name;
}

TEST(LoopCardRules, FilterLaterAndPutOff) {
  // Snooze times are milliseconds, so the offsets below (1, 5, 30'000 and 60'000) count in that
  // unit.
  const std::int64_t now = nowMilliseconds(noon);
  auto snoozed = [](api::CommitmentRow r, std::int64_t until) {
    r.snoozedUntil = until;
    return r;
  };
  const Rows yours{snoozed(row("exact"), now), snoozed(row("ahead", "now"), now + 1), snoozed(row("past"), now - 5),
                   row("laterGroup", "later"), row("plain"), snoozed(row("soon"), now + 60'000)};
  const Rows waiting{snoozed(row("w1", "waiting"), now + 30'000), row("w2", "later", 4), row("w3", "later", 9)};
  // A snooze that ends exactly now is over, so exact is back while ahead, one millisecond further,
  // is not. A row in the later group stays out even without a snooze.
  EXPECT_EQ(ids(LoopCardRules::cards(yours, noon)), (Ids{"exact", "past", "plain"}));
  // Snoozed rows lead, by the time they return (1 ms, 30 s, 60 s), whichever list they came from.
  // The later group follows by score: 9, 4, then laterGroup, which has none.
  EXPECT_EQ(ids(LoopCardRules::later(yours, waiting, noon)), (Ids{"ahead", "w1", "soon", "w3", "w2", "laterGroup"}));
  // Only snoozed rows count as put off, and they keep list order: yours first, then waiting.
  // Sorting by return time is a separate step, checked next.
  EXPECT_EQ(ids(LoopCardRules::putOff(yours, waiting, noon)), (Ids{"ahead", "soon", "w1"}));
  EXPECT_EQ(ids(LoopCardRules::bySnoozeEnd(LoopCardRules::putOff(yours, waiting, noon))), (Ids{"ahead", "w1", "soon"}));
  // The id passed last hides the row that carries it, though this row is neither snoozed nor in
  // the later group.
  EXPECT_FALSE(LoopCardRules::shown(row("x"), noon, std::string("x")));
}

TEST(LoopCardRules, OrderJoinsGroupedListsOnce) {
  // A filter that lets every row through, so the cases below depend on the order alone.
  auto all = [](const api::CommitmentRow&) { return true; };
  EXPECT_TRUE(LoopCardRules::order({}, {}, all).empty());
  // When each row has a group, both lists are ranked as one, so w1 from the second list can come
  // first.
  EXPECT_EQ(ids(LoopCardRules::order({row("y1", "waiting"), row("y2", "yours")}, {row("w1", "now")}, all)),
            (Ids{"w1", "y2", "y1"}));
  // w1 has no group, so the lists are no longer mixed. Yours is still ranked by its groups and
  // stays in front; waiting follows by importance, which lifts w2 over w1 but not over yours.
  EXPECT_EQ(ids(LoopCardRules::order({row("y1", "waiting"), row("y2", "yours")}, {row("w1"), row("w2", "now", 0, "high", 0)}, all)),
            (Ids{"y2", "y1", "w2", "w1"}));
  EXPECT_EQ(ids(LoopCardRules::order({row("y1", "waiting"), row("y2", "yours")}, {}, all)), (Ids{"y2", "y1"}));
}

TEST(LoopCardRules, SaysTheTime) {
  // The last argument picks the clock: false writes 9 AM, true writes 09:00.
  const design::WhenFormatter twelve{noon, utc, false};
  const Instant nine = wireTime(1767603600000);  // 09:00 UTC the same day
  struct Case {
    const char* text;
    bool found;
  };
  // A match may leave out the minutes of a full hour, the space and the capitals. A digit in front
  // spoils it, so 19am does not count as 9 AM, while the letter in at9am does no harm.
  const Case cases[] = {{"see you at 9 AM", true}, {"9:00 am sharp", true}, {"at 19:00", false},
                        {"9:05 am", false},        {"call at9am", true},     {"19am", false}};
  for (const auto& c : cases) {
    // The first text is missing on purpose: an empty slot is passed over and the search goes on to
    // the next text.
    EXPECT_EQ(LoopCardRules::saysTheTime(nine, {std::nullopt, std::string(c.text)}, twelve), c.found) << c.text;
  }
  // The same hour on the next day is not said by the hour alone; otherwise the card would drop a
  // due time the reader still needs.
  EXPECT_FALSE(LoopCardRules::saysTheTime(nine + 24h, {std::string("9 AM")}, twelve));
  const design::WhenFormatter day{noon, utc, true};
  EXPECT_TRUE(LoopCardRules::saysTheTime(nine + 30min, {std::string("at 09:30!")}, day));
  // A digit right after the time breaks the match as well, while the exclamation mark above does
  // not.
  EXPECT_FALSE(LoopCardRules::saysTheTime(nine + 30min, {std::string("at 09:305")}, day));
}

TEST(LoopCardRules, DueIsLeftOutWhileSnoozed) {
  api::CommitmentRow r = row("a");
  // Without a target time there is nothing to show.
  EXPECT_EQ(LoopCardRules::due(r, noon, utc), std::nullopt);
  r.targetAt = nowMilliseconds(noon + 30min);
  ASSERT_TRUE(LoopCardRules::due(r, noon, utc));
  EXPECT_EQ(LoopCardRules::due(r, noon, utc)->style, design::WhenStyle::countdown);
  // One millisecond of snooze left is enough to hide the due time; once the snooze ends at noon
  // itself, it is shown again.
  r.snoozedUntil = nowMilliseconds(noon) + 1;
  EXPECT_EQ(LoopCardRules::due(r, noon, utc), std::nullopt);
  r.snoozedUntil = nowMilliseconds(noon);
  EXPECT_TRUE(LoopCardRules::due(r, noon, utc));
}

// The phase is a plain string wrapped in its type, so the table can name it directly.
api::ReadinessProgress progress(std::string phase, bool fresh) {
  api::ReadinessProgress p;
  p.phase = api::ReadinessProgress::Phase(std::move(phase));
  p.freshStart = fresh;
  return p;
}

TEST(LoopsQuietLine, AllClearAndTheLine) {
  using state::LoadPhase;
  using Line = LoopsQuietLine::Line;
  const auto failed = LoadPhase::failed(client::VornClientError::unreachable());
  struct Case {
    const char* name;
    LoopsQuietLine::Inputs inputs;
    bool allClear;
    Line::Kind line;
  };
  // Without held rows, loading and idle show the skeleton. A failure does too, until either the
  // grace is over or an answer has come before. Held rows outweigh the load phase: with progress
  // still receiving the line says reading even after a failure, and with no progress the list
  // counts as clear. A fresh start is clear although its phase is reading.
  const Case cases[] = {
      {"loading, empty", {false, LoadPhase::loading(), std::nullopt, true, true}, false, Line::Kind::skeleton},
      {"idle, empty", {false, LoadPhase::idle(), std::nullopt, true, true}, false, Line::Kind::skeleton},
      {"failed in the grace", {false, failed, std::nullopt, false, false}, false, Line::Kind::skeleton},
      {"failed after the grace", {false, failed, std::nullopt, false, true}, false, Line::Kind::failed},
      {"failed once answered", {false, failed, std::nullopt, true, false}, false, Line::Kind::failed},
      {"loaded, reading", {false, LoadPhase::loaded(), progress("reading", false), true, true}, false, Line::Kind::reading},
      {"rows held, receiving", {true, failed, progress("receiving", false), true, true}, false, Line::Kind::reading},
      {"fresh start", {false, LoadPhase::loaded(), progress("reading", true), true, true}, true, Line::Kind::nothing},
      {"ready", {false, LoadPhase::loaded(), progress("ready", false), true, true}, true, Line::Kind::nothing},
      {"no progress", {true, LoadPhase::loading(), std::nullopt, true, true}, true, Line::Kind::nothing},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LoopsQuietLine::allClear(c.inputs), c.allClear) << c.name;
    // In this table the line is nothing in exactly the cases that are all clear, so the two
    // answers never compete for the same space.
    EXPECT_EQ(LoopsQuietLine::line(c.inputs).kind, c.line) << c.name;
  }
  const Line line = LoopsQuietLine::line({false, failed, std::nullopt, true, true});
  // The sentence is put together from a fixed opening and the error's own friendly message, so a
  // change to that message needs no change here.
  EXPECT_EQ(line.text, "Couldn't read what needs you. " + client::VornClientError::unreachable().friendlyMessage());
  EXPECT_TRUE(line.offersRetry);
  // A service's bare "Not Found" reads as a sentence for people.
  const auto notFound = LoadPhase::failed(client::VornClientError::http(404, std::string("Not Found")));
  EXPECT_EQ(LoopsQuietLine::line({false, notFound, std::nullopt, true, true}).text,
            "Couldn't read what needs you. Vorn couldn't find that any more.");
}

// Takes instants and stores milliseconds. The defaults describe an ordinary meeting, so a call
// names only what sets its event apart.
api::CalendarEvent event(std::string id, Instant start, Instant end, bool allDay = false, std::string status = "confirmed") {
  api::CalendarEvent e;
  e.id = std::move(id);
  e.startMs = nowMilliseconds(start);
  e.endMs = nowMilliseconds(end);
  e.allDay = allDay;
  e.status = std::move(status);
  return e;
}

TEST(AllClear, TilesMeetingsAndFooters) {
  const design::WhenFormatter when{noon, utc, true};
  // Zero done and nothing put off produce no tiles, but the calendar tile stays and says that the
  // day is clear.
  auto tiles = AllClearTile::tiles(0, {}, {}, noon);
  ASSERT_EQ(tiles.size(), 1u);
  EXPECT_EQ(tiles[0], (AllClearTile{AllClearTile::Kind::meetings, std::nullopt, "Calendar clear", std::nullopt, false}));
  EXPECT_EQ(tiles[0].footer(when), "Nothing else today");
  EXPECT_EQ(tiles[0].spoken(), "Calendar clear");

  // Only late and now are left. The others drop out because they ended, last all day or were
  // cancelled; edge ends exactly at noon and counts as ended.
  const auto day = std::vector{event("late", noon + 2h, noon + 3h), event("over", noon - 2h, noon - 1h),
                               event("now", noon - 1min, noon + 1h), event("all", noon, noon + 1h, true),
                               event("gone", noon + 1h, noon + 2h, false, "cancelled"),
                               event("edge", noon - 1h, noon)};
  const auto left = AllClearBoard::meetingsLeft(day, noon);
  ASSERT_EQ(left.size(), 2u);
  // The input had late first, so this also shows that the result is ordered by start.
  EXPECT_EQ(left[0].id, "now");

  api::CommitmentRow a = row("a");
  a.snoozedUntil = nowMilliseconds(noon + 5h);
  api::CommitmentRow b = row("b");
  b.snoozedUntil = nowMilliseconds(noon + 2h);
  // The rows go in as pointers, so a and b have to live at least as long as this call.
  tiles = AllClearTile::tiles(3, {&a, &b}, left, noon);
  ASSERT_EQ(tiles.size(), 3u);
  EXPECT_EQ(tiles[0], (AllClearTile{AllClearTile::Kind::done, 3, "done today", std::nullopt, false}));
  EXPECT_EQ(tiles[0].footer(when), std::nullopt);
  // The earliest return wins, not the first row: b is back after two hours, a after five.
  EXPECT_EQ(tiles[1].next, noon + 2h);
  EXPECT_EQ(tiles[1].footer(when), "Next back " + when.sentence(noon + 2h));
  EXPECT_EQ(tiles[2].label, "meetings left");
  EXPECT_TRUE(tiles[2].onNow);
  // A meeting that has begun takes the footer over the next start. The event now runs from 11:59
  // to 13:00, so it is on at noon.
  EXPECT_EQ(tiles[2].footer(when), "One is on now");
  EXPECT_EQ(tiles[2].spoken(), "2 meetings left");

  // One meeting switches the label to the singular, and since it has not begun the footer names
  // its start.
  tiles = AllClearTile::tiles(0, {}, {event("x", noon + 1h, noon + 2h)}, noon);
  EXPECT_EQ(tiles[0].label, "meeting left");
  EXPECT_EQ(tiles[0].footer(when), "Next " + when.sentence(noon + 1h));
}

TEST(HomeLoopsTabs, RawValuesAreCaseSensitive) {
  EXPECT_EQ(HomeLoopsTabs::from("later"), HomeLoopsTab::later);
  // An unknown name gives no tab instead of a default, so the choice of a fallback stays with the
  // caller.
  EXPECT_EQ(HomeLoopsTabs::from("Yours"), std::nullopt);
  EXPECT_EQ(HomeLoopsTabs::from(""), std::nullopt);
  EXPECT_EQ(HomeLoopsTabs::raw(HomeLoopsTab::waiting), "waiting");
}

// An action with text also gets a proposal id; one without text has neither.
api::LoopAction action(std::string kind, std::string label, std::optional<std::string> text = std::nullopt) {
  api::LoopAction a;
  a.kind = api::LoopAction::Kind(std::move(kind));
  a.label = std::move(label);
  a.text = std::move(text);
  if (a.text) a.proposalId = "p";
  return a;
}

TEST(LeadMove, FromThePrimaryAction) {
  struct Case {
    const char* name;
    std::vector<api::LoopAction> actions;
    std::string owner;
    std::optional<LeadMove> expected;
  };
  // Most labels pass through unchanged. A reply with text is titled Reply whatever its label says,
  // while the one asking for a review has no text, keeps its label and becomes a question. Done
  // leads to no move, and a loop owned by them with no actions still gets a follow-up.
  const Case cases[] = {
      {"accept", {action("accept_time", "Accept 3 PM")}, "you", LeadMove{"Accept 3 PM", LeadMove::Kind::accept}},
      {"reply reads Reply", {action("reply", "Send it", "Sure")}, "you", LeadMove{"Reply", LeadMove::Kind::compose}},
      {"suggest", {action("suggest_time", "Offer times")}, "you", LeadMove{"Offer times", LeadMove::Kind::open}},
      {"book", {action("book", "Book it")}, "you", LeadMove{"Book it", LeadMove::Kind::open}},
      {"done", {action("done", "Mark handled")}, "you", std::nullopt},
      {"follow up", {}, "them", LeadMove{"Follow up", LeadMove::Kind::compose}},
      {"review asks", {action("reply", "Review the draft")}, "you", LeadMove{"Review the draft", LeadMove::Kind::ask}},
  };
  for (const auto& c : cases) {
    api::CommitmentRow r = row("a");
    // Owner and actions are the only things that vary; the rest of the row is the same in each
    // case.
    r.owner = api::LoopOwner(c.owner);
    r.allowedActions = c.actions;
    EXPECT_EQ(LeadMove::of(r), c.expected) << c.name;
  }
}

TEST(LoopCardLook, OpenClosedAndLeaving) {
  const design::WhenFormatter when{noon, utc, false};
  LoopCardInputs inputs;
  inputs.row = row("a");
  inputs.row.chatName = "Ana Ruiz";
  inputs.row.targetAt = nowMilliseconds(noon + 30min);
  inputs.face.name = "Ana Ruiz";
  inputs.numberTag = design::NumberTagLook{"Work", 1};

  // A card at rest has no lead move, so its quick buttons are invisible and must not take clicks
  // either.
  LoopCardLook look = LoopCardLook::of(inputs, {}, noon, when);
  EXPECT_TRUE(look.open);
  EXPECT_FALSE(look.titleStruck);
  ASSERT_TRUE(look.dueLine);
  EXPECT_EQ(look.dueLine->meaning, design::Meaning::dueNow);
  EXPECT_TRUE(look.showsDueRow);
  EXPECT_EQ(look.quickOpacity, 0);
  EXPECT_FALSE(look.quickTakesInput);
  // The spoken text uses the first name alone and adds the number the loop came from.
  EXPECT_EQ(look.spoken, "Loop a, Ana, from Work");
  EXPECT_EQ(look.doneLabel, "Done: Loop a");
  EXPECT_EQ(look.laterLabel, "Later: Loop a");

  // Noon plus 30 minutes is 12:30 PM, the time this title already says, so the separate due line
  // would repeat it.
  inputs.leadTitle = "Reply at 12:30 PM";
  look = LoopCardLook::of(inputs, {}, noon, when);
  EXPECT_EQ(look.dueLine, std::nullopt) << "the lead move names the due time";
  EXPECT_EQ(look.quickOpacity, 1);
  EXPECT_EQ(look.quickSpacing, 6);

  // The third flag is set here and in the next look. It disables a card that stays, but not one
  // that is leaving.
  look = LoopCardLook::of(inputs, {false, Leaving::dismissed, true, false}, noon, when);
  EXPECT_TRUE(look.titleStruck);
  EXPECT_EQ(look.opacity, 0.75);
  EXPECT_EQ(look.quickOpacity, 0);
  EXPECT_EQ(look.dismissOpacity, 1);
  EXPECT_TRUE(look.enabled) << "a leaving card stays enabled";
  look = LoopCardLook::of(inputs, {false, std::nullopt, true, false}, noon, when);
  EXPECT_FALSE(look.enabled);

  // A lead title alone makes the quick buttons visible, so it has to go before the tour's effect
  // can be seen by itself.
  inputs.leadTitle.reset();
  inputs.isFirst = true;
  look = LoopCardLook::of(inputs, {false, std::nullopt, false, true}, noon, when);
  EXPECT_EQ(look.quickOpacity, 1) << "the tour points at Later";
  // The buttons are shown to be pointed at, not pressed: visible and clickable are separate
  // answers.
  EXPECT_FALSE(look.quickTakesInput);

  // The inputs still hold a due time and a number tag; closing the loop is what removes both from
  // the look.
  inputs.row.lifecycleState = "completed";
  inputs.row.closure = api::LoopClosure{"user", true, nowMilliseconds(noon - 1h), {}, "done"};
  look = LoopCardLook::of(inputs, {}, noon, when);
  EXPECT_TRUE(look.titleStruck);
  EXPECT_EQ(look.secondLine, "Ana \u00B7 Done");
  EXPECT_FALSE(look.showsDone);
  EXPECT_FALSE(look.showsDueRow);
  EXPECT_FALSE(look.showsReopen);
  EXPECT_EQ(look.numberTag, std::nullopt);
  // Being closed is not enough to offer Reopen. The first flag has to allow it, and then it is the
  // only named action left.
  look = LoopCardLook::of(inputs, {true, std::nullopt, false, false}, noon, when);
  EXPECT_TRUE(look.showsReopen);
  EXPECT_EQ(look.namedActions, std::vector<std::string>{"Reopen"});
}

TEST(LoopCardLook, SecondLineAndNudge) {
  const design::WhenFormatter when{noon, utc, true};
  api::CommitmentRow r = row("a");
  r.owner = api::LoopOwner("them");
  r.chatName = "Ben";
  // A snooze decides the second line even for a loop that waits on someone, so it must be cleared
  // before the waiting text can be tested.
  r.snoozedUntil = nowMilliseconds(noon + 24h);
  EXPECT_EQ(LoopCardLook::secondLineOf(r, {}, when), "Back " + when.sentence(noon + 24h));
  r.snoozedUntil.reset();
  state::LoopFace inGroup{"Ana Ruiz", std::string("Family"), std::nullopt, std::nullopt};
  // The name comes from the face and not from the chat name Ben.
  EXPECT_EQ(LoopCardLook::secondLineOf(r, inGroup, when), "Waiting on " + *inGroup.who());
  EXPECT_TRUE(LoopCardLook::nudges(r));
  // Changing the source alone turns the nudge off, so it depends on where the loop came from.
  r.source = "gmail";
  EXPECT_FALSE(LoopCardLook::nudges(r));
}

TEST(LoopCardKeys, LettersCountOnlyWithoutCommandKeys) {
  using Action = LoopCardKeys::Action;
  // Letters work in either case but need the last argument to be true and no command key held.
  // Space opens the card even when that argument is false.
  EXPECT_EQ(LoopCardKeys::of("D", {}, true), Action::done);
  EXPECT_EQ(LoopCardKeys::of("d", {true, false, false}, true), Action::none);
  EXPECT_EQ(LoopCardKeys::of("l", {false, false, true}, true), Action::none);
  EXPECT_EQ(LoopCardKeys::of("L", {}, true), Action::later);
  EXPECT_EQ(LoopCardKeys::of("d", {}, false), Action::none);
  EXPECT_EQ(LoopCardKeys::of(" ", {}, false), Action::open);
  EXPECT_EQ(LoopCardKeys::of("x", {}, true), Action::none);
}

TEST(LoopControls, CheckCrossAndFaceTables) {
  auto check = DoneCheckLook::of(28, {});
  // Symbols scale with the button: 28 times 0.4 is 11.2 here, and the cross below uses 0.36 for
  // 10.08. The product may not be exact in binary, so the comparison allows a tiny difference.
  EXPECT_DOUBLE_EQ(check.symbolSize, 11.2);
  EXPECT_EQ(check.symbolColor, design::VornColor::secondary);
  EXPECT_EQ(DoneCheckLook::of(28, {true, true, false, false}).symbolColor, design::VornColor::green);
  EXPECT_EQ(DoneCheckLook::of(28, {true, false, false, false}).symbolColor, design::VornColor::secondary)
      << "hovering a disabled button changes nothing";
  // A disabled check fades to 0.38 unless the fourth flag is set, which keeps it at full strength.
  EXPECT_EQ(DoneCheckLook::of(28, {false, false, false, false}).opacity, 0.38);
  EXPECT_EQ(DoneCheckLook::of(28, {false, false, false, true}).opacity, 1);
  EXPECT_EQ(DoneCheckLook::of(28, {false, false, true, false}).scale, 1.12);
  auto cross = DismissCrossLook::of(28, {false, false, false, false});
  EXPECT_DOUBLE_EQ(cross.symbolSize, 10.08);
  // The same flags that fade the check leave the cross fully visible.
  EXPECT_EQ(cross.opacity, 1);
  // Without a meaning the line falls back to the quiet tertiary colour; with one it takes that
  // meaning's ink.
  EXPECT_EQ(DueLineLook::color({noon, design::WhenStyle::moment, std::nullopt}), design::VornColor::tertiary);
  EXPECT_EQ(DueLineLook::color({noon, design::WhenStyle::moment, design::Meaning::vorn}), design::ink(design::Meaning::vorn));

  state::LoopFace person{"Ana", std::nullopt, std::string("ana.jpg"), std::nullopt};
  EXPECT_EQ(FaceDrawing::of(person, 36, std::nullopt, std::nullopt).kind, FaceDrawing::Kind::avatar);
  EXPECT_FALSE(FaceDrawing::of(person, 36, std::nullopt, std::nullopt).isButton);
  // The face is the group itself, since both names are Family, so one mark is drawn with the
  // face's own photo. The member further down has a name of her own and becomes a stack, with an
  // inner face of 27, three quarters of 36.
  state::LoopFace group{"Family", std::string("Family"), std::string("f.jpg"), std::nullopt};
  auto mark = FaceDrawing::of(group, 36, std::string("Family"), std::nullopt);
  EXPECT_EQ(mark.kind, FaceDrawing::Kind::groupMark);
  EXPECT_EQ(mark.photo, "f.jpg");
  state::LoopFace member{"Ana", std::string("Family"), std::string("ana.jpg"), std::string("c1")};
  auto stack = FaceDrawing::of(member, 36, std::string("Family"), std::string("g.jpg"));
  EXPECT_EQ(stack.kind, FaceDrawing::Kind::groupStack);
  EXPECT_EQ(stack.innerSize, 27);
  EXPECT_EQ(stack.spoken, "Open Ana's profile");
}

TEST(LoopsColumn, HeaderAndContent) {
  // A count of 0 stays in the title instead of being left out.
  EXPECT_EQ(LoopsColumn::tabTitle(HomeLoopsTab::yours, 0), "Up to you 0");
  EXPECT_EQ(LoopsColumn::tabTitle(HomeLoopsTab::later, 12), "Later 12");
  using Content = LoopsColumn::Content;
  // An empty tab shows its sentence, except yours, which shows the board when all is clear. If
  // yours is empty but not yet clear, it stays with the cards.
  EXPECT_EQ(LoopsColumn::content(HomeLoopsTab::waiting, true, true), Content::sentence);
  EXPECT_EQ(LoopsColumn::content(HomeLoopsTab::yours, true, true), Content::board);
  EXPECT_EQ(LoopsColumn::content(HomeLoopsTab::yours, true, false), Content::cards);
  EXPECT_EQ(LoopsColumn::content(HomeLoopsTab::later, false, false), Content::cards);
  EXPECT_EQ(LoopsColumn::emptySentence(HomeLoopsTab::waiting), "Nobody owes you anything right now.");
  EXPECT_EQ(LoopsColumn::emptySentence(HomeLoopsTab::later), "Nothing is put off for later.");
  // The tooltip names what a click will do, so a visible panel reads Hide.
  EXPECT_EQ(LoopsColumn::todayTooltip(true), "Hide the calendar and reminders");
  EXPECT_EQ(LoopsColumn::doneTodaySpoken(3), "Done today, 3");
}

TEST(LoopsFocus, TargetAndSteps) {
  const std::vector<std::string> ids{"a", "b", "c"};
  // The remembered card gets the focus if it is still listed; a stale or missing id falls back to
  // the first card.
  EXPECT_EQ(LoopsFocus::target(true, false, false, std::string("b"), ids), "b");
  EXPECT_EQ(LoopsFocus::target(true, false, false, std::string("gone"), ids), "a");
  EXPECT_EQ(LoopsFocus::target(true, false, false, std::nullopt, ids), "a");
  EXPECT_EQ(LoopsFocus::target(true, true, false, std::nullopt, ids), std::nullopt) << "a layer is open";
  EXPECT_EQ(LoopsFocus::target(true, false, true, std::nullopt, ids), std::nullopt) << "a card has focus";
  EXPECT_EQ(LoopsFocus::target(false, false, false, std::nullopt, ids), std::nullopt);
  // With an empty list there is no first card to fall back to, so the answer is empty too.
  EXPECT_EQ(LoopsFocus::target(true, false, false, std::nullopt, {}), std::nullopt);
  EXPECT_EQ(LoopsFocus::step("a", 1, ids), "b");
  // Steps stop at both ends and do not wrap around, and an id that is not listed has no
  // neighbours.
  EXPECT_EQ(LoopsFocus::step("a", -1, ids), std::nullopt);
  EXPECT_EQ(LoopsFocus::step("c", 1, ids), std::nullopt);
  EXPECT_EQ(LoopsFocus::step("x", 1, ids), std::nullopt);
}

// A card that leaves the list hands the keyboard on: to the next card still listed, else to the
// nearest one before it.
TEST(LoopsFocus, AGoneCardsHeir) {
  const std::vector<std::string> before{"a", "b", "c", "d"};
  using L = LoopsFocus::Leaver;
  struct Case {
    const char* name;
    std::vector<std::string> after;
    std::vector<L> leavers;
  };
  // The heir is looked up in the old order. When b and c both go, b skips c and hands on to d. In
  // the case with e, nothing after b survives; e is new and has no place in the old order, so a,
  // the nearest before, takes over. Cards that only moved are not leavers.
  const Case cases[] = {
      {"the next card", {"a", "c", "d"}, {L{"b", "c"}}},
      {"the next one went too", {"a", "d"}, {L{"b", "d"}, L{"c", "d"}}},
      {"the last card", {"a", "b", "c"}, {L{"d", "c"}}},
      {"nothing after it is left", {"a", "e"}, {L{"b", "a"}, L{"c", "a"}, L{"d", "a"}}},
      {"the first card", {"b", "c", "d"}, {L{"a", "b"}}},
      {"none left", {}, {L{"a", std::nullopt}, L{"b", std::nullopt}, L{"c", std::nullopt}, L{"d", std::nullopt}}},
      {"a new list", {"x", "y"}, {L{"a", std::nullopt}, L{"b", std::nullopt}, L{"c", std::nullopt}, L{"d", std::nullopt}}},
      {"all kept", {"d", "a", "b", "c", "e"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The set holds views into the strings of c.after, so that list has to outlive the set and
    // stay unchanged while it is used.
    const std::unordered_set<std::string_view> listed(c.after.begin(), c.after.end());
    EXPECT_EQ(LoopsFocus::leavers(before, listed), c.leavers);
  }
}

}  // namespace
}  // namespace vorn::surfaces::loops
