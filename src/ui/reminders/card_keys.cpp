#include "ui/reminders/card_keys.h"

#include <QKeyEvent>

#include "ui/reminders/reminder_card_view_model.h"

namespace vorn::ui {

ReminderCardKeys::~ReminderCardKeys() {
  if (item_) item_->removeEventFilter(this);
}

void ReminderCardKeys::setItem(QQuickItem* item) {
  if (item == item_) return;
  if (item_) item_->removeEventFilter(this);
  item_ = item;
  if (item_) item_->installEventFilter(this);
  Q_EMIT changed();
}

bool ReminderCardKeys::eventFilter(QObject* watched, QEvent* event) {
  if (watched != item_ || event->type() != QEvent::KeyPress || !card_) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  if (!card_->key(*key)) return false;
  key->accept();
  return true;
}

}  // namespace vorn::ui
