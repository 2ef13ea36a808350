// The calendar module's samples for the QML load test: a widget over today's sample meetings.

#include <QVariantMap>

#include "ui/calendar/calendar_test_kit.h"
#include "ui/qml_samples.h"

namespace vorn::ui::testing::calendar_samples {
namespace {

const QmlSampleRegistration kWidget("Vorn/Calendar/CalendarWidget.qml", [](QmlSampleStore& store) {
  auto& kit = store.make<CalendarTestKit>();
  kit.sampleToday();
  kit.run(kit.store.refresh());
  return QVariantMap{{QStringLiteral("model"), QVariant::fromValue(kit.widget())}};
});

// The rows take their defaults; the kit installs the tokens they use.
QVariantMap installKit(QmlSampleStore& store) {
  store.make<ComponentsTestKit>();
  return {};
}
const QmlSampleRegistration kRow("Vorn/Calendar/AgendaEventRow.qml", installKit);
const QmlSampleRegistration kNowLine("Vorn/Calendar/NowLine.qml", installKit);

}  // namespace
}  // namespace vorn::ui::testing::calendar_samples
