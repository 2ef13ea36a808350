#pragma once
// Hands the key presses that reach a reminder card (its own, and those its children pass on)
// to its view model: D and L are taken by the card's rule, every other key travels on.
//
//   ReminderCardKeys { item: card; card: view.card }

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include "ui/bridge/filtered_item.h"
#include "ui/reminders/reminder_card_view_model.h"

namespace vorn::ui {

class ReminderCardKeys : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQuickItem* item READ item WRITE setItem NOTIFY changed)
  Q_PROPERTY(vorn::ui::ReminderCardViewModel* card MEMBER card_ NOTIFY changed)
 public:
  explicit ReminderCardKeys(QObject* parent = nullptr) : QObject(parent) {}
  QQuickItem* item() const { return item_.get(); }
  void setItem(QQuickItem* item);
 Q_SIGNALS:
  void changed();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  FilteredItem item_{this};
  QPointer<ReminderCardViewModel> card_;
};

}  // namespace vorn::ui
