/*
 * Turns the calendar model's state into properties, rows and signals for QML, and carries view
 * events back to the model. The model's change signal leads to refresh, which publishes the rows,
 * notifies QML and tells a new day apart from an update of the same one. The model's scroll and
 * focus requests act on the items handed in through attachView and listShown, and do nothing
 * before that. Key presses and focus changes of the attached widget arrive through an event
 * filter, while QML reports row focus and joins by row id.
 */
#include "ui/calendar/calendar_widget_view_model.h"

#include <QKeyEvent>
#include <QQuickWindow>
#include <QMetaObject>

#include <algorithm>

#include "design/color.h"
#include "ui/design/design_context.h"
#include "ui/design/design_environment.h"
#include "ui/design/row_item.h"

namespace vorn::ui {

namespace {

using surfaces::calendar::AgendaContent;
using surfaces::calendar::AgendaRow;
using surfaces::calendar::CalendarWidgetRules;
using Rules = CalendarWidgetRules;

QString q(const std::string& s) { return QString::fromStdString(s); }
QString q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// An absent detail or account colour still gives its role a value, an empty string or 0, so
// hasDetail and hasAccount must be read with them: colour 0 counts only when hasAccount is true.
std::vector<ListRole<AgendaRow>> agendaRoles() {
  using Kind = AgendaRow::Kind;
  return {
      {"rowId", [](const AgendaRow& r) { return QVariant(q(r.id)); }},
      {"isNowLine", [](const AgendaRow& r) { return QVariant(r.kind == Kind::now); }},
      {"time", [](const AgendaRow& r) { return QVariant(q(r.time)); }},
      {"title", [](const AgendaRow& r) { return QVariant(q(r.title)); }},
      {"detail", [](const AgendaRow& r) { return QVariant(q(r.detail.value_or(std::string()))); }},
      {"hasDetail", [](const AgendaRow& r) { return QVariant(r.detail.has_value()); }},
      {"detailColor",
       [](const AgendaRow& r) {
         return QVariant(toQColor(r.detailMeaning ? design::ink(*r.detailMeaning) : design::VornColor::secondary));
       }},
      {"timeColor",
       [](const AgendaRow& r) {
         return QVariant(toQColor(r.live ? design::VornColor::blue : design::VornColor::secondary));
       }},
      {"cancelled", [](const AgendaRow& r) { return QVariant(r.cancelled); }},
      {"rowOpacity", [](const AgendaRow& r) { return QVariant(Rules::opacity(r)); }},
      {"joinable", [](const AgendaRow& r) { return QVariant(r.joinLink.has_value()); }},
      {"joinLabel", [](const AgendaRow& r) { return QVariant(q(Rules::joinLabel(r))); }},
      {"hasAccount", [](const AgendaRow& r) { return QVariant(r.accountColor.has_value()); }},
      {"accountColor", [](const AgendaRow& r) { return QVariant(static_cast<int>(r.accountColor.value_or(0))); }},
      {"label", [](const AgendaRow& r) { return QVariant(q(Rules::label(r))); }},
  };
}

}  // namespace

CalendarWidgetViewModel::CalendarWidgetViewModel(Model::Deps deps, QObject* parent)
    : QObject(parent),
      model_(std::make_unique<Model>(deps)),
      rows_(std::make_unique<RecordListModel<AgendaRow>>(agendaRoles(), [](const AgendaRow& r) { return r.id; })) {
  scope_.observe(model_->changed, [this] { refresh(); });
  scope_.observe(model_->scrollToRow, [this](std::size_t row) { scrollTo(row); });
  scope_.observe(model_->focusRowLater, [this](const std::string& id) { focusRow(id); });
  scope_.observe(model_->focusWidget, [this] { focusWidget(); });
  // The subscriptions above report later changes only, so the first rows and day are taken here.
  refresh();
}

CalendarWidgetViewModel::~CalendarWidgetViewModel() {
  if (widget_) widget_->removeEventFilter(this);
}

// The rows are published and the day stored before changed is emitted, so a handler that reads
// them back finds the new state.
void CalendarWidgetViewModel::refresh() {
  rows_->publish(model_->rows());
  // The first refresh counts as a new day, since none has been shown yet.
  bool newDay = !hasShownDay_ || shownDay_ != model_->day();
  shownDay_ = model_->day();
  hasShownDay_ = true;
  // The day's list comes on screen once its first rows arrive (a new day's list is made anew).
  bool list = showsList();
  // Going from skeleton to list within one day gives true. List to list gives false, and so does a
  // list that arrives together with another day: that day's own list item reports through
  // listShown.
  bool cameOnScreen = list && !showedList_ && !newDay;
  showedList_ = list;
  Q_EMIT changed();
  if (newDay) Q_EMIT dayChanged();
  // Without a list item there is nothing on screen to report yet; listShown tells the model once
  // the item exists.
  if (cameOnScreen && list_) model_->agendaShown();
}

QString CalendarWidgetViewModel::title() const { return q(model_->header().title); }
QString CalendarWidgetViewModel::dateLine() const { return q(model_->header().dateLine); }
QColor CalendarWidgetViewModel::titleColor() const {
  return toQColor(model_->header().isToday ? design::VornColor::coral : design::VornColor::primary);
}
QString CalendarWidgetViewModel::headerLabel() const { return q(model_->header().label); }
QString CalendarWidgetViewModel::headerHint() const { return q(model_->header().hint); }
QString CalendarWidgetViewModel::headerTooltip() const { return q(model_->header().tooltip); }
QString CalendarWidgetViewModel::todayTitle() const { return q(Rules::todayTitle); }
QString CalendarWidgetViewModel::todayTooltip() const { return q(Rules::backToToday); }
QString CalendarWidgetViewModel::todayHint() const { return q(Rules::goesBackToToday); }
QString CalendarWidgetViewModel::previousTitle() const { return q(Rules::previousDay); }
QString CalendarWidgetViewModel::nextTitle() const { return q(Rules::nextDay); }
QString CalendarWidgetViewModel::widgetHint() const { return q(Rules::widgetHint); }
bool CalendarWidgetViewModel::showsList() const { return model_->content() == AgendaContent::list; }
bool CalendarWidgetViewModel::showsSkeleton() const { return model_->content() == AgendaContent::skeleton; }
// A failed load shows the empty view too, and offersRetry sets it apart from a day with nothing on
// it.
bool CalendarWidgetViewModel::showsEmpty() const {
  return model_->content() == AgendaContent::nothing || model_->content() == AgendaContent::failed;
}
QString CalendarWidgetViewModel::emptyTitle() const { return q(Rules::emptyTitle(model_->content())); }
QString CalendarWidgetViewModel::emptyAction() const { return q(Rules::emptyAction(model_->content())); }
bool CalendarWidgetViewModel::offersRetry() const { return model_->content() == AgendaContent::failed; }
int CalendarWidgetViewModel::skeletonRows() const { return Rules::skeletonRows; }

// The day as whole seconds since its clock's epoch, in a list of one string, so the value differs
// from day to day: a day starting 86400 seconds after the epoch gives "86400".
QStringList CalendarWidgetViewModel::dayIdentity() const {
  return {QString::number(std::chrono::duration_cast<std::chrono::seconds>(model_->day().time_since_epoch()).count())};
}

// The now line is skipped, so with one present a position in this list is not an index into the
// model's rows.
QVariantList CalendarWidgetViewModel::rowIds() const {
  QVariantList ids;
  for (const auto& row : model_->rows())
    if (row.kind != AgendaRow::Kind::now) ids.push_back(q(row.id));
  return ids;
}

// The filter comes off the old item before it goes onto the new one, so events of a replaced
// widget no longer arrive here. Passing null just detaches.
void CalendarWidgetViewModel::attachView(QQuickItem* widget) {
  if (widget_) widget_->removeEventFilter(this);
  widget_ = widget;
  if (widget_) widget_->installEventFilter(this);
}

void CalendarWidgetViewModel::listShown(QQuickItem* list, RowFocusGroup* group) {
  list_ = list;
  group_ = group;
  model_->agendaShown();
}

// An unknown id, a row without a link or an item without an environment does nothing. Once past
// those checks, putting away is requested even when there is no opener.
void CalendarWidgetViewModel::join(const QString& rowId, QQuickItem* from) {
  const auto& rows = model_->rows();
  auto found = std::find_if(rows.begin(), rows.end(), [&](const AgendaRow& r) { return q(r.id) == rowId; });
  if (found == rows.end() || !found->joinLink) return;
  auto* environment = DesignEnvironmentAttached::of(from);
  if (!environment) return;
  if (auto* opener = environment->linkOpener()) opener->open(q(*found->joinLink));
  environment->requestPutAway();
}

// A loss clears the focus only if that row still holds it. When focus moves from row a to row b
// and b's gain is reported first, a's loss finds b in the model and leaves it alone.
void CalendarWidgetViewModel::rowFocusChanged(const QString& rowId, bool focused) {
  if (focused) {
    model_->setFocusedRow(rowId.toStdString());
  } else if (model_->focus().focusedEntry() == rowId.toStdString()) {
    model_->setFocusedRow(std::nullopt);
  }
}

bool CalendarWidgetViewModel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == widget_) {
    // The state is read from the item, not from the event type: if the widget is a focus scope, it
    // still has active focus while a row inside it is focused.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
      model_->setWidgetFocused(widget_->hasActiveFocus());
    if (event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      using DayKey = surfaces::calendar::CalendarRules::DayKey;
      DayKey day = key->key() == Qt::Key_Left ? DayKey::left : key->key() == Qt::Key_Right ? DayKey::right : DayKey::other;
      // Arrow keys may carry the keypad modifier, as they do on macOS, so it is let through. With
      // Shift, Ctrl or Alt held, the key passes on without reaching the model.
      if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier) {
        // The day's rows go with the day: a row's focus stays on the widget, named by the day.
        const bool onARow = widget_->window() && widget_->window()->activeFocusItem() != widget_;
        // onARow has to be read before this call, because handling the key can change the day and
        // take the focused row away. Only a key the model handles is accepted and stopped here;
        // the others go on to the base class.
        if (model_->key(day)) {
          if (onARow && day != DayKey::other) widget_->forceActiveFocus(Qt::OtherFocusReason);
          key->accept();
          return true;
        }
      }
    }
  }
  return QObject::eventFilter(watched, event);
}

void CalendarWidgetViewModel::scrollTo(std::size_t row) {
  if (!list_) return;
  // The method is invoked by name because the list is held as a plain QQuickItem, whose type does
  // not declare it.
  QMetaObject::invokeMethod(list_, "positionViewAtIndex", Q_ARG(int, static_cast<int>(row)), Q_ARG(int, 0));
}

// The home and the conversation each show a calendar over the one model: only the one on
// screen takes the keyboard when the model asks for it.
bool CalendarWidgetViewModel::shown() const {
  return widget_ && widget_->isVisible() && DesignEnvironmentAttached::of(widget_)->live();
}

void CalendarWidgetViewModel::focusRow(const std::string& id) {
  if (!group_ || !shown()) return;
  // The value is emptied before it is set, so a request for the id the group already holds still
  // goes through a change instead of setting the same value again.
  group_->setFocused(QVariant());
  group_->setFocused(q(id));
}

void CalendarWidgetViewModel::focusWidget() {
  if (shown()) widget_->forceActiveFocus(Qt::OtherFocusReason);
}

}  // namespace vorn::ui
