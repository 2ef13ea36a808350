// Vorn.Calendar's samples for the QML load test: a meeting card of the sample service for the
// card and its parts.

#include <QVariant>

#include "ui/design/design_test_kit.h"
#include "ui/calendar/meeting_world.h"
#include "ui/qml_samples.h"

namespace vorn::ui::testing::meetings_samples {
namespace {

QVariantMap cardSample(QmlSampleStore& store) {
  auto& kit = store.make<DesignTestKit>();
  auto& world = store.make<MeetingWorld>(kit.executor, kit.clock);
  auto& card = store.make<std::unique_ptr<MeetingCardViewModel>>(world.card("mtg-partner"));
  return QVariantMap{{QStringLiteral("card"), QVariant::fromValue(card.get())}};
}

QVariantMap kitOnly(QmlSampleStore& store) {
  store.make<DesignTestKit>();
  return {};
}

const QmlSampleRegistration kSamples[] = {
    QmlSampleRegistration("Vorn/Calendar/MeetingCardView.qml", cardSample),
    QmlSampleRegistration("Vorn/Calendar/JoinButton.qml", cardSample),
    QmlSampleRegistration("Vorn/Calendar/ReadingSweep.qml", cardSample),
    QmlSampleRegistration("Vorn/Calendar/SoonPulse.qml", kitOnly),
};

}  // namespace
}  // namespace vorn::ui::testing::meetings_samples
