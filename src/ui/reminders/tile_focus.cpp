/*
 * Keeps one tile and the menu's focused choice in step both ways: follow moves the keyboard focus
 * to the tile, and the item's signal and key events go back to the menu.
 */
#include "ui/reminders/tile_focus.h"

#include <QKeyEvent>

#include "ui/reminders/later_menu_model.h"

namespace vorn::ui {

LaterTileFocus::~LaterTileFocus() {
  if (item_) item_->removeEventFilter(this);
}

void LaterTileFocus::setItem(QQuickItem* item) {
  if (item == item_) return;
  if (item_) item_->removeEventFilter(this);
  QObject::disconnect(focusChanged_);
  item_ = item;
  if (item_) {
    item_->installEventFilter(this);
    focusChanged_ = connect(item_, &QQuickItem::activeFocusChanged, this, [this](bool focused) {
      if (menu_) menu_->tileFocus(tileID_, focused);
    });
  }
  Q_EMIT changed();
  follow();
}

void LaterTileFocus::setMenu(LaterMenuModel* menu) {
  if (menu == menu_) return;
  QObject::disconnect(choiceChanged_);
  menu_ = menu;
  if (menu_) choiceChanged_ = connect(menu_, &LaterMenuModel::focusedChoiceChanged, this, &LaterTileFocus::follow);
  Q_EMIT changed();
  follow();
}

void LaterTileFocus::setTileID(const QString& id) {
  if (id == tileID_) return;
  tileID_ = id;
  Q_EMIT changed();
  follow();
}

void LaterTileFocus::follow() {
  if (!item_ || !menu_) return;
  // Taking the focus fires activeFocusChanged, which reports to the menu and can lead back here;
  // the hasActiveFocus check ends that round.
  if (menu_->focuses(tileID_) && !item_->hasActiveFocus()) item_->forceActiveFocus(Qt::TabFocusReason);
}

bool LaterTileFocus::eventFilter(QObject* watched, QEvent* event) {
  if (watched != item_ || event->type() != QEvent::KeyPress || !menu_) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  // Keypad arrows carry KeypadModifier, so it is let through; Shift+Left, for one, goes on
  // untouched.
  if (key->modifiers() & ~Qt::KeypadModifier) return false;
  if (!menu_->arrow(tileID_, key->key())) return false;
  key->accept();
  return true;
}

}  // namespace vorn::ui
