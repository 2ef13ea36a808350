/*
 * Keeps the reminders in six observable groups and files single changes into them. fetch(), run
 * through the reloader, replaces the groups as a whole when the reply differs, then reads the
 * presets and, until it has them, the sleep hours. place() and drop() edit a copy of the groups,
 * assign it once and bring the holding's count into line through recount(). shown() narrows a copy
 * by the account filter, so the stored groups stay complete.
 */
#include "state/reminders/reminders_store.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "api/epoch_milliseconds.h"
#include "api/wire/path_segment.h"
#include "runtime/cancellation.h"

namespace vorn::state {
namespace {

using Reminders = std::vector<api::ReminderItem>;

// The fire time wins over the event time. A reminder with neither gets 0 and so sorts before every
// time after 1970.
std::int64_t timeKey(const api::ReminderItem& reminder) {
  if (reminder.fireAt) return *reminder.fireAt;
  if (reminder.eventAt) return *reminder.eventAt;
  return 0;
}

void sortByTime(Reminders& list) {
  // Stable, so a reminder that place() has just appended lands behind those with the same time.
  std::stable_sort(list.begin(), list.end(),
                   [](const api::ReminderItem& a, const api::ReminderItem& b) { return timeKey(a) < timeKey(b); });
}

Reminders filtered(const Reminders& list, const std::string& account) {
  Reminders out;
  for (const auto& reminder : list) {
    // A reminder without an account passes every filter.
    if (!reminder.accountId || *reminder.accountId == account) out.push_back(reminder);
  }
  return out;
}

}  // namespace

RemindersStore::RemindersStore(client::APIClient& client, Executor& executor, VornClock& clock,
                               const design::CalendarSource& calendars)
    : client_(client), executor_(executor), clock_(clock), calendars_(calendars) {}

RemindersStore::~RemindersStore() { guard_.reset(); }

Reloader& RemindersStore::reloader() {
  // Built on first use and then kept, so later kicks and runs share one reloader.
  if (!reloader_) reloader_.emplace(executor_, clock_, guard_.bindTask([this] { return fetch(); }));
  return *reloader_;
}

RemindersStore::Groups RemindersStore::shown() const {
  if (!accountFilter.get()) return groups.get();
  const std::string& account = *accountFilter.get();
  const Groups& all = groups.get();
  return Groups{filtered(all.now, account),   filtered(all.today, account),  filtered(all.soon, account),
                filtered(all.later, account), filtered(all.missed, account), filtered(all.done, account)};
}

RemindersStore::Groups RemindersStore::shown(const Reads& reads) {
  reads.follow(groups);
  reads.follow(accountFilter);
  return shown();
}

std::optional<api::ReminderItem> RemindersStore::reminder(const std::string& id) const {
  const Groups& all = groups.get();
  for (const Reminders* list : {&all.now, &all.missed, &all.today, &all.soon, &all.later, &all.done}) {
    for (const auto& reminder : *list) {
      if (reminder.id == id) return reminder;
    }
  }
  return std::nullopt;
}

int RemindersStore::daysFromToday(const api::ReminderItem& reminder) const {
  // One reading of the clock serves as both the base and the fallback, so a reminder with no time
  // at all counts as day 0.
  Time now = clock_.wallNow();
  std::int64_t ms = reminder.fireAt   ? *reminder.fireAt
                    : reminder.eventAt ? *reminder.eventAt
                                       : std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
  // A time the clock cannot hold lies beyond every day it can: it sorts after (or before) them all.
  const auto at = timeFromEpochMilliseconds(ms);
  if (!at) return ms < 0 ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
  return calendars_.currentCalendar().dayDifference(now, *at);
}

void RemindersStore::place(const api::ReminderItem& reminder) {
  Groups next = groups.get();
  // The state may have changed since the last filing, so the id is removed from all six groups
  // first; otherwise the reminder could show up twice.
  for (Reminders* list : {&next.now, &next.today, &next.soon, &next.later, &next.missed, &next.done}) {
    std::erase_if(*list, [&](const api::ReminderItem& r) { return r.id == reminder.id; });
  }
  using State = api::ReminderState::Case;
  switch (reminder.state.value()) {
    case State::done:
      // Done reminders are not sorted by time: the one placed last stands on top.
      next.done.insert(next.done.begin(), reminder);
      break;
    case State::missed:
      next.missed.push_back(reminder);
      sortByTime(next.missed);
      break;
    case State::due:
      next.now.push_back(reminder);
      sortByTime(next.now);
      break;
    default: {
      int days = daysFromToday(reminder);
      // Overdue reminders have negative days and join today's. For example, 6 days ahead goes to
      // soon and 7 days ahead to later; the int limits from daysFromToday() land in today and
      // later.
      Reminders& list = days <= 0 ? next.today : days <= 6 ? next.soon : next.later;
      list.push_back(reminder);
      sortByTime(list);
      break;
    }
  }
  // Assigned before recount(), which counts from the stored groups.
  groups = std::move(next);
  recount();
}

void RemindersStore::drop(const std::string& id) {
  Groups next = groups.get();
  for (Reminders* list : {&next.now, &next.today, &next.soon, &next.later, &next.missed, &next.done}) {
    std::erase_if(*list, [&](const api::ReminderItem& r) { return r.id == id; });
  }
  groups = std::move(next);
  recount();
}

void RemindersStore::recount() {
  // There is no holding until a fetch has delivered one, and no count is made up for it.
  if (!holding.get()) return;
  api::RemindersHolding counts = *holding.get();
  const Groups& all = groups.get();
  // The holding's later covers three groups: 2 today, 1 soon and 3 later give 6. Its other fields
  // keep their values.
  counts.later = static_cast<std::int64_t>(all.today.size() + all.soon.size() + all.later.size());
  holding = counts;
}

Task<std::optional<api::ReminderItem>> RemindersStore::fetchOne(std::string id) {
  auto segment = api::encodePathSegment(id);
  // An id that cannot be encoded as a path segment ends here, without a request.
  if (!segment) co_return std::nullopt;
  std::optional<api::ReminderItem> reminder;
  try {
    reminder = co_await client_.get<api::ReminderItem>("/reminders/" + *segment);
  } catch (const CancelledError&) {
    // Cancellation travels on to the caller; other failures become an empty result and leave the
    // groups as they were.
    throw;
  } catch (...) {
    co_return std::nullopt;
  }
  place(*reminder);
  co_return reminder;
}

void RemindersStore::refreshIfStale(double maxAgeSeconds) {
  // lastLoaded is set by a successful fetch alone, so after a failed first load the next call
  // reloads whatever the age limit. An age equal to the limit reloads too.
  if (lastLoaded.get() && std::chrono::duration<double>(clock_.wallNow() - *lastLoaded.get()).count() < maxAgeSeconds) {
    return;
  }
  reload();
}

Task<void> RemindersStore::fetch() {
  // Loading is announced until the first success; later refreshes leave the phase alone while they
  // run.
  if (!lastLoaded.get()) phase = LoadPhase::loading();
  try {
    auto response = co_await client_.get<client::RemindersResponse>("/reminders");
    // An identical reply assigns nothing and leaves the generation as it is, so a rollback waiting
    // on that number still applies. The phase and load time are updated either way.
    bool same = response.groups == groups.get() && holding.get() && *holding.get() == response.holding;
    if (!same) {
      groups = std::move(response.groups);
      holding = response.holding;
      ++generation_;
    }
    phase = LoadPhase::loaded();
    lastLoaded = clock_.wallNow();
  } catch (const CancelledError&) {
    throw;
  } catch (...) {
    // The groups from the last success stay in place, and the presets are still requested below.
    phase = LoadPhase::failed(client::VornClientError::from(std::current_exception()));
  }
  // A failure here keeps the previous presets and does not touch the phase, which speaks for the
  // reminders alone.
  try {
    auto response = co_await client_.get<api::ReminderPresetsResponse>("/reminders/presets");
    presets = std::move(response.presets);
  } catch (const CancelledError&) {
    throw;
  } catch (...) {
  }
  if (!sleepRead_) {
    try {
      auto hours = co_await client_.get<api::ReminderHoursResponse>("/reminders/hours");
      // Set after the reply has arrived, so a failed read is tried again on the next fetch and a
      // successful one is never repeated.
      sleepRead_ = true;
      sleep = SleepHours{static_cast<int>(hours.sleepStart), static_cast<int>(hours.sleepEnd),
                         static_cast<int>(hours.morning)};
    } catch (const CancelledError&) {
      throw;
    } catch (...) {
    }
  }
}

}  // namespace vorn::state
