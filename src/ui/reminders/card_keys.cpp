/*
 * Offers the watched item's key events to the card's view model; while no card is set, the handler
 * declines them.
 */
#include "ui/reminders/card_keys.h"

#include <QKeyEvent>

#include "ui/reminders/reminder_card_view_model.h"

namespace vorn::ui {

void ReminderCardKeys::setItem(QQuickItem* item) {
  if (item_.set(item)) Q_EMIT changed();
}

bool ReminderCardKeys::eventFilter(QObject* watched, QEvent* event) {
  return item_.forwardKey(watched, event, [this](QKeyEvent& key) { return card_ && card_->key(key); });
}

}  // namespace vorn::ui
