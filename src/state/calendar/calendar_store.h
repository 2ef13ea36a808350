#pragma once
// CalendarStore: the cache of the user's meetings, one entry per local calendar day, filled day
// by day from GET /calendar/events, and the day the calendar widget shows.
//
//   CalendarStore store(client, clock, executor, calendar);
//   co_await store.refresh();                       // at start: the shown day, then its neighbours and today
//   store.refreshIfStale(60);                        // the panel opened
//   store.resync();                                  // meetings may have changed on the service
//   DayState today = store.state(clock.wallNow());   // never fetches
//   auto c = store.observeDays([](Instant day) { ... });   // every write and removal of a day
//
// A day is the start of a day by the store's calendar (23 or 25 h on a clock-change day). One
// reloader per day: at most one fetch of a day at a time, and requests made while it runs
// fold into one more. A failed load keeps the day's events and loadedAt beside the failure.
// The store never retries by itself and never cancels a pass. Main executor only.

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "api/wire/calendar.h"
#include "client/api_client.h"
#include "design/calendar.h"
#include "runtime/clock.h"
#include "runtime/executor.h"
#include "runtime/observable.h"
#include "runtime/owner_guard.h"
#include "runtime/reloader.h"
#include "runtime/signal.h"
#include "runtime/task.h"
#include "state/root/load_phase.h"

namespace vorn::state {

using Instant = std::chrono::system_clock::time_point;

// The cached state of one day.
struct DayState {
  LoadPhase phase;
  std::vector<api::CalendarEvent> events;  // by start, then title
  std::optional<Instant> loadedAt;         // the last successful load

  bool operator==(const DayState&) const = default;
};

class CalendarStore {
 public:
  using Seconds = double;
  using EventTest = std::function<bool(const api::CalendarEvent&)>;

  CalendarStore(client::APIClient& client, VornClock& clock, Executor& mainExecutor, design::Calendar calendar);
  ~CalendarStore();
  CalendarStore(const CalendarStore&) = delete;
  CalendarStore& operator=(const CalendarStore&) = delete;

  // The shown day's start; observers hear only real changes.
  Instant selectedDay() const { return selectedDay_.get(); }
  Connection observeSelectedDay(Signal<Instant>::Callback callback) { return selectedDay_.observe(std::move(callback)); }

  const std::map<Instant, DayState>& days() const { return days_; }
  // Fires with the day's key on every write of a day's entry and every removal, equal values included.
  Connection observeDays(Signal<Instant>::Callback callback) { return daysChanged_.connect(std::move(callback)); }

  // The entry of the day holding the date; the empty state when there is none.
  DayState state(Instant date) const;
  // Today's next timed meeting that has not ended and starts within `within` seconds.
  std::optional<api::CalendarEvent> nextUp(Seconds within, const EventTest& excluding = {}) const;

  // Selects the day holding the date, prunes, loads it (waiting), then prefetches.
  Task<void> select(Instant date);
  // Runs the day's reloader and waits for the pass (and a repeat asked for during it).
  Task<void> reload(Instant date);
  // Moves a selection older than 36 h to today, loads it (waiting), then prefetches.
  Task<void> refresh();
  // After a day change moves an old selection to today; loads it unless it loaded within maxAge.
  void refreshIfStale(Seconds maxAge);
  // Keeps the selected day, its neighbours and today, and loads each of them again.
  void resync();

  const design::Calendar& calendar() const { return calendar_; }
  // Days with a reloader (for tests and diagnostics).
  std::vector<Instant> reloaderDays() const;

  static constexpr std::size_t maxCachedDays = 15;

 private:
  Instant now() const { return clock_.wallNow(); }
  // The start of the date's day; the date itself when the calendar cannot form it.
  Instant key(Instant date) const;
  Instant today() const { return key(now()); }
  std::vector<Instant> keptDays() const;
  Reloader& reloader(Instant day);
  void kick(Instant day) { reloader(day).kick(); }
  void write(Instant day, DayState state);
  void remove(Instant day);
  bool hasLoaded(Instant day) const;

  Task<void> fetch(Instant day);
  Task<void> selectPass(Instant date);
  Task<void> refreshPass();
  void prefetchNeighbours();
  void prune();

  client::APIClient& client_;
  VornClock& clock_;
  Executor& executor_;
  design::Calendar calendar_;
  OwnerGuard guard_;
  Observable<Instant> selectedDay_;
  std::map<Instant, DayState> days_;
  Signal<Instant> daysChanged_;
  std::map<Instant, Reloader> reloaders_;
};

// Events by start, then by title (code points after canonical composition); ties keep their order.
void sortByStartThenTitle(std::vector<api::CalendarEvent>& events);

}  // namespace vorn::state
