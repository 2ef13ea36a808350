// The release notes drawn on an X server: the cover's picture (drawn once per pixel size,
// identical pixels each time, the glows tilted as described), the dialog of 2.9.9 at 520 wide
// with its rows and Continue, and a PNG in the folder named by VORN_RENDER_DIR.

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "state/root/navigator.h"
#include "state/whatsnew/whatsnew_model.h"
#include "ui/design/design_test_kit.h"
#include "ui/support/render_sheet.h"
#include "ui/support/window_rest.h"
#include "ui/whatsnew/whatsnew_backdrop_image.h"
#include "ui/whatsnew/whatsnew_dialog_view_model.h"
#include "vorn_qml_plugins.h"

namespace vorn::ui::testing {
namespace {

// Draws the release notes for real and measures the result, first the cover's picture alone, then
// the dialog in a window. The picture tests compare pixels, sizes and the count of drawings made
// so far, which shows when a kept image is used again. The dialog test loads a small QML window
// around the view model, gives the model a release, waits until the window is at rest and only
// then measures items, grabs the picture and clicks. Items are looked up by objectName, so those
// names are part of what the test needs from the QML.
const state::WhatsNewBackdrop& builtIn() { return state::WhatsNewNotes::firstRelease().backdrop; }

double grey(QRgb c) { return (qRed(c) + qGreen(c) + qBlue(c)) / 3.0; }

TEST(WhatsNewBackdrop, DrawnOncePerPixelSizeAndAlwaysTheSame) {
  const QImage a = drawBackdrop(builtIn(), 1040, 168);
  const QImage b = drawBackdrop(builtIn(), 1040, 168);
  ASSERT_FALSE(a.isNull());
  EXPECT_EQ(a.format(), QImage::Format_ARGB32_Premultiplied);
  EXPECT_EQ(a, b);
  EXPECT_EQ(std::memcmp(a.constBits(), b.constBits(), static_cast<std::size_t>(a.sizeInBytes())), 0);

  // The count runs on across the process, so only its growth is checked. The numbers hold as long
  // as none of the three sizes was asked for earlier.
  const int before = backdropDrawings();
  const QImage twice = backdropImage(builtIn(), {520, 84}, 2);
  EXPECT_EQ(twice.size(), QSize(1040, 168));
  // Equal cache keys mean the same image data was handed back, not a second drawing with equal
  // pixels.
  EXPECT_EQ(backdropImage(builtIn(), {520, 84}, 2).cacheKey(), twice.cacheKey());
  EXPECT_EQ(backdropDrawings(), before + 1);
  // Size times ratio gives the pixels: 520 * 1.5 = 780 and 84 * 1.5 = 126, a new size and so a new
  // drawing.
  EXPECT_EQ(backdropImage(builtIn(), {520, 84}, 1.5).size(), QSize(780, 126));
  EXPECT_EQ(backdropImage(builtIn(), {520, 84}, 1).size(), QSize(520, 84));
  EXPECT_EQ(backdropDrawings(), before + 3);
  EXPECT_TRUE(backdropImage(builtIn(), {0, 84}, 2).isNull());
  EXPECT_TRUE(backdropImage(builtIn(), {0, 84}, 2).isNull());
  EXPECT_EQ(backdropDrawings(), before + 3);  // a failed drawing is not kept
}

TEST(WhatsNewBackdrop, TheGrainsTopRowComesFirst) {
  const QImage grain = backdropNoise(8, 2, 298);
  ASSERT_EQ(grain.format(), QImage::Format_Grayscale8);
  // The eight fixed values pin the grain itself as well as the row order, so a change in how it is
  // generated shows here too.
  const uchar* top = grain.constScanLine(0);
  EXPECT_EQ((std::vector<int>{top[0], top[1], top[2], top[3], top[4], top[5], top[6], top[7]}),
            (std::vector<int>{57, 14, 44, 197, 122, 139, 8, 4}));
  EXPECT_TRUE(backdropNoise(0, 4, 1).isNull());
}

TEST(WhatsNewBackdrop, GlowsTurnCounterClockwiseAsSeenAndFlatGroundsStayFlat) {
  state::WhatsNewBackdrop flat;
  flat.ground = 0x000000;
  const QImage plain = drawBackdrop(flat, 400, 400);
  EXPECT_EQ(plain.pixel(10, 10), plain.pixel(390, 390));

  state::WhatsNewBackdrop tilted = flat;
  // The glow is centred at half of 400 and turned by 30 degrees; it is sampled 100 from the
  // centre, once along the turned axis and once mirrored.
  tilted.glows = {{0.5, 0.5, 0.4, 0xFFFFFF, 1, 0.2, 30}};
  const QImage picture = drawBackdrop(tilted, 400, 400);
  const double r = 100;
  const double a = 30 * std::numbers::pi / 180;
  // Along the turned axis, up and to the right of the centre: bright; mirrored below: dark.
  const QPoint along(int(200 + r * std::cos(a)), int(200 - r * std::sin(a)));
  // y grows downwards in an image, so up is minus: the bright point is (286, 150) and the dark one
  // (286, 250).
  const QPoint mirrored(int(200 + r * std::cos(a)), int(200 + r * std::sin(a)));
  EXPECT_GT(grey(picture.pixel(along)), grey(picture.pixel(mirrored)) + 40);
  // A glow of no strength changes nothing; a gradient ground runs from the top-left.
  state::WhatsNewBackdrop faint = flat;
  faint.glows = {{0.5, 0.5, 0.4, 0xFFFFFF, 0, 1, 0}};
  EXPECT_EQ(drawBackdrop(faint, 64, 64), drawBackdrop(flat, 64, 64));
  state::WhatsNewBackdrop diagonal = flat;
  diagonal.ground = 0xFFFFFF;
  diagonal.groundEnd = 0x000000;
  const QImage slope = drawBackdrop(diagonal, 200, 100);
  EXPECT_GT(grey(slope.pixel(2, 2)), 240);
  EXPECT_LT(grey(slope.pixel(197, 97)), 15);
}

// Loads the dialog in a window; if the QML fails, window stays null and error holds the reason, so
// callers check window before find().
struct NotesWindow {
  explicit NotesWindow(WhatsNewDialogViewModel& dialog) {
    engine.addImportPath(QStringLiteral(":/qt/qml"));
    QQmlComponent component(&engine);
    component.setData(R"(
      import QtQuick
      import Vorn.WhatsNew
      Window {
        id: window
        required property WhatsNewDialogViewModel dialog
        width: 600; height: 760; visible: true; color: "#0c0c0f"
        WhatsNewDialog { objectName: "dialog"; x: 40; y: 40; dialog: window.dialog }
      })",
                      QUrl(QStringLiteral("qrc:/test/WhatsNewRender.qml")));
    error = component.errorString().toStdString();
    // dialog is a required property, so it must be given at creation; setting it afterwards would
    // be too late.
    window.reset(qobject_cast<QQuickWindow*>(
        component.createWithInitialProperties({{QStringLiteral("dialog"), QVariant::fromValue(&dialog)}})));
  }
  QQuickItem* find(const char* name) const { return find(window->contentItem(), QString::fromLatin1(name)); }
  static QQuickItem* find(QQuickItem* item, const QString& name) {
    if (item->objectName() == name) return item;
    for (QQuickItem* child : item->childItems()) {
      if (QQuickItem* found = find(child, name)) return found;
    }
    return nullptr;
  }
  // Parents come before children and siblings keep their order, so index 1 of the logos found
  // below belongs to the second row.
  static void findAll(QQuickItem* item, const QString& name, std::vector<QQuickItem*>& out) {
    if (item->objectName() == name) out.push_back(item);
    for (QQuickItem* child : item->childItems()) findAll(child, name, out);
  }
  QQmlEngine engine;
  std::string error;
  // Declared after the engine so that it is destroyed first.
  std::unique_ptr<QQuickWindow> window;
};

TEST(WhatsNewDialog, TheNotesOf299At520WideWithContinue) {
  DesignTestKit kit;
  platform::MemoryUserDefaults defaults;
  state::Navigator navigator(kit.clock, [](bool) {});
  state::WhatsNewModel notes(navigator, defaults, "2.9.10", true);
  int closes = 0;
  WhatsNewDialogViewModel dialog(notes, [&] { ++closes; });
  NotesWindow shown(dialog);
  ASSERT_TRUE(shown.window) << shown.error;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(shown.window.get()));
  QQuickItem* card = shown.find("dialog");
  ASSERT_TRUE(card);
  EXPECT_FALSE(card->isVisible());  // no release: nothing

