/*
 * Keeps the widget's header, content and rows in step with the stores and the clock it observes. A
 * relevant change leads to a full rebuild from current values, and listeners are told only when
 * the visible result differs. Day commands do not touch the shown state; they start work on the
 * store, and the view follows once the store reports back. Focus takes a separate path: the focus
 * rules return an effect, and this class carries it out.
 */
#include "surfaces/calendar/calendar_widget_model.h"

#include <algorithm>

#include "runtime/task.h"
#include "state/accounts/accounts_store.h"
#include "state/calendar/calendar_store.h"
#include "state/root/navigator.h"
#include "state/status/status_store.h"

namespace vorn::surfaces::calendar {

CalendarWidgetModel::CalendarWidgetModel(Deps deps) : deps_(deps) {
  // Takes a value of whatever type the source sends and ignores it, since the rebuild reads
  // everything afresh.
  auto again = [this](const auto&) { recompute(); };
  connections_.push_back(deps_.store.observeSelectedDay(again));
  connections_.push_back(deps_.store.observeDays([this](design::Instant day) {
    // A load that ends for a day not on show causes no rebuild.
    if (day == deps_.store.calendar().startOfDay(deps_.store.selectedDay())) recompute();
  }));
  connections_.push_back(deps_.clock.now().observe(again));
  if (deps_.status) {
    connections_.push_back(deps_.status->everAnswered().observe(again));
    connections_.push_back(deps_.status->startupOver().observe(again));
  }
  if (deps_.accounts) connections_.push_back(deps_.accounts->google.observe(again));
  connections_.push_back(deps_.navigator.focus.observe([this](const std::optional<state::Focus>& focus) {
    if (focus == state::Focus::calendar()) apply(focus_.navigatorOnCalendar());
  }));
  // Fills the header and rows before the constructor returns, so they can be read without waiting
  // for a first change.
  recompute();
}

CalendarWidgetModel::~CalendarWidgetModel() = default;

bool CalendarWidgetModel::isStartingUp() const {
  if (!deps_.status) return false;
  return CalendarWidgetRules::isStartingUp(deps_.status->everAnswered().get(), deps_.status->startupOver().get());
}

void CalendarWidgetModel::recompute() {
  const design::Calendar& calendar = deps_.store.calendar();
  // Read once and used for the agenda, the texts and today's date, so one rebuild cannot straddle
  // a minute or midnight.
  design::Instant now = deps_.clock.now().get();
  design::WhenFormatter when = deps_.clock.formatter(now);
  design::Instant today = calendar.startOfDay(now);
  design::Instant day = deps_.store.selectedDay();
  state::DayState state = deps_.store.state(day);

  std::vector<api::CalendarAccount> google;
  if (deps_.accounts) google = deps_.accounts->google.get();
  // Holds the account list by reference, so it must not outlive this call.
  auto colourOf = [&google](const api::CalendarEvent& e) { return CalendarWidgetRules::accountColor(e, google); };

  std::vector<CalendarRules::Entry> entries = CalendarRules::agenda(state.events, day, now, calendar);
  std::vector<AgendaRow> rows;
  rows.reserve(entries.size());
  for (const auto& entry : entries) rows.push_back(CalendarWidgetRules::row(entry, when, colourOf));
  CalendarHeader header = CalendarWidgetRules::header(day, today, calendar);
  AgendaContent content = CalendarWidgetRules::content(!entries.empty(), state.phase.kind, isStartingUp());

  // The flag tells a first run from a selected day that happens to equal the default value, so the
  // first run always counts as a change.
  bool newDay = !hasDay_ || day != day_;
  bool differs = newDay || header != header_ || content != content_ || rows != rows_;
  // The new state is stored before the signal fires, so listeners read the new rows. The entries
  // are replaced even when no row looks different, so opening a row passes on the latest event.
  day_ = day;
  hasDay_ = true;
  entries_ = std::move(entries);
  header_ = std::move(header);
  content_ = content;
  rows_ = std::move(rows);
  if (differs) changed.emit();
}

void CalendarWidgetModel::step(int days) {
  select(deps_.store.calendar().addingDays(deps_.store.selectedDay(), days));
}

void CalendarWidgetModel::selectToday() { select(deps_.clock.now().get()); }

void CalendarWidgetModel::select(design::Instant date) {
  state::CalendarStore& store = deps_.store;
  // The spawned work belongs to the store and does not use this model, so it may end after the
  // widget is gone; the store and executor must outlive it.
  spawn(deps_.executor, store.select(date));
}

void CalendarWidgetModel::retry() {
  state::CalendarStore& store = deps_.store;
  spawn(deps_.executor, store.reload(day_));
}

bool CalendarWidgetModel::key(CalendarRules::DayKey key) {
  std::optional<int> n = CalendarRules::step(key);
  if (!n) return false;
  step(*n);
  return true;
}

void CalendarWidgetModel::open(const std::string& rowId) {
  // The id is looked up again because a rebuild may have removed the row since it was drawn; an
  // unknown id does nothing.
  auto found = std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e.id() == rowId; });
  if (found == entries_.end() || found->kind == CalendarRules::Entry::Kind::now) return;
  if (onOpenMeeting) onOpenMeeting(found->event);
}

void CalendarWidgetModel::agendaShown() {
  std::optional<std::size_t> target = CalendarWidgetRules::scrollTarget(entries_);
  if (!target) return;
  std::size_t row = *target;
  // The task runs on a later turn, when this model may already be destroyed, so the guard is
  // checked before any member is touched.
  deps_.executor.post([weak = guard_.weak(), this, row] {
    if (weak.alive()) scrollToRow.emit(row);
  });
}

bool CalendarWidgetModel::navigatorOnCalendar() const {
  return deps_.navigator.focus.get() == state::Focus::calendar();
}

void CalendarWidgetModel::setWidgetFocused(bool focused) { apply(focus_.widgetFocus(focused, navigatorOnCalendar())); }

void CalendarWidgetModel::setFocusedRow(std::optional<std::string> rowId) {
  apply(focus_.entryFocus(std::move(rowId), deps_.navigator.layers.get().empty(), navigatorOnCalendar()));
}

void CalendarWidgetModel::apply(const CalendarFocus::Effect& effect) {
  // Setting the focus can run the observer from the constructor, which asks the focus rules again.
  // They have recorded the widget's or row's focus by then, so the second effect is empty and the
  // exchange ends.
  if (effect.focusCalendar) deps_.navigator.focus.set(state::Focus::calendar());
  if (effect.focusWidget) focusWidget.emit();
  if (effect.focusEntryLater) {
    // Copied because the effect is only borrowed and may be gone when the task runs.
    std::string id = *effect.focusEntryLater;
    deps_.executor.post([weak = guard_.weak(), this, id] {
      if (weak.alive()) focusRowLater.emit(id);
    });
  }
}

}  // namespace vorn::surfaces::calendar
