// Vorn.Panel's sample entry object for the QML load test.

#include <QVariant>

#include "ui/design/design_test_kit.h"
#include "ui/loops/loops_entry.h"
#include "ui/panel/panel_entry.h"
#include "ui/qml_samples.h"

namespace vorn::ui::testing {
namespace {

const QmlSampleRegistration kPanelWindow("Vorn/Panel/PanelWindow.qml", [](QmlSampleStore& store) {
  auto& panel = store.make<PanelEntry>();
  auto& kit = store.make<DesignTestKit>();
  auto& loops = store.make<LoopsEntry>(kit.executor, kit.clock, [] { return nullptr; });
  return QVariantMap{{QStringLiteral("panel"), QVariant::fromValue(&panel)}, {QStringLiteral("loops"), QVariant::fromValue(&loops)}};
});

}  // namespace
}  // namespace vorn::ui::testing
