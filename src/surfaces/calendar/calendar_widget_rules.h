#pragma once
// The rules of the home's calendar widget: what the agenda shows for a day's state, each row's
// texts and flags, the header, the account colour, where the list opens, and how the widget's
// focus meets the panel's focus area.
//
//   AgendaContent c = CalendarWidgetRules::content(!entries.empty(), state.phase.kind, startingUp);
//   AgendaRow row = CalendarWidgetRules::row(entry, formatter, colourOf);
//   CalendarHeader h = CalendarWidgetRules::header(day, today, calendar);
//   auto top = CalendarWidgetRules::scrollTarget(entries);   // two above the now line
//
// Pure; now, the calendar and the formatter are handed in.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "api/wire/calendar.h"
#include "design/calendar.h"
#include "design/color.h"
#include "design/when_formatter.h"
#include "state/root/load_phase.h"
#include "surfaces/calendar/calendar_rules.h"

namespace vorn::surfaces::calendar {

enum class AgendaContent { list, skeleton, nothing, failed };

// One row of the agenda as the views draw it.
struct AgendaRow {
  using Kind = CalendarRules::Entry::Kind;
  std::string id;  // the entry's id
  Kind kind = Kind::now;
  std::string time;  // "All day", the start's clock time, or now's for the now line
  std::string title;
  std::optional<std::string> detail;
  std::optional<design::Meaning> detailMeaning;
  bool past = false;
  bool live = false;
  bool cancelled = false;
  std::optional<std::string> joinLink;  // only while joinable and the place has one
  std::optional<std::int64_t> accountColor;
  std::string eventId;
  bool operator==(const AgendaRow&) const = default;
};

struct CalendarHeader {
  std::string title;
  std::string dateLine;
  bool isToday = false;
  std::string tooltip;  // "Back to today", empty on today
  std::string hint;     // "Goes back to today", empty on today
  std::string label;    // title, ", ", date line
  bool showsTodayButton = false;
  bool operator==(const CalendarHeader&) const = default;
};

struct CalendarWidgetRules {
  using Entry = CalendarRules::Entry;
  using AccountColor = std::function<std::optional<std::int64_t>(const api::CalendarEvent&)>;

  static constexpr std::string_view widgetHint = "Left and right arrows change the day";
  static constexpr std::string_view backToToday = "Back to today";
  static constexpr std::string_view goesBackToToday = "Goes back to today";
  static constexpr std::string_view todayTitle = "Today";
  static constexpr std::string_view previousDay = "Previous day";
  static constexpr std::string_view nextDay = "Next day";
  static constexpr std::string_view joinTitle = "Join";
  static constexpr int skeletonRows = 5;

  // While the service never answered and the start-up grace is not over.
  static bool isStartingUp(bool everAnswered, bool startupOver) { return !everAnswered && !startupOver; }
  // Only with two or more Google accounts and an account id: the event's own colour, else its
  // account's; none when no account has the id.
  static std::optional<std::int64_t> accountColor(const api::CalendarEvent& event,
                                                  const std::vector<api::CalendarAccount>& google);

  static AgendaContent content(bool hasEntries, state::LoadPhase::Kind phase, bool startingUp);
  // "Nothing on the calendar" / "Couldn't read your calendar"; empty otherwise.
  static std::string_view emptyTitle(AgendaContent content);
  // "Try again" for a failed day; empty otherwise.
  static std::string_view emptyAction(AgendaContent content);

  // A timed event's detail: "Cancelled", "now", the countdown within the hour, "Until <end>" for
  // focus, away and block, else the place's label.
  static std::optional<std::string> timedDetail(const Entry& entry, const design::WhenFormatter& when);
  static AgendaRow row(const Entry& entry, const design::WhenFormatter& when, const AccountColor& colourOf);
  static double opacity(const AgendaRow& row) { return row.past || row.cancelled ? 0.55 : 1; }
  // The time, the title and the detail joined by ", "; "Now, <time>" for the now line.
  static std::string label(const AgendaRow& row);
  static std::string joinLabel(const AgendaRow& row) { return "Join " + row.title; }

  static CalendarHeader header(design::Instant day, design::Instant today, const design::Calendar& calendar);
  // The entry two above the first now line, or the first one; none without a now line.
  static std::optional<std::size_t> scrollTarget(const std::vector<Entry>& entries);
  // The first of the two forms that fits: title and detail side by side, 6 points apart.
  static bool sideBySide(double titleWidth, double detailWidth, double available);
};

// The widget's focus beside the panel's focus area: the widget itself, one of its rows, and the
// row last focused, which takes focus again when the panel's focus comes back to the calendar.
class CalendarFocus {
 public:
  struct Effect {
    bool focusCalendar = false;                 // set the panel's focus area to the calendar
    bool focusWidget = false;                   // give the widget itself focus
    std::optional<std::string> focusEntryLater;  // on the next turn, focus this row
    bool operator==(const Effect&) const = default;
  };

  bool focused() const { return focused_; }
  const std::optional<std::string>& focusedEntry() const { return focusedEntry_; }
  const std::optional<std::string>& lastEntry() const { return lastEntry_; }

  Effect widgetFocus(bool focused, bool navigatorOnCalendar);
  Effect entryFocus(std::optional<std::string> id, bool noLayers, bool navigatorOnCalendar);
  // The panel's focus area became the calendar.
  Effect navigatorOnCalendar();

 private:
  bool focused_ = false;
  std::optional<std::string> focusedEntry_;
  std::optional<std::string> lastEntry_;
};

}  // namespace vorn::surfaces::calendar
