// First frames of the design kit against plain Qt Quick: the gallery of every control against
// an empty window, and 200 kit buttons against 200 rectangles with a label. Offscreen, each
// iteration creates the window, waits for its first frame and destroys it.

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSignalSpy>

#include <benchmark/benchmark.h>

#include <memory>

#include "ui/design/design_test_kit.h"
#include "vorn_qml_plugins.h"

namespace {

const char* kEmpty = "import QtQuick\nWindow { width: 1280; height: 900; visible: true; color: \"#101014\" }\n";

const char* kButtons = R"(import QtQuick
import Vorn.Design
Window {
  width: 1280; height: 900; visible: true; color: "#101014"
  Flow { anchors.fill: parent; spacing: 4
    Repeater { model: 200; delegate: VornButton { required property int index; title: "Button " + index; meaning: "vorn" } }
  }
})";

// Matches the button source in window, flow, spacing and count. The width follows the label plus
// 28, and a radius of 15 on a height of 30 gives fully round ends.
const char* kRectangles = R"(import QtQuick
Window {
  width: 1280; height: 900; visible: true; color: "#101014"
  Flow { anchors.fill: parent; spacing: 4
    Repeater { model: 200; delegate: Rectangle { required property int index; width: label.implicitWidth + 28; height: 30; radius: 15; color: "#a796ee"
      Text { id: label; anchors.centerIn: parent; text: "Button " + index; color: "#16161a" } } }
  }
})";

// An empty source means the QML is loaded from url; otherwise url only names the inline text, as
// the base for relative paths and in error messages. The kit and engine are built once, outside
// the timing, and outlive every window.
void firstFrame(benchmark::State& state, const QByteArray& source, const QUrl& url) {
  vorn::ui::testing::DesignTestKit kit;
  QQmlEngine engine;
  engine.addImportPath(QStringLiteral(":/qt/qml"));
  for (auto _ : state) {
    QQmlComponent component(&engine);
    if (source.isEmpty()) component.loadUrl(url);
    else component.setData(source, url);
    std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow*>(component.create()));
    if (!window) {
      state.SkipWithError(component.errorString().toUtf8().constData());
      return;
    }
    // The window is already visible when create() returns, so the spy is checked before waiting:
    // wait() needs a new swap. It is declared after the window and is therefore destroyed before
    // it at the end of the pass.
    QSignalSpy frames(window.get(), &QQuickWindow::frameSwapped);
    if (frames.isEmpty() && !frames.wait(10000)) {
      state.SkipWithError("no frame");
      return;
    }
  }
}

void BM_EmptyWindow(benchmark::State& state) { firstFrame(state, kEmpty, QUrl(QStringLiteral("qrc:/bench/Empty.qml"))); }
void BM_Gallery(benchmark::State& state) {
  // The empty source selects loading from disk, at the path the build supplies in
  // VORN_GALLERY_QML.
  firstFrame(state, {}, QUrl::fromLocalFile(QStringLiteral(VORN_GALLERY_QML)));
}
void BM_KitButtons200(benchmark::State& state) { firstFrame(state, kButtons, QUrl(QStringLiteral("qrc:/bench/Buttons.qml"))); }
void BM_PlainRectangles200(benchmark::State& state) {
  firstFrame(state, kRectangles, QUrl(QStringLiteral("qrc:/bench/Rectangles.qml")));
}

// Real time counts the wait for the swap, which uses little CPU time.
BENCHMARK(BM_EmptyWindow)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Gallery)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_KitButtons200)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainRectangles200)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
