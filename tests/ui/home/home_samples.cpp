// Vorn.Home's samples for the QML load test: the home and its parts over the sample service.

#include <QObject>
#include <QVariant>

#include "ui/home/home_world.h"
#include "ui/qml_samples.h"

namespace vorn::ui::testing {
namespace {

QVariantMap entrySample(QmlSampleStore& store) {
  auto& world = store.make<HomeWorld>();
  return QVariantMap{{QStringLiteral("entry"), QVariant::fromValue(world.entry)}};
}

QVariantMap viewSample(QmlSampleStore& store) {
  auto& world = store.make<HomeWorld>();
  return QVariantMap{{QStringLiteral("view"), QVariant::fromValue(&world.view())}};
}

QVariantMap toastSample(QmlSampleStore& store) {
  auto& world = store.make<HomeWorld>();
  return QVariantMap{{QStringLiteral("view"), QVariant::fromValue(&world.view())}, {QStringLiteral("isActive"), true}};
}

QVariantMap plainSample(QmlSampleStore& store) {
  store.make<DesignTestKit>();
  return QVariantMap{};
}

const QmlSampleRegistration kSamples[] = {
    QmlSampleRegistration("Vorn/Home/HomeView.qml", entrySample),
    QmlSampleRegistration("Vorn/Home/HomeColumns.qml", entrySample),
    QmlSampleRegistration("Vorn/Home/ChatColumns.qml", entrySample),
    QmlSampleRegistration("Vorn/Home/CornerBar.qml", entrySample),
    QmlSampleRegistration("Vorn/Home/SourceSwitch.qml", entrySample),
    QmlSampleRegistration("Vorn/Home/UnderBar.qml", entrySample),
    QmlSampleRegistration("Vorn/Home/LayerHost.qml", entrySample),
    QmlSampleRegistration("Vorn/Home/StatusSlot.qml", viewSample),
    QmlSampleRegistration("Vorn/Home/ToastHost.qml", toastSample),
    QmlSampleRegistration("Vorn/Home/ConfirmGoogleSheet.qml", viewSample),
    QmlSampleRegistration("Vorn/Home/Headline.qml", viewSample),
    QmlSampleRegistration("Vorn/Home/StepBack.qml", plainSample),
};

}  // namespace
}  // namespace vorn::ui::testing
