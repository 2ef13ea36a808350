// The software renderer's forms of the effects it cannot draw as shader passes, checked pixel by
// pixel: the skeleton's band stays inside its round marks, a band of slices ramps smoothly, the
// veiled code's card blurs at its rounded corner, the second face's ring is cut round out of the
// first, and a column's fade cover ramps over its last rows.

#include <QColor>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "design/skeleton.h"
#include "ui/design/design_test_kit.h"
#include "ui/support/window_rest.h"
#include "vorn_qml_plugins.h"

namespace vorn::ui {
namespace {

// Chosen before the first window: every window of this program is drawn by the software renderer.
const bool kSoftware = [] {
  QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
  return true;
}();

int grey(QRgb pixel) { return qGray(pixel); }

class SoftwareFormsTest : public ::testing::Test {
 protected:
  // A black window holding `body`, at rest.
  QQuickItem* load(const QByteArray& body, const QByteArray& imports = {}) {
    engine_.addImportPath(QStringLiteral(":/qt/qml"));
    QQmlComponent component(&engine_);
    component.setData("import QtQuick\nimport Vorn.Design\n" + imports + "\nItem { width: 480; height: 320\n" + body + "\n}\n",
                      QUrl(QStringLiteral("file:///software.qml")));
    root_.reset(qobject_cast<QQuickItem*>(component.create()));
    EXPECT_TRUE(root_) << component.errorString().toStdString();
    if (!root_) return nullptr;
    window_ = std::make_unique<QQuickWindow>();
    window_->setColor(Qt::black);
    window_->resize(480, 320);
    root_->setParentItem(window_->contentItem());
    window_->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    EXPECT_EQ(window_->rendererInterface()->graphicsApi(), QSGRendererInterface::Software);
    return root_.get();
  }
  QQuickItem* find(const char* name) {
    auto* item = root_->findChild<QQuickItem*>(QString::fromLatin1(name));
    EXPECT_TRUE(item) << name;
    return item;
  }
  QImage picture() {
    EXPECT_TRUE(testing::waitForRest(*window_));
    QImage image = window_->grabWindow();
    EXPECT_EQ(image.devicePixelRatio(), 1.0);
    return image;
  }
  QObject* animationOf(QObject* target, const char* property) {
    for (QObject* a : target->findChildren<QObject*>())
      if (a->inherits("QQuickAbstractAnimation") && a->property("property").toString() == QLatin1String(property)) return a;
    return nullptr;
  }

