/*
 * Caches calendar events by day, fetches them and tracks which day is selected. A request for a
 * day goes through that day's Reloader to fetch, which stores the outcome with write and so
 * signals daysChanged_. Selecting and refreshing load the selected day first and its neighbours
 * afterwards, while prune and resync limit what stays cached. Days are keyed by their start, so a
 * date must pass through key before it is looked up.
 */
#include "state/calendar/calendar_store.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>

#include "api/coder.h"
#include "api/epoch_milliseconds.h"
#include "api/lossy_list.h"
#include "client/records/envelopes.h"
#include "client/vorn_json.h"
#include "design/calendar_days.h"
#include "state/calendar/title_order.h"

namespace vorn::state {
namespace {

using EventList = api::LossyList<api::CalendarEvent>;

// The envelope's events; a body that is not an object, a bare list read leniently; anything else
// fails as decoding, naming the list type.
std::vector<api::CalendarEvent> decodeEvents(std::string_view body) {
  try {
    const api::ParsedDocument document(body);
    // The root refers into the parsed document, so decoding has to finish while the document is
    // alive.
    simdjson::dom::element root = document.root();
    if (root.is_object()) return api::decodeElement<client::CalendarEventsResponse>(root).events;
    return api::decodeElement<EventList>(root).elements;
  } catch (const std::exception& error) {
    // The detailed cause goes to the log; callers get the general decoding error thrown below.
    VornJSON::logDecodingFailure(api::typeName<EventList>(), &error);
  }
  throw client::VornClientError::decoding(api::typeName<EventList>());
}

// Whether an event time lies at or before t; times the time type cannot hold lie at its ends.
bool atOrBefore(std::int64_t milliseconds, Instant t) { return clampedTimeFromEpochMilliseconds(milliseconds) <= t; }

}  // namespace

void sortByStartThenTitle(std::vector<api::CalendarEvent>& events) {
  // Title keys are built once per event rather than in each comparison. Sorting these small
  // records and moving the events afterwards by index also avoids shifting whole events around;
  // events with equal start and title keep their order.
  struct Keyed {
    std::int64_t start;
    TitleKey title;
    std::size_t index;
  };
  std::vector<Keyed> keys;
  keys.reserve(events.size());
  for (std::size_t i = 0; i < events.size(); ++i) keys.push_back(Keyed{events[i].startMs, TitleKey(events[i].title), i});
  std::stable_sort(keys.begin(), keys.end(), [](const Keyed& a, const Keyed& b) {
    if (a.start != b.start) return a.start < b.start;
    return a.title < b.title;
  });
  std::vector<api::CalendarEvent> sorted;
  sorted.reserve(events.size());
  for (const auto& key : keys) sorted.push_back(std::move(events[key.index]));
  events = std::move(sorted);
}

CalendarStore::CalendarStore(client::APIClient& client, VornClock& clock, Executor& mainExecutor,
                             design::Calendar calendar)
    : client_(client), clock_(clock), executor_(mainExecutor), calendar_(std::move(calendar)) {
  selectedDay_.set(today());
}

// Resets the guard before any member is destroyed, as the destructor's body runs ahead of member
// destruction.
CalendarStore::~CalendarStore() { guard_.reset(); }

// Falls back to the date itself when the calendar gives no day start.
Instant CalendarStore::key(Instant date) const { return design::dayStart(calendar_, date).value_or(date); }

DayState CalendarStore::state(Instant date) const {
  auto found = days_.find(key(date));
  return found == days_.end() ? DayState{} : found->second;
}

// Expects a day key, not an arbitrary date. It stays true after a failed refresh, since fetch
// leaves loadedAt from the earlier load.
bool CalendarStore::hasLoaded(Instant day) const {
  auto found = days_.find(day);
  return found != days_.end() && found->second.loadedAt.has_value();
}

std::optional<api::CalendarEvent> CalendarStore::nextUp(Seconds within, const EventTest& excluding) const {
  Instant current = now();
  // Looks only at today's cached events and starts no request; a day not cached gives nothing.
  auto found = days_.find(key(current));
  if (found == days_.end()) return std::nullopt;
  Instant horizon = design::addingSeconds(current, within);
  const api::CalendarEvent* best = nullptr;
  Instant bestStart{};
  for (const auto& event : found->second.events) {
    if (event.allDay || event.status == "cancelled") continue;
    // At 10:00 with 3600 seconds, an event from 9:30 to 10:30 still counts and so does one
    // starting at exactly 11:00, but one ending at exactly 10:00 does not.
    if (atOrBefore(event.endMs, current)) continue;       // ended
    if (!atOrBefore(event.startMs, horizon)) continue;    // starts too late
    if (excluding && excluding(event)) continue;
    Instant start = clampedTimeFromEpochMilliseconds(event.startMs);
    if (!best || start < bestStart) {
      best = &event;
      bestStart = start;
    }
  }
  if (!best) return std::nullopt;
  return *best;
}

std::vector<Instant> CalendarStore::keptDays() const {
  Instant selected = selectedDay_.get();
  std::vector<Instant> kept;
  // Skips repeats, so the list has three days when today is the selected day or next to it, and
  // four when it is further away.
  auto keep = [&kept](std::optional<Instant> day) {
    if (day && std::find(kept.begin(), kept.end(), *day) == kept.end()) kept.push_back(*day);
  };
  keep(design::addingDays(calendar_, selected, -1));
  keep(selected);
  keep(design::addingDays(calendar_, selected, 1));
  keep(today());
  return kept;
}

Reloader& CalendarStore::reloader(Instant day) {
  auto found = reloaders_.find(day);
  if (found != reloaders_.end()) return found->second;
  // The work holds the store weakly: a pass that begins after the store is gone does nothing.
  Reloader made(executor_, clock_, guard_.bindTask([this, day] { return fetch(day); }));
  return reloaders_.emplace(day, std::move(made)).first->second;
}

void CalendarStore::write(Instant day, DayState state) {
  days_[day] = std::move(state);
  daysChanged_.emit(day);
}

void CalendarStore::remove(Instant day) {
  // Signals only when something was removed.
  if (days_.erase(day) > 0) daysChanged_.emit(day);
}

std::vector<Instant> CalendarStore::reloaderDays() const {
  std::vector<Instant> out;
  for (const auto& [day, reloader] : reloaders_) out.push_back(day);
  return out;
}

Task<void> CalendarStore::fetch(Instant day) {
  auto found = days_.find(day);
  DayState copy = found == days_.end() ? DayState{} : found->second;
  if (!copy.loadedAt) {
    // A day that loaded before keeps showing its events while the request runs.
    copy.phase = LoadPhase::loading();
    write(day, copy);
  }
  // The end is the next calendar day rather than 24 hours later, so days lengthened or shortened
  // by a clock change are covered whole.
  auto end = design::addingDays(calendar_, day, 1);
  if (!end) co_return;
  auto request = client::APIRequest::get("/calendar/events", {{"start_ms", std::to_string(epochMilliseconds(day))},
                                                              {"end_ms", std::to_string(epochMilliseconds(*end))}});
  std::exception_ptr failure;
  std::string body;
  try {
    body = co_await client_.send(std::move(request));
  } catch (...) {
    failure = std::current_exception();
  }
  if (!failure) {
    try {
      auto events = decodeEvents(body);
      sortByStartThenTitle(events);
      copy.events = std::move(events);
      copy.phase = LoadPhase::loaded();
      copy.loadedAt = now();
    } catch (...) {
      failure = std::current_exception();
    }
  }
  // Only the phase changes: events and loadedAt from an earlier load remain, so a failed refresh
  // does not empty the day.
  if (failure) copy.phase = LoadPhase::failed(client::VornClientError::from(failure));
  // The copy, not the entry read again: a day dropped while the request ran is stored again.
  write(day, std::move(copy));
}

Task<void> CalendarStore::reload(Instant date) {
  Reloader& found = reloader(key(date));
  return found.run();
}

Task<void> CalendarStore::select(Instant date) { return guard_.guarded(selectPass(date)); }

Task<void> CalendarStore::selectPass(Instant date) {
  selectedDay_.set(key(date));
  // Runs after the selection has changed, because the kept days are worked out from it.
  prune();
  co_await reload(selectedDay_.get());
  // Reads the selection again, so if it moved during the load the neighbours of the newer day are
  // fetched.
  prefetchNeighbours();
}

Task<void> CalendarStore::refresh() { return guard_.guarded(refreshPass()); }

Task<void> CalendarStore::refreshPass() {
  // Goes back 36 hours and then to the start of that day. On Wednesday at 10:00 this gives Monday,
  // so a selected Sunday jumps to today and a selected Monday stays; at 13:00 it gives Tuesday,
  // and Monday jumps too.
  Instant threshold = key(design::addingSeconds(now(), -129600));
  if (selectedDay_.get() < threshold) selectedDay_.set(today());
  co_await reload(selectedDay_.get());
  prefetchNeighbours();
}

void CalendarStore::refreshIfStale(Seconds maxAge) {
  Instant day = today();
  // Moves a past selection forward only while today has no entry yet; once today is cached, a past
  // day the user selected is left alone.
  if (!days_.contains(day) && selectedDay_.get() < day) selectedDay_.set(day);
  DayState shown = state(selectedDay_.get());
  // A day that never loaded has no loadedAt and counts as stale; so does one whose age equals
  // maxAge.
  if (shown.loadedAt && std::chrono::duration<double>(now() - *shown.loadedAt).count() < maxAge) return;
  kick(selectedDay_.get());
}

void CalendarStore::prefetchNeighbours() {
  Instant selected = selectedDay_.get();
  for (int step : {-1, 1}) {
    auto day = design::addingDays(calendar_, selected, step);
    // Days already loaded are left as they are, even if old.
    if (day && !hasLoaded(*day)) kick(*day);
  }
  Instant day = today();
  if (!hasLoaded(day)) kick(day);
}

void CalendarStore::prune() {
  std::vector<Instant> kept = keptDays();
  auto isKept = [&kept](Instant day) { return std::find(kept.begin(), kept.end(), day) != kept.end(); };
  Instant selected = selectedDay_.get();
  std::vector<Instant> others;
  for (const auto& [day, state] : days_) {
    if (!isKept(day)) others.push_back(day);
  }
  std::stable_sort(others.begin(), others.end(),
                   [selected](Instant a, Instant b) { return design::secondsApart(a, selected) < design::secondsApart(b, selected); });
  // The kept days use up their share of the limit whether cached or not. With a limit of 10 and 4
  // kept days, the 6 other days nearest the selection would stay.
  std::size_t room = maxCachedDays > kept.size() ? maxCachedDays - kept.size() : 0;
  for (std::size_t i = room; i < others.size(); ++i) remove(others[i]);
  // A reloader with a running task is spared, as are those of cached or kept days.
  std::erase_if(reloaders_, [&](const auto& entry) {
    return !days_.contains(entry.first) && !isKept(entry.first) && !entry.second.hasTask();
  });
}

void CalendarStore::resync() {
  std::vector<Instant> kept = keptDays();
  auto isKept = [&kept](Instant day) { return std::find(kept.begin(), kept.end(), day) != kept.end(); };
  // Collected first, because remove erases from the map this loop walks.
  std::vector<Instant> dropped;
  for (const auto& [day, state] : days_) {
    if (!isKept(day)) dropped.push_back(day);
  }
  for (Instant day : dropped) remove(day);
  std::erase_if(reloaders_, [&](const auto& entry) { return !isKept(entry.first) && !entry.second.hasTask(); });
  // Kept days are requested again even if already loaded, unlike in prefetchNeighbours.
  for (Instant day : kept) kick(day);
}

}  // namespace vorn::state
