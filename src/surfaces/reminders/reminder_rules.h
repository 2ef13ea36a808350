#pragma once
// The pure rules every reminder surface shares: the later choices, the wording of a later time,
// the closed note, the kind words, the assistant's line, first names, lead buttons, the three
// sections and their focus order. Each is a function of its arguments: now and the calendar are
// handed in.
//
//   auto choices = ReminderRules::laterChoices(store.presets.get(), now, calendar, store.sleep.get());
//   auto sections = ReminderRules::sections(store.shown(), listed);
//   co_await actions.later(reminder, choices.front().action());

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "actions/item_actions.h"
#include "api/wire/reminders.h"
#include "client/records/envelopes.h"
#include "design/calendar.h"
#include "design/when_formatter.h"
#include "state/reminders/sleep_hours.h"

namespace vorn::surfaces::reminders {

using Instant = design::Instant;
using Reminder = api::ReminderItem;
using Reminders = std::vector<api::ReminderItem>;

// The three lists the reminder surfaces show.
struct ReminderSections {
  Reminders today;   // due now, then later today
  Reminders later;   // the coming days and beyond
  Reminders missed;  // passed without being acted on
  bool operator==(const ReminderSections&) const = default;
};

struct ReminderRules {
  // One option of the later menu.
  struct LaterChoice {
    std::string id;     // the preset's key, or "in_an_hour", "this_evening", "tomorrow_morning", "next_week"
    std::string label;
    Instant at{};
    std::optional<api::ReminderPreset> preset;  // absent for the fallback choices

    // The move request: the preset by its key when there is one, else the exact time.
    actions::ItemActions::LaterChoice action() const;
    bool operator==(const LaterChoice&) const = default;
  };

  enum class Close { done, itCame, gotIt };

  struct Lead {
    enum class Kind { close, message };
    Kind kind = Kind::close;
    Close close = Close::done;  // close only
    std::string name;           // message only: the person's first name

    static Lead closing(Close close) { return {Kind::close, close, {}}; }
    static Lead message(std::string name) { return {Kind::message, Close::done, std::move(name)}; }
    bool operator==(const Lead& other) const {
      return kind == other.kind && (kind == Kind::close ? close == other.close : name == other.name);
    }
  };

  // At most four: the presets ahead of now + 60 s and outside the night, earliest first, one per
  // key; with none, the fallback choices outside the night.
  static std::vector<LaterChoice> laterChoices(const std::vector<api::ReminderPreset>& presets, Instant now,
                                               const design::Calendar& calendar, const state::SleepHours& sleep);
  // In an hour, this evening (when 2 h or more ahead), tomorrow morning, next week's Monday.
  static std::vector<LaterChoice> fallbackChoices(Instant now, const design::Calendar& calendar);
  // time for today, tomorrow and past days; moment from the day after tomorrow.
  static design::WhenStyle laterStyle(Instant date, Instant now, const design::Calendar& calendar);
  static std::string closedNote(const Reminder& reminder);
  static std::string kindWords(const Reminder& reminder);
  static std::optional<std::string> vornLine(const Reminder& reminder);
  static std::string firstName(std::string_view name);
  static std::vector<Lead> leads(const Reminder& reminder);
  // By fire time, else event time, else 0; equal times by title (code points after NFC). Stable.
  static Reminders byTime(Reminders reminders);
  static ReminderSections sections(const client::ReminderGroups& groups, const std::set<std::string>& listed);
  static std::vector<std::string> focusOrder(const ReminderSections& sections, const Reminders& done);

  // Whether the minute of the day lies in the night window [start, end).
  static bool inNight(int minuteOfDay, const state::SleepHours& sleep);
};

}  // namespace vorn::surfaces::reminders
