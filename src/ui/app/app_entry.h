#pragma once
// Vorn.App's entry object: what the composition root hands the main window for this module.
// It holds the module's long-lived view models as constant properties.

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "runtime/observable.h"
#include "surfaces/app/counter.h"
#include "ui/app/counter_view_model.h"

namespace vorn::ui {

class AppEntry : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("AppEntry is made by the composition root.")
  Q_PROPERTY(vorn::ui::CounterViewModel* counter READ counter CONSTANT)

 public:
  // The state outlives the entry.
  explicit AppEntry(Observable<surfaces::Counter>& counterState, QObject* parent = nullptr);
  ~AppEntry() override;

  CounterViewModel* counter() { return &counter_; }

 private:
  CounterViewModel counter_;
};

}  // namespace vorn::ui
