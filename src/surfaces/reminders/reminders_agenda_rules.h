#pragma once
// The reminders agenda's rules: the next reminder, the reminders taken out because they show
// elsewhere, the days with their headings, what is shown and what only counted, and the short
// texts of rows and the next-reminder card. Functions of their arguments.
//
//   auto sections = ReminderRules::sections(store.shown(), {});
//   auto next = RemindersAgendaRules::next(sections);
//   auto days = RemindersAgendaRules::days(RemindersAgendaRules::sections(sections, next ? next->id : ...), when);
//   auto [shown, later] = RemindersAgendaRules::todayAndLater(std::move(days));
//
// The list operations take their input by value: move it in when it is not needed again.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "design/when_formatter.h"
#include "surfaces/reminders/reminder_rules.h"

namespace vorn::surfaces::reminders {

struct RemindersAgendaRules {
  // One heading with the reminders under it.
  struct Day {
    std::string id;  // "missed", "today", or "day-" and the day offset
    std::string title;
    Reminders items;
    bool operator==(const Day&) const = default;
  };
  struct Shown {
    std::vector<Day> shown;  // "missed" and "today"
    int later = 0;           // reminders under the other headings
    bool operator==(const Shown&) const = default;
  };

  // Fire time, else event time, else the time it fired; none without any.
  static std::optional<Instant> moment(const Reminder& reminder);

  static std::optional<Reminder> next(const ReminderSections& sections);
  static ReminderSections sections(ReminderSections sections, const std::optional<std::string>& without);
  static std::vector<Day> days(ReminderSections sections, const design::WhenFormatter& formatter);
  static Shown todayAndLater(std::vector<Day> days);
  static std::string time(const Reminder& reminder, const design::WhenFormatter& formatter);
  // The kind words and where it came from, joined by " · ". `locale` (an ICU id) lower-cases the
  // person's first name and the kind words for their comparison.
  static std::optional<std::string> meta(const Reminder& reminder, std::string_view locale);
  static std::string soon(const Reminder& reminder, const design::WhenFormatter& formatter);
};

}  // namespace vorn::surfaces::reminders
