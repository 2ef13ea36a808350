#pragma once
// Hands a list row's key presses to its sheet: d and l run Done and Later on the row's loop.

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "ui/bridge/filtered_item.h"

#include "ui/items/items_list_sheet_view_model.h"

namespace vorn::ui {

class ItemRowKeys : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQuickItem* item READ item WRITE setItem NOTIFY changed)
  Q_PROPERTY(vorn::ui::ItemsListSheetViewModel* sheet MEMBER sheet_ NOTIFY changed)
  Q_PROPERTY(QString loopID MEMBER loopID_ NOTIFY changed)
 public:
  explicit ItemRowKeys(QObject* parent = nullptr) : QObject(parent) {}
  QQuickItem* item() const { return item_.get(); }
  void setItem(QQuickItem* item);
 Q_SIGNALS:
  void changed();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  FilteredItem item_{this};
  QPointer<ItemsListSheetViewModel> sheet_;
  QString loopID_;
};

}  // namespace vorn::ui
