#pragma once
// Vorn.Reminders's entry object: the per-navigation view models of the reminder surfaces, made
// over the reminders context (stores, item actions, navigator) and the panel's day clock.
//
//   RemindersEntry reminders(context, dayClock, executor);
//   reminders.setNotifications({&permission, &guide, &activation, putAway});
//   // QML: readonly property ReminderCardViewModel card: page.reminders.cardFor(page, page.reminderID, "view")
//   //      RemindersAgenda { agenda: page.reminders.agendaFor(page, listedIDs) }

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "design/day_clock_reader.h"
#include "runtime/executor.h"
#include "surfaces/reminders/reminders_context.h"
#include "ui/history/history_entry.h"
#include "ui/reminders/closed_reminder_line_model.h"
#include "ui/reminders/later_menu_model.h"
#include "ui/reminders/reminder_card_view_model.h"
#include "ui/reminders/reminders_agenda_view_model.h"
#include "ui/reminders/reminders_list_sheet_view_model.h"

#include <QStringList>

#include <functional>

#include "platform/app_activation.h"
#include "platform/notification_permission.h"
#include "surfaces/reminders/reminder_notices.h"

namespace vorn::ui {

class RemindersEntry : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("RemindersEntry is made by the composition root.")
 public:
  // What the agenda and the list sheet need to say whether notifications are on and to turn
  // them on: the permission (none: always allowed), the one guide of the app (none: no guide),
  // the application's activation (none: the permission is read once) and the panel's put-away.
  struct Notifications {
    platform::NotificationPermission* permission = nullptr;
    surfaces::reminders::NotificationGuide* guide = nullptr;
    platform::AppActivation* activation = nullptr;
    std::function<void()> putAway;
  };

  // histories: the message histories the cards' stages show; none: no history.
  RemindersEntry(surfaces::reminders::RemindersContext context, design::DayClockReader& clock, Executor& executor,
                 HistoryEntry* histories = nullptr, QObject* parent = nullptr);

  // The card of the reminder layer with that intent ("view", "compose" or "later"): the compose step
  // for the compose intent, else the actions. It closes that layer.
  Q_INVOKABLE vorn::ui::ReminderCardViewModel* cardFor(QObject* page, const QString& reminderID, const QString& intent);
  // A later menu moving the reminder (a reminder card model in its later step); the subject is
  // the reminder's title while the store holds it.
  Q_INVOKABLE vorn::ui::LaterMenuModel* laterFor(QObject* page, const QString& reminderID);
  // The line of a closed reminder the store holds; null otherwise.
  Q_INVOKABLE vorn::ui::ClosedReminderLineModel* closedLineFor(QObject* page, const QString& reminderID);
  // The reminders column; `listed` are the ids the page already shows elsewhere.
  Q_INVOKABLE vorn::ui::RemindersAgendaViewModel* agendaFor(QObject* page, const QStringList& listed);
  // The reminders list sheet; its close button closes the reminders list layer.
  Q_INVOKABLE vorn::ui::RemindersListSheetViewModel* listSheetFor(QObject* page);

  void setNotifications(Notifications notifications) { notifications_ = std::move(notifications); }

 private:
  surfaces::reminders::RemindersContext context_;
  design::DayClockReader& clock_;
  Executor& executor_;
  HistoryEntry* histories_;
  Notifications notifications_;
};

}  // namespace vorn::ui
