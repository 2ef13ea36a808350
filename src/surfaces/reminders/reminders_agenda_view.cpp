/*
 * Computes everything the reminders column and the list sheet display, and tracks which row has
 * keyboard focus. Both evaluate functions sort the groups into sections, turn those into days and
 * record the row ids in display order. The column pulls out the next reminder as a card and only
 * counts the days after today, while the sheet keeps every open reminder under its day and adds
 * the done ones. The focus types hold the only lasting state: the row focused now and the last one
 * that was, which lets focus return to it.
 */
#include "surfaces/reminders/reminders_agenda_view.h"

#include <algorithm>
#include <utility>

namespace vorn::surfaces::reminders {

using Permission = ReminderNotices::Permission;

// Missing permission is tested first, so it wins even when turnedOn is set. Allowed but not just
// turned on gives no line.
std::optional<PermissionLine> PermissionLine::of(const NoticesReading& notices) {
  if (notices.permission != Permission::allowed) {
    return PermissionLine{"Notifications are off for Vorn.", false, std::string("Turn on")};
  }
  if (notices.turnedOn) return PermissionLine{"Notifications are on.", true, std::nullopt};
  return std::nullopt;
}

RemindersQuietLine::Shows RemindersQuietLine::shows(state::LoadPhase::Kind phase, bool startingUp) {
  using Kind = state::LoadPhase::Kind;
  switch (phase) {
    case Kind::idle:
    case Kind::loading:
      return Shows::skeleton;
    case Kind::failed:
      // During start-up a failed load still looks like loading, so the failure text appears only
      // once starting up is over.
      return startingUp ? Shows::skeleton : Shows::failure;
    case Kind::loaded:
      return Shows::empty;
  }
  // Reached only for a value outside the enumeration, since each named phase returns above.
  return Shows::skeleton;
}

// The check flag wins over the kind, exactly as in ReminderRules::leads; change both together, or
// a row and its lead button would offer different words.
ReminderRules::Close ReminderRowWords::close(const Reminder& reminder) {
  const auto kind = reminder.kind.rawValue();
  if (reminder.check || kind == "check") return ReminderRules::Close::itCame;
  if (kind == "event") return ReminderRules::Close::gotIt;
  return ReminderRules::Close::done;
}

std::string ReminderRowWords::closeWord(ReminderRules::Close close) {
  switch (close) {
    case ReminderRules::Close::itCame:
      return "It came";
    case ReminderRules::Close::gotIt:
      return "Got it";
    case ReminderRules::Close::done:
      break;
  }
  return "Done";
}

// Any state other than due or missed, known or not, gets the secondary ink.
ReminderRowWords::TimeInk ReminderRowWords::timeInk(const Reminder& reminder) {
  const auto state = reminder.state.rawValue();
  if (state == "due") return TimeInk::dueNow;
  if (state == "missed") return TimeInk::missed;
  return TimeInk::secondary;
}

bool ReminderRowWords::missedMark(const Reminder& reminder) { return reminder.state.rawValue() == "missed"; }

// A row of kind "event" titled "Dentist" gives "Got it: Dentist".
std::string ReminderRowWords::doneLabel(const Reminder& reminder) {
  return closeWord(close(reminder)) + ": " + reminder.title;
}

std::optional<std::string> ReminderRowWords::quote(const Reminder& reminder) {
  // The text is not trimmed, so a quote of spaces alone counts as present.
  if (!reminder.source.quote || reminder.source.quote->empty()) return std::nullopt;
  return reminder.source.quote;
}

bool ReminderRowWords::quoteIsMine(const Reminder& reminder) {
  // An unknown speaker counts as not the user.
  return reminder.source.speaker && reminder.source.speaker->rawValue() == "you";
}

std::vector<std::string> ReminderRowWords::actionNames(const Reminder& reminder) {
  return {closeWord(close(reminder)), laterTitle};
}

std::string ReminderRowWords::accessibilityLabel(const std::string& time, const Reminder& reminder,
                                                 const std::optional<std::string>& meta,
                                                 const std::optional<std::string>& tagName) {
  std::vector<std::string> parts;
  // Empty parts are left out so that no stray separator is read aloud; the title is added
  // regardless. A full label reads "14:00, Call the bank, Plan, from Work".
  if (!time.empty()) parts.push_back(time);
  parts.push_back(reminder.title);
  if (meta && !meta->empty()) parts.push_back(*meta);
  if (tagName && !tagName->empty()) parts.push_back("from " + *tagName);
  std::string label;
  for (const auto& part : parts) {
    if (!label.empty()) label += ", ";
    label += part;
  }
  return label;
}

std::string ReminderRowWords::nextAccessibilityLabel(const std::string& soon, const Reminder& reminder,
                                                     const std::optional<std::string>& meta,
                                                     const std::optional<std::string>& tagName) {
  // The prefix and the soon words pass as the time part, giving "Next reminder, in 5 min, Call the
  // bank".
  return accessibilityLabel("Next reminder, " + soon, reminder, meta, tagName);
}

std::optional<std::string> RemindersAgendaView::pill(int comingUp) {
  if (comingUp <= 0) return std::nullopt;
  if (comingUp == 1) return std::string("1 more coming up");
  return std::to_string(comingUp) + " more coming up";
}

// Takes the next reminder out of the days so that it shows once, as the card. The order is filled
// even when the later menu covers the agenda.
RemindersAgendaView::Column RemindersAgendaView::evaluate(Inputs inputs, const design::WhenFormatter& formatter) {
  Column column;
  column.seeAll = !inputs.groups.done.empty();
  column.line = PermissionLine::of(inputs.notices);
  auto sections = ReminderRules::sections(inputs.groups, inputs.listed);
  // Chosen while the sections are whole. It is a copy, so its id stays valid when the sections are
  // moved on the following lines.
  column.next = RemindersAgendaRules::next(sections);
  auto days = RemindersAgendaRules::days(
      RemindersAgendaRules::sections(std::move(sections),
                                     column.next ? std::optional<std::string>(column.next->id) : std::nullopt),
      formatter);
  auto split = RemindersAgendaRules::todayAndLater(std::move(days));
  column.comingUp = split.later;
  column.pill = pill(split.later);
  // Only missed and today days reach this loop, so rest holds at most today's.
  for (auto& day : split.shown) {
    (day.id == missedId ? column.missed : column.rest).push_back(std::move(day));
  }
  // The three steps below must follow the drawn order of missed, card, rest, or keyboard movement
  // would jump about.
  for (const auto& day : column.missed) {
    for (const auto& reminder : day.items) column.order.push_back(reminder.id);
  }
  if (column.next) column.order.push_back(column.next->id);
  for (const auto& day : column.rest) {
    for (const auto& reminder : day.items) column.order.push_back(reminder.id);
  }
  // An open later menu wins over both other contents. The quiet line needs all parts empty,
  // including the count of reminders that are not drawn.
  if (inputs.laterOpen) {
    column.content = Content::laterMenu;
  } else if (column.missed.empty() && column.rest.empty() && !column.next && column.comingUp == 0) {
    column.content = Content::quietLine;
  } else {
    column.content = Content::agenda;
  }
  return column;
}

RemindersSheetView::Sheet RemindersSheetView::evaluate(Inputs inputs, const design::WhenFormatter& formatter) {
  Sheet sheet;
  sheet.laterMenu = inputs.laterOpen;
  sheet.line = PermissionLine::of(inputs.notices);
  // The empty set means nothing is filtered, so checks listed elsewhere still appear in the sheet.
  auto sections = ReminderRules::sections(inputs.groups, {});
  // Counted before the sections are moved into days() on the next line, which leaves the lists
  // unusable.
  sheet.count = static_cast<int>(sections.today.size() + sections.later.size() + sections.missed.size());
  sheet.days = RemindersAgendaRules::days(std::move(sections), formatter);
  sheet.done = std::move(inputs.groups.done);
  for (const auto& day : sheet.days) {
    for (const auto& reminder : day.items) sheet.order.push_back(reminder.id);
  }
  for (const auto& reminder : sheet.done) sheet.order.push_back(reminder.id);
  // Done reminders alone are enough to keep the sheet from being quiet, though they do not add to
  // count.
  sheet.quiet = sheet.count == 0 && sheet.done.empty();
  return sheet;
}

// Losing focus clears focusedRow but leaves lastRow, so listFocused can return to it. The row is
// recorded even under an open layer; only the request to move the navigator's focus is withheld.
bool AgendaFocus::rowFocused(const std::optional<std::string>& id, bool layerOpen) {
  focusedRow = id;
  if (!id) return false;
  lastRow = id;
  return !layerOpen;
}

std::optional<std::string> AgendaFocus::listFocused(bool layerOpen) const {
  // With a layer open or a row already focused there is nothing to restore.
  if (layerOpen || focusedRow) return std::nullopt;
  return lastRow;
}

// Does nothing once a row is focused, so calling it again cannot pull focus back to the top.
void SheetFocus::shown(bool listHasFocus) {
  if (!focusedRow && listHasFocus && !order.empty()) rowFocused(order.front());
}

void SheetFocus::orderChanged(std::vector<std::string> fresh, bool listHasFocus) {
  // Read before the order is replaced. Only a list going from empty to filled takes focus; a
  // refresh of a filled list leaves it alone.
  const bool wasEmpty = order.empty();
  order = std::move(fresh);
  // Must follow the assignment, because shown() takes the first id from the new order.
  if (wasEmpty) shown(listHasFocus);
}

void SheetFocus::rowFocused(const std::optional<std::string>& id) {
  focusedRow = id;
  if (id) lastRow = id;
}

std::optional<std::string> SheetFocus::listFocused() const {
  if (focusedRow) return std::nullopt;
  // The remembered row may have left the list since, for example after being closed, so it is
  // looked up before use.
  if (lastRow && std::find(order.begin(), order.end(), *lastRow) != order.end()) return lastRow;
  if (order.empty()) return std::nullopt;
  return order.front();
}

}  // namespace vorn::surfaces::reminders
