// vorn: the desktop application.

#include <QApplication>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "app/composition_root.h"
#include "app/deliver_scheduled.h"
#include "app/display.h"
#include "platform/environment.h"
#include "platform/linux/dbus_single_instance.h"
#include "platform/linux/heap_settings.h"
#include "platform/linux/qt_audio_output.h"
#include "platform/linux/standard_log_sinks.h"
#include "platform/linux/termination_signals.h"
#include "platform/scene_renderer.h"
#include "platform/user_defaults.h"
#include "runtime/clock.h"
#include "ui/bridge/qt_main_executor.h"
#include "runtime/log.h"
#include "services/update/service_probe.h"

int main(int argc, char** argv) {
  // Before the first large allocations; a heap that keeps its own settings works the same, slower.
  (void)vorn::platform::mergeFreedBlocksAtOnce();
  // Before any thread starts: SIGTERM and SIGINT are read as terminate requests.
  vorn::platform::TerminationSignals::block();
  // Until the event loop reads them, either ends the process at once (start-up may wait on files,
  // the keyring or the service).
  vorn::platform::StartupTermination startup;
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  // The update script's health gate: headless, before anything else starts.
  if (!arguments.empty() && arguments.front() == "--probe-service") {
    return vorn::services::update::probeService({arguments.begin() + 1, arguments.end()},
                                                vorn::platform::processEnvironment(),
                                                vorn::services::update::liveHealthFetch());
  }
  const auto parsed = vorn::app::parseCommandLine(arguments);
  if (parsed.error) {
    std::fprintf(stderr, "vorn: %s\n%s\n", parsed.error->c_str(), vorn::app::kUsage.data());
    return 2;
  }
  if (parsed.line.help) {
    std::printf("%s\n", vorn::app::kUsage.data());
    return 0;
  }
  const auto environment = vorn::platform::processEnvironment();
  std::error_code error;
  auto executable = std::filesystem::read_symlink("/proc/self/exe", error).string();
  // The backstop timer's run needs no display and starts no Qt.
  if (parsed.line.deliverScheduled) return vorn::app::deliverScheduled(environment, executable);
  // A launch that only asks a running copy to toggle, come forward or take a URL speaks to it
  // over the session bus: it needs no display.
  if (auto handOff = vorn::app::handOffOf(parsed.line, environment)) {
    const auto copy = vorn::platform::DbusSingleInstance::askRunningCopy(handOff->method, handOff->argument);
    if (copy.running) {
      if (!copy.failure) return 0;
      std::fprintf(stderr, "vorn: %s\n", copy.failure->c_str());
      return 1;
    }
  }
  if (auto problem = vorn::app::missingDisplay(environment)) {
    std::fprintf(stderr, "vorn: %s\n", problem->c_str());
    return 1;
  }
  // Placement, stacking and the key grab need X11 (or XWayland).
  if (!environment("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "xcb", 1);
  vorn::platform::chooseAudioBackend();
  vorn::platform::installStandardLogSinks();
  // Before any window exists, and without loading a GL driver to ask it: where GL is a software
  // rasteriser, Qt Quick's software renderer draws the same picture for far less (every effect
  // the views use has its software form). VORN_RENDERER and Qt's own variables still win.
  constexpr bool kSoftwareWhereGlIsSoftware = true;
  const auto renderer = vorn::platform::chooseSceneRenderer(
      environment, [] { return vorn::platform::gpuDeviceNodePresent(); }, kSoftwareWhereGlIsSoftware);
  if (renderer.renderer == vorn::platform::SceneRenderer::software) {
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    // Nothing else draws with GL: the X connection need not load a GL driver either.
    if (!environment("QT_XCB_GL_INTEGRATION")) setenv("QT_XCB_GL_INTEGRATION", "none", 1);
  }
  vorn::log::Logger("com.vorn.app", "renderer")
      .info(std::string(renderer.renderer == vorn::platform::SceneRenderer::software ? "software renderer: " : "Qt Quick's renderer: ") +
            renderer.reason);

  std::unique_ptr<QApplication> application;
  {
    vorn::app::DisplayFailureGuard guard;
    application = std::make_unique<QApplication>(argc, argv);
  }
  QApplication::setApplicationName(QStringLiteral("Vorn"));
  QApplication::setQuitOnLastWindowClosed(false);

  // The world outside Vorn: the Qt event loop as the main executor, the system clock, the user's
  // defaults file.
  vorn::ui::QtMainExecutor executor;
  vorn::SystemClock clock(executor);
  vorn::platform::FileUserDefaults defaults(vorn::platform::FileUserDefaults::defaultLocation(environment));
  vorn::app::CompositionRoot root(vorn::app::World{.executor = executor,
                                                   .clock = clock,
                                                   .commandLine = parsed.line,
                                                   .environment = environment,
                                                   .executable = executable,
                                                   .defaults = defaults});
  if (auto status = root.launch()) return *status;
  startup.release();
  return QApplication::exec();
}
