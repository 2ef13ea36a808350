#pragma once
// The home calendar widget without Qt: follows the calendar store's selected day and days, the
// day clock's minute, the status and accounts stores and the panel's focus area, and turns them
// into the header, the agenda's content and its rows. Day changes and retries are detached tasks
// on the main executor (several presses, several selections); the store serialises loads per day.
//
//   CalendarWidgetModel widget({store, navigator, clock, executor, &status, &accounts});
//   auto c = widget.changed.connect([&] { redraw(widget.rows()); });
//   widget.key(CalendarRules::DayKey::right);   // handled: the next day is being selected
//
// Main executor only.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "api/wire/calendar.h"
#include "design/day_clock_reader.h"
#include "runtime/executor.h"
#include "runtime/owner_guard.h"
#include "runtime/signal.h"
#include "surfaces/calendar/calendar_widget_rules.h"

namespace vorn::state {
class AccountsStore;
class CalendarStore;
class Navigator;
class StatusStore;
}  // namespace vorn::state

namespace vorn::surfaces::calendar {

class CalendarWidgetModel {
 public:
  struct Deps {
    state::CalendarStore& store;
    state::Navigator& navigator;
    design::DayClockReader& clock;
    Executor& executor;
    state::StatusStore* status = nullptr;      // none: never starting up
    state::AccountsStore* accounts = nullptr;  // none: no account colours
  };

  explicit CalendarWidgetModel(Deps deps);
  ~CalendarWidgetModel();
  CalendarWidgetModel(const CalendarWidgetModel&) = delete;
  CalendarWidgetModel& operator=(const CalendarWidgetModel&) = delete;

  // Opens a meeting's card; unset: nothing.
  std::function<void(const api::CalendarEvent&)> onOpenMeeting;

  const CalendarHeader& header() const { return header_; }
  AgendaContent content() const { return content_; }
  const std::vector<AgendaRow>& rows() const { return rows_; }
  // The day the agenda shows: a new day replaces the whole agenda.
  design::Instant day() const { return day_; }
  bool isStartingUp() const;

  // Fires after every recomputation that changed something.
  Signal<> changed;
  // The agenda of a new day came on screen (or the first one): the row to put at the top.
  Signal<std::size_t> scrollToRow;

  void step(int days);
  void selectToday();
  void select(design::Instant date);
  void retry();
  // Left and right step a day; true when handled.
  bool key(CalendarRules::DayKey key);
  // A row's click or Return: opens the row's meeting; the now line opens nothing.
  void open(const std::string& rowId);
  // The list came on screen: asks for the row two above the now line at the top.
  void agendaShown();

  // Focus of the widget itself and of its rows; the panel's focus area follows.
  void setWidgetFocused(bool focused);
  void setFocusedRow(std::optional<std::string> rowId);
  const CalendarFocus& focus() const { return focus_; }
  // The row to focus on the next turn, after the panel's focus came back to the calendar.
  Signal<std::string> focusRowLater;
  Signal<> focusWidget;

 private:
  void recompute();
  void apply(const CalendarFocus::Effect& effect);
  bool navigatorOnCalendar() const;

  Deps deps_;
  CalendarHeader header_;
  AgendaContent content_ = AgendaContent::skeleton;
  std::vector<AgendaRow> rows_;
  std::vector<CalendarRules::Entry> entries_;
  design::Instant day_{};
  bool hasDay_ = false;
  CalendarFocus focus_;
  std::vector<Connection> connections_;
  OwnerGuard guard_;
};

}  // namespace vorn::surfaces::calendar
