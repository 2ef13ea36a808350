#pragma once
// The panel's copy of the service's reminders in their six groups, with the postpone presets and
// the owner's sleep hours. Reminder actions refile one reminder at once through place() and
// drop(); a fetch that replaced the lists grows generation, so a late rollback can tell. Main
// thread; times are the injected clock's.
//
//   co_await reminders.reloader().run();
//   auto before = reminders.reminder(id); auto generation = reminders.generation();
//   reminders.place(changedCopy);

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "api/wire/reminders.h"
#include "client/api_client.h"
#include "client/records/envelopes.h"
#include "design/calendar_source.h"
#include "runtime/clock.h"
#include "runtime/followed.h"
#include "runtime/observable.h"
#include "runtime/owner_guard.h"
#include "runtime/reloader.h"
#include "state/reminders/sleep_hours.h"
#include "state/root/load_phase.h"

namespace vorn::state {

class RemindersStore {
 public:
  using Time = std::chrono::system_clock::time_point;
  using Groups = client::ReminderGroups;

  RemindersStore(client::APIClient& client, Executor& executor, VornClock& clock,
                 const design::CalendarSource& calendars);
  RemindersStore(const RemindersStore&) = delete;
  RemindersStore& operator=(const RemindersStore&) = delete;
  ~RemindersStore();

  Observable<LoadPhase> phase{LoadPhase::idle()};
  Observable<Groups> groups;
  Observable<std::optional<api::RemindersHolding>> holding;
  Observable<std::vector<api::ReminderPreset>> presets;
  Observable<SleepHours> sleep;
  Observable<std::optional<Time>> lastLoaded;
  Observable<std::optional<std::string>> accountFilter;

  std::int64_t generation() const { return generation_; }
  Reloader& reloader();
  void reload() { reloader().kick(); }

  Groups shown() const;
  // The same, its inputs (the groups and the number filter) read through reads.
  Groups shown(const Reads& reads);
  // Searches now, missed, today, soon, later, done.
  std::optional<api::ReminderItem> reminder(const std::string& id) const;
  void place(const api::ReminderItem& reminder);
  void drop(const std::string& id);
  Task<std::optional<api::ReminderItem>> fetchOne(std::string id);
  void refreshIfStale(double maxAgeSeconds);

 private:
  Task<void> fetch();
  void recount();
  int daysFromToday(const api::ReminderItem& reminder) const;

  client::APIClient& client_;
  Executor& executor_;
  VornClock& clock_;
  const design::CalendarSource& calendars_;
  bool sleepRead_ = false;
  std::int64_t generation_ = 0;
  OwnerGuard guard_;
  std::optional<Reloader> reloader_;
};

}  // namespace vorn::state