  testing::DesignTestKit kit_;
  QQmlEngine engine_;
  std::unique_ptr<QQuickItem> root_;
  std::unique_ptr<QQuickWindow> window_;
};

// The band passing over a row's round mark lights the mark and nothing of its square's
// corners; a bar's rounded end stays round under the band too.
TEST_F(SoftwareFormsTest, TheSkeletonsBandLightsOnlyTheInkOfItsRoundMarks) {
  constexpr double width = 300;
  QQuickItem* skeleton = load("Skeleton { objectName: 'skeleton'; width: 300; kind: 'rows'; count: 2 }");
  ASSERT_TRUE(skeleton);
  QObject* sweep = animationOf(skeleton, "bandX");
  ASSERT_TRUE(sweep);
  ASSERT_TRUE(QTest::qWaitFor([&] { return sweep->property("running").toBool(); }));
  const auto ink = design::skeletonInk(design::SkeletonKind::rows, 2, width);
  // The round mark: the first shape as tall as it is wide, with a full radius.
  const auto mark = std::find_if(ink.begin(), ink.end(), [](const design::SkeletonShape& s) {
    return s.width == s.height && s.radiusDrawn() * 2 >= s.width && s.width >= 20;
  });
  ASSERT_NE(mark, ink.end());
  const double bandWidth = design::skeletonBand(width).width;
  // The band's light full over the mark's centre.
  sweep->setProperty("paused", true);
  skeleton->setProperty("bandX", mark->x + mark->width / 2 - bandWidth / 2);
  const QImage lit = picture();
  skeleton->setVisible(false);
  const QImage blank = picture();

  const int cx = static_cast<int>(mark->x + mark->width / 2);
  const int cy = static_cast<int>(mark->y + mark->height / 2);
  EXPECT_GT(grey(lit.pixel(cx, cy)), grey(blank.pixel(cx, cy)) + 12) << "the band lights the mark";
  // The square's corners, a point inside it on the diagonal: outside the circle, as if nothing
  // were drawn there.
  const int in = 2;
  for (const QPoint corner : {QPoint(static_cast<int>(mark->x) + in, static_cast<int>(mark->y) + in),
                              QPoint(static_cast<int>(mark->x + mark->width) - 1 - in, static_cast<int>(mark->y) + in),
                              QPoint(static_cast<int>(mark->x) + in, static_cast<int>(mark->y + mark->height) - 1 - in),
                              QPoint(static_cast<int>(mark->x + mark->width) - 1 - in,
                                     static_cast<int>(mark->y + mark->height) - 1 - in)}) {
    EXPECT_LE(std::abs(grey(lit.pixel(corner)) - grey(blank.pixel(corner))), 2)
        << "light outside the round mark at " << corner.x() << "," << corner.y();
  }
}

// A band of slices over a white field: the light climbs from clear to full and back in steps of
// no more than a few levels a pixel, as a gradient does.
TEST_F(SoftwareFormsTest, ABandOfSlicesRampsSmoothly) {
  ASSERT_TRUE(load("BandSlices { objectName: 'band'; width: 400; height: 20; at: 40; bandWidth: 200; middle: 0.5\n"
                   "  content: Component { Rectangle { color: 'white' } } }"));
  const QImage image = picture();
  int steepest = 0;
  int previous = grey(image.pixel(40, 10));
  for (int x = 41; x < 240; ++x) {
    const int now = grey(image.pixel(x, 10));
    steepest = std::max(steepest, std::abs(now - previous));
    previous = now;
  }
  EXPECT_GE(grey(image.pixel(140, 10)), 240) << "full at its middle";
  EXPECT_LE(grey(image.pixel(41, 10)), 8) << "clear at its start";
  // A smooth ramp climbs 255 levels over 100 pixels: about 2.6 a pixel.
  EXPECT_LE(steepest, 6) << "the band climbs in steps";
}

// Veiled, the code's card is blurred with its code: its rounded corner is soft, not a sharp
// arc over the window.
TEST_F(SoftwareFormsTest, AVeiledCodesCardBlursItsRoundedCorner) {
  QQuickItem* root = load("QRCodeImage { objectName: 'code'; x: 20; y: 20; size: 200; payload: 'vorn-test-code'; veiled: false }");
  ASSERT_TRUE(root);
  QQuickItem* code = find("code");
  ASSERT_TRUE(code);
  // The transition from the window to the card along the corner's diagonal: pixels between a
  // tenth and nine tenths of the card's grey.
  const auto soft = [](const QImage& image) {
    const int card = grey(image.pixel(120, 26));
    int between = 0;
    for (int d = 0; d < 16; ++d) {
      const int g = grey(image.pixel(20 + d, 20 + d));
      if (g > card / 10 && g < card * 9 / 10) ++between;
    }
    return between;
  };
  const int crisp = soft(picture());
  code->setProperty("veiled", true);
  ASSERT_TRUE(QTest::qWaitFor([&] { return code->property("blurRadius").toDouble() == 6; }));
  const int veiled = soft(picture());
  EXPECT_LE(crisp, 2) << "the clear card's corner is sharp";
  EXPECT_GE(veiled, 4) << "the veiled card's corner is blurred";
}

// Two faces: the first is cut round by a circle 3 points wider than the second, centred on it,
// so a ring of the ground 1.5 points wide runs between them, and the first face's tips above and
// below the ring stay drawn.
TEST_F(SoftwareFormsTest, TheSecondFaceCutsARingRoundOutOfTheFirst) {
  QQuickItem* root = load(
      "Rectangle { anchors.fill: parent; color: '#303040' }\n"
      "SourceFaces { objectName: 'faces'; x: 40; y: 40; list: [{name: 'Ana Lima'}, {name: 'Bo Chen'}]; two: true;\n"
      "  size: 88; pairWidth: 132; ground: '#303040' }",
      "import Vorn.Home");
  ASSERT_TRUE(root);
  const QImage image = picture();
  if (const char* out = std::getenv("VORN_SOFTWARE_PNG")) image.save(QString::fromUtf8(out));
  const QColor ground(0x30, 0x30, 0x40);
  const double s = 88;
  const double ox = 40;
  const double oy = 40;
  const QPointF second(ox + s, oy + s / 2);
  const auto at = [&](double angle, double radius) {
    return QPoint(static_cast<int>(std::lround(second.x() + radius * std::cos(angle))),
                  static_cast<int>(std::lround(second.y() - radius * std::sin(angle))));
  };
  const QColor first = image.pixelColor(static_cast<int>(ox + 10), static_cast<int>(oy + s / 2));
  ASSERT_GT(std::abs(first.red() - ground.red()) + std::abs(first.green() - ground.green()) +
                std::abs(first.blue() - ground.blue()), 30) << "the first face is drawn";
  const auto near = [](const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) <= 6 && std::abs(a.green() - b.green()) <= 6 && std::abs(a.blue() - b.blue()) <= 6;
  };
  // Across the ring (1.5 points beyond the second face), where the first face would be: a pixel
  // of the ground on every line out from the second's centre.
  for (const double degrees : {180.0, 210.0, 235.0}) {
    bool ring = false;
    for (double r = s / 2 - 1; r <= s / 2 + 2.5; r += 0.25) ring = ring || near(image.pixelColor(at(degrees * M_PI / 180, r)), ground);
    EXPECT_TRUE(ring) << "no ring at " << degrees << "°";
  }
  // Just outside the ring, inside the first face's disc: the first face.
  for (const double degrees : {125.0, 235.0}) {
    const QPoint p = at(degrees * M_PI / 180, s / 2 + 1.5 + 2);
    const QPointF fromFirst = QPointF(p) - QPointF(ox + s / 2, oy + s / 2);
    ASSERT_LT(std::hypot(fromFirst.x(), fromFirst.y()), s / 2 - 1);
    EXPECT_TRUE(near(image.pixelColor(p), first)) << "the first face's tip at " << degrees << "°: "
                                                  << image.pixelColor(p).name().toStdString();
  }
}

// A column's fade cover in the colour of its ground: over a white column, the last 26 points
// ramp from white to the ground row by row, the rows above untouched.
TEST_F(SoftwareFormsTest, AFadeCoverRampsOverTheColumnsLastRows) {
  ASSERT_TRUE(load("Rectangle { x: 20; y: 20; width: 200; height: 200; color: 'white' }\n"
                   "RailFade { x: 20; y: 20; width: 200; height: 200; visible: covers; ground: 'black'; bottomFade: 26 }"));
  const QImage image = picture();
  EXPECT_GE(grey(image.pixel(120, 20 + 200 - 30)), 250) << "above the fade";
  int previous = 256;
  for (int y = 220 - 26; y < 220; ++y) {
    const int now = grey(image.pixel(120, y));
    EXPECT_LE(now, previous) << "row " << y;
    EXPECT_GT(previous - now, 0) << "row " << y << " does not ramp";
    previous = now;
  }
  EXPECT_LE(grey(image.pixel(120, 219)), 16) << "the ground at the foot";
}

}  // namespace
}  // namespace vorn::ui
