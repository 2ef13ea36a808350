/*
 * Checks what the agenda and the full sheet would display, without drawing anything. An evaluate()
 * call takes reminder groups and a formatter and returns plain values: which content to show, the
 * items by place, the counts and the keyboard order. Smaller tables cover the permission line, the
 * quiet line for an empty agenda and the words on a row. The focus types at the end keep state
 * between calls, so the order of calls in that test matters.
 */
#include "surfaces/reminders/reminders_agenda_view.h"

#include <gtest/gtest.h>

#include "surfaces/reminders/reminder_fixtures.h"

namespace vorn::surfaces::reminders {
namespace {

using testing::millis;
using testing::reminder;
using testing::wall;
using Permission = ReminderNotices::Permission;
using Content = RemindersAgendaView::Content;
using Shows = RemindersQuietLine::Shows;

const design::Calendar utc("UTC");
// Monday 5 January 2026, 12:00.
const design::WhenFormatter when{wall(utc, 2026, 1, 5, 12), utc, false};

// The day is a day of January 2026, so 5 is today, 4 is yesterday and 6 is tomorrow.
api::ReminderItem at(std::string id, int day, int hour, std::string state = "scheduled") {
  auto r = reminder(id, millis(wall(utc, 2026, 1, day, hour)), "note", "Title " + id);
  r.state = api::ReminderState(state);
  return r;
}

// Flattens the groups to "day/reminder", which shows both the order and the group each item landed
// in.
std::vector<std::string> ids(const std::vector<RemindersAgendaRules::Day>& days) {
  std::vector<std::string> out;
  for (const auto& day : days) {
    for (const auto& r : day.items) out.push_back(day.id + "/" + r.id);
  }
  return out;
}

// The next reminder is lifted out of its day, so it never appears in rest. The keyboard order runs
// through missed, next and rest; reminders of later days are only counted in comingUp.
TEST(RemindersAgendaView, Evaluation) {
  struct Case {
    const char* name;
    client::ReminderGroups groups;
    std::set<std::string> listed;
    Content content;
    std::vector<std::string> missed, rest;
    std::optional<std::string> next;
    int comingUp;
    std::vector<std::string> order;
    bool seeAll;
  };
  client::ReminderGroups onlyMissed;
  onlyMissed.missed = {at("m1", 4, 9, "missed"), at("m2", 4, 10, "missed")};
  client::ReminderGroups missedAndToday;
  missedAndToday.missed = {at("m1", 4, 9, "missed")};
  missedAndToday.today = {at("t1", 5, 14), at("t2", 5, 16)};
  client::ReminderGroups onlyLater;
  // Given out of order on purpose: by time it's l1 on the 6th, s1 on the 7th and l2 on the 8th. So
  // l1 is next, and the other two make the comingUp of 2.
  onlyLater.later = {at("l2", 8, 9), at("l1", 6, 9)};
  onlyLater.soon = {at("s1", 7, 9)};
  client::ReminderGroups withDone = onlyLater;
  // Differs from onlyLater by one done reminder, which alone turns seeAll on. Two more coming up
  // don't do it.
  withDone.done = {at("d1", 5, 8, "done")};
  client::ReminderGroups checked;
  checked.today = {at("t1", 5, 14), at("c1", 5, 15)};
  // Used twice below, with c1 listed and not listed. Only the listed check-back disappears from
  // the agenda.
  checked.today[1].check = true;

  const std::vector<Case> cases{
      {"empty", {}, {}, Content::quietLine, {}, {}, std::nullopt, 0, {}, false},
      {"only missed", onlyMissed, {}, Content::agenda, {"missed/m1", "missed/m2"}, {}, std::nullopt, 0, {"m1", "m2"},
       false},
      {"missed and today", missedAndToday, {}, Content::agenda, {"missed/m1"}, {"today/t2"}, "t1", 0,
       {"m1", "t1", "t2"}, false},
      {"only later days", onlyLater, {}, Content::agenda, {}, {}, "l1", 2, {"l1"}, false},
      {"see all with a done one", withDone, {}, Content::agenda, {}, {}, "l1", 2, {"l1"}, true},
      {"a check reminder listed", checked, {"c1"}, Content::agenda, {}, {}, "t1", 0, {"t1"}, false},
      {"a check reminder not listed", checked, {}, Content::agenda, {}, {"today/c1"}, "t1", 0, {"t1", "c1"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto column = RemindersAgendaView::evaluate({c.groups, c.listed, false, {}}, when);
    EXPECT_EQ(column.content, c.content);
    EXPECT_EQ(ids(column.missed), c.missed);
    EXPECT_EQ(ids(column.rest), c.rest);
    EXPECT_EQ(column.next ? std::optional<std::string>(column.next->id) : std::nullopt, c.next);
    EXPECT_EQ(column.comingUp, c.comingUp);
    EXPECT_EQ(column.order, c.order);
    EXPECT_EQ(column.seeAll, c.seeAll);
    // The pill must agree with the count in the same column, so it's compared with pill() rather
    // than with fixed text.
    EXPECT_EQ(column.pill, RemindersAgendaView::pill(c.comingUp));
  }
  // With no reminders at all, the third input switches the content from the quiet line to the
  // later menu.
  EXPECT_EQ(RemindersAgendaView::evaluate({{}, {}, true, {}}, when).content, Content::laterMenu);
}

// Nothing coming up gives no pill rather than a zero. The permission line is absent while access
// is simply allowed, and shows the good news without a button just after it was turned on.
TEST(RemindersAgendaView, PillAndPermissionLine) {
  EXPECT_EQ(RemindersAgendaView::pill(0), std::nullopt);
  EXPECT_EQ(RemindersAgendaView::pill(1), "1 more coming up");
  EXPECT_EQ(RemindersAgendaView::pill(5), "5 more coming up");

  EXPECT_EQ(PermissionLine::of({Permission::allowed, false}), std::nullopt);
  auto happy = PermissionLine::of({Permission::allowed, true});
  ASSERT_TRUE(happy);
  EXPECT_EQ(happy->text, "Notifications are on.");
  EXPECT_TRUE(happy->happy);
  EXPECT_EQ(happy->button, std::nullopt);
  for (auto permission : {Permission::notAsked, Permission::refused}) {
    // Without access, turnedOn makes no difference: the off words and the button appear either
    // way.
    for (bool turnedOn : {false, true}) {
      auto line = PermissionLine::of({permission, turnedOn});
      ASSERT_TRUE(line);
      EXPECT_EQ(line->text, "Notifications are off for Vorn.");
      EXPECT_FALSE(line->happy);
      EXPECT_EQ(line->button, "Turn on");
    }
  }
}

// Starting up matters only after a failure, where the skeleton stays in place of the error. Idle
// and loading show the skeleton regardless, and loaded shows the empty words regardless.
TEST(RemindersAgendaView, QuietLineTable) {
  using Kind = state::LoadPhase::Kind;
  struct Case {
    Kind phase;
    bool startingUp;
    Shows shows;
  };
  for (const auto& c : std::vector<Case>{{Kind::idle, false, Shows::skeleton},
                                         {Kind::idle, true, Shows::skeleton},
                                         {Kind::loading, false, Shows::skeleton},
                                         {Kind::loading, true, Shows::skeleton},
                                         {Kind::failed, true, Shows::skeleton},
                                         {Kind::failed, false, Shows::failure},
                                         {Kind::loaded, false, Shows::empty},
                                         {Kind::loaded, true, Shows::empty}}) {
    EXPECT_EQ(RemindersQuietLine::shows(c.phase, c.startingUp), c.shows)
        << static_cast<int>(c.phase) << " " << c.startingUp;
  }
}

// The close word comes from the kind and the check flag: a check-back gives "It came", an event
// "Got it" and a note "Done". The ink comes from the state alone, so a done reminder looks the
// same as a scheduled one.
TEST(RemindersAgendaView, RowWords) {
  struct Case {
    std::string kind;
    bool check;
    std::string state;
    std::string word;
    ReminderRowWords::TimeInk ink;
  };
  using Ink = ReminderRowWords::TimeInk;
  for (const auto& c : std::vector<Case>{{"note", false, "scheduled", "Done", Ink::secondary},
                                         {"check", false, "due", "It came", Ink::dueNow},
                                         {"event", true, "missed", "It came", Ink::missed},
                                         {"event", false, "done", "Got it", Ink::secondary}}) {
    auto r = reminder("r", std::nullopt, c.kind, "Call Ana");
    r.check = c.check;
    r.state = api::ReminderState(c.state);
    EXPECT_EQ(ReminderRowWords::closeWord(ReminderRowWords::close(r)), c.word) << c.kind;
    EXPECT_EQ(ReminderRowWords::doneLabel(r), c.word + ": Call Ana");
    EXPECT_EQ(ReminderRowWords::timeInk(r), c.ink) << c.state;
    EXPECT_EQ(ReminderRowWords::missedMark(r), c.state == "missed");
  }
  // The named actions follow the close word; "Later" comes second.
  auto checked = reminder("c", std::nullopt, "nudge", "Parcel");
  // The check flag makes even a nudge close with "It came".
  checked.check = true;
  EXPECT_EQ(ReminderRowWords::actionNames(checked), (std::vector<std::string>{"It came", "Later"}));
  // A quote: absent or empty shows none; only "you" is the user's own.
  struct Quote {
    std::optional<std::string> text;
    std::optional<std::string> speaker;
    bool shows;
    bool mine;
  };
  // Showing a quote and owning it are separate questions. An empty text from "you" isn't shown but
  // still counts as the user's own, because ownership looks only at the speaker.
  for (const auto& c : std::vector<Quote>{{std::nullopt, std::nullopt, false, false},
                                          {std::string(), std::string("you"), false, true},
                                          {std::string("see you at 5"), std::string("you"), true, true},
                                          {std::string("see you at 5"), std::string("them"), true, false},
                                          {std::string("see you at 5"), std::nullopt, true, false}}) {
    auto q = reminder("q", std::nullopt, "note", "Call Ana");
    q.source.quote = c.text;
    if (c.speaker) q.source.speaker = api::Speaker(*c.speaker);
    EXPECT_EQ(ReminderRowWords::quote(q).has_value(), c.shows) << c.text.value_or("-");
    EXPECT_EQ(ReminderRowWords::quoteIsMine(q), c.mine) << c.speaker.value_or("-");
  }
  auto r = reminder("r", std::nullopt, "note", "Call Ana");
  // The parts are joined with commas, and an empty time or absent detail drops out together with
  // its comma.
  EXPECT_EQ(ReminderRowWords::accessibilityLabel("9:00", r, std::string("Note · Ana"), std::string("Work")),
            "9:00, Call Ana, Note · Ana, from Work");
  EXPECT_EQ(ReminderRowWords::accessibilityLabel("", r, std::nullopt, std::nullopt), "Call Ana");
  EXPECT_EQ(ReminderRowWords::nextAccessibilityLabel("in 5 min", r, std::nullopt, std::string("Work")),
            "Next reminder, in 5 min, Call Ana, from Work");
}

TEST(RemindersSheetView, SectionsOrderAndCount) {
  client::ReminderGroups all;
  all.missed = {at("m1", 4, 9, "missed")};
  all.today = {at("t1", 5, 14)};
  all.soon = {at("s1", 6, 9)};
  all.later = {at("l1", 9, 9)};
  all.done = {at("d1", 5, 8, "done"), at("d2", 5, 7, "done")};
  auto sheet = RemindersSheetView::evaluate({all, false, {}}, when);
  // Counts the four open reminders, one each from missed, today, soon and later. The two done ones
  // are left out.
  EXPECT_EQ(sheet.count, 4);
  EXPECT_FALSE(sheet.quiet);
  ASSERT_EQ(sheet.days.size(), 4u);
  EXPECT_EQ(sheet.days[0].id, "missed");
  EXPECT_EQ(sheet.days[1].id, "today");
  // Done reminders end the order as they came: d1 at 08:00 stays ahead of d2 at 07:00.
  EXPECT_EQ(sheet.order, (std::vector<std::string>{"m1", "t1", "s1", "l1", "d1", "d2"}));

  client::ReminderGroups closedOnly;
  closedOnly.done = all.done;
  auto closed = RemindersSheetView::evaluate({closedOnly, false, {}}, when);
  EXPECT_EQ(closed.count, 0);
  // Done reminders alone keep the sheet from being quiet, although the count is 0. Only empty
  // groups make it quiet, as the last check shows.
  EXPECT_FALSE(closed.quiet);
  EXPECT_EQ(closed.order, (std::vector<std::string>{"d1", "d2"}));
  EXPECT_TRUE(RemindersSheetView::evaluate({{}, false, {}}, when).quiet);
}

// Both types remember the last focused row, so that focus can return to it after leaving the list.
TEST(RemindersFocus, AgendaAndSheet) {
  AgendaFocus agenda;
  EXPECT_EQ(agenda.listFocused(false), std::nullopt);
  EXPECT_TRUE(agenda.rowFocused("a", false));
  EXPECT_FALSE(agenda.rowFocused("b", true));
  EXPECT_FALSE(agenda.rowFocused(std::nullopt, false));
  // Losing focus, passed as nullopt, doesn't clear the remembered row.
  EXPECT_EQ(agenda.lastRow, "b");
  EXPECT_EQ(agenda.listFocused(false), "b");
  EXPECT_EQ(agenda.listFocused(true), std::nullopt);

  SheetFocus sheet;
  sheet.orderChanged({"a", "b"}, true);  // rows arrive in an empty focused list
  EXPECT_EQ(sheet.focusedRow, "a");
  // Clears focusedRow but not the remembered row, which is why listFocused() finds "a" again
  // below.
  sheet.rowFocused(std::nullopt);
  sheet.orderChanged({"c", "a", "b"}, true);  // never again
  EXPECT_EQ(sheet.focusedRow, std::nullopt);
  EXPECT_EQ(sheet.listFocused(), "a");  // lastRow, still listed
  sheet.orderChanged({"c", "b"}, true);
  EXPECT_EQ(sheet.listFocused(), "c");  // else the first row

  SheetFocus unfocused;
  // Rows arriving in a list without focus must not pull the focus to themselves.
  unfocused.orderChanged({"a"}, false);
  EXPECT_EQ(unfocused.focusedRow, std::nullopt);
}

}  // namespace
}  // namespace vorn::surfaces::reminders
