#include "ui/qml_samples.h"

#include <QQmlEngine>

namespace vorn::ui::testing {

QmlSamples::QmlSamples() { QQmlEngine::setObjectOwnership(&counter, QQmlEngine::CppOwnership); }

QVariantMap QmlSamples::propertiesFor(const QString& modulePath) {
  if (modulePath == QLatin1String("Vorn/App/Main.qml")) return {{QStringLiteral("counter"), QVariant::fromValue(&counter)}};
  return {};
}

}  // namespace vorn::ui::testing
