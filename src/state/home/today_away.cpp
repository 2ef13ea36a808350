/*
 * Records how pressing today's meetings and reminders are, compares two such records, and keeps
 * one in the user defaults as JSON. held builds a snapshot from live data, and rose tells whether
 * a current map holds something beyond the stored one. write and read pass through encode and
 * decode, where a failure becomes no snapshot instead of an exception.
 */
#include "state/home/today_away.h"

#include <cmath>
#include <exception>

#include "api/json_value.h"
#include "api/record.h"
#include "state/calendar/calendar_store.h"

namespace vorn::state {

namespace {

// 2001-01-01 00:00:00 UTC in seconds since 1970.
constexpr double referenceEpoch = 978307200;

using Instant = TodayAway::Instant;

Instant atMs(std::int64_t ms) { return Instant(std::chrono::milliseconds(ms)); }

api::JSONValue levelsObject(const TodayAway::Levels& levels) {
  api::JSONValue::Object object;
  for (const auto& [id, level] : levels) object.emplace(id, api::JSONValue(static_cast<int>(level)));
  return api::JSONValue(std::move(object));
}

// All or nothing: a missing field, a value that is not an object or one bad level rejects the
// whole map, while an empty object gives an empty map.
std::optional<TodayAway::Levels> levelsFrom(const api::JSONValue* value) {
  if (!value || !value->asObject()) return std::nullopt;
  TodayAway::Levels levels;
  for (const auto& [id, level] : *value->asObject()) {
    const double* n = level.asNumber();
    // Checked before the cast, so 1.5 is refused instead of being cut to 1, and no value outside
    // the enum can arise.
    if (!n || (*n != 0 && *n != 1 && *n != 2)) return std::nullopt;
    levels.emplace(id, static_cast<TodayAway::Pressing>(static_cast<int>(*n)));
  }
  return levels;
}

}  // namespace

TodayAway TodayAway::held(const CalendarStore* calendar, const client::ReminderGroups& groups, Instant now,
                          Instant today) {
  TodayAway out;
  const Instant soon = now + std::chrono::seconds(static_cast<int>(soonSeconds));
  // Without a calendar the day is the given instant itself, not a midnight.
  out.day = calendar ? calendar->calendar().startOfDay(today) : today;
  if (calendar) {
    for (const auto& event : calendar->state(today).events) {
      if (event.allDay || event.status == "cancelled") continue;
      // A meeting that ends exactly at now already counts as over.
      if (atMs(event.endMs) <= now) continue;
      // With now at 10:00, a start at 10:10 is now and one at 10:11 is later; a meeting already
      // running is also now.
      out.meetings[event.id] = atMs(event.startMs) <= soon ? Pressing::now : Pressing::later;
    }
  }
  // The order matters: each group overwrites the one before, so an id listed under both today and
  // missed ends as missed.
  for (const auto& r : groups.today) out.reminders[r.id] = Pressing::later;
  for (const auto& r : groups.now) out.reminders[r.id] = Pressing::now;
  for (const auto& r : groups.missed) out.reminders[r.id] = Pressing::missed;
  return out;
}

// Ids missing from current are ignored, so a finished meeting never counts. A step from later to
// now does, from now to later does not, and an empty current gives false.
bool TodayAway::rose(const Levels& current, const Levels& away) {
  for (const auto& [id, level] : current) {
    auto it = away.find(id);
    if (it == away.end() || static_cast<int>(level) > static_cast<int>(it->second)) return true;
  }
  return false;
}

std::optional<TodayAway> TodayAway::decode(std::string_view bytes) {
  api::JSONValue value;
  try {
    value = api::decode<api::JSONValue>(bytes);
  } catch (const std::exception&) {
    return std::nullopt;
  }
  const auto* object = value.asObject();
  if (!object) return std::nullopt;
  auto field = [&](std::string_view name) -> const api::JSONValue* {
    auto it = object->find(name);
    return it == object->end() ? nullptr : &it->second;
  };
  const api::JSONValue* day = field("day");
  const double* daySeconds = day ? day->asNumber() : nullptr;
  if (!daySeconds || !std::isfinite(*daySeconds)) return std::nullopt;
  auto meetings = levelsFrom(field("meetings"));
  auto reminders = levelsFrom(field("reminders"));
  if (!meetings || !reminders) return std::nullopt;
  // Moves the stored count back to the 1970 epoch: 725760000 becomes 1704067200, which is
  // 2024-01-01 00:00 UTC.
  const double seconds = *daySeconds + referenceEpoch;
  // Beyond what a time point holds: unreadable.
  if (std::abs(seconds) > 1e11) return std::nullopt;
  TodayAway out;
  out.day = Instant(std::chrono::duration_cast<Instant::duration>(std::chrono::duration<double>(seconds)));
  out.meetings = std::move(*meetings);
  out.reminders = std::move(*reminders);
  return out;
}

std::optional<std::string> TodayAway::encode(const TodayAway& snapshot) {
  const double seconds = std::chrono::duration<double>(snapshot.day.time_since_epoch()).count() - referenceEpoch;
  api::JSONValue::Object object;
  object.emplace("day", api::JSONValue(seconds));
  object.emplace("meetings", levelsObject(snapshot.meetings));
  object.emplace("reminders", levelsObject(snapshot.reminders));
  try {
    return api::encode(api::JSONValue(std::move(object)));
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::optional<TodayAway> TodayAway::read(const platform::UserDefaults& defaults) {
  const auto data = defaults.data(key);
  if (!data) return std::nullopt;
  return decode(data->bytes);
}

void TodayAway::write(const std::optional<TodayAway>& snapshot, platform::UserDefaults& defaults) {
  std::optional<std::string> bytes = snapshot ? encode(*snapshot) : std::nullopt;
  // Having no snapshot and failing to encode one end the same way: the key is removed, so a later
  // read can't bring back an older snapshot.
  if (!bytes) {
    defaults.remove(key);
    return;
  }
  defaults.set(key, platform::DefaultsData{std::move(*bytes)});
}

bool HomeSides::needsCalendar(const CalendarStore* calendar) {
  return calendar && calendar->nextUp(7200).has_value();
}

}  // namespace vorn::state
