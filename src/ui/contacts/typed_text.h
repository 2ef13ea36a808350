#pragma once
// What the user has typed into a kit text field: the text of the field's input item, followed
// as it changes, so a view can hand it to its view model without a handler parameter.

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace vorn::ui {

class TypedText : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQuickItem* field READ field WRITE setField NOTIFY fieldChanged)
  Q_PROPERTY(QString text READ text NOTIFY textChanged)
 public:
  using QObject::QObject;
  QQuickItem* field() const { return field_; }
  void setField(QQuickItem* field);
  QString text() const;
 Q_SIGNALS:
  void fieldChanged();
  // Only for the user's edits (not for text the field is given).
  void textChanged();

 private:
  QPointer<QQuickItem> field_;
  QPointer<QObject> input_;
  QMetaObject::Connection edited_;
};

}  // namespace vorn::ui
