// The widget model over the real calendar store and a scripted client, on the manual clock.

#include "surfaces/calendar/calendar_widget_model.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "api/epoch_milliseconds.h"
#include "client/records/envelopes.h"
#include "design/calendar_source.h"
#include "runtime/channel.h"
#include "runtime/testing/manual_clock.h"
#include "runtime/testing/manual_executor.h"
#include "state/calendar/calendar_store.h"
#include "state/root/navigator.h"
#include "support/client_scripted_api.h"

namespace vorn::surfaces::calendar {
namespace {

using namespace std::chrono;
using client::VornClientError;

// Answers both questions itself, so the times in the rows do not depend on the platform's setting.
struct Format24 final : platform::ClockFormatDefaults {
  bool forces24HourTime() const override { return true; }
  bool forces12HourTime() const override { return false; }
};

api::CalendarEvent event(std::string id, design::Instant start, design::Instant end) {
  api::CalendarEvent e;
  e.id = std::move(id);
  // Reads e.id, because id was moved from in the line above.
  e.title = "Meeting " + e.id;
  e.startMs = epochMilliseconds(start);
  e.endMs = epochMilliseconds(end);
  e.calendarId = "primary";
  e.kind = "meeting";
  e.status = "confirmed";
  return e;
}

// Encodes events as the response body that the store decodes.
std::string envelope(const std::vector<api::CalendarEvent>& events) {
  client::CalendarEventsResponse response;
  response.events = events;
  return api::encode(response);
}

// Wednesday 14 January 2026, 10:00 in Berlin.
struct CalendarWidgetModelTest : ::testing::Test {
  // Members are built in the order declared. The clock's start calls at(), which reads this
  // calendar, so it has to stay above the clock.
  design::Calendar berlin{"Europe/Berlin", "de_DE"};
  ManualExecutor executor;
  ManualClock clock{executor, at(14, 10)};
  testing::ScriptedAPIClient client;
  // Answers keyed by the start of the requested range. A day without an entry gets an empty list,
  // not an error.
  std::map<design::Instant, std::string> bodies;
  // While true, a new request stays open and its sender is added to held, so a test can look at
  // the widget before the answer comes.
  bool holding = false;
  std::vector<Sender<std::string>> held;
  design::FixedCalendarSource system{berlin, "de_DE"};
  Format24 format;
  design::DayClockReader reader{clock, system, format, {}};
  state::Navigator navigator{clock, [](bool) {}};
  std::unique_ptr<state::CalendarStore> store;
  std::unique_ptr<CalendarWidgetModel> widget;

  // Here the day comes first, unlike an hour-first helper: at(14, 10) is 10:00 on the 14th.
  design::Instant at(int day, int hour = 0, int minute = 0) const { return *berlin.date(2026, 1, day, hour, minute); }

  void SetUp() override {
    // The request's start_ms has to match a key of bodies exactly, so keys are day starts such as
    // at(14). The holding flag is read when a request goes out; switching it later does not touch
    // earlier requests.
    client.onSend = [this](client::APIRequest request) -> Task<std::string> {
      if (holding) {
        auto channel = makeChannel<std::string>();
        held.push_back(channel.sender);
        return waitFor(std::move(channel.receiver));
      }
      auto start = timeFromEpochMilliseconds(std::stoll(*request.queryValue("start_ms")));
      auto found = bodies.find(*start);
      return testing::ScriptedAPIClient::answer(found == bodies.end() ? envelope({}) : found->second);
    };
    // The widget is given *store, so the store has to exist first.
    store = std::make_unique<state::CalendarStore>(client, clock, executor, berlin);
    widget = std::make_unique<CalendarWidgetModel>(CalendarWidgetModel::Deps{*store, navigator, reader, executor});
  }
  void TearDown() override {
    // The widget goes while the store and navigator it was given are still alive. The queue is
    // then drained, so leftover work runs before the fixture's members are destroyed.
    widget.reset();
    executor.runUntilIdle();
  }

