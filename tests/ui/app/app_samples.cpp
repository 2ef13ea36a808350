// Vorn.App's sample view models for the QML load test.

#include <QVariant>

#include "runtime/observable.h"
#include "surfaces/app/counter.h"
#include "ui/app/app_entry.h"
#include "ui/qml_samples.h"

namespace vorn::ui::testing {
namespace {

const QmlSampleRegistration kMainWindow("Vorn/App/Main.qml", [](QmlSampleStore& store) {
  auto& state = store.make<Observable<surfaces::Counter>>(surfaces::Counter::at(2));
  auto& app = store.make<AppEntry>(state);
  return QVariantMap{{QStringLiteral("app"), QVariant::fromValue(&app)}};
});

}  // namespace
}  // namespace vorn::ui::testing
