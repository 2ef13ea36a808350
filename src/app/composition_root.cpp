#include "app/composition_root.h"

#include <QQuickWindow>
#include <QVariantMap>

#include "vorn_qml_plugins.h"

namespace vorn::app {

CompositionRoot::CompositionRoot(const CommandLine& commandLine)
    : commandLine_(commandLine), executor_(), clock_(executor_), appEntry_(counterState_) {
  // Qt 6.4 does not search the modules' resource prefix by default.
  engine_.addImportPath(QStringLiteral(":/qt/qml"));
}

CompositionRoot::~CompositionRoot() = default;

QUrl CompositionRoot::mainWindowUrl() { return QUrl(QStringLiteral("qrc:/qt/qml/Vorn/App/Main.qml")); }

bool CompositionRoot::loadMainWindow() {
  engine_.setInitialProperties({{QStringLiteral("app"), QVariant::fromValue(&appEntry_)}});
  engine_.load(mainWindowUrl());
  return mainWindow() != nullptr;
}

QQuickWindow* CompositionRoot::mainWindow() const {
  const auto roots = engine_.rootObjects();
  return roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(roots.first());
}

}  // namespace vorn::app
