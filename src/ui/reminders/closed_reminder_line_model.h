#pragma once
// One closed reminder's line: its title, who closed it and why, and "Reopen", disabled while any
// action on the reminder is in flight. The reopen runs on the main executor outside this view
// model, so the line going never cancels it.
//
//   ClosedReminderLineModel line(reminder, actions, executor);

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "actions/item_actions.h"
#include "api/wire/reminders.h"
#include "runtime/executor.h"
#include "state/reminders/reminders_store.h"
#include "ui/bridge/view_model_scope.h"

namespace vorn::ui {

class ClosedReminderLineModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the closed reminders' host")
  Q_PROPERTY(QString title READ title NOTIFY changed)
  Q_PROPERTY(QString detail READ detail NOTIFY changed)
  Q_PROPERTY(QString symbol READ symbol NOTIFY changed)
  Q_PROPERTY(QString meaning READ meaning NOTIFY changed)
  Q_PROPERTY(QVariantList actions READ actions NOTIFY changed)
  Q_PROPERTY(bool dimmed READ dimmed NOTIFY changed)
  Q_PROPERTY(bool idle READ idle NOTIFY changed)

 public:
  // store: the reminders store whose current copy of the reminder the line shows (its closing
  // note as it is now); none: the copy given.
  ClosedReminderLineModel(api::ReminderItem reminder, actions::ItemActions& actions, Executor& executor,
                          state::RemindersStore* store = nullptr, QObject* parent = nullptr);

  QString title() const;
  QString detail() const;
  QString symbol() const;
  QString meaning() const;
  QVariantList actions() const;
  bool dimmed() const;
  bool idle() const { return !actions_.busy->contains(reminder_.id); }

  Q_INVOKABLE void reopen();

 Q_SIGNALS:
  void changed();

 private:
  void update();

  api::ReminderItem reminder_;
  actions::ItemActions& actions_;
  state::RemindersStore* store_;
  Executor& executor_;
  ViewModelScope scope_;
};

}  // namespace vorn::ui
