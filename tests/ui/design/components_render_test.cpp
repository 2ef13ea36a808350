// Renders the design components' gallery on an X server (run under xvfb-run) into a PNG.
// VORN_RENDER_PNG names the file.

#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "ui/support/qt_messages.h"
#include "ui/design/components_test_kit.h"
#include "vorn_qml_plugins.h"
#include "ui/support/qml_window.h"
#include "ui/support/top_fade_check.h"
#include "ui/support/window_rest.h"

namespace vorn::ui {
namespace {

using vorn::ui::testing::expectTopFadeOnlyOverRowsScrolledAway;
using vorn::ui::testing::showPage;
using vorn::ui::testing::waitForRest;

// Draws QML built from the design components in a real window and judges it by its pixels, its
// rows and the Qt messages it leaves. The first test loads the gallery from a file and saves its
// picture; the others give inline QML to Scene, whose constructor loads it, shows it and waits for
// rest. Every test makes its ComponentsTestKit before any QML is created and, as locals go in
// reverse order, keeps it until the scene is gone.
TEST(ComponentsRenderTest, DrawsTheGalleryIntoAPng) {
  const char* output = std::getenv("VORN_RENDER_PNG");
  // An unset variable and an empty one both stop the test here, before anything is loaded.
  ASSERT_TRUE(output && *output) << "VORN_RENDER_PNG is not set";

  testing::ComponentsTestKit kit;

  QQmlEngine engine;
  engine.addImportPath(QStringLiteral(":/qt/qml"));
  // VORN_GALLERY_QML has to be a string literal, as QStringLiteral takes nothing else. A local
  // file loads synchronously, so create() can follow at once.
  QQmlComponent component(&engine, QUrl::fromLocalFile(QStringLiteral(VORN_GALLERY_QML)));
  std::unique_ptr<QObject> object(component.create());
  ASSERT_TRUE(object) << component.errorString().toStdString();
  auto* page = qobject_cast<QQuickItem*>(object.get());
  ASSERT_TRUE(page);

  QQuickWindow window;
  ASSERT_TRUE(showPage(window, *page));
  ASSERT_TRUE(waitForRest(window));

  const QImage image = window.grabWindow();
  ASSERT_FALSE(image.isNull());
  ASSERT_TRUE(image.save(QString::fromUtf8(output), "PNG"));
  EXPECT_GT(QFileInfo(QString::fromUtf8(output)).size(), 0);
  // Looks at every third pixel both ways, about a ninth of the picture. A window of one flat
  // colour would still save as a PNG with a size above 0, but gives a count of 1 here and fails.
  QSet<QRgb> colours;
  for (int y = 0; y < image.height(); y += 3)
    for (int x = 0; x < image.width(); x += 3) colours.insert(image.pixel(x, y));
  EXPECT_GT(colours.size(), 50);
  // Deletes the page while the window still lives; at the end of the scope the window, declared
  // later, would go first.
  object.reset();
}

// Loads a scene into a shown window of its size.
struct Scene {
  QQmlEngine engine;
  std::unique_ptr<QObject> object;
  QQuickWindow window;
  // Borrowed from `object`. Null when the QML fails to load or its root is no QQuickItem, so tests
  // check it before use.
  QQuickItem* root = nullptr;