  // Takes the receiver by value, so the coroutine's frame owns it for as long as the request is
  // out. A channel that yields no body turns into an unreachable error.
  static Task<std::string> waitFor(Receiver<std::string> answer) {
    auto body = co_await answer.next();
    if (!body) throw VornClientError::unreachable();
    co_return *body;
  }
  // Work on the manual executor moves only when it is run. A task still waiting after that, for
  // example on a held request, fails the assertion instead of hanging the test.
  void run(Task<void> task) {
    auto handle = spawn(executor, std::move(task));
    executor.runUntilIdle();
    ASSERT_TRUE(handle.isDone());
  }
  std::vector<std::string> ids() const {
    std::vector<std::string> out;
    for (const auto& row : widget->rows()) out.push_back(row.id);
    return out;
  }
  // Scripts the answer for the 14th, the clock's today, then loads it through the real store.
  void today(std::vector<api::CalendarEvent> events) {
    bodies[at(14)] = envelope(events);
    run(store->refresh());
  }
};

TEST_F(CalendarWidgetModelTest, TodayOpensTwoEntriesAboveTheNowLine) {
  today({event("a", at(14, 7), at(14, 8)), event("b", at(14, 8), at(14, 9)), event("c", at(14, 9), at(14, 9, 30)),
         event("d", at(14, 11), at(14, 12))});
  ASSERT_EQ(ids(), (std::vector<std::string>{"event-a", "event-b", "event-c", "now", "event-d"}));
  EXPECT_EQ(widget->content(), AgendaContent::list);
  EXPECT_TRUE(widget->header().isToday);
  std::vector<std::size_t> scrolled;
  auto c = widget->scrollToRow.connect([&](std::size_t row) { scrolled.push_back(row); });
  widget->agendaShown();
  EXPECT_TRUE(scrolled.empty());  // on the next turn, after the rows are laid out
  executor.runUntilIdle();
  // The now line is at index 3, and two rows above it is index 1, event-b.
  EXPECT_EQ(scrolled, std::vector<std::size_t>{1});
}

TEST_F(CalendarWidgetModelTest, AMinuteBoundaryMovesTheNowLinePastAnEventThatStarts) {
  today({event("a", at(14, 9), at(14, 9, 30)), event("b", at(14, 10, 2), at(14, 11))});
  EXPECT_EQ(ids(), (std::vector<std::string>{"event-a", "now", "event-b"}));
  EXPECT_EQ(widget->rows()[2].detail, "in 2 min");
  // Event b starts at exactly 10:02. An event that starts now sits above the line, so the two swap
  // places and the detail turns from a countdown to "now".
  clock.advance(minutes(2));  // 10:02
  executor.runUntilIdle();
  EXPECT_EQ(ids(), (std::vector<std::string>{"event-a", "event-b", "now"}));
  EXPECT_EQ(widget->rows()[1].detail, "now");
}

TEST_F(CalendarWidgetModelTest, AReloadOfALoadedDayNeverEmptiesTheList) {
  today({event("a", at(14, 11), at(14, 12))});
  ASSERT_EQ(widget->content(), AgendaContent::list);
  holding = true;
  int empties = 0;
  // Counts change signals sent while there are no rows. A list that empties for a moment and fills
  // again would pass the checks on the final state, but not this one.
  auto c = widget->changed.connect([&] { empties += widget->rows().empty(); });
  widget->retry();
  executor.runUntilIdle();
  ASSERT_EQ(held.size(), 1u);
  EXPECT_EQ(widget->content(), AgendaContent::list);
  // The reload fails, yet a day that was loaded before keeps its list instead of showing the
  // failure.
  held[0].fail(std::make_exception_ptr(VornClientError::unreachable()));
  executor.runUntilIdle();
  EXPECT_EQ(widget->content(), AgendaContent::list);
  EXPECT_EQ(empties, 0);
  EXPECT_EQ(ids(), (std::vector<std::string>{"now", "event-a"}));
}

TEST_F(CalendarWidgetModelTest, SteppingIntoAPrefetchedDayShowsItWithoutASkeleton) {
  // Has to be set before today(), because that load also fetches the next day. Once holding is on,
  // nothing is answered any more, so the rows seen below can only come from the earlier fetch.
  bodies[at(15)] = envelope({event("t", at(15, 9), at(15, 10))});
  today({});
  ASSERT_EQ(widget->content(), AgendaContent::nothing);
  holding = true;
  EXPECT_TRUE(widget->key(CalendarRules::DayKey::right));
  EXPECT_FALSE(widget->key(CalendarRules::DayKey::other));
  executor.runUntilIdle();
  EXPECT_EQ(widget->day(), at(15));
  EXPECT_FALSE(widget->header().isToday);
  EXPECT_EQ(widget->content(), AgendaContent::list);  // while its reload is still out
  EXPECT_EQ(ids(), std::vector<std::string>{"event-t"});
  // A day never loaded shows the skeleton until its answer.
  for (int i = 0; i < 3; ++i) {  // several presses, several selections
    widget->key(CalendarRules::DayKey::right);
    executor.runUntilIdle();
  }
  EXPECT_EQ(widget->day(), at(18));
  EXPECT_EQ(widget->content(), AgendaContent::skeleton);
  // Answers the open requests with empty days, so the shown day turns from skeleton to nothing.
  for (auto& h : held) h.send(envelope({}));
  executor.runUntilIdle();
  EXPECT_EQ(widget->content(), AgendaContent::nothing);
}

TEST_F(CalendarWidgetModelTest, ARowTakingFocusMovesThePanelsFocusAndComesBackToTheSameRow) {
  today({event("a", at(14, 11), at(14, 12))});
  navigator.focus.set(state::Focus::askBar());
  // The ask bar has the panel's focus, and the row taking focus pulls it over to the calendar.
  widget->setFocusedRow("event-a");
  EXPECT_EQ(navigator.focus.get(), state::Focus::calendar());
  // The row lets go and the focus moves away, but the widget remembers event-a for the return.
  widget->setFocusedRow(std::nullopt);
  navigator.focus.set(state::Focus::askBar());
  std::vector<std::string> refocused;
  auto c = widget->focusRowLater.connect([&](const std::string& id) { refocused.push_back(id); });
  navigator.focus.set(state::Focus::calendar());
  EXPECT_TRUE(refocused.empty());
  executor.runUntilIdle();
  EXPECT_EQ(refocused, std::vector<std::string>{"event-a"});

  // With a layer open a row's focus leaves the panel's focus area alone.
  navigator.focus.set(state::Focus::card());
  navigator.layers.set({state::Layer::meetingCard("a")});
  widget->setFocusedRow("event-a");
  EXPECT_EQ(navigator.focus.get(), state::Focus::card());
}

TEST_F(CalendarWidgetModelTest, OpenHandsTheRowsMeetingAndTheNowLineOpensNothing) {
  today({event("a", at(14, 11), at(14, 12))});
  std::vector<std::string> opened;
  widget->onOpenMeeting = [&](const api::CalendarEvent& e) { opened.push_back(e.id); };
  // The now line has no meeting and event-missing has no row, so both do nothing. The callback
  // gets the event itself, with its plain id "a" and not the row id.
  widget->open("now");
  widget->open("event-a");
  widget->open("event-missing");
  EXPECT_EQ(opened, std::vector<std::string>{"a"});
}

}  // namespace
}  // namespace vorn::surfaces::calendar
