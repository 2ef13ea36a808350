// Vorn.Panel's sample entry object for the QML load test.

#include <QVariant>

#include "ui/panel/panel_entry.h"
#include "ui/qml_samples.h"

namespace vorn::ui::testing {
namespace {

const QmlSampleRegistration kPanelWindow("Vorn/Panel/PanelWindow.qml", [](QmlSampleStore& store) {
  auto& panel = store.make<PanelEntry>();
  return QVariantMap{{QStringLiteral("panel"), QVariant::fromValue(&panel)}};
});

}  // namespace
}  // namespace vorn::ui::testing