  // gtest's ASSERT macros can't return from a constructor, so failures are recorded with EXPECT
  // and the caller stops on a null root.
  explicit Scene(const QByteArray& qml) {
    engine.addImportPath(QStringLiteral(":/qt/qml"));
    QQmlComponent component(&engine);
    // The text comes from `qml`; the URL names it in error messages and is the base for relative
    // paths.
    component.setData(qml, QUrl(QStringLiteral("file:///scene.qml")));
    object.reset(component.create());
    EXPECT_TRUE(object) << component.errorString().toStdString();
    root = qobject_cast<QQuickItem*>(object.get());
    if (!root) return;
    EXPECT_TRUE(showPage(window, *root));
    EXPECT_TRUE(waitForRest(window));
  }
  // Members are destroyed in reverse order, the window before the object, so the item is deleted
  // here first.
  ~Scene() { object.reset(); }
};

// White drawn over black: the red channel is the view's alpha.
TEST(ComponentsRenderTest, RailViewsFadeAtTheirRows) {
  testing::ComponentsTestKit kit;
  // `white` and `fade` are invisible themselves: they only feed the OpacityMask, whose result is
  // what gets drawn.
  Scene scene(R"(
import QtQuick
import Qt5Compat.GraphicalEffects
import Vorn.Design
Rectangle {
    width: 360; height: 360; color: "black"
    RailSurface { x: 0; width: 100; height: 345; fill: "white" }
    RailSurface { x: 120; width: 100; height: 40; fill: "white" }
    Item {
        x: 240; width: 100; height: 200
        Rectangle { id: white; anchors.fill: parent; color: "white"; visible: false }
        RailFade { id: fade; anchors.fill: parent; visible: false; topFade: 10; bottomFade: 28 }
        OpacityMask { anchors.fill: parent; source: white; maskSource: fade }
    }
})");
  ASSERT_TRUE(scene.root);
  const QImage image = scene.window.grabWindow();
  ASSERT_FALSE(image.isNull());
  // Takes the image's own pixels, which match the scene's coordinates at a device pixel ratio of
  // 1.
  auto alpha = [&](int x, int y) { return qRed(image.pixel(x, y)); };
  // 345 high: solid to 69 (276 above the bottom), half way at 189, clear from 309.
  EXPECT_GE(alpha(50, 40), 250);
  EXPECT_GE(alpha(50, 66), 245);
  EXPECT_NEAR(alpha(50, 189), 128, 24);
  EXPECT_LE(alpha(50, 312), 5);
  // 40 high: solid to a fifth, clear from half.
  EXPECT_GE(alpha(170, 7), 245);
  // The slope runs from row 8 to row 20, with 14 its middle. It loses about 21 levels a row on
  // average, against about 1 on the tall surface, hence a wider tolerance than the 24 there.
  EXPECT_NEAR(alpha(170, 14), 128, 40);
  EXPECT_LE(alpha(170, 21), 10);
  // The mask: in over 10 points, opaque, out over the last 28.
  EXPECT_LE(alpha(290, 0), 40);
  EXPECT_GE(alpha(290, 100), 250);
  // The last 28 of 200 rows begin at 172, so 186 is half way through the fade.
  EXPECT_NEAR(alpha(290, 186), 128, 40);
  EXPECT_LE(alpha(290, 199), 20);
}

TEST(ComponentsRenderTest, RailFadeOverALongListScrollsWithoutAWarning) {
  testing::ComponentsTestKit kit;
  // Made before the scene, so messages from loading count as well as those from scrolling.
  testing::QtMessageCapture messages;
  Scene scene(R"(
import QtQuick
import Qt5Compat.GraphicalEffects
import Vorn.Design
Rectangle {
    width: 300; height: 400; color: "black"
    ListView {
        id: list
        objectName: "list"
        anchors.fill: parent
        model: 500
        delegate: Text { required property int index; width: 300; height: 36; text: "Row " + index; color: "white" }
        layer.enabled: true
        layer.effect: OpacityMask { maskSource: fade }
    }
    RailFade { id: fade; anchors.fill: list; visible: false; topFade: 10; bottomFade: 28 }
})");
  ASSERT_TRUE(scene.root);
  auto* list = scene.root->findChild<QQuickItem*>(QStringLiteral("list"));
  ASSERT_TRUE(list);
  // The rows make 500 × 36 = 18000, so the last step, 16000, stays within the furthest scroll of
  // 17600. Each step moves two view heights, which leaves none of the former rows in view.
  for (int step = 1; step <= 20; ++step) {
    list->setProperty("contentY", step * 800);
    ASSERT_TRUE(waitForRest(scene.window));  // the delegates of the new place are made
  }
  EXPECT_GT(list->property("contentY").toDouble(), 10000);
  EXPECT_FALSE(scene.window.grabWindow().isNull());
  EXPECT_TRUE(messages.messages().isEmpty()) << messages.messages().join(QStringLiteral("\n")).toStdString();
}

// A scrolling sheet fades its top only over content scrolled away: at its top the first row's
// focus ring is drawn whole, and scrolled so a row's ring lies under the fade, it is dimmed.
TEST(ComponentsRenderTest, ASheetsTopFadeLiesOnlyOverRowsScrolledAway) {
  testing::ComponentsTestKit kit;
  testing::QtMessageCapture messages;
  Scene scene(R"(
import QtQuick
import Vorn.Design
Rectangle {
    width: 460; height: 400; color: "#1e1f24"
    VornSheet {
        x: 20; y: 20; width: 420; height: 360
        title: "Rows"
        scrolls: true
        Column {
            spacing: 12
            Repeater {
                model: 14
                VornButton { required property int index; objectName: "row"; title: "Row " + (index + 1) }
            }
        }
    }
})");
  ASSERT_TRUE(scene.root);
  QQuickItem* scroller = nullptr;
  std::vector<QQuickItem*> rows;
  // Follows childItems(), the visual tree, in which the Repeater's rows are children of the
  // Column. The first flickable met, parents before children, is kept as the scroller.
  std::function<void(QQuickItem*)> walk = [&](QQuickItem* i) {
    if (!scroller && i->inherits("QQuickFlickable")) scroller = i;
    if (i->objectName() == QStringLiteral("row")) rows.push_back(i);
    for (QQuickItem* c : i->childItems()) walk(c);
  };
  walk(scene.root);
  // y() is relative to the parent; the rows share one Column, so their values compare directly.
  std::sort(rows.begin(), rows.end(), [](QQuickItem* a, QQuickItem* b) { return a->y() < b->y(); });
  expectTopFadeOnlyOverRowsScrolledAway(scene.window, scroller, rows, [&] { EXPECT_TRUE(waitForRest(scene.window)); }, "sheet");
  EXPECT_TRUE(messages.messages().isEmpty()) << messages.messages().join(QStringLiteral("\n")).toStdString();
}

}  // namespace
}  // namespace vorn::ui
