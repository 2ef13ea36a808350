#include "ui/items/item_row_keys.h"

#include <QKeyEvent>

#include "ui/items/items_list_sheet_view_model.h"

namespace vorn::ui {

ItemRowKeys::~ItemRowKeys() {
  if (item_) item_->removeEventFilter(this);
}

void ItemRowKeys::setItem(QQuickItem* item) {
  if (item == item_) return;
  if (item_) item_->removeEventFilter(this);
  item_ = item;
  if (item_) item_->installEventFilter(this);
  Q_EMIT changed();
}

bool ItemRowKeys::eventFilter(QObject* watched, QEvent* event) {
  if (watched != item_ || event->type() != QEvent::KeyPress || !sheet_) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  if (!sheet_->key(loopID_, *key)) return false;
  key->accept();
  return true;
}

}  // namespace vorn::ui
