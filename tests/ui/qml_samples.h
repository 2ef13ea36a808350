#pragma once
// Sample view models for the QML tests: the required properties of every QML file that has
// some. A new QML file with required properties adds its sample to propertiesFor().

#include <QString>
#include <QVariantMap>

#include "runtime/observable.h"
#include "surfaces/app/counter.h"
#include "ui/app/counter_view_model.h"

namespace vorn::ui::testing {

class QmlSamples {
 public:
  QmlSamples();

  // By the file's resource path ("Vorn/App/Main.qml"); empty for files without required ones.
  QVariantMap propertiesFor(const QString& modulePath);

  Observable<surfaces::Counter> counterState;
  CounterViewModel counter{counterState};
};

}  // namespace vorn::ui::testing
