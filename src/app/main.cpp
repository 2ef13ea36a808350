// vorn: the desktop application.

#include <QGuiApplication>

#include <cstdio>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "app/composition_root.h"
#include "app/display.h"
#include "platform/environment.h"
#include "platform/linux/standard_log_sinks.h"
#include "runtime/log.h"

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  const auto parsed = vorn::app::parseCommandLine(arguments);
  if (parsed.error) {
    std::fprintf(stderr, "vorn: %s\n%s\n", parsed.error->c_str(), vorn::app::kUsage.data());
    return 2;
  }
  if (auto problem = vorn::app::missingDisplay(vorn::platform::processEnvironment())) {
    std::fprintf(stderr, "vorn: %s\n", problem->c_str());
    return 1;
  }
  vorn::platform::installStandardLogSinks();

  std::unique_ptr<QGuiApplication> application;
  {
    vorn::app::DisplayFailureGuard guard;
    application = std::make_unique<QGuiApplication>(argc, argv);
  }
  QGuiApplication::setApplicationName(QStringLiteral("Vorn"));

  vorn::app::CompositionRoot root(parsed.line);
  if (!root.loadMainWindow()) {
    std::fprintf(stderr, "vorn: the main window could not be loaded\n");
    return 1;
  }
  return QGuiApplication::exec();
}
