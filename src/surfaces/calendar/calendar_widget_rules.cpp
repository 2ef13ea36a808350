/*
 * Turns agenda entries and the chosen day into the texts and flags the widget draws, and decides
 * how keyboard focus moves. A row is built from one entry, with its second line picked by a fixed
 * order of cases, while the header combines the title, date line and strip of the calendar rules.
 * Those functions depend only on their arguments. The focus class alone keeps state: it records
 * each focus change and returns an effect, which the caller must carry out.
 */
#include "surfaces/calendar/calendar_widget_rules.h"

#include <algorithm>

#include "surfaces/calendar/event_time.h"
#include "surfaces/calendar/meeting_place.h"

namespace vorn::surfaces::calendar {

namespace {

bool cancelledEvent(const api::CalendarEvent& event) { return event.status == "cancelled"; }

std::optional<std::string> placeLabel(const api::CalendarEvent& event) {
  return MeetingPlace(event.meetLink, event.location).label;
}

}  // namespace

std::optional<std::int64_t> CalendarWidgetRules::accountColor(const api::CalendarEvent& event,
                                                              const std::vector<api::CalendarAccount>& google) {
  // With fewer than two accounts there is nothing to tell apart, so even an event with its own
  // colour gets none.
  if (google.size() < 2 || !event.accountId) return std::nullopt;
  // The event's own colour wins; the account's is only a fallback, and an account missing from the
  // list gives none.
  if (event.accountColor) return event.accountColor;
  auto found = std::find_if(google.begin(), google.end(), [&](const auto& a) { return a.id == *event.accountId; });
  if (found == google.end()) return std::nullopt;
  return found->color;
}

AgendaContent CalendarWidgetRules::content(bool hasEntries, state::LoadPhase::Kind phase, bool startingUp) {
  using Kind = state::LoadPhase::Kind;
  // Rows at hand win over the phase, so a reload, even a failed one, does not replace them with a
  // skeleton or an error.
  if (hasEntries) return AgendaContent::list;
  switch (phase) {
    case Kind::idle:
    case Kind::loading: return AgendaContent::skeleton;
    case Kind::loaded: return AgendaContent::nothing;
    // While starting up, a failure looks like loading, so the error and its retry button wait
    // until start-up is over.
    case Kind::failed: return startingUp ? AgendaContent::skeleton : AgendaContent::failed;
  }
  return AgendaContent::skeleton;
}

std::string_view CalendarWidgetRules::emptyTitle(AgendaContent content) {
  switch (content) {
    case AgendaContent::nothing: return "Nothing on the calendar";
    case AgendaContent::failed: return "Couldn't read your calendar";
    default: return {};
  }
}

std::string_view CalendarWidgetRules::emptyAction(AgendaContent content) {
  return content == AgendaContent::failed ? "Try again" : std::string_view{};
}

// The first match wins: a cancelled event never counts down, and a focus block in progress reads
// "now" rather than "Until" its end.
std::optional<std::string> CalendarWidgetRules::timedDetail(const Entry& entry, const design::WhenFormatter& when) {
  const api::CalendarEvent& event = entry.event;
  if (cancelledEvent(event)) return "Cancelled";
  if (entry.live) return "now";
  design::Instant start = eventTime(event.startMs);
  auto ahead = std::chrono::duration<double>(start - when.now).count();
  // Both limits are excluded: 3599 s ahead shows the countdown, 3600 s does not, and an event that
  // has started gives zero or less and falls through.
  if (ahead > 0 && ahead < 3600) return when.countdown(start);
  if (event.kind == "focus" || event.kind == "away" || event.kind == "block")
    return "Until " + when.time(eventTime(event.endMs));
  return placeLabel(event);
}

AgendaRow CalendarWidgetRules::row(const Entry& entry, const design::WhenFormatter& when, const AccountColor& colourOf) {
  AgendaRow row;
  row.id = entry.id();
  row.kind = entry.kind;
  switch (entry.kind) {
    case Entry::Kind::now:
      row.time = when.time(entry.at);
      // Leaves early because a now entry carries only a default event, with no title, id or colour
      // to copy.
      return row;
    case Entry::Kind::allDay:
      row.time = "All day";
      row.detail = placeLabel(entry.event);
      break;
    case Entry::Kind::event:
      row.time = when.time(eventTime(entry.event.startMs));
      row.detail = timedDetail(entry, when);
      if (entry.live) row.detailMeaning = design::Meaning::dueNow;
      row.past = entry.past;
      row.live = entry.live;
      // The link is set only while the event can be joined, so its presence alone tells that the
      // row offers joining.
      if (entry.joinable) row.joinLink = MeetingPlace(entry.event.meetLink, entry.event.location).join;
      break;
  }
  row.title = entry.event.title;
  row.cancelled = cancelledEvent(entry.event);
  row.eventId = entry.event.id;
  if (colourOf) row.accountColor = colourOf(entry.event);
  return row;
}

std::string CalendarWidgetRules::label(const AgendaRow& row) {
  if (row.kind == Entry::Kind::now) return "Now, " + row.time;
  std::string text = row.time + ", " + row.title;
  // A missing detail leaves no trailing comma: an all-day "Offsite" without a place reads "All
  // day, Offsite".
  if (row.detail) text += ", " + *row.detail;
  return text;
}

CalendarHeader CalendarWidgetRules::header(design::Instant day, design::Instant today, const design::Calendar& calendar) {
  CalendarHeader h;
  h.title = CalendarRules::title(day, today, calendar);
  h.dateLine = CalendarRules::dateLine(day, today, calendar);
  h.isToday = calendar.startOfDay(day) == calendar.startOfDay(today);
  if (!h.isToday) {
    h.tooltip = backToToday;
    h.hint = goesBackToToday;
  }
  h.label = h.title + ", " + h.dateLine;
  auto strip = CalendarRules::stripDays(day, today, calendar);
  // On another day of the current week the strip still holds today, so the button stays away; it
  // appears once the strip has moved to a different week.
  h.showsTodayButton = std::none_of(strip.begin(), strip.end(), [](const auto& d) { return d.isToday; });
  return h;
}

std::optional<std::size_t> CalendarWidgetRules::scrollTarget(const std::vector<Entry>& entries) {
  auto now = std::find_if(entries.begin(), entries.end(), [](const Entry& e) { return e.kind == Entry::Kind::now; });
  if (now == entries.end()) return std::nullopt;
  auto i = static_cast<std::size_t>(now - entries.begin());
  // Raised to 2 before subtracting, because an unsigned value would wrap below zero: a now line at
  // 1 gives row 0, one at 5 gives row 3.
  return std::max<std::size_t>(i, 2) - 2;
}

bool CalendarWidgetRules::sideBySide(double titleWidth, double detailWidth, double available) {
  // An exact fit counts: 100 + 6 + 50 fits into 156.
  return titleWidth + 6 + detailWidth <= available;
}

CalendarFocus::Effect CalendarFocus::widgetFocus(bool focused, bool navigatorOnCalendar) {
  // Only the step from unfocused to focused acts; a repeated true does nothing, and a loss is just
  // recorded.
  bool became = focused && !focused_;
  focused_ = focused;
  Effect e;
  if (became && !navigatorOnCalendar) e.focusCalendar = true;
  return e;
}

CalendarFocus::Effect CalendarFocus::entryFocus(std::optional<std::string> id, bool noLayers, bool navigatorOnCalendar) {
  Effect e;
  // Compared before the move below, which takes the id's contents.
  bool changed = id != focusedEntry_;
  focusedEntry_ = std::move(id);
  // Losing row focus clears the current row but keeps the last one, so focus can return to it
  // later.
  if (!changed || !focusedEntry_) return e;
  lastEntry_ = focusedEntry_;
  // With a layer open the row is still remembered, but the panel's focus stays where it is.
  if (noLayers && !navigatorOnCalendar) e.focusCalendar = true;
  return e;
}

CalendarFocus::Effect CalendarFocus::navigatorOnCalendar() {
  Effect e;
  // Focus that is already on the widget or a row must not be moved, for instance when the widget
  // itself has just brought the panel's focus here.
  if (focused_ || focusedEntry_) return e;
  if (lastEntry_) e.focusEntryLater = lastEntry_;
  else e.focusWidget = true;
  return e;
}

}  // namespace vorn::surfaces::calendar
