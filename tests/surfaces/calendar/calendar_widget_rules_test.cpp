/*
 * Checks the rules that turn calendar entries into what the widget shows: list, skeleton, empty or
 * failed state, the text and flags of a row, account colours, header, scroll position and focus
 * moves. Entries are built by hand with past, live and joinable already set, so the rules are
 * tested apart from the agenda code that works out those flags. Times hang on one fixed now, which
 * the formatter shares. The focus test runs as a sequence on one object, where a step depends on
 * those before it.
 */
#include "surfaces/calendar/calendar_widget_rules.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "api/epoch_milliseconds.h"

namespace vorn::surfaces::calendar {
namespace {

using namespace std::chrono;
using Entry = CalendarRules::Entry;
using PhaseKind = state::LoadPhase::Kind;

// Wednesday 14 January 2026, 10:00 in Berlin, on a 24-hour clock.
const design::Calendar berlin{"Europe/Berlin", "de_DE"};
design::Instant at(int day, int hour = 0, int minute = 0, int second = 0) {
  return *berlin.date(2026, 1, day, hour, minute, second);
}
// Constants at namespace scope are initialised from top to bottom within a file. This one calls
// at(), which reads berlin, and the formatter below takes both, so the order of the three has to
// stay.
const design::Instant now = at(14, 10);
const design::WhenFormatter when{now, berlin, true};

api::CalendarEvent event(std::string id, design::Instant start, design::Instant end, std::string kind = "meeting") {
  api::CalendarEvent e;
  e.id = std::move(id);
  e.title = "Design review";
  e.startMs = epochMilliseconds(start);
  e.endMs = epochMilliseconds(end);
  e.kind = std::move(kind);
  e.status = "confirmed";
  return e;
}

// The flags are taken as given and not worked out from the times, so a caller has to pass ones
// that fit the event.
Entry timed(api::CalendarEvent e, bool past = false, bool live = false, bool joinable = false) {
  Entry entry;
  entry.kind = Entry::Kind::event;
  entry.event = std::move(e);
  entry.past = past;
  entry.live = live;
  entry.joinable = joinable;
  return entry;
}

TEST(CalendarWidgetRulesTest, AgendaContentForEntriesPhaseAndStartUp) {
  struct Case {
    bool entries;
    PhaseKind phase;
    bool startingUp;
    AgendaContent shows;
  };
  // Entries win over the phase: even a failed load keeps the list. Without entries, a failure
  // during start-up still shows the skeleton and only later the error, while a loaded day is
  // reported empty even during start-up.
  const Case cases[] = {
      {true, PhaseKind::failed, false, AgendaContent::list},    {true, PhaseKind::loading, true, AgendaContent::list},
      {false, PhaseKind::idle, false, AgendaContent::skeleton}, {false, PhaseKind::loading, false, AgendaContent::skeleton},
      {false, PhaseKind::loaded, true, AgendaContent::nothing}, {false, PhaseKind::failed, true, AgendaContent::skeleton},
      {false, PhaseKind::failed, false, AgendaContent::failed},
  };
  for (const Case& c : cases) EXPECT_EQ(CalendarWidgetRules::content(c.entries, c.phase, c.startingUp), c.shows);
  EXPECT_EQ(CalendarWidgetRules::emptyTitle(AgendaContent::nothing), "Nothing on the calendar");
  EXPECT_EQ(CalendarWidgetRules::emptyAction(AgendaContent::nothing), "");
  EXPECT_EQ(CalendarWidgetRules::emptyTitle(AgendaContent::failed), "Couldn't read your calendar");
  EXPECT_EQ(CalendarWidgetRules::emptyAction(AgendaContent::failed), "Try again");
  // Start-up lasts only while both flags are false; either one ends it.
  EXPECT_TRUE(CalendarWidgetRules::isStartingUp(false, false));
  EXPECT_FALSE(CalendarWidgetRules::isStartingUp(true, false));
  EXPECT_FALSE(CalendarWidgetRules::isStartingUp(false, true));
}

TEST(CalendarWidgetRulesTest, TimedDetailFirstMatchWins) {
  // Ten minutes ahead would give a countdown, so this event shows that cancelled is checked first.
  auto cancelled = event("c", at(14, 10, 10), at(14, 11));
  cancelled.status = "cancelled";
  auto zoom = event("z", at(14, 10, 30), at(14, 11));
  zoom.meetLink = "https://zoom.us/j/1";
  struct Case {
    const char* what;
    Entry entry;
    std::optional<std::string> detail;
  };
  // The order is cancelled, live, a countdown for a start less than an hour ahead, then the end
  // time for focus, away and block. The hour is exclusive: 3599 s counts down, 3600 s does not.
  // That is why the away event in 30 minutes shows a countdown and the one in two hours "Until
  // 13:00".
  const Case cases[] = {
      {"cancelled in ten minutes", timed(cancelled), "Cancelled"},
      {"live", timed(event("l", at(14, 9, 30), at(14, 10, 30)), false, true), "now"},
      {"3599 s ahead", timed(event("a", now + seconds(3599), at(14, 12))), when.countdown(now + seconds(3599))},
      {"3600 s ahead, no place", timed(event("b", now + seconds(3600), at(14, 12))), std::nullopt},
      {"3600 s ahead, focus", timed(event("f", now + seconds(3600), at(14, 12, 15), "focus")), "Until 12:15"},
      {"away in 30 minutes", timed(event("w", at(14, 10, 30), at(14, 12), "away")), when.countdown(at(14, 10, 30))},
      {"away in two hours", timed(event("w2", at(14, 12), at(14, 13), "away")), "Until 13:00"},
      {"block later", timed(event("k", at(14, 15), at(14, 16), "block")), "Until 16:00"},
      {"a call later", timed(zoom), when.countdown(at(14, 10, 30))},
      {"started, not live", timed(event("p", at(14, 8), at(14, 9)), true), std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(CalendarWidgetRules::timedDetail(c.entry, when), c.detail) << c.what;
  // 3599 s is 59.98 minutes: the countdown's moment wording, not "in 60 min".
  EXPECT_EQ(when.countdown(now + seconds(3599)), when.moment(now + seconds(3599)));
  // Five hours ahead the countdown no longer applies, and a meeting is not a kind that shows its
  // end, so the detail names the call service found in the link.
  auto later = zoom;
  later.startMs = epochMilliseconds(at(14, 15));
  EXPECT_EQ(CalendarWidgetRules::timedDetail(timed(later), when), "Zoom");
}

TEST(CalendarWidgetRulesTest, RowsCarryTimeColourFlagsAndJoinLink) {
  auto live = event("l", at(14, 9, 30), at(14, 10, 30));
  live.meetLink = "https://meet.example.com/abc";
  live.accountId = "work";
  // The callback answers 3 for whatever event it gets, so the 3 checked below shows that the row's
  // colour comes from it.
  AgendaRow row = CalendarWidgetRules::row(timed(live, false, true, true), when, [](const auto&) { return 3; });
  EXPECT_EQ(row.id, "event-l");
  EXPECT_EQ(row.time, "09:30");
  EXPECT_EQ(row.detail, "now");
  EXPECT_EQ(row.detailMeaning, design::Meaning::dueNow);
  EXPECT_TRUE(row.live);
  // The link is carried only when the entry is joinable and has one; the next case is joinable
  // without a link.
  EXPECT_EQ(row.joinLink, "https://meet.example.com/abc");
  EXPECT_EQ(row.accountColor, 3);
  EXPECT_EQ(CalendarWidgetRules::opacity(row), 1);
  // Time, title and detail are joined with commas.
  EXPECT_EQ(CalendarWidgetRules::label(row), "09:30, Design review, now");
  EXPECT_EQ(CalendarWidgetRules::joinLabel(row), "Join Design review");

  // Joinable without a join link: no Join.
  AgendaRow noLink = CalendarWidgetRules::row(timed(event("n", at(14, 10, 5), at(14, 11)), false, false, true), when, {});
  EXPECT_EQ(noLink.joinLink, std::nullopt);

  // Past and cancelled rows are dimmed; a row without detail reads as the time and the title.
  AgendaRow past = CalendarWidgetRules::row(timed(event("p", at(14, 8), at(14, 9)), true), when, {});
  EXPECT_EQ(CalendarWidgetRules::opacity(past), 0.55);
  EXPECT_FALSE(past.cancelled);
  EXPECT_EQ(CalendarWidgetRules::label(past), "08:00, Design review");
  auto gone = event("g", at(14, 15), at(14, 16));
  gone.status = "cancelled";
  AgendaRow cancelled = CalendarWidgetRules::row(timed(gone), when, {});
  EXPECT_TRUE(cancelled.cancelled);
  EXPECT_EQ(CalendarWidgetRules::opacity(cancelled), 0.55);

  Entry allDay;
  allDay.kind = Entry::Kind::allDay;
  // For an all-day event the location becomes the detail, and fixed words take the place of the
  // time.
  allDay.event = event("d", at(14), at(15));
  allDay.event.location = "Lisbon office";
  AgendaRow day = CalendarWidgetRules::row(allDay, when, {});
  EXPECT_EQ(day.id, "allday-d");
  EXPECT_EQ(day.time, "All day");
  EXPECT_EQ(day.detail, "Lisbon office");
  EXPECT_FALSE(day.past || day.live || day.joinLink);

  // A now entry carries only its kind and moment. Its row id is plain "now", without a prefix.
  Entry line;
  line.kind = Entry::Kind::now;
  line.at = now;
  AgendaRow nowRow = CalendarWidgetRules::row(line, when, {});
  EXPECT_EQ(nowRow.id, "now");
  EXPECT_EQ(CalendarWidgetRules::label(nowRow), "Now, 10:00");
}

TEST(CalendarWidgetRulesTest, AccountColourOnlyWithTwoGoogleAccounts) {
  api::CalendarAccount work;
  work.id = "work";
  work.color = 4;
  api::CalendarAccount home;
  home.id = "home";
  home.color = 2;
  auto e = event("e", at(14, 11), at(14, 12));
  e.accountId = "work";
  e.accountColor = 7;
  // With a single account even the event's own colour, 7, is left out.
  EXPECT_EQ(CalendarWidgetRules::accountColor(e, {work}), std::nullopt);  // one account
  EXPECT_EQ(CalendarWidgetRules::accountColor(e, {work, home}), 7);       // the event's own
  e.accountColor.reset();
  EXPECT_EQ(CalendarWidgetRules::accountColor(e, {work, home}), 4);  // its account's
  e.accountId = "gone";
  // An account id that is not in the list gives no colour, not another account's.
  EXPECT_EQ(CalendarWidgetRules::accountColor(e, {work, home}), std::nullopt);
  e.accountId.reset();
  EXPECT_EQ(CalendarWidgetRules::accountColor(e, {work, home}), std::nullopt);
}

TEST(CalendarWidgetRulesTest, HeaderOnTodayInAndOutOfTodaysWeek) {
  // The arguments are the day shown, then now. On today itself there is nothing to go back to, so
  // tooltip and hint stay empty.
  CalendarHeader today = CalendarWidgetRules::header(at(14), now, berlin);
  EXPECT_TRUE(today.isToday);
  EXPECT_EQ(today.title, "Today");
  EXPECT_EQ(today.tooltip, "");
  EXPECT_EQ(today.hint, "");
  EXPECT_FALSE(today.showsTodayButton);
  EXPECT_EQ(today.label, today.title + ", " + today.dateLine);

  // The 16th is in today's week, 12 to 18 January, so the way back is offered without the extra
  // button. The 21st falls in the week after, and the button appears.
  CalendarHeader sameWeek = CalendarWidgetRules::header(at(16), now, berlin);
  EXPECT_FALSE(sameWeek.isToday);
  EXPECT_EQ(sameWeek.tooltip, "Back to today");
  EXPECT_EQ(sameWeek.hint, "Goes back to today");
  EXPECT_FALSE(sameWeek.showsTodayButton);

  CalendarHeader nextWeek = CalendarWidgetRules::header(at(21), now, berlin);
  EXPECT_TRUE(nextWeek.showsTodayButton);
}

TEST(CalendarWidgetRulesTest, ScrollTargetIsTwoAboveTheNowLine) {
  // Builds the given number of events, then the now line, then one more event, so the now line's
  // index equals the argument.
  auto entries = [](int above) {
    std::vector<Entry> out;
    for (int i = 0; i < above; ++i) out.push_back(timed(event(std::to_string(i), at(14, 8), at(14, 9))));
    Entry line;
    line.kind = Entry::Kind::now;
    out.push_back(line);
    out.push_back(timed(event("after", at(14, 11), at(14, 12))));
    return out;
  };
  EXPECT_EQ(CalendarWidgetRules::scrollTarget(entries(0)), 0u);
  // The target stops at the first row: one event above would give 1 - 2, which an unsigned index
  // cannot hold. With five above it is 5 - 2 = 3.
  EXPECT_EQ(CalendarWidgetRules::scrollTarget(entries(1)), 0u);
  EXPECT_EQ(CalendarWidgetRules::scrollTarget(entries(2)), 0u);
  EXPECT_EQ(CalendarWidgetRules::scrollTarget(entries(5)), 3u);
  // Without a now line there is no target, whether the list is empty or holds another day's
  // events.
  EXPECT_EQ(CalendarWidgetRules::scrollTarget({}), std::nullopt);
  EXPECT_EQ(CalendarWidgetRules::scrollTarget({timed(event("x", at(15, 8), at(15, 9)))}), std::nullopt);
}

TEST(CalendarWidgetRulesTest, TitleAndDetailSideBySideOnlyWhenBothFit) {
  // 100 and 40 plus a gap of 6 make 146, and an exact fit counts. The gap is needed even when the
  // detail is 0 wide, hence 106 below.
  EXPECT_TRUE(CalendarWidgetRules::sideBySide(100, 40, 146));
  EXPECT_FALSE(CalendarWidgetRules::sideBySide(100, 40, 145.9));
  EXPECT_TRUE(CalendarWidgetRules::sideBySide(100, 0, 106));
}

TEST(CalendarWidgetRulesTest, FocusFollowsRowsAndComesBackToTheLastRow) {
  CalendarFocus focus;
  // The widget takes focus: the calendar becomes the panel's focus area, unless it already is.
  EXPECT_TRUE(focus.widgetFocus(true, false).focusCalendar);
  EXPECT_FALSE(focus.widgetFocus(false, false).focusCalendar);
  // The second argument says that the calendar already has the panel's focus, so there is nothing
  // to move.
  EXPECT_FALSE(focus.widgetFocus(true, true).focusCalendar);
  // Takes the widget's focus away again; while the object still believed it was held,
  // navigatorOnCalendar() further down would do nothing.
  focus.widgetFocus(false, true);
  // A row takes focus with no layer open.
  EXPECT_TRUE(focus.entryFocus("event-a", true, false).focusCalendar);
  // The arguments of entryFocus() are the row, whether no layer is open, and whether the calendar
  // already has the panel's focus.
  EXPECT_EQ(focus.lastEntry(), "event-a");
  // With a layer open the focus area stays.
  EXPECT_FALSE(focus.entryFocus("event-b", false, false).focusCalendar);
  // The row is remembered even though the focus area did not move.
  EXPECT_EQ(focus.lastEntry(), "event-b");
  // Focus leaves; the last row is kept.
  EXPECT_EQ(focus.entryFocus(std::nullopt, true, false), CalendarFocus::Effect{});
  // An empty row id ends the focus but does not erase the memory, which the return of focus relies
  // on.
  EXPECT_EQ(focus.lastEntry(), "event-b");
  // The panel's focus comes back: the same row, on the next turn.
  EXPECT_EQ(focus.navigatorOnCalendar().focusEntryLater, "event-b");
  // While a row or the widget holds focus, nothing.
  focus.entryFocus("event-b", true, true);
  EXPECT_EQ(focus.navigatorOnCalendar(), CalendarFocus::Effect{});
  // Never a row: the widget itself.
  CalendarFocus fresh;
  // With no remembered row there is nothing to go back to, so focus lands on the widget.
  EXPECT_TRUE(fresh.navigatorOnCalendar().focusWidget);
}

}  // namespace
}  // namespace vorn::surfaces::calendar
