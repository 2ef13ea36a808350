#pragma once
// The put-away snapshot of the today side: how pressing today's meetings and reminders were
// when the user hid it. The side stays away until something new or more pressing turns up.
//
//   auto snapshot = TodayAway::held(&calendar, reminders.shown(), clock.wallNow(), clock.wallNow());
//   TodayAway::write(snapshot, defaults);      // "vorn.home.todayAway": the JSON object's bytes
//   TodayAway::rose(current.meetings, snapshot.meetings);
//
// "day" is stored as seconds since 2001-01-01 00:00:00 UTC; anything unreadable reads as none.

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "client/records/envelopes.h"
#include "platform/user_defaults.h"

namespace vorn::state {

class CalendarStore;

struct TodayAway {
  using Instant = std::chrono::system_clock::time_point;
  enum class Pressing { later = 0, now = 1, missed = 2 };
  using Levels = std::map<std::string, Pressing>;

  static constexpr std::string_view key = "vorn.home.todayAway";
  static constexpr double soonSeconds = 600;

  Instant day;
  Levels meetings;
  Levels reminders;

  bool operator==(const TodayAway&) const = default;

  // Today's levels: meetings of the day holding `today` (by the store's calendar) that have not
  // ended at `now`, and the today, now and missed reminder groups.
  static TodayAway held(const CalendarStore* calendar, const client::ReminderGroups& groups, Instant now,
                        Instant today);
  // Something of `current` is new or more pressing than in `away`.
  static bool rose(const Levels& current, const Levels& away);

  static std::optional<TodayAway> decode(std::string_view bytes);
  static std::optional<std::string> encode(const TodayAway& snapshot);
  static std::optional<TodayAway> read(const platform::UserDefaults& defaults);
  static void write(const std::optional<TodayAway>& snapshot, platform::UserDefaults& defaults);
};

namespace HomeSides {
// A timed, not-cancelled meeting of today that has not ended starts within two hours.
bool needsCalendar(const CalendarStore* calendar);
}  // namespace HomeSides

}  // namespace vorn::state
