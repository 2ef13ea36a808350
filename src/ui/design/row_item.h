#pragma once
// The row's own item: one accessibility element speaking its sentence and offering its actions by
// name, a click (released inside the row), Return and Space to open, the pointing hand over a row
// that opens, and Up and Down stepping through a RowFocusGroup.
//
//   RowFocusGroup { id: rows; order: ["a", "b"]; reveals: true; onRevealRequested: (id) => ... }
//   RowItem { rowId: "a"; focusGroup: rows; opens: true; sentence: "Pay rent, in 5 minutes"
//             actionTitles: ["Done", "Snooze"]; onOpened: ...; onActionTriggered: (i) => ... }

#include <QAccessibleActionInterface>
#include <QPointer>
#include <QQuickItem>
#include <QStringList>
#include <QVariant>

namespace vorn::ui {

class RowFocusGroup : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QVariantList order READ order WRITE setOrder NOTIFY orderChanged)
  Q_PROPERTY(QVariant focused READ focused WRITE setFocused NOTIFY focusedChanged)
  Q_PROPERTY(bool reveals READ reveals WRITE setReveals NOTIFY revealsChanged)

 public:
  explicit RowFocusGroup(QObject* parent = nullptr) : QObject(parent) {}
  QVariantList order() const { return order_; }
  void setOrder(const QVariantList& order);
  QVariant focused() const { return focused_; }
  void setFocused(const QVariant& id);
  bool reveals() const { return reveals_; }
  void setReveals(bool on);
  // Moves focus by a step from a row; false when there is no row there (the key goes on).
  bool move(const QVariant& from, int step);

 Q_SIGNALS:
  void orderChanged();
  void focusedChanged();
  void revealsChanged();
  void revealRequested(const QVariant& id);

 private:
  QVariantList order_;
  QVariant focused_;
  bool reveals_ = false;
};

class RowItem : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString sentence READ sentence WRITE setSentence NOTIFY changed)
  Q_PROPERTY(bool opens READ opens WRITE setOpens NOTIFY changed)
  Q_PROPERTY(QStringList actionTitles READ actionTitles WRITE setActionTitles NOTIFY changed)
  Q_PROPERTY(QVariant rowId READ rowId WRITE setRowId NOTIFY changed)
  Q_PROPERTY(vorn::ui::RowFocusGroup* focusGroup READ focusGroup WRITE setFocusGroup NOTIFY changed)
  Q_PROPERTY(bool focusable READ focusable NOTIFY changed)
  // A press inside the row that has not been released yet.
  Q_PROPERTY(bool pressed READ pressed NOTIFY pressedChanged)
  // Accessible descendants (a button in the row) stay reachable on their own; off: one element.
  Q_PROPERTY(bool keepsChildren READ keepsChildren WRITE setKeepsChildren NOTIFY changed)
  // The keyboard focus is on the row or on a control inside it.
  Q_PROPERTY(bool focusWithin READ focusWithin NOTIFY focusWithinChanged)

 public:
  explicit RowItem(QQuickItem* parent = nullptr);

  QString sentence() const { return sentence_; }
  void setSentence(const QString& s);
  bool opens() const { return opens_; }
  void setOpens(bool on);
  QStringList actionTitles() const { return actionTitles_; }
  void setActionTitles(const QStringList& titles);
  QVariant rowId() const { return rowId_; }
  void setRowId(const QVariant& id);
  RowFocusGroup* focusGroup() const { return group_; }
  void setFocusGroup(RowFocusGroup* group);
  bool focusable() const;
  bool pressed() const { return held_; }
  bool keepsChildren() const { return keepsChildren_; }
  void setKeepsChildren(bool on) {
    if (on == keepsChildren_) return;
    keepsChildren_ = on;
    Q_EMIT changed();
  }

  bool focusWithin() const { return focusWithin_; }

  // What the accessibility actions do.
  Q_INVOKABLE void press();
  Q_INVOKABLE void trigger(int index);

 Q_SIGNALS:
  void changed();
  void opened();
  void actionTriggered(int index);
  void pressedChanged();
  void focusWithinChanged();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseUngrabEvent() override;
  void componentComplete() override;
  void itemChange(ItemChange change, const ItemChangeData& value) override;

 private:
  void followGroup();
  void followFocus();
  void setHeld(bool on);

  QString sentence_;
  bool opens_ = false;
  bool keepsChildren_ = false;
  bool held_ = false;  // a press inside the row that has not been released
  QStringList actionTitles_;
  QVariant rowId_;
  QPointer<RowFocusGroup> group_;
  QMetaObject::Connection groupFocus_;
  QMetaObject::Connection windowFocus_;
  bool focusWithin_ = false;
};

}  // namespace vorn::ui
