// The floor of the shell's whole-process benchmarks: one full-screen Qt Quick window with one
// rectangle (and, with --ticking, one small mark that steps). Notes its first frame's monotonic time in $VORN_FRAME_LOG, then idles.
// It draws with the renderer Vorn would choose in the same environment (the same rule, the same
// log line on standard error), so a figure never sets Vorn on one renderer beside a floor on another.

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QScreen>

#include "platform/environment.h"
#include "platform/scene_renderer.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

int main(int argc, char** argv) {
  const auto environment = vorn::platform::processEnvironment();
  const auto renderer = vorn::platform::chooseSceneRenderer(
      environment, [] { return vorn::platform::gpuDeviceNodePresent(); }, true);
  if (renderer.renderer == vorn::platform::SceneRenderer::software) {
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    if (!environment("QT_XCB_GL_INTEGRATION")) setenv("QT_XCB_GL_INTEGRATION", "none", 1);
  }
  std::fprintf(stderr, "[renderer] %s%s\n",
               renderer.renderer == vorn::platform::SceneRenderer::software ? "software renderer: " : "Qt Quick's renderer: ",
               renderer.reason.c_str());
  QGuiApplication app(argc, argv);
  QQmlApplicationEngine engine;
  // --ticking: one small mark changes 15 times a second, as the panel's ambient marks do, so the
  // window draws a frame on each step: what a whole-window frame costs with this renderer.
  const bool ticking = argc > 1 && std::strcmp(argv[1], "--ticking") == 0;
  engine.loadData(ticking ? R"(import QtQuick
Window {
    color: "transparent"
    Rectangle { anchors.fill: parent; color: "#d8101216" }
    Rectangle {
        id: mark
        width: 4; height: 4; color: "white"
        Timer { interval: 66; repeat: true; running: true; onTriggered: mark.opacity = 1.5 - mark.opacity }
    }
})" : R"(import QtQuick
Window {
    color: "transparent"
    Rectangle { anchors.fill: parent; color: "#d8101216" }
})");
  if (engine.rootObjects().isEmpty()) return 1;
  auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
  bool noted = false;
  QObject::connect(window, &QQuickWindow::frameSwapped, window, [&noted] {
    if (noted) return;
    noted = true;
    const char* path = std::getenv("VORN_FRAME_LOG");
    if (!path) return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    if (FILE* log = std::fopen(path, "a")) {
      std::fprintf(log, "frame %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
      std::fclose(log);
    }
  }, Qt::DirectConnection);
  window->setGeometry(window->screen()->geometry());  // without a window manager nothing sizes it
  window->showFullScreen();
  return QGuiApplication::exec();
}
