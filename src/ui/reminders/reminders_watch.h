#pragma once
// The reminders column and the list sheet read the same sources through their scope: the store's
// groups, phase and account filter, the notices' permission and turn-on, the busy set and each
// minute of the day clock. Both keep the permission current on each summon and each return to Vorn. They also act on
// their rows alike: the named actions, the row focus, the reload and the notifications' turn-on.

#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "actions/item_actions.h"
#include "design/day_clock_reader.h"
#include "platform/app_activation.h"
#include "ui/bridge/view_model_scope.h"
#include "state/root/navigator.h"
#include "state/reminders/reminders_store.h"
#include "surfaces/reminders/reminder_notices.h"
#include "surfaces/reminders/reminders_agenda_view.h"
#include "surfaces/reminders/reminders_context.h"
#include "runtime/executor.h"
#include "runtime/task.h"

namespace vorn::ui {

// Keeps the notices current while the view model lives (its reads follow the notices).
inline void keepNoticesCurrent(ViewModelScope& scope, const surfaces::reminders::RemindersContext& context,
                               surfaces::reminders::ReminderNotices& notices, platform::AppActivation* activation) {
  if (activation && context.navigator) {
    scope.spawn(*context.executor, notices.keepCurrent(context.navigator->summonCount, *activation));
  } else {
    scope.spawn(*context.executor, notices.refresh());
  }
}

// What a reminders list reads: the shown groups, the phase, the notices, the busy set and the
// minute, each through the scope.
struct ReminderReads {
  state::RemindersStore::Groups shown;
  state::LoadPhase phase;
  surfaces::reminders::NoticesReading notices;
  std::set<std::string> busy;
};
inline ReminderReads readReminders(const ViewModelScope& scope, const surfaces::reminders::RemindersContext& context,
                                   design::DayClockReader& clock, surfaces::reminders::ReminderNotices& notices) {
  scope.follow(clock.now());
  ReminderReads reads{context.reminders->shown(scope), scope.read(context.reminders->phase),
                      {scope.read(notices.permission), scope.read(notices.turnedOn)}, {}};
  if (context.actions) reads.busy = scope.read(context.actions->busy);
  return reads;
}

// The permission line's words and mood, and the quiet line's text.
inline QString lineText(const std::optional<surfaces::reminders::PermissionLine>& line) {
  return line ? QString::fromStdString(line->text) : QString();
}
inline QString lineMood(const std::optional<surfaces::reminders::PermissionLine>& line) {
  return line && line->happy ? QStringLiteral("happy") : QStringLiteral("concerned");
}
inline QString lineButton(const std::optional<surfaces::reminders::PermissionLine>& line) {
  return line && line->button ? QString::fromStdString(*line->button) : QString();
}
inline QString quietText(surfaces::reminders::RemindersQuietLine::Shows shows) {
  using Line = surfaces::reminders::RemindersQuietLine;
  return QString::fromUtf8(shows == Line::Shows::failure ? Line::failureText : Line::emptyText);
}

inline QVariantList reminderIDs(const std::vector<std::string>& ids) {
  QVariantList out;
  for (const auto& id : ids) out << QString::fromStdString(id);
  return out;
}

inline QVariant focusedReminder(const std::optional<std::string>& row) {
  return row ? QVariant(QString::fromStdString(*row)) : QVariant();
}

// The row a view names; none for an empty or missing id.
inline std::optional<std::string> namedReminder(const QVariant& id) {
  if (!id.isValid() || id.toString().isEmpty()) return std::nullopt;
  return id.toString().toStdString();
}

inline bool reminderBusy(const surfaces::reminders::RemindersContext& context, const std::string& id) {
  return context.actions && context.actions->busy->contains(id);
}

inline void reloadReminders(const surfaces::reminders::RemindersContext& context) {
  spawn(*context.executor, [](state::RemindersStore& store) -> Task<void> { co_await store.reloader().run(); }(
                               *context.reminders));
}

// A named action of an open row, unless it is busy: 0 the close word, 1 "Later".
template <class Model>
void actOnReminder(Model& model, const surfaces::reminders::RemindersContext& context, const QString& reminderID,
                   int index) {
  if (reminderBusy(context, reminderID.toStdString())) return;
  if (index == 0) model.closeReminder(reminderID);
  if (index == 1) model.openLater(reminderID);
}

// A row's delegate gaining focus focuses it; the focused row losing it leaves none focused.
template <class Model>
void reminderFocusChanged(Model& model, const std::optional<std::string>& focusedRow, const QString& reminderID,
                          bool focused) {
  if (focused) {
    model.setFocusedRow(reminderID);
  } else if (focusedRow == reminderID.toStdString()) {
    model.setFocusedRow(QVariant());
  }
}

// Focuses `id` after the update that brought the rows back.
template <class Model>
void focusReminderNextTurn(Model* model, Executor& executor, std::string id) {
  executor.post([self = QPointer<Model>(model), id = std::move(id)] {
    if (self) self->setFocusedRow(QString::fromStdString(id));
  });
}

// Outside the view model's scope: the ask or the settings go through when the view goes. The
// model is put away once the desktop's settings opened.
template <class Model>
void turnOnReminderNotices(Model* model, Executor& executor,
                           std::shared_ptr<surfaces::reminders::ReminderNotices> notices) {
  spawn(executor, [](std::shared_ptr<surfaces::reminders::ReminderNotices> asked, QPointer<Model> self) -> Task<void> {
    const bool opened = co_await asked->turnOn();
    if (Model* alive = self.data(); opened && alive && alive->putAway) alive->putAway();
  }(std::move(notices), QPointer<Model>(model)));
}

}  // namespace vorn::ui
