#pragma once
// The calendar widget's context for Qt tests: the components' kit (tokens, manual clock at Monday
// 5 January 2026, 09:00 UTC, en_US), a calendar store over a scripted client answering each day
// from `days` (or holding it), a navigator, and the entry attached to them.

#include <QObject>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "api/epoch_milliseconds.h"
#include "client/records/envelopes.h"
#include "runtime/channel.h"
#include "state/calendar/calendar_store.h"
#include "state/root/navigator.h"
#include "support/client_scripted_api.h"
#include "ui/calendar/calendar_entry.h"
#include "ui/design/components_test_kit.h"

namespace vorn::ui::testing {

struct CalendarTestKit {
  using Instant = std::chrono::system_clock::time_point;

  ComponentsTestKit components;
  ManualExecutor& executor = components.kit.executor;
  ManualClock& clock = components.kit.clock;
  design::Calendar calendar{"UTC", "en_US"};
  vorn::testing::ScriptedAPIClient client;
  std::map<Instant, std::string> days;
  bool holding = false;
  bool failing = false;
  std::vector<Sender<std::string>> held;
  state::CalendarStore store{client, clock, executor, calendar};
  state::Navigator navigator{clock, [](bool) {}};
  std::vector<std::string> opened;
  CalendarEntry entry{{executor, clock, components.calendars, components.defaults}};
  QObject page;

  CalendarTestKit() {
    client.onSend = [this](client::APIRequest request) -> Task<std::string> {
      if (failing) return fail();
      if (holding) {
        auto channel = makeChannel<std::string>();
        held.push_back(channel.sender);
        return wait(std::move(channel.receiver));
      }
      auto start = timeFromEpochMilliseconds(std::stoll(*request.queryValue("start_ms")));
      auto found = days.find(*start);
      return vorn::testing::ScriptedAPIClient::answer(found == days.end() ? envelope({}) : found->second);
    };
    navigator.isPresented.set(true);  // the panel is shown: its day clock ticks
    entry.attach({&store, &navigator, nullptr, nullptr,
                  [this](const api::CalendarEvent& event) { opened.push_back(event.id); }});
  }

  Instant at(int day, int hour = 0, int minute = 0) const { return *calendar.date(2026, 1, day, hour, minute); }

  static api::CalendarEvent event(std::string id, std::string title, Instant start, Instant end) {
    api::CalendarEvent e;
    e.id = std::move(id);
    e.title = std::move(title);
    e.startMs = epochMilliseconds(start);
    e.endMs = epochMilliseconds(end);
    e.calendarId = "primary";
    e.kind = "meeting";
    e.status = "confirmed";
    return e;
  }
  static std::string envelope(const std::vector<api::CalendarEvent>& events) {
    client::CalendarEventsResponse response;
    response.events = events;
    return api::encode(response);
  }

  // Today (5 January): a dimmed past stand-up, a live call with Join, the now line, a cancelled
  // lunch and a review later, with an all-day trip on top.
  void sampleToday() {
    auto trip = event("trip", "Lisbon trip", at(5), at(6));
    trip.allDay = true;
    trip.location = "Lisbon office";
    auto standup = event("standup", "Team stand-up", at(5, 8), at(5, 8, 30));
    auto call = event("call", "Design review with Ana", at(5, 8, 45), at(5, 9, 30));
    call.meetLink = "https://meet.example.com/abc-defg";
    auto lunch = event("lunch", "Lunch with Ben", at(5, 9, 20), at(5, 10));
    lunch.status = "cancelled";
    auto focus = event("focus", "Deep work", at(5, 13), at(5, 15));
    focus.kind = "focus";
    auto late = event("late", "Quarterly planning", at(5, 16), at(5, 17));
    late.location = "Room 4";
    days[at(5)] = envelope({trip, standup, call, lunch, focus, late});
    days[at(6)] = envelope({event("tomorrow", "Dentist", at(6, 10), at(6, 11))});
  }

  // Runs the store's task to its end.
  void run(Task<void> task) {
    spawn(executor, std::move(task));
    executor.runUntilIdle();
  }
  CalendarWidgetViewModel* widget() { return entry.widget(&page); }

 private:
  static Task<std::string> wait(Receiver<std::string> answer) {
    auto body = co_await answer.next();
    if (!body) throw client::VornClientError::unreachable();
    co_return *body;
  }
  static Task<std::string> fail() {
    throw client::VornClientError::unreachable();
    co_return std::string();
  }
};

}  // namespace vorn::ui::testing
