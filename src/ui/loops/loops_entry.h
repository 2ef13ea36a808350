#pragma once
// Vorn.Loops' entry object: made once by the composition root; the home asks it for its
// loops column, which goes with the asking page.
//
//   readonly property LoopsColumnViewModel column: loops.columnFor(page)

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>

#include "runtime/clock.h"
#include "runtime/executor.h"

namespace vorn::surfaces {
class HomeModel;
}

namespace vorn::ui {

class LoopsColumnViewModel;

class LoopsEntry : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the composition root")

 public:
  // `home` gives the panel's home model, or null while there is none.
  LoopsEntry(Executor& executor, VornClock& clock, std::function<surfaces::HomeModel*()> home, QObject* parent = nullptr);

  // The column over the current home; null without one.
  Q_INVOKABLE vorn::ui::LoopsColumnViewModel* columnFor(QObject* page);

 private:
  Executor& executor_;
  VornClock& clock_;
  std::function<surfaces::HomeModel*()> home_;
};

}  // namespace vorn::ui
