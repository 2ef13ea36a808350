/*
 * Lets QML show and press a counter that lives elsewhere. The view model holds only a reference,
 * so label and canPress read the current value and no copy can go stale. The two share one change
 * signal, while the title, action title and colours are constant and are not announced.
 */
#pragma once
// The placeholder window's counter: one value of the core and the action that changes it.

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "runtime/observable.h"
#include "surfaces/app/counter.h"
#include "ui/bridge/view_model_scope.h"

namespace vorn::ui {

class CounterViewModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("CounterViewModel is created by the application.")
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(QString label READ label NOTIFY changed)
  Q_PROPERTY(QString actionTitle READ actionTitle CONSTANT)
  Q_PROPERTY(bool canPress READ canPress NOTIFY changed)
  Q_PROPERTY(QColor backgroundColor READ backgroundColor CONSTANT)
  Q_PROPERTY(QColor textColor READ textColor CONSTANT)

 public:
  // counter outlives the view model.
  explicit CounterViewModel(Observable<surfaces::Counter>& counter, QObject* parent = nullptr);
  ~CounterViewModel() override;

  QString title() const;
  QString label() const;
  QString actionTitle() const;
  bool canPress() const;
  QColor backgroundColor() const;
  QColor textColor() const;

  Q_INVOKABLE void press();

 Q_SIGNALS:
  void changed();

 private:
  Observable<surfaces::Counter>& counter_;
  // Declared last and so destroyed first, while the other members and the QObject base still
  // exist.
  ViewModelScope scope_;
};

}  // namespace vorn::ui
