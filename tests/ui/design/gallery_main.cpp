// Opens the design kit's gallery in a window for a reviewer: build/tests/ui/vorn_design_gallery

#include <QGuiApplication>
#include <QQmlApplicationEngine>

#include "design/system_appearance.h"
#include "runtime/clock.h"
#include "ui/bridge/qt_main_executor.h"
#include "ui/design/design_context.h"
#include "vorn_qml_plugins.h"

// Builds the kit's context on the system clock and Qt's main loop, loads the gallery's QML and
// runs until the application quits.
int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  vorn::ui::QtMainExecutor executor;
  vorn::SystemClock clock(executor);
  vorn::design::FixedAppearance appearance;
  vorn::ui::DesignContext context(executor, clock, appearance);
  vorn::ui::DesignTokens tokens(context);
  vorn::ui::DesignTokens::Installation installed(tokens);
  // Made after the tokens are installed, and destroyed before them.
  QQmlApplicationEngine engine;
  engine.addImportPath(QStringLiteral(":/qt/qml"));
  engine.load(QUrl::fromLocalFile(QStringLiteral(VORN_GALLERY_QML)));
  // A file that fails to load leaves no root object; the loop would then run with no window to
  // close.
  if (engine.rootObjects().isEmpty()) return 1;
  return app.exec();
}
