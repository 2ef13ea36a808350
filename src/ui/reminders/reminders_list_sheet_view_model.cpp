/*
 * Keeps the reminders list sheet in step with the stores. refresh() is the centre: it evaluates
 * the sheet from what it reads, flattens days and done reminders into one keyed row list,
 * publishes that and then settles the keyboard focus. The constructor, the scope, the later menu's
 * callback and openLater all lead to it. User actions go out through the context's stores and
 * navigator or through shared reminder helpers, and do not edit the rows themselves.
 */
#include "ui/reminders/reminders_list_sheet_view_model.h"

#include <utility>

#include "state/reminders/reminders_store.h"
#include "state/root/navigator.h"
#include "ui/reminders/reminders_watch.h"

namespace vorn::ui {

namespace reminders = surfaces::reminders;

namespace {

QString sheetText(const std::string& text) { return QString::fromStdString(text); }

// Sheet rows offer every role of an agenda line, each wrapped to read the line inside the
// SheetLine, plus three of their own for done rows. The getter is copied into the lambda because
// the role list it comes from is a temporary.
std::vector<ListRole<SheetLine>> sheetRoles() {
  std::vector<ListRole<SheetLine>> roles;
  for (auto& role : agendaLineRoles()) {
    roles.push_back({role.name, [get = role.value](const SheetLine& s) { return get(s.line); }});
  }
  roles.push_back({"isClosed", [](const SheetLine& s) { return QVariant(s.closed != nullptr); }});
  // A done row never has its kind set in refresh(), so the closed pointer is tested as well;
  // headings are neither open nor closed.
  roles.push_back({"isOpen", [](const SheetLine& s) { return QVariant(s.line.kind == AgendaLine::Kind::row && !s.closed); }});
  roles.push_back({"closed", [](const SheetLine& s) { return QVariant::fromValue(s.closed); }});
  return roles;
}

const state::Focus sheetFocus = state::Focus::listOf(state::ListKind::reminders);

}  // namespace

// The initialisers after context_ read the member, not the parameter, which has been moved from by
// then. The later slot's callback first refreshes, so the rows are rebuilt, then tells QML, and
// leaves the focus to a later turn.
RemindersListSheetViewModel::RemindersListSheetViewModel(reminders::RemindersContext context,
                                                         design::DayClockReader& clock, Notices::Sources notices,
                                                         platform::AppActivation* activation, QObject* parent)
    : QObject(parent),
      context_(std::move(context)),
      clock_(clock),
      notices_(std::make_shared<Notices>(*context_.executor, *context_.clock, Notices::Permission::allowed,
                                         std::move(notices))),
      lines_(std::make_unique<RecordListModel<SheetLine>>(sheetRoles(),
                                                          [](const SheetLine& s) { return s.line.key; })),
      later_(context_, clock_, this, [this](const std::string& id) {
        refresh();
        Q_EMIT laterChanged();
        focusNextTurn(id);
      }) {
  // The follow-up is set before the first refresh() reads anything through the scope.
  scope_.followWith([this] { refresh(); });
  keepNoticesCurrent(scope_, context_, *notices_, activation);
  if (context_.navigator) scope_.observe(context_.navigator->focus, [this](const auto&) { navigatorFocused(); });
  context_.reminders->refreshIfStale(staleAfterSeconds);
  refresh();
}

RemindersListSheetViewModel::~RemindersListSheetViewModel() = default;

QString RemindersListSheetViewModel::title() const { return sheetText(reminders::RemindersSheetView::title); }
QString RemindersListSheetViewModel::lineText() const { return ui::lineText(sheet_.line); }
QString RemindersListSheetViewModel::lineMood() const { return ui::lineMood(sheet_.line); }
QString RemindersListSheetViewModel::lineButton() const { return ui::lineButton(sheet_.line); }
QString RemindersListSheetViewModel::quietText() const { return ui::quietText(quiet_); }
QString RemindersListSheetViewModel::retryTitle() const { return sheetText(reminders::RemindersQuietLine::retryTitle); }

// False without a navigator, and also when the navigator's focus is empty or on something else.
bool RemindersListSheetViewModel::listHasFocus() const {
  return context_.navigator && scope_.read(context_.navigator->focus) == std::optional(sheetFocus);
}

// Rebuilds everything from scratch on each call; what survives between calls is the closed line
// models, the focus and, through their keys, the identity of the rows.
void RemindersListSheetViewModel::refresh() {
  auto read = readReminders(scope_, context_, clock_, *notices_);
  const auto formatter = clock_.formatter();
  const std::string locale = clock_.locale();
  // Whether the later menu is open is an input to the evaluation, so opening or closing it needs
  // another refresh().
  sheet_ = reminders::RemindersSheetView::evaluate({std::move(read.shown), later_.isOpen(), read.notices}, formatter);
  quiet_ = reminders::RemindersQuietLine::shows(read.phase.kind, context_.isStartingUp(scope_));
  const auto& busy = read.busy;

  // The first heading has 8 points above it, every other 16.
  std::vector<SheetLine> lines;
  // Must run before the rows it heads, since it tells the first heading by the list still being
  // empty. With days of one and two reminders, the list holds 0, 2 and 5 lines when the first day,
  // the second day and "done" add theirs, so only the first gets the smaller gap.
  auto heading = [&](std::string key, std::string title, QColor ink, int count) {
    SheetLine s;
    s.line = headingLine(std::move(key), std::move(title), ink, count);
    s.line.padTop = lines.empty() ? look_.sheetFirstTop() : look_.sheetHeadingTop();
    s.line.padBottom = look_.sheetHeadingBottom();
    lines.push_back(std::move(s));
  };
  for (const auto& day : sheet_.days) {
    // Day headings pass a count of 0; only the done heading passes a real one. Amber marks the
    // missed group alone.
    heading("day:" + day.id, day.title,
            day.id == reminders::RemindersAgendaView::missedId ? look_.amber() : look_.tertiary(), 0);
    for (const auto& reminder : day.items) {
      SheetLine s;
      s.line = reminderLine(reminder, AgendaLine::Kind::row, formatter, locale, context_, busy);
      s.line.padBottom = look_.detailGap();
      lines.push_back(std::move(s));
    }
  }
  // Closed lines are kept while their reminder is listed done; a line stays alive for as long
  // as a row may still show it.
  std::map<std::string, std::unique_ptr<ClosedReminderLineModel>> closed;
  if (!sheet_.done.empty()) {
    heading("done", reminders::RemindersSheetView::doneTitle, look_.tertiary(), static_cast<int>(sheet_.done.size()));
    for (const auto& reminder : sheet_.done) {
      auto found = closed_.find(reminder.id);
      std::unique_ptr<ClosedReminderLineModel> model;
      // A model in use moves out of closed_ into the new map, so whatever is left in closed_ after
      // the loop is no longer listed. Without item actions no new model can be made, and such a
      // reminder gets no row.
      if (found != closed_.end()) {
        model = std::move(found->second);
        closed_.erase(found);
      } else if (context_.actions) {
        model = std::make_unique<ClosedReminderLineModel>(reminder, *context_.actions, *context_.executor,
                                                          context_.reminders);
      }
      if (!model) continue;
      SheetLine s;
      // The prefix keeps a done row's key apart from the "done" heading and the "day:" headings.
      s.line.key = "done:" + reminder.id;
      s.line.reminderID = reminder.id;
      s.line.title = reminder.title;
      s.closed = model.get();
      lines.push_back(std::move(s));
      closed.emplace(reminder.id, std::move(model));
    }
  }
  // Publishing comes before the old models are retired: until then the published rows still hold
  // raw pointers to them.
  lines_->publish(std::move(lines));
  // Retired lines go once the view has dropped their delegates.
  for (auto& [id, model] : closed_) model.release()->deleteLater();
  closed_ = std::move(closed);
  // The new order can move the focused row, so the old value is kept to signal focusChanged only
  // on a real change; changed goes out every time.
  const auto before = focus_.focusedRow;
  focus_.orderChanged(sheet_.order, listHasFocus());
  Q_EMIT changed();
  if (focus_.focusedRow != before) Q_EMIT focusChanged();
}

QVariantList RemindersListSheetViewModel::order() const { return reminderIDs(sheet_.order); }

QVariant RemindersListSheetViewModel::focusedRow() const { return focusedReminder(focus_.focusedRow); }

void RemindersListSheetViewModel::open(const QString& reminderID) {
  if (!context_.navigator) return;
  context_.navigator->show(
      state::Layer::itemCard(state::ItemRef::reminder(reminderID.toStdString()), state::CardIntent::view));
}

// Looks only among the open days, so a done or unknown id does nothing, and neither does a
// reminder that is already busy.
void RemindersListSheetViewModel::closeReminder(const QString& reminderID) {
  const auto id = reminderID.toStdString();
  if (reminderBusy(context_, id)) return;
  for (const auto& day : sheet_.days) {
    for (const auto& reminder : day.items) {
      if (reminder.id == id) return closeOutsideView(context_, reminder);
    }
  }
}

void RemindersListSheetViewModel::retry() { reloadReminders(context_); }

// The slot opens first because refresh() asks it whether it is open. Both signals are needed:
// changed, sent by refresh(), hides the list, and laterChanged shows the menu.
void RemindersListSheetViewModel::openLater(const QString& reminderID) {
  later_.open(reminderID.toStdString());
  refresh();
  Q_EMIT laterChanged();
}

// The refresh and signal that go with closing sit in the callback the constructor gave the slot.
void RemindersListSheetViewModel::closeLater() { later_.close(); }

void RemindersListSheetViewModel::act(const QString& reminderID, int index) {
  actOnReminder(*this, context_, reminderID, index);
}

// An unchanged row returns early, so a QML handler that writes back the value it was just told of
// does not loop.
void RemindersListSheetViewModel::setFocusedRow(const QVariant& id) {
  const auto row = namedReminder(id);
  if (row == focus_.focusedRow) return;
  focus_.rowFocused(row);
  Q_EMIT focusChanged();
}

void RemindersListSheetViewModel::rowFocusChanged(const QString& reminderID, bool focused) {
  reminderFocusChanged(*this, focus_.focusedRow, reminderID, focused);
}

// Observed only when there is a navigator, hence no null test. Focus moves only if the list holds
// it, no layer is closing and focus_ names a target.
void RemindersListSheetViewModel::navigatorFocused() {
  // A layer closing gives the keyboard back to what opened it (the layer host's rule).
  if (context_.navigator->closing() || !listHasFocus()) return;
  if (auto target = focus_.listFocused()) focusNextTurn(*target);
}

void RemindersListSheetViewModel::focusNextTurn(std::string id) {
  focusReminderNextTurn(this, *context_.executor, std::move(id));
}

// A set onClose replaces the layer close entirely; with neither it nor a navigator, nothing
// happens.
void RemindersListSheetViewModel::close() {
  if (onClose) return onClose();
  if (context_.navigator) context_.navigator->close(state::Layer::listSheet(state::ListKind::reminders));
}

void RemindersListSheetViewModel::turnOnNotifications() { turnOnReminderNotices(this, *context_.executor, notices_); }

}  // namespace vorn::ui
