#pragma once
// Ties one tile of the later menu to the menu's focused choice: the tile takes the keyboard
// focus when the menu names it, tells the menu when it takes or loses the focus, and hands it
// the arrow keys (a key the menu does not take goes on to the enclosing views).
//
//   LaterTileFocus { item: tile; menu: view.later; tileID: tile.tileID }

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "ui/reminders/later_menu_model.h"

namespace vorn::ui {

class LaterTileFocus : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQuickItem* item READ item WRITE setItem NOTIFY changed)
  Q_PROPERTY(vorn::ui::LaterMenuModel* menu READ menu WRITE setMenu NOTIFY changed)
  Q_PROPERTY(QString tileID READ tileID WRITE setTileID NOTIFY changed)
 public:
  explicit LaterTileFocus(QObject* parent = nullptr) : QObject(parent) {}
  ~LaterTileFocus() override;

  QQuickItem* item() const { return item_; }
  void setItem(QQuickItem* item);
  LaterMenuModel* menu() const { return menu_; }
  void setMenu(LaterMenuModel* menu);
  QString tileID() const { return tileID_; }
  void setTileID(const QString& id);

 Q_SIGNALS:
  void changed();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void follow();

  QPointer<QQuickItem> item_;
  QPointer<LaterMenuModel> menu_;
  QString tileID_;
  QMetaObject::Connection focusChanged_;
  QMetaObject::Connection choiceChanged_;
};

}  // namespace vorn::ui
