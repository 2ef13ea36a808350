// Vorn.Relink's samples for the QML load test: the window and its view on a code.

#include <QVariant>

#include "ui/design/design_test_kit.h"
#include "ui/qml_samples.h"
#include "ui/relink/relink_view_model.h"

namespace vorn::ui::testing::relink_samples {
namespace {

QVariantMap relinkSample(QmlSampleStore& store) {
  store.make<DesignTestKit>();
  auto& model = store.make<RelinkViewModel>();
  model.apply(services::WhatsAppLinkState::code("2@sample-code"));
  return QVariantMap{{QStringLiteral("relink"), QVariant::fromValue(&model)}};
}

const QmlSampleRegistration kSamples[] = {
    QmlSampleRegistration("Vorn/Relink/RelinkWindow.qml", relinkSample),
    QmlSampleRegistration("Vorn/Relink/RelinkView.qml", relinkSample),
};

}  // namespace
}  // namespace vorn::ui::testing::relink_samples
