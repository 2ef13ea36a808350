/*
 * Arranges sorted reminder sections into headed days and words the short texts of each row. The
 * caller picks the next reminder, takes it out of the sections by id, groups what remains into
 * days, and then splits those into shown days and a bare count. Grouping walks the later list once
 * and starts a heading whenever the day changes, so it relies on that list being in time order.
 * The row texts share one choice of time, made by moment().
 */
#include "surfaces/reminders/reminders_agenda_rules.h"

#include <chrono>
#include <cmath>

#include "api/epoch_milliseconds.h"
#include "design/calendar_days.h"
#include "surfaces/reminders/reminder_chat_card.h"
#include "text/text.h"

namespace vorn::surfaces::reminders {
namespace {

void without(Reminders& list, const std::string& id) {
  std::erase_if(list, [&](const Reminder& reminder) { return reminder.id == id; });
}

// Whole calendar days from now, negative for the past. A day start that cannot be found counts as
// today.
int dayOffset(const design::WhenFormatter& formatter, Instant date) {
  const auto from = design::dayStart(formatter.calendar, formatter.now);
  const auto to = design::dayStart(formatter.calendar, date);
  if (!from || !to) return 0;
  return formatter.calendar.dayDifference(*from, *to);
}

// The bounds of a calendar day, so that neighbours on the same day need no calendar work.
struct DaySpan {
  std::optional<Instant> start, end;
  // The end is exclusive, so midnight belongs to the next day. With a bound missing it holds
  // nothing, and the caller falls back to comparing day offsets.
  bool holds(Instant date) const { return start && end && *start <= date && date < *end; }
  static DaySpan of(const design::Calendar& calendar, Instant date) {
    DaySpan span;
    span.start = design::dayStart(calendar, date);
    if (span.start) span.end = design::addingDays(calendar, *span.start, 1);
    return span;
  }
};

}  // namespace

// The first field present decides. If its value does not fit the clock type the result is empty,
// and the later fields are not tried.
std::optional<Instant> RemindersAgendaRules::moment(const Reminder& reminder) {
  std::optional<std::int64_t> millis = reminder.fireAt;
  if (!millis) millis = reminder.eventAt;
  if (!millis) millis = reminder.firedAt;
  if (!millis) return std::nullopt;
  return timeFromEpochMilliseconds(*millis);
}

// Depends on the lists being sorted, as the front is taken as the earliest. A missed reminder is
// never next, even when the other lists are empty.
std::optional<Reminder> RemindersAgendaRules::next(const ReminderSections& sections) {
  if (!sections.today.empty()) return sections.today.front();
  if (!sections.later.empty()) return sections.later.front();
  return std::nullopt;
}

// Searches all three lists, so the caller need not know which one the id came from. Without an id
// the sections come back unchanged.
ReminderSections RemindersAgendaRules::sections(ReminderSections sections, const std::optional<std::string>& id) {
  if (!id) return sections;
  without(sections.today, *id);
  without(sections.later, *id);
  without(sections.missed, *id);
  return sections;
}

// Empty lists get no heading. The later list is grouped by consecutive runs; out of time order,
// one day could appear twice under the same id.
std::vector<RemindersAgendaRules::Day> RemindersAgendaRules::days(ReminderSections sections,
                                                                  const design::WhenFormatter& formatter) {
  std::vector<Day> days;
  if (!sections.missed.empty()) days.push_back({"missed", "You missed", std::move(sections.missed)});
  if (!sections.today.empty()) days.push_back({"today", "Today", std::move(sections.today)});
  // The heading being filled. Its date is that of its first reminder and supplies the title.
  struct Open {
    int offset = 0;
    Instant date{};
    DaySpan day;
    Reminders items;
  };
  std::optional<Open> open;
  auto close = [&] {
    if (!open) return;
    // Only offset 1 has a word of its own; other offsets, today's included, use the formatter's
    // date words.
    std::string title = open->offset == 1 ? std::string("Tomorrow") : formatter.dateWords(open->date);
    days.push_back({"day-" + std::to_string(open->offset), std::move(title), std::move(open->items)});
    open.reset();
  };
  for (auto& reminder : sections.later) {
    // A reminder without a usable time is placed on the current day.
    const Instant date = moment(reminder).value_or(formatter.now);
    // The usual case: a reminder on the same day as the one before it joins the heading without
    // another offset calculation.
    if (open && open->day.holds(date)) {
      open->items.push_back(std::move(reminder));
      continue;
    }
    const int offset = dayOffset(formatter, date);
    // Reached with an equal offset when the span had no bounds; the reminder then still joins the
    // open heading.
    if (!open || open->offset != offset) {
      // The finished heading must be pushed before open is overwritten, or its reminders would be
      // lost.
      close();
      open = Open{offset, date, DaySpan::of(formatter.calendar, date), {}};
    }
    open->items.push_back(std::move(reminder));
  }
  // The last heading has no following day to close it, so it is closed here; with no later
  // reminders this does nothing.
  close();
  return days;
}

RemindersAgendaRules::Shown RemindersAgendaRules::todayAndLater(std::vector<Day> days) {
  Shown result;
  for (auto& day : days) {
    if (day.id == "missed" || day.id == "today") {
      result.shown.push_back(std::move(day));
    } else {
      // Adds reminders, not headings: two further days with 3 and 2 reminders give 5.
      result.later += static_cast<int>(day.items.size());
    }
  }
  return result;
}

std::string RemindersAgendaRules::time(const Reminder& reminder, const design::WhenFormatter& formatter) {
  const auto at = moment(reminder);
  if (!at) return {};
  const int offset = formatter.dayOffset(*at);
  // A clock time alone would mislead for a past day, so missed reminders name the day instead. One
  // missed earlier today still shows its time.
  if (reminder.state.rawValue() == "missed" && offset < 0) {
    if (offset == -1) return "Yesterday";
    // Cut by graphemes, not bytes, so an accented or non-Latin letter is never split.
    return text::graphemePrefix(formatter.dateWords(*at), 3);
  }
  return formatter.time(*at);
}

std::optional<std::string> RemindersAgendaRules::meta(const Reminder& reminder, std::string_view locale) {
  std::optional<std::string> kind;
  // Missed rows leave the kind out and show only the source.
  if (reminder.state.rawValue() != "missed") {
    auto words = ReminderRules::kindWords(reminder);
    if (!words.empty()) kind = std::move(words);
  }
  std::optional<std::string> source;
  std::string_view name = reminder.who.name ? text::trimSpacesAndTabs(*reminder.who.name) : std::string_view{};
  if (reminder.origin.rawValue() == "reader" && !name.empty()) {
    const auto first = name.substr(0, name.find(' '));
    // Keeps the person from appearing twice: with the kind "Joe asked" and the name "Joe Porter",
    // the source is dropped. Both sides are lower-cased so that capitals do not matter.
    const bool named = kind && text::lowercased(*kind, locale).find(text::lowercased(first, locale)) != std::string::npos;
    if (!named) source = std::string(name);
  } else {
    source = ReminderChatCard::origin(reminder);
  }
  if (kind && source) return *kind + " · " + *source;
  if (kind) return kind;
  return source;
}

std::string RemindersAgendaRules::soon(const Reminder& reminder, const design::WhenFormatter& formatter) {
  const auto at = moment(reminder);
  if (!at) return {};
  // The state outranks the clock: a due reminder says "now" even if its time lies ahead.
  if (reminder.state.rawValue() == "due") return "now";
  // In floating point: two far-apart times would overflow the clock's integer difference.
  using Seconds = std::chrono::duration<double>;
  const double seconds = Seconds(at->time_since_epoch()).count() - Seconds(formatter.now.time_since_epoch()).count();
  // Includes times already past, whose difference is negative.
  if (seconds < 60) return "now";
  // Rounded to the nearest minute with halves going up, so 90 seconds reads "in 2 min" and 3599
  // seconds "in 60 min".
  if (seconds < 3600) return "in " + std::to_string(std::llround(seconds / 60)) + " min";
  // Tested before the hours, so a reminder two hours ahead but past midnight shows its moment
  // instead of "in 2 h".
  if (formatter.dayOffset(*at) != 0) return formatter.moment(*at);
  return "in " + std::to_string(std::llround(seconds / 3600)) + " h";
}

}  // namespace vorn::surfaces::reminders
