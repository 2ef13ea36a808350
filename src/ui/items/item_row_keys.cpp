/*
 * Offers each key press on the watched row to the sheet with the row's loop ID, and swallows only
 * the presses it takes.
 */
#include "ui/items/item_row_keys.h"

#include <QKeyEvent>

#include "ui/items/items_list_sheet_view_model.h"

namespace vorn::ui {

void ItemRowKeys::setItem(QQuickItem* item) {
  if (item_.set(item)) Q_EMIT changed();
}

bool ItemRowKeys::eventFilter(QObject* watched, QEvent* event) {
  QKeyEvent* key = item_.keyPress(watched, event);
  if (!key || !sheet_ || !sheet_->key(loopID_, *key)) return false;
  key->accept();
  return true;
}

}  // namespace vorn::ui
