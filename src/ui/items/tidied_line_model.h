#pragma once
// The tidied line over the tidied store: the count or put-back words, See/Hide and Undo, the
// refusal line and the list of tidied loops while it is open. Undo runs on the main executor
// outside this view model (holding the app-long store), so the line going never cancels it.
//
//   TidiedLine { line: items.tidiedLineFor(page) }

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "runtime/executor.h"
#include "state/items/tidied_store.h"
#include "surfaces/items/item_lines.h"
#include "ui/bridge/view_model_scope.h"

namespace vorn::ui {

class TidiedLineModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the items entry")
  Q_PROPERTY(bool visible READ visible NOTIFY changed)
  Q_PROPERTY(double room READ room NOTIFY changed)
  Q_PROPERTY(QString text READ text NOTIFY changed)
  Q_PROPERTY(bool showsSeeAndUndo READ showsSeeAndUndo NOTIFY changed)
  Q_PROPERTY(QString seeTitle READ seeTitle NOTIFY changed)
  Q_PROPERTY(QString undoTitle READ undoTitle CONSTANT)
  Q_PROPERTY(QString awayTitle READ awayTitle CONSTANT)
  Q_PROPERTY(bool undoEnabled READ undoEnabled NOTIFY changed)
  Q_PROPERTY(bool showsRefusal READ showsRefusal NOTIFY changed)
  Q_PROPERTY(QString refusal READ refusal NOTIFY changed)
  Q_PROPERTY(bool showsList READ showsList NOTIFY changed)
  Q_PROPERTY(double listRoom READ listRoom NOTIFY changed)
  Q_PROPERTY(QVariantList items READ items NOTIFY changed)
  Q_PROPERTY(bool seeing READ seeing NOTIFY changed)

 public:
  TidiedLineModel(state::TidiedStore& store, Executor& executor, QObject* parent = nullptr);

  bool visible() const { return look_.visible; }
  // 1 while the line takes its room, 0 once it goes (it fades out over what follows).
  double room() const { return look_.visible ? 1 : 0; }
  QString text() const { return QString::fromStdString(look_.text); }
  bool showsSeeAndUndo() const { return look_.showsSeeAndUndo; }
  QString seeTitle() const { return QString::fromStdString(look_.seeTitle); }
  QString undoTitle() const { return QStringLiteral("Undo"); }
  QString awayTitle() const { return QStringLiteral("Put this away"); }
  bool undoEnabled() const { return look_.undoEnabled; }
  bool showsRefusal() const { return look_.refusal.has_value(); }
  QString refusal() const { return QString::fromStdString(look_.refusal.value_or("")); }
  bool showsList() const { return look_.showsList; }
  // 1 while the list takes its room, else 0.
  double listRoom() const { return look_.showsList ? 1 : 0; }
  QVariantList items() const;
  bool seeing() const { return seeing_; }

  Q_INVOKABLE void toggleSeeing();
  Q_INVOKABLE void undo();
  Q_INVOKABLE void dismiss();

 Q_SIGNALS:
  void changed();

 private:
  void recompute();
  void closeList();

  state::TidiedStore& store_;
  Executor& executor_;
  bool seeing_ = false;
  surfaces::items::TidiedLineLook look_;
  ViewModelScope scope_;
};

}  // namespace vorn::ui