  // The release arrives after loading, so the card has to appear in answer to the change.
  notes.release = state::WhatsNewNotes::release("2.9.10", state::WhatsNewNotes::releases());
  EXPECT_TRUE(QTest::qWaitFor([&] { return card->isVisible(); }, 20000));
  ASSERT_TRUE(waitForRest(*shown.window));
  EXPECT_DOUBLE_EQ(card->width(), 520);
  EXPECT_EQ(shown.find("versionLine")->property("text").toString(), QStringLiteral("Version 2.9.10"));
  QQuickItem* notesColumn = shown.find("notes");
  ASSERT_TRUE(notesColumn);
  int rows = 0;
  // Children without width, such as a Repeater, are not rows and add 0.
  for (QQuickItem* child : notesColumn->childItems()) rows += child->width() > 0;
  EXPECT_EQ(rows, 5);
  // Only the second row shows brand marks: two, 18 wide, 3 apart.
  std::vector<QQuickItem*> logos;
  shown.findAll(shown.window->contentItem(), QStringLiteral("logos"), logos);
  // Each row has a logos item, shown or not; the search finds hidden ones too.
  ASSERT_EQ(logos.size(), 5u);
  for (std::size_t i = 0; i < logos.size(); ++i) EXPECT_EQ(logos[i]->isVisible(), i == 1) << i;
  EXPECT_DOUBLE_EQ(logos[1]->width(), 18 * 2 + 3);
  QQuickItem* button = shown.find("continue");
  ASSERT_TRUE(button);
  EXPECT_EQ(button->property("title").toString(), QStringLiteral("Continue"));
  EXPECT_GE(button->width(), 200);
  // The icon rises 30 into the cover.
  const QRectF cover = shown.find("cover")->mapRectToScene(QRectF(0, 0, 520, 84));
  const QRectF icon = shown.find("headerIcon")->mapRectToScene(QRectF(0, 0, 60, 60));
  EXPECT_DOUBLE_EQ(cover.bottom() - icon.top(), 30);
  EXPECT_DOUBLE_EQ(icon.left() - cover.left(), 30);

  const QImage shot = shown.window->grabWindow();
  // The cover is drawn, not flat: grain varies across a row.
  double lo = 255, hi = 0;
  // The card spans x 40 to 560, so this stretch is its right end, away from the icon at the left.
  for (int x = 400; x < 560; ++x) {
    const double g = grey(shot.pixel(x, 50));
    lo = std::min(lo, g);
    hi = std::max(hi, g);
  }
  EXPECT_GT(hi - lo, 2);

  const QPointF centre = button->mapToScene(QPointF(button->width() / 2, button->height() / 2));
  QTest::mouseClick(shown.window.get(), Qt::LeftButton, {}, centre.toPoint());
  // The callback only counts, so the dialog stays up and takes the second click.
  QTest::mouseClick(shown.window.get(), Qt::LeftButton, {}, centre.toPoint());
  EXPECT_EQ(closes, 2);

  // The picture is written only when a path is given; the checks above run either way.
  if (auto path = renderPath("whatsnew.png"); !path.isEmpty()) {
    ASSERT_TRUE(shot.save(path));
  }
}

}  // namespace
}  // namespace vorn::ui::testing
