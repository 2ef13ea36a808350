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

QVariantMap facesSample(QmlSampleStore& store) {
  store.make<DesignTestKit>();
  const QVariantList faces{QVariantMap{{QStringLiteral("name"), QStringLiteral("Ana")}, {QStringLiteral("photo"), QString()}},
                           QVariantMap{{QStringLiteral("name"), QStringLiteral("Work")}, {QStringLiteral("photo"), QString()}}};
  return QVariantMap{{QStringLiteral("list"), faces},
                     {QStringLiteral("two"), true},
                     {QStringLiteral("size"), 28},
                     {QStringLiteral("pairWidth"), 42}};
}

const QmlSampleRegistration kSamples[] = {
    QmlSampleRegistration("Vorn/Home/HomeView.qml", entrySample),
    QmlSampleRegistration("Vorn/Home/HomeColumns.qml", entrySample),
    QmlSampleRegistration("Vorn/Home/ChatColumns.qml", entrySample),
    QmlSampleRegistration("Vorn/Home/CornerBar.qml", entrySample),
    QmlSampleRegistration("Vorn/Home/SourceSwitch.qml", entrySample),
    QmlSampleRegistration("Vorn/Home/SourceFaces.qml", facesSample),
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
