// The software renderer's forms of the effects it cannot draw as shader passes, checked pixel by
// pixel: the skeleton's band stays inside its round marks, a band of slices ramps smoothly, the
// veiled code's card blurs at its rounded corner, the second face's ring is cut round out of the
// first, a column's fade cover ramps over its last rows (and across a row, to a hidden end), the
// message history fades at both edges and a lifted agenda or list row fades its text out
// before its strip.

#include <QColor>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTest>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "design/skeleton.h"
#include "ui/design/design_test_kit.h"
#include "ui/history/history_fixture.h"
#include "ui/reminders/reminders_agenda_view_model.h"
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
// below the ring stay drawn; the ground given, or the one of the parts the faces stand in.
TEST_F(SoftwareFormsTest, TheSecondFaceCutsARingRoundOutOfTheFirst) {
  for (const QByteArray& faces :
       {QByteArray("SourceFaces { objectName: 'faces'; x: 40; y: 40; list: [{name: 'Ana Lima'}, {name: 'Bo Chen'}]; two: true;\n"
                   "  size: 88; pairWidth: 132; ground: '#303040' }"),
        QByteArray("Item { anchors.fill: parent; DesignEnvironment.ground: '#303040'\n"
                   "  SourceFaces { objectName: 'faces'; x: 40; y: 40; list: [{name: 'Ana Lima'}, {name: 'Bo Chen'}]; two: true;\n"
                   "    size: 88; pairWidth: 132 } }")}) {
    SCOPED_TRACE(faces.toStdString());
    QQuickItem* root = load("Rectangle { anchors.fill: parent; color: '#303040' }\n" + faces, "import Vorn.Home");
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
    root_.reset();
    window_.reset();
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

// Across a row, a fade to a hidden end: over a white field, the last 96 points show the ground
// only, the 24 before them ramp column by column; at half strength the end is half covered.
TEST_F(SoftwareFormsTest, AFadeCoverAcrossARowHidesItsEnd) {
  ASSERT_TRUE(load("Rectangle { x: 20; y: 20; width: 300; height: 40; color: 'white' }\n"
                   "RailFade { x: 20; y: 20; width: 300; height: 40; visible: covers; ground: 'black'; across: true\n"
                   "  bottomFade: 24; hiddenEnd: 96 }\n"
                   "Rectangle { x: 20; y: 100; width: 300; height: 40; color: 'white' }\n"
                   "RailFade { x: 20; y: 100; width: 300; height: 40; visible: covers; ground: 'black'; across: true\n"
                   "  bottomFade: 24; hiddenEnd: 96; strength: 0.5 }"));
  const QImage image = picture();
  EXPECT_GE(grey(image.pixel(20 + 170, 40)), 250) << "before the fade";
  int previous = 256;
  for (int x = 20 + 180; x < 20 + 204; ++x) {
    const int now = grey(image.pixel(x, 40));
    EXPECT_LT(now, previous) << "column " << x << " does not ramp";
    previous = now;
  }
  for (int x = 20 + 205; x < 320; x += 7) EXPECT_LE(grey(image.pixel(x, 40)), 2) << "column " << x << " shows";
  for (int x = 20 + 205; x < 320; x += 7) EXPECT_NEAR(grey(image.pixel(x, 120)), 128, 12) << "half strength, column " << x;
  EXPECT_GE(grey(image.pixel(20 + 170, 120)), 250) << "before the half fade";
}

// How much is drawn on each line of `area`: the distance of its pixels from the line's median
// grey, summed (a fade pulls a line toward one colour, so its sum falls to 0).
std::vector<double> lineInk(const QImage& image, const QRect& area, bool columns) {
  std::vector<double> out;
  const int lines = columns ? area.width() : area.height();
  const int along = columns ? area.height() : area.width();
  for (int l = 0; l < lines; ++l) {
    std::vector<int> values;
    for (int a = 0; a < along; ++a) {
      const QPoint p = columns ? QPoint(area.left() + l, area.top() + a) : QPoint(area.left() + a, area.top() + l);
      values.push_back(grey(image.pixel(p)));
    }
    std::vector<int> sorted = values;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(sorted.size() / 2), sorted.end());
    const int median = sorted[sorted.size() / 2];
    double sum = 0;
    for (int v : values) sum += std::abs(v - median);
    out.push_back(sum);
  }
  return out;
}

// A window of one scene, drawn by the software renderer, with its required properties.
struct SoftwareScene {
  QQmlEngine engine;
  std::unique_ptr<QQuickWindow> window = std::make_unique<QQuickWindow>();
  std::unique_ptr<QObject> root;

  QQuickItem* load(const QByteArray& qml, const QVariantMap& properties, QSize size, const QColor& ground) {
    engine.addImportPath(QStringLiteral(":/qt/qml"));
    QQmlComponent component(&engine);
    component.setData(qml, QUrl(QStringLiteral("file:///scene.qml")));
    root.reset(component.createWithInitialProperties(properties));
    auto* item = qobject_cast<QQuickItem*>(root.get());
    EXPECT_TRUE(item) << component.errorString().toStdString();
    if (!item) return nullptr;
    window->setColor(ground);
    window->resize(size);
    item->setParentItem(window->contentItem());
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    EXPECT_EQ(window->rendererInterface()->graphicsApi(), QSGRendererInterface::Software);
    return item;
  }
  QImage picture() {
    EXPECT_TRUE(testing::waitForRest(*window));
    return window->grabWindow();
  }
};

// The history scrolled so that its bubbles lie under both edges: the lines of its first 16 points
// fade in and those of its last 24 fade out, each against the same bubbles drawn 40 points further
// in, where nothing fades.
TEST(SoftwareFormsHistory, TheHistoryFadesItsFirstAndLastLines) {
  testing::HistoryFixture f;
  std::vector<api::LoopMessage> messages;
  for (int i = 0; i < 40; ++i)
    messages.push_back(f.message("t" + std::to_string(i), i % 3 == 0, i % 3 == 0 ? "You" : "Ana Lima",
                                 (60 - i) * testing::HistoryFixture::kMinute,
                                 "Line " + std::to_string(i) + " of a conversation long enough to scroll a while"));
  auto history = f.history(messages, false);
  ASSERT_TRUE(history->showsTranscript());
  SoftwareScene scene;
  QQuickItem* root = scene.load("import QtQuick\nimport Vorn.History\n"
                                "Item { required property ItemHistoryViewModel history; width: 400; height: 420\n"
                                "  ItemHistoryView { objectName: 'view'; width: 400; history: parent.history } }",
                                {{QStringLiteral("history"), QVariant::fromValue(history.get())}}, QSize(400, 420),
                                QColor(0x17, 0x17, 0x1a));
  ASSERT_TRUE(root);
  f.kit.executor.runUntilIdle();
  QQuickItem* list = nullptr;
  for (auto* item : root->findChildren<QQuickItem*>())
    if (item->inherits("QQuickListView")) list = item;
  ASSERT_TRUE(list);
  ASSERT_TRUE(QTest::qWaitFor([&] { return list->height() >= 300; })) << list->height();
  scene.picture();
  const QRectF box = list->mapRectToScene(QRectF(0, 0, list->width(), list->height()));
  const QRect area = box.toAlignedRect().adjusted(0, 0, -12, 0);  // without the scroll bar
  const double end = list->property("contentY").toDouble();
  const auto at = [&](double contentY) {
    list->setProperty("contentY", contentY);
    const QImage image = scene.picture();
    if (const char* out = std::getenv("VORN_SOFTWARE_PNG")) image.save(QString::fromUtf8(out) + QString::number(contentY) + ".png");
    return lineInk(image, area, false);
  };
  const std::vector<double> middle = at(end - 60);
  const std::vector<double> higher = at(end - 20);  // the bubbles 40 points up
  const std::vector<double> lower = at(end - 100);  // and 40 points down
  const int h = area.height();
  // The share of a band of 4 lines drawn, against the same bubbles 40 points further in.
  const auto share = [&](int from, const std::vector<double>& reference, int shift) {
    double drawn = 0;
    double full = 0;
    for (int y = from; y < from + 4; ++y) {
      drawn += middle[static_cast<std::size_t>(y)];
      full += reference[static_cast<std::size_t>(y + shift)];
    }
    return full > 0 ? drawn / full : -1.0;
  };
  for (int from = 0; from + 4 <= 16; from += 4) {
    const double expected = (from + 2) / 16.0;
    const double got = share(from, lower, 40);
    EXPECT_NEAR(got, expected, 0.25) << "top line " << from;
  }
  for (int from = h - 24; from + 4 <= h; from += 4) {
    const double expected = (h - from - 2) / 24.0;
    const double got = share(from, higher, -40);
    EXPECT_NEAR(got, expected, 0.25) << "bottom line " << from - h;
  }
  // Between the fades, 20 lines at a time: drawn in full.
  for (int from = 60; from + 20 < h - 40; from += 20) {
    double drawn = 0;
    double full = 0;
    for (int y = from; y < from + 20; ++y) {
      drawn += middle[static_cast<std::size_t>(y)];
      full += higher[static_cast<std::size_t>(y - 40)];
    }
    if (full > 0) {
      EXPECT_NEAR(drawn / full, 1.0, 0.2) << "line " << from;
    }
  }
}

// A lifted row's text: shown up to 24 points before the last 96, fading column by column over
// those 24, and gone under the last 96 (the strip's "Later" and done circle are drawn there, the
// same in both pictures), against the same row at rest.
TEST(SoftwareFormsAgenda, ALiftedAgendaRowFadesItsTextBeforeItsLast96Points) {
  testing::DesignTestKit kit;
  RemindersAgendaLook look;
  SoftwareScene scene;
  const QByteArray title = "mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm";
  const QByteArray row = "ReminderAgendaRow { width: 320; look: root.look; time: '9:00'; ink: 'white'; reminderId: 'r' ";
  QQuickItem* root = scene.load(
      "import QtQuick\nimport Vorn.Design\nimport Vorn.Reminders\n"
      "Column { id: root; required property RemindersAgendaLook look; width: 320\n"
      "  " + row + "; objectName: 'liftedText'; title: '" + title + "'; DesignEnvironment.forceHover: true }\n"
      "  " + row + "; objectName: 'liftedBlank'; title: ' \\n '; DesignEnvironment.forceHover: true }\n"
      "  " + row + "; objectName: 'restText'; title: '" + title + "' }\n"
      "  " + row + "; objectName: 'restBlank'; title: ' \\n ' } }",
      {{QStringLiteral("look"), QVariant::fromValue(&look)}}, QSize(320, 400), QColor(0x17, 0x17, 0x1a));
  ASSERT_TRUE(root);
  const QImage image = scene.picture();
  if (const char* out = std::getenv("VORN_SOFTWARE_PNG")) image.save(QString::fromUtf8(out));
  const auto rect = [&](const char* name) {
    auto* item = root->findChild<QQuickItem*>(QString::fromLatin1(name));
    EXPECT_TRUE(item) << name;
    return item ? item->mapRectToScene(QRectF(0, 0, item->width(), item->height())).toAlignedRect() : QRect();
  };
  const QRect liftedText = rect("liftedText");
  const QRect liftedBlank = rect("liftedBlank");
  const QRect restText = rect("restText");
  const QRect restBlank = rect("restBlank");
  ASSERT_EQ(liftedText.height(), liftedBlank.height());
  ASSERT_EQ(restText.height(), restBlank.height());
  ASSERT_EQ(liftedText.height(), restText.height());
  // Per column, the title's ink: the row against the same row without it.
  const auto ink = [&](const QRect& withText, const QRect& blank) {
    std::vector<double> out;
    for (int x = 0; x < 320; ++x) {
      double sum = 0;
      for (int y = 0; y < withText.height(); ++y)
        sum += std::abs(grey(image.pixel(x, withText.top() + y)) - grey(image.pixel(x, blank.top() + y)));
      out.push_back(sum);
    }
    return out;
  };
  const std::vector<double> lifted = ink(liftedText, liftedBlank);
  const std::vector<double> rest = ink(restText, restBlank);
  const auto share = [&](int from, int to) {
    double drawn = 0;
    double full = 0;
    for (int x = from; x < to; ++x) {
      drawn += lifted[static_cast<std::size_t>(x)];
      full += rest[static_cast<std::size_t>(x)];
    }
    return full > 0 ? drawn / full : -1.0;
  };
  EXPECT_NEAR(share(80, 190), 1.0, 0.15) << "the text before the fade";
  for (int from = 320 - 120; from < 320 - 96; from += 6) {
    const double expected = 1 - (from + 3 - (320 - 120)) / 24.0;
    EXPECT_NEAR(share(from, from + 6), expected, 0.2) << "column " << from;
  }
  double hidden = 0;
  for (int x = 320 - 95; x < 320; ++x) hidden += lifted[static_cast<std::size_t>(x)];
  EXPECT_LE(hidden, 40) << "text under the last 96 points";
  // The row's rounded corners stay round under the fade: outside them, the ground, as at rest.
  for (const QPoint corner : {QPoint(318, 1), QPoint(318, liftedBlank.height() - 2)}) {
    EXPECT_LE(std::abs(grey(image.pixel(corner + liftedBlank.topLeft())) - grey(image.pixel(corner + restBlank.topLeft()))), 2)
        << "a square corner at " << corner.x() << "," << corner.y();
  }
  double shown = 0;
  for (int x = 320 - 95; x < 320; ++x) shown += rest[static_cast<std::size_t>(x)];
  EXPECT_GT(shown, 400) << "the row at rest draws its text there";
}

// A scrolling sheet's body fades in under its header over 10 points, against the same lines
// drawn 40 points further down.
TEST_F(SoftwareFormsTest, AScrollingSheetFadesItsBodyInAtTheTop) {
  QQuickItem* root = load("VornSheet { objectName: 'sheet'; width: 420; height: 300; title: 'Sheet'; scrolls: true\n"
                          "  Repeater { model: 40; Rectangle { width: 160; height: 12; color: 'white' } } }");
  ASSERT_TRUE(root);
  QQuickItem* scroller = nullptr;
  for (auto* item : root->findChildren<QQuickItem*>())
    if (item->inherits("QQuickFlickable")) scroller = item;
  ASSERT_TRUE(scroller);
  picture();
  const QRect area = scroller->mapRectToScene(QRectF(0, 0, scroller->width() - 12, scroller->height())).toAlignedRect();
  const auto at = [&](double contentY) {
    scroller->setProperty("contentY", contentY);
    return lineInk(picture(), area, false);
  };
  const std::vector<double> shown = at(100);
  const std::vector<double> lower = at(60);  // the same lines 40 points down
  for (int from = 0; from + 5 <= 10; from += 5) {
    double drawn = 0;
    double full = 0;
    for (int y = from; y < from + 5; ++y) {
      drawn += shown[static_cast<std::size_t>(y)];
      full += lower[static_cast<std::size_t>(y + 40)];
    }
    ASSERT_GT(full, 0);
    EXPECT_NEAR(drawn / full, (from + 2.5) / 10, 0.25) << "line " << from;
  }
}

// A lifted list row with actions: its text fades out over the 28 points before its strip and is
// gone under the strip, against the same row at rest; the cover keeps the row's rounded corners.
TEST_F(SoftwareFormsTest, ALiftedListRowFadesItsTextBeforeItsStrip) {
  const QByteArray title = "mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm";
  const QByteArray row = "ListRow { width: 400; actions: [{ title: 'Done' }] ";
  QQuickItem* root = load("Column {\n"
                          "  " + row + "; objectName: 'liftedText'; title: '" + title + "'; DesignEnvironment.forceHover: true }\n"
                          "  " + row + "; objectName: 'liftedBlank'; title: ' '; DesignEnvironment.forceHover: true }\n"
                          "  " + row + "; objectName: 'restText'; title: '" + title + "' }\n"
                          "  " + row + "; objectName: 'restBlank'; title: ' ' } }");
  ASSERT_TRUE(root);
  const QImage image = picture();
  const auto rect = [&](const char* name) {
    QQuickItem* item = find(name);
    return item ? item->mapRectToScene(QRectF(0, 0, item->width(), item->height())).toAlignedRect() : QRect();
  };
  const QRect liftedText = rect("liftedText");
  const QRect liftedBlank = rect("liftedBlank");
  const QRect restText = rect("restText");
  const QRect restBlank = rect("restBlank");
  ASSERT_EQ(liftedText.height(), restText.height());
  QObject* look = nullptr;
  for (QObject* child : find("liftedText")->children())
    if (child->inherits("vorn::ui::RowLook")) look = child;
  ASSERT_TRUE(look);
  const int fadeStart = static_cast<int>(look->property("opaqueWidth").toDouble());
  const int fadeWidth = static_cast<int>(look->property("fadeWidth").toDouble());
  ASSERT_EQ(fadeWidth, 28);
  ASSERT_GT(fadeStart, 150);
  const auto ink = [&](const QRect& withText, const QRect& blank, int x) {
    double sum = 0;
    for (int y = 0; y < withText.height(); ++y)
      sum += std::abs(grey(image.pixel(x, withText.top() + y)) - grey(image.pixel(x, blank.top() + y)));
    return sum;
  };
  const auto share = [&](int from, int to) {
    double drawn = 0;
    double full = 0;
    for (int x = from; x < to; ++x) {
      drawn += ink(liftedText, liftedBlank, x);
      full += ink(restText, restBlank, x);
    }
    return full > 0 ? drawn / full : -1.0;
  };
  EXPECT_NEAR(share(40, fadeStart - 10), 1.0, 0.15) << "the text before the fade";
  for (int from = fadeStart; from + 7 <= fadeStart + fadeWidth; from += 7) {
    const double expected = 1 - (from + 3.5 - fadeStart) / fadeWidth;
    EXPECT_NEAR(share(from, from + 7), expected, 0.2) << "column " << from;
  }
  double hidden = 0;
  for (int x = fadeStart + fadeWidth + 1; x < 400; ++x) hidden += ink(liftedText, liftedBlank, x);
  EXPECT_LE(hidden, 40) << "text under the strip";
  for (const QPoint corner : {QPoint(398, 1), QPoint(398, liftedBlank.height() - 2)}) {
    EXPECT_LE(std::abs(grey(image.pixel(corner + liftedBlank.topLeft())) - grey(image.pixel(corner + restBlank.topLeft()))), 2)
        << "a square corner at " << corner.x() << "," << corner.y();
  }
}

}  // namespace
}  // namespace vorn::ui
