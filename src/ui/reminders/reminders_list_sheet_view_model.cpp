#include "ui/reminders/reminders_list_sheet_view_model.h"

#include <QPointer>

#include <utility>

#include "state/navigator.h"
#include "ui/reminders/reminders_watch.h"
#include "design/color.h"
#include "state/reminders_store.h"
#include "ui/design/design_context.h"

namespace vorn::ui {

namespace reminders = surfaces::reminders;
using reminders::ReminderRowWords;

namespace {

QString q(const std::string& text) { return QString::fromStdString(text); }

std::vector<ListRole<SheetLine>> sheetRoles() {
  using Kind = AgendaLine::Kind;
  return {
      {"lineKey", [](const SheetLine& s) { return QVariant(q(s.line.key)); }},
      {"isHeading", [](const SheetLine& s) { return QVariant(s.line.kind == Kind::heading); }},
      {"isClosed", [](const SheetLine& s) { return QVariant(s.closed != nullptr); }},
      {"isOpen", [](const SheetLine& s) { return QVariant(s.line.kind == Kind::row && !s.closed); }},
      {"closed", [](const SheetLine& s) { return QVariant::fromValue(s.closed); }},
      {"reminderId", [](const SheetLine& s) { return QVariant(q(s.line.reminderID)); }},
      {"title", [](const SheetLine& s) { return QVariant(q(s.line.title)); }},
      {"time", [](const SheetLine& s) { return QVariant(q(s.line.time)); }},
      {"meta", [](const SheetLine& s) { return QVariant(q(s.line.meta)); }},
      {"hasMeta", [](const SheetLine& s) { return QVariant(!s.line.meta.empty()); }},
      {"ink", [](const SheetLine& s) { return QVariant(s.line.ink); }},
      {"missed", [](const SheetLine& s) { return QVariant(s.line.missed); }},
      {"label", [](const SheetLine& s) { return QVariant(q(s.line.label)); }},
  };
}

QColor inkOf(const api::ReminderItem& reminder, const RemindersAgendaLook& look) {
  switch (ReminderRowWords::timeInk(reminder)) {
    case ReminderRowWords::TimeInk::dueNow:
      return toQColor(design::ink(design::Meaning::dueNow));
    case ReminderRowWords::TimeInk::missed:
      return toQColor(design::ink(design::Meaning::missed));
    case ReminderRowWords::TimeInk::secondary:
      break;
  }
  return look.secondary();
}

}  // namespace

RemindersListSheetViewModel::RemindersListSheetViewModel(reminders::RemindersContext context,
                                                         design::DayClockReader& clock, Notices::Sources notices,
                                                         platform::AppActivation* activation, QObject* parent)
    : QObject(parent),
      context_(std::move(context)),
      clock_(clock),
      notices_(std::make_shared<Notices>(*context_.executor, *context_.clock, Notices::Permission::allowed,
                                         std::move(notices))),
      lines_(std::make_unique<RecordListModel<SheetLine>>(sheetRoles(),
                                                          [](const SheetLine& s) { return s.line.key; })) {
  watchReminders(scope_, context_, clock_, *notices_, activation, [this] { refresh(); });
  refresh();
}

RemindersListSheetViewModel::~RemindersListSheetViewModel() = default;

QString RemindersListSheetViewModel::title() const { return q(reminders::RemindersSheetView::title); }
QString RemindersListSheetViewModel::lineText() const { return sheet_.line ? q(sheet_.line->text) : QString(); }
QString RemindersListSheetViewModel::lineMood() const {
  return sheet_.line && sheet_.line->happy ? QStringLiteral("happy") : QStringLiteral("concerned");
}
QString RemindersListSheetViewModel::lineButton() const {
  return sheet_.line && sheet_.line->button ? q(*sheet_.line->button) : QString();
}

void RemindersListSheetViewModel::refresh() {
  auto& store = *context_.reminders;
  const auto formatter = clock_.formatter();
  sheet_ = reminders::RemindersSheetView::evaluate(
      {store.shown(), false, {notices_->permission.get(), notices_->turnedOn.get()}}, formatter);

  std::vector<SheetLine> lines;
  auto heading = [&](std::string key, std::string title, QColor ink) {
    SheetLine s;
    s.line.kind = AgendaLine::Kind::heading;
    s.line.key = std::move(key);
    s.line.title = std::move(title);
    s.line.ink = ink;
    lines.push_back(std::move(s));
  };
  for (const auto& day : sheet_.days) {
    heading("day:" + day.id, day.title, day.id == reminders::RemindersAgendaView::missedId ? look_.amber() : look_.tertiary());
    for (const auto& reminder : day.items) {
      SheetLine s;
      s.line.key = "row:" + reminder.id;
      s.line.reminderID = reminder.id;
      s.line.title = reminder.title;
      s.line.time = reminders::RemindersAgendaRules::time(reminder, formatter);
      const auto meta = reminders::RemindersAgendaRules::meta(reminder, "en_US");
      s.line.meta = meta.value_or(std::string());
      s.line.ink = inkOf(reminder, look_);
      s.line.missed = ReminderRowWords::missedMark(reminder);
      std::optional<std::string> tag;
      if (auto look = context_.numberTag(reminder.accountId)) tag = look->name;
      s.line.label = ReminderRowWords::accessibilityLabel(s.line.time, reminder, meta, tag);
      lines.push_back(std::move(s));
    }
  }
  // Closed lines are kept while their reminder is listed done; a line stays alive for as long
  // as a row may still show it.
  std::map<std::string, std::unique_ptr<ClosedReminderLineModel>> closed;
  if (!sheet_.done.empty()) {
    heading("done", reminders::RemindersSheetView::doneTitle, look_.tertiary());
    for (const auto& reminder : sheet_.done) {
      auto found = closed_.find(reminder.id);
      std::unique_ptr<ClosedReminderLineModel> model;
      if (found != closed_.end()) {
        model = std::move(found->second);
        closed_.erase(found);
      } else if (context_.actions) {
        model = std::make_unique<ClosedReminderLineModel>(reminder, *context_.actions, *context_.executor);
      }
      if (!model) continue;
      SheetLine s;
      s.line.key = "done:" + reminder.id;
      s.line.reminderID = reminder.id;
      s.line.title = reminder.title;
      s.closed = model.get();
      lines.push_back(std::move(s));
      closed.emplace(reminder.id, std::move(model));
    }
  }
  lines_->publish(std::move(lines));
  // Retired lines go once the view has dropped their delegates.
  for (auto& [id, model] : closed_) model.release()->deleteLater();
  closed_ = std::move(closed);
  focus_.orderChanged(sheet_.order, context_.navigator && context_.navigator->focus.get() ==
                                                            std::optional(state::Focus::listOf(state::ListKind::reminders)));
  Q_EMIT changed();
}

void RemindersListSheetViewModel::open(const QString& reminderID) {
  if (!context_.navigator) return;
  context_.navigator->show(
      state::Layer::itemCard(state::ItemRef::reminder(reminderID.toStdString()), state::CardIntent::view));
}

void RemindersListSheetViewModel::turnOnNotifications() {
  // Outside this view model's scope: the ask or the settings go through when the view goes.
  spawn(*context_.executor, [](std::shared_ptr<Notices> notices, QPointer<RemindersListSheetViewModel> self) -> Task<void> {
    const bool opened = co_await notices->turnOn();
    if (auto* model = self.data(); opened && model) model->settingsOpened();
  }(notices_, QPointer<RemindersListSheetViewModel>(this)));
}

void RemindersListSheetViewModel::settingsOpened() {
  if (putAway) putAway();
}

}  // namespace vorn::ui
