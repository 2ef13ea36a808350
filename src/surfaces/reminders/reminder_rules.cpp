/*
 * Turns reminder data, the current time, a calendar and the sleep hours into what the reminder
 * surfaces show and offer. Nothing here keeps state: each result depends on the arguments alone.
 * Later choices come from the presets, and the built-in fallbacks step in only when no preset
 * survives the time and night filters. Sections are sorted first and filtered afterwards, and the
 * focus order is read off the finished lists. The wording functions compare raw wire values as
 * strings, so an unknown kind or state falls through to a default.
 */
#include "surfaces/reminders/reminder_rules.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <chrono>

#include "api/epoch_milliseconds.h"
#include "design/calendar_days.h"
#include "state/calendar/title_order.h"
#include "text/text.h"

namespace vorn::surfaces::reminders {
namespace {

using Choice = ReminderRules::LaterChoice;
using Case = api::ReminderKind::Case;

// Gives 0 to 1439 in the calendar's local time, so 22:30 becomes 1350. The night window is
// compared on this scale.
int minuteOfDay(const design::Calendar& calendar, Instant instant) {
  const auto parts = calendar.components(instant);
  return parts.hour * 60 + parts.minute;
}

// A wire time's minute of the day; a time the clock type cannot hold counts as minute 0.
int minuteOfDay(const design::Calendar& calendar, std::int64_t epochMillis) {
  // Minute 0 is midnight, so a time that cannot be held is dropped by a night running from 23:00
  // to 07:00 but passes one running from 01:00 to 07:00.
  const auto time = timeFromEpochMilliseconds(epochMillis);
  return time ? minuteOfDay(calendar, *time) : 0;
}

// Empty when the calendar cannot give that wall time; the callers then leave the choice out.
std::optional<Instant> dayAtHour(const design::Calendar& calendar, Instant day, int hour) {
  return calendar.wallTime(day, hour, 0, 0);
}

// Tests for presence, not for a non-zero value. A reminder with neither time gets 0 and so sorts
// ahead of every time after the epoch.
std::int64_t timeKey(const Reminder& reminder) {
  if (reminder.fireAt) return *reminder.fireAt;
  if (reminder.eventAt) return *reminder.eventAt;
  return 0;
}

// The text must not be empty, since back() on an empty view is undefined. closedNote checks that
// before calling.
bool endsSentence(std::string_view text) {
  const char last = text.back();
  return last == '.' || last == '!' || last == '?';
}

// Decodes the whole first code point, because a number in another script takes several bytes.
// Letter-like and other numbers such as "Ⅳ" and "½" count too.
bool startsWithNumber(std::string_view text) {
  if (text.empty()) return false;
  UChar32 c = 0;
  std::int32_t at = 0;
  U8_NEXT(reinterpret_cast<const std::uint8_t*>(text.data()), at, static_cast<std::int32_t>(text.size()), c);
  // U8_NEXT yields a negative value for ill-formed UTF-8, which has no character type to look up.
  if (c < 0) return false;
  const auto type = u_charType(c);
  return type == U_DECIMAL_DIGIT_NUMBER || type == U_LETTER_NUMBER || type == U_OTHER_NUMBER;
}

// Both conditions are needed: a listed id without a check stays, and so does a check that is not
// listed. The order of the rest is kept.
Reminders withoutListedChecks(Reminders list, const std::set<std::string>& listed) {
  if (listed.empty()) return list;
  std::erase_if(list, [&](const Reminder& r) { return r.check && listed.contains(r.id); });
  return list;
}

}  // namespace

actions::ItemActions::LaterChoice ReminderRules::LaterChoice::action() const {
  if (preset) return actions::ItemActions::LaterChoice::of(*preset);
  return actions::ItemActions::LaterChoice::at(at);
}

// With start 1380 and end 420 the window wraps past midnight: 1400 and 300 are inside, 420 is
// outside. Equal bounds mean no night at all, not a whole day of it.
bool ReminderRules::inNight(int minute, const state::SleepHours& sleep) {
  if (sleep.start == sleep.end) return false;
  if (sleep.start < sleep.end) return sleep.start <= minute && minute < sleep.end;
  return minute >= sleep.start || minute < sleep.end;
}

std::vector<Choice> ReminderRules::laterChoices(const std::vector<api::ReminderPreset>& presets, Instant now,
                                                const design::Calendar& calendar, const state::SleepHours& sleep) {
  // Compared strictly below, so a preset exactly 60 seconds ahead is already too close.
  const std::int64_t cutoff = epochMilliseconds(design::addingSeconds(now, 60));
  // Pointers into the caller's vector avoid copying presets that may be dropped; they and the key
  // views below are valid only while presets is untouched.
  std::vector<const api::ReminderPreset*> kept;
  for (const auto& preset : presets) {
    if (preset.fireAt > cutoff && !inNight(minuteOfDay(calendar, preset.fireAt), sleep)) kept.push_back(&preset);
  }
  std::vector<Choice> result;
  // The fallbacks replace the presets and never top them up: one surviving preset gives a menu of
  // one. If the night covers each fallback as well, the result is empty.
  if (kept.empty()) {
    for (auto& choice : fallbackChoices(now, calendar)) {
      if (!inNight(minuteOfDay(calendar, choice.at), sleep)) result.push_back(std::move(choice));
    }
    return result;
  }
  // Sorting comes before the key check so that the earliest preset of a repeated key is the one
  // kept. Presets at the same time stay in the order they arrived.
  std::stable_sort(kept.begin(), kept.end(), [](const auto* a, const auto* b) { return a->fireAt < b->fireAt; });
  std::set<std::string_view> keys;
  for (const auto* preset : kept) {
    if (result.size() == 4) break;
    // A repeated key is skipped without using one of the four places.
    if (!keys.insert(preset->key).second) continue;
    // The time is clamped for a value the clock type cannot hold, while the preset itself is kept
    // whole for action().
    result.push_back({preset->key, preset->label, clampedTimeFromEpochMilliseconds(preset->fireAt), *preset});
  }
  return result;
}

std::vector<Choice> ReminderRules::fallbackChoices(Instant now, const design::Calendar& calendar) {
  std::vector<Choice> result;
  result.push_back({"in_an_hour", "In an hour", design::addingSeconds(now, 3600), std::nullopt});
  // Without a start of day the other choices cannot be worked out, so only the one-hour choice is
  // returned.
  const auto today = design::dayStart(calendar, now);
  if (!today) return result;
  // At 16:00 the evening is exactly 7200 seconds away on an ordinary day and is offered; at 16:01
  // it is not, nor after 18:00.
  if (auto evening = dayAtHour(calendar, *today, 18); evening && *evening - now >= std::chrono::seconds(7200)) {
    result.push_back({"this_evening", "This evening", *evening, std::nullopt});
  }
  // 10:00 on the day that many days after today, or nothing if the calendar cannot give it.
  auto morningIn = [&](int days) -> std::optional<Instant> {
    auto day = design::addingDays(calendar, *today, days);
    if (!day) return std::nullopt;
    return dayAtHour(calendar, *day, 10);
  };
  if (auto tomorrow = morningIn(1)) result.push_back({"tomorrow_morning", "Tomorrow morning", *tomorrow, std::nullopt});
  int k = 8;
  // Finds the next weekday 2, which is Monday here, starting from tomorrow: on a Wednesday k
  // becomes 5, and on a Monday 7, never today. A day that cannot be worked out also ends the
  // search, and the choice is then left out below.
  for (int i = 1; i <= 7; ++i) {
    auto day = morningIn(i);
    if (!day || calendar.components(*day).weekday == 2) {
      k = i;
      break;
    }
  }
  if (auto week = morningIn(k)) result.push_back({"next_week", "Next week", *week, std::nullopt});
  if (result.size() > 4) result.resize(4);
  return result;
}

design::WhenStyle ReminderRules::laterStyle(Instant date, Instant now, const design::Calendar& calendar) {
  const auto from = design::dayStart(calendar, now);
  const auto to = design::dayStart(calendar, date);
  if (!from || !to) return design::WhenStyle::time;
  // The count is in calendar days, not hours: from Monday 23:00, Tuesday is 1 and shows a time,
  // Wednesday is 2 and shows a moment. Negative differences also pass the test.
  return calendar.dayDifference(*from, *to) < 2 ? design::WhenStyle::time : design::WhenStyle::moment;
}

// Empty for a reminder in any state but "done". The wording depends on who closed it, and anyone
// other than the assistant, or nobody recorded, is treated as the user.
std::string ReminderRules::closedNote(const Reminder& reminder) {
  if (reminder.state.rawValue() != "done") return {};
  std::string reason(text::trimWhitespace(reminder.closeReason.value_or("")));
  // The full stop is added before the comparisons below, so a stored reason matches them with or
  // without it.
  if (!reason.empty() && !endsSentence(reason)) reason += '.';
  if (reminder.closedBy && reminder.closedBy->rawValue() == "vorn") {
    if (reason.empty()) return "Vorn closed it.";
    if (reason == "Not acted on.") return reason;
    return "Vorn closed it: " + reason;
  }
  if (reason.empty()) return "You marked it done.";
  if (reason == "Vorn got it wrong.") return "Vorn got it wrong. It won't come back.";
  return reason;
}

std::string ReminderRules::kindWords(const Reminder& reminder) {
  const auto kind = reminder.kind.rawValue();
  if (kind == "check") return "Check-back";
  if (kind == "promise") return "Your promise";
  if (kind == "nudge") {
    if (!reminder.who.name) return "Nudge";
    // The user's own words are not a request from the other person, so the name is used only when
    // the speaker is someone else or unknown.
    if (reminder.source.speaker && reminder.source.speaker->rawValue() == "you") return "Nudge";
    return firstName(*reminder.who.name) + " asked";
  }
  if (kind == "plan") return "Plan";
  if (kind == "event") return "Event";
  if (kind == "expiry") return "Expires";
  if (kind == "visit") return "Visit";
  if (kind == "handover") return "Hand over";
  if (kind == "deadline") return "Deadline";
  if (kind == "note") {
    const auto origin = reminder.origin.rawValue();
    if (origin == "chat") return "You asked";
    if (origin == "desk") return "You added";
    if (origin == "self_chat") return "Note to self";
    return "Reminder";
  }
  // A kind not handled above still gets words, chosen by the check flag, so the result is never
  // empty.
  return reminder.check ? "Check-back" : "Reminder";
}

// A line that is blank or merely repeats the title adds nothing, so the reason is tried next. The
// reason is not compared with the title.
std::optional<std::string> ReminderRules::vornLine(const Reminder& reminder) {
  if (reminder.line) {
    auto line = text::trimWhitespace(*reminder.line);
    if (!line.empty() && line != reminder.title) return std::string(line);
  }
  if (reminder.why) {
    auto why = text::trimWhitespace(*reminder.why);
    if (!why.empty()) return std::string(why);
  }
  return std::nullopt;
}

std::string ReminderRules::firstName(std::string_view name) {
  const auto trimmed = text::trimSpacesAndTabs(name);
  if (trimmed.empty()) return std::string(trimmed);
  // Phone numbers stand in for missing names, and cutting one at its first space would leave a
  // useless fragment, so "+1 555 0100" is returned whole.
  if (trimmed.front() == '+' || trimmed.front() == '(' || startsWithNumber(trimmed)) return std::string(trimmed);
  std::size_t at = 0;
  while (at < trimmed.size() && trimmed[at] == ' ') ++at;
  // Only a space ends the first name: "Night Porter" gives "Night", and a single word is returned
  // whole.
  const auto end = trimmed.find(' ', at);
  return std::string(trimmed.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
}

// Returns one or two buttons, the first being the leading one. The close button is there in every
// case.
std::vector<ReminderRules::Lead> ReminderRules::leads(const Reminder& reminder) {
  const auto kind = reminder.kind.rawValue();
  Close close = Close::done;
  // The check flag is tested before the kind, so an event that is also a check gets itCame.
  // ReminderRowWords::close makes the same choice and must stay in step.
  if (reminder.check || kind == "check") {
    close = Close::itCame;
  } else if (kind == "event") {
    close = Close::gotIt;
  }
  std::optional<Lead> message;
  // A message button needs permission, a thread and a name that is not blank after trimming.
  if (reminder.canMessage && reminder.messageThread && reminder.who.name) {
    const auto name = text::trimSpacesAndTabs(*reminder.who.name);
    if (!name.empty()) message = Lead::message(firstName(name));
  }
  if (!message) return {Lead::closing(close)};
  // A nudge is about answering someone, so messaging leads; for other kinds closing does.
  if (kind == "nudge") return {*message, Lead::closing(close)};
  return {Lead::closing(close), *message};
}

Reminders ReminderRules::byTime(Reminders reminders) {
  struct Keyed {
    std::int64_t time;
    state::TitleKey title;
    std::size_t index;
  };
  // Each title key is built once here instead of in every comparison, and the sort moves these
  // small records, not the reminders.
  std::vector<Keyed> keys;
  keys.reserve(reminders.size());
  for (std::size_t i = 0; i < reminders.size(); ++i) keys.push_back({timeKey(reminders[i]), state::TitleKey(reminders[i].title), i});
  std::stable_sort(keys.begin(), keys.end(), [](const Keyed& a, const Keyed& b) {
    if (a.time != b.time) return a.time < b.time;
    return a.title < b.title;
  });
  Reminders sorted;
  sorted.reserve(reminders.size());
  // Each index occurs exactly once, so no reminder is read after it has been moved from. The moves
  // must wait until the keys are built and sorted.
  for (const auto& key : keys) sorted.push_back(std::move(reminders[key.index]));
  return sorted;
}

ReminderSections ReminderRules::sections(const client::ReminderGroups& groups, const std::set<std::string>& listed) {
  ReminderSections result;
  // Sorted apart from the today group and placed ahead of it, so a due reminder stays first even
  // if its time is later than one in that group.
  result.today = byTime(groups.now);
  auto today = byTime(groups.today);
  result.today.insert(result.today.end(), std::make_move_iterator(today.begin()), std::make_move_iterator(today.end()));
  // Unlike the two groups above, these are merged before sorting and interleave by time.
  Reminders later = groups.soon;
  later.insert(later.end(), groups.later.begin(), groups.later.end());
  result.later = byTime(std::move(later));
  result.missed = byTime(groups.missed);
  // Drops checks that already show elsewhere; erasing keeps the sorted order.
  result.today = withoutListedChecks(std::move(result.today), listed);
  result.later = withoutListedChecks(std::move(result.later), listed);
  result.missed = withoutListedChecks(std::move(result.missed), listed);
  return result;
}

// The order must match how the lists are drawn, with missed after later. The agenda column builds
// its own order, where missed comes first.
std::vector<std::string> ReminderRules::focusOrder(const ReminderSections& sections, const Reminders& done) {
  std::vector<std::string> ids;
  ids.reserve(sections.today.size() + sections.later.size() + sections.missed.size() + done.size());
  for (const auto* list : {&sections.today, &sections.later, &sections.missed, &done}) {
    for (const auto& reminder : *list) ids.push_back(reminder.id);
  }
  return ids;
}

}  // namespace vorn::surfaces::reminders
