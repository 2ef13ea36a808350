// The tour over a stand-in home (marked rectangles where the home's parts sit), drawn on an X
// server (run under xvfb-run): each of the nine steps with its hole and tip, the offer and the
// closing dialog, their clicks, and PNGs in the folder named by VORN_RENDER_DIR.

#include <QImage>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGGeometryNode>
#include <QSGTexture>
#include <QSGTextureMaterial>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>

#include "api/wire/types.h"
#include "ui/guide/guide_items.h"
#include "ui/guide/guide_world.h"
#include "ui/support/render_sheet.h"
#include "ui/support/window_rest.h"
#include "vorn_qml_plugins.h"

namespace vorn::ui::testing {
namespace {

using state::GuideModel;
using state::GuideTarget;
using Phase = GuideModel::Phase;

// A dark home of labelled panels, each marked for the tour, under the overlay.
constexpr const char* kHome = R"(
import QtQuick
import Vorn.Bridge
import Vorn.Design
import Vorn.Guide
Window {
  id: window
  required property GuideEntry guide
  property bool cardOpen: false
  property bool reduce: true
  width: 1440; height: 900; visible: true; color: "#16161b"
  Item {
    id: home
    objectName: "home"
    anchors.fill: parent
    DesignEnvironment.reduceMotionOverride: window.reduce
    component Part: Rectangle {
      property string target
      property string label: target
      radius: 14; color: "#2b2b33"; border.color: "#3a3a44"
      GuideMark.target: target
      GuideMark.board: window.guide.board
      Text { anchors.centerIn: parent; text: parent.label; color: "#9a9aa6"; font.pixelSize: 13 }
    }
    Part { target: "headline"; x: 340; y: 96; width: 760; height: 44 }
    Part { target: "askBar"; x: 340; y: 171; width: 760; height: 44; radius: 22 }
    Part { target: "calendar"; x: 40; y: 260; width: 340; height: 640 }
    Part { target: "loops"; x: 420; y: 260; width: 600; height: 640; label: "" }
    Part { target: "firstLoop"; x: 436; y: 300; width: 568; height: 72 }
    Part { target: "loopMove"; x: 452; y: 340; width: 150; height: 26; color: "#3b3560"; label: "move" }
    Part { target: "loopLater"; x: 896; y: 340; width: 28; height: 28; label: "L" }
    Part { target: "loopDismiss"; x: 932; y: 340; width: 28; height: 28; label: "X" }
    Part { target: "loopDone"; x: 968; y: 340; width: 28; height: 28; label: "✓" }
    Part { target: "reminders"; x: 1060; y: 260; width: 340; height: 420 }
    Part { target: "history"; x: 1228; y: 24; width: 32; height: 32; radius: 16; label: "H" }
    Part { target: "feedback"; x: 1272; y: 24; width: 32; height: 32; radius: 16; label: "F" }
    Part { target: "contacts"; x: 1316; y: 24; width: 32; height: 32; radius: 16; label: "C" }
    Part { target: "settings"; x: 1360; y: 24; width: 32; height: 32; radius: 16; label: "S" }
    Part {
      target: "card"; x: 430; y: 120; width: 580; height: 600; color: "#23232a"; visible: window.cardOpen
      label: "loop card"
    }
    GuideOverlay { objectName: "overlay"; anchors.fill: parent; overlay: window.guide.overlay }
  }
}
)";

// One home window built from kHome around a given entry. The entry is handed over by pointer and
// must outlive this struct. When the QML does not load, window stays null and error holds the
// component's text, so a test checks window before it calls a helper.
struct TourWindow {
  explicit TourWindow(GuideEntry& entry) {
    engine.addImportPath(QStringLiteral(":/qt/qml"));
    QQmlComponent component(&engine);
    component.setData(kHome, QUrl(QStringLiteral("qrc:/test/TourRender.qml")));
    error = component.errorString().toStdString();
    // The entry goes in as an initial property because the scene declares guide as required. The
    // cast gives null when nothing was created.
    window.reset(qobject_cast<QQuickWindow*>(
        component.createWithInitialProperties({{QStringLiteral("guide"), QVariant::fromValue(&entry)}})));
  }

  // Walks the visual tree from the content item, so it also reaches delegates and other items that
  // are no QObject children of the window.
  QQuickItem* find(const char* name) const { return find(window->contentItem(), QString::fromLatin1(name)); }
  // Depth first, the first match that is effectively visible. A hidden item of the same name is
  // passed over, so asking for a name also asks whether it shows. While two tips are visible at
  // once, it gives just the first.
  static QQuickItem* find(QQuickItem* item, const QString& name) {
    if (item->objectName() == name && item->isVisible()) return item;
    for (QQuickItem* child : item->childItems()) {
      if (QQuickItem* found = find(child, name)) return found;
    }
    return nullptr;
  }
  // The point is in scene coordinates and is rounded to a whole pixel. The press goes through the
  // window, so whatever lies on top there receives it, as with a real mouse.
  void clickAt(QPointF point) const { QTest::mouseClick(window.get(), Qt::LeftButton, {}, point.toPoint()); }
  // The assertion leaves only this helper: after a missing item the test goes on, and the phase
  // check that follows a click catches it.
  void click(const char* name) const {
    QQuickItem* item = find(name);
    ASSERT_TRUE(item) << name;
    clickAt(item->mapToScene(QPointF(item->width() / 2, item->height() / 2)));
  }
  // A missing or hidden item gives an empty rectangle rather than a failure, so two missing items
  // would have equal widths. Compare against a known number as well.
  QRectF sceneRect(const char* name) const {
    QQuickItem* item = find(name);
    return item ? item->mapRectToScene(QRectF(0, 0, item->width(), item->height())) : QRectF();
  }

  // Declared before window, so it is destroyed after it: the QML objects need their engine until
  // they are gone.
  QQmlEngine engine;
  std::string error;
  std::unique_ptr<QQuickWindow> window;
};

// A tour over in-memory defaults and a home with one card. Members are destroyed in reverse order,
// so the entry goes before the guide it was built on, and the guide before the navigator,
// defaults, sources and clock it was given.
struct TourRender : ::testing::Test {
  TourRender() {
    sources.yoursCards = [](auto) {
      static const api::CommitmentRow row = [] {
        api::CommitmentRow r;
        r.id = "loop-1";
        r.title = "Send the deck";
        return r;
      }();
      // The list holds a pointer to the row, not a copy. The row is static so that the pointer
      // stays good after this call returns.
      return state::HomeSources::CardRefs{&row};
    };
  }
  DesignTestKit kit;
  platform::MemoryUserDefaults defaults;
  state::Navigator navigator{kit.clock, [](bool) {}};
  state::HomeSources sources;
  std::unique_ptr<GuideModel> guide;
  std::unique_ptr<GuideEntry> entry;

  // Call it before building a TourWindow, which takes the entry.
  void make() {
    guide = std::make_unique<GuideModel>(navigator, defaults, sources, kit.clock, true);
    entry = std::make_unique<GuideEntry>(*guide);
  }
  // The overlay's fades, tips and hole have finished moving.
  static void settle(TourWindow& shown) { ASSERT_TRUE(waitForRest(*shown.window)); }
};

// The plain mean of the three channels, 0 to 255. The home's ground #16161b gives (22 + 22 + 27) /
// 3, about 23.7.
double brightness(QRgb c) { return (qRed(c) + qGreen(c) + qBlue(c)) / 3.0; }

// Walks the tour by its own forward button and, at each step, compares what is drawn with the
// scene computed for 1440 by 900, the window's size. Both use the same coordinates because the
// overlay fills the home.
TEST_F(TourRender, EachStepHasOneHoleAndATipBesideIt) {
  make();
  TourWindow shown(*entry);
  ASSERT_TRUE(shown.window) << shown.error;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(shown.window.get()));
  // Stands in for the real home's card: the card panel shows while the top layer is an item card,
  // so a step that points at the card has a visible mark to measure.
  auto cardOpen = navigator.layers.observe([&](const std::vector<state::Layer>& layers) {
    shown.window->setProperty("cardOpen", !layers.empty() && layers.back().kind == state::Layer::Kind::itemCard);
  });

  // The overlay reports in its own space, the home's.
  EXPECT_EQ(entry->board()->space(), shown.find("overlay"));
  guide->start();
  // The loop below and the 3 by 3 sheet both count on nine.
  ASSERT_EQ(guide->steps->size(), 9u);
  std::vector<QImage> shots;
  for (int i = 0; i < 9; ++i) {
    settle(shown);
    SCOPED_TRACE(i);
    ASSERT_EQ(guide->phase.get(), Phase::step(i));
    const auto scene = entry->overlay()->sceneOf(1440, 900);
    ASSERT_TRUE(scene.tip) << "no tip";
    QQuickItem* tip = shown.find("guideTip");
    ASSERT_TRUE(tip);
    EXPECT_NEAR(tip->x(), scene.tip->frame.x, 0.5);
    EXPECT_NEAR(tip->y(), scene.tip->frame.y, 0.5);
    // The measured tip fits its laid-out content exactly, the arrow's room aside.
    QQuickItem* content = shown.find("tipContent");
    ASSERT_TRUE(content);
    // An arrow on the top or bottom edge takes 10 points of the tip's height. On a side edge it
    // takes none, so content 150 high means a frame of 160 in the first case and 150 in the
    // second.
    const bool vertical = scene.tip->edge == state::GuideEdge::top || scene.tip->edge == state::GuideEdge::bottom;
    EXPECT_NEAR(content->implicitHeight() + (vertical ? 10 : 0), scene.tip->frame.height, 1.0);
    // The tip stays 16 points inside the home.
    EXPECT_GE(scene.tip->frame.x, 16 - 1e-9);
    EXPECT_LE(scene.tip->frame.x + scene.tip->frame.width, 1440 - 16 + 1e-9);

    QImage shot = shown.window->grabWindow();
    const auto hole = scene.spots.front().holeRect();
    // Half way across and at most 30 points down: a hole 40 high is sampled at 20, one 640 high at
    // 30, clear of the label in the middle of a tall panel. The click below uses the same point.
    const QPoint inside(int(hole.x + hole.width / 2), int(hole.y + std::min(hole.height / 2, 30.0)));
    // The hole shows the home undimmed; the shade dims the rest (a corner far from both).
    EXPECT_GT(brightness(shot.pixel(inside)), 20) << "hole " << inside.x() << "," << inside.y();
    // This pixel is bare ground, left of the calendar panel. The limit is 0.6 of 23.7, about 14.2,
    // while undimmed ground would pass the hole's limit of 20.
    EXPECT_LT(brightness(shot.pixel(3, 897)), brightness(QColor(0x16, 0x16, 0x1b).rgb()) * 0.6)
        << qRed(shot.pixel(3, 897)) << "," << qGreen(shot.pixel(3, 897)) << "," << qBlue(shot.pixel(3, 897)) << " "
        << shot.width() << "x" << shot.height();
    if (i == 3) {
      if (auto path = renderPath("guide_step_finish.png"); !path.isEmpty()) shot.save(path);
    }
    shots.push_back(shot.scaled(720, 450, Qt::KeepAspectRatio, Qt::SmoothTransformation));

    // A click inside the hole does nothing.
    shown.clickAt(QPointF(inside));
    settle(shown);
    EXPECT_EQ(guide->phase.get(), Phase::step(i));
    EXPECT_EQ(shown.find("tipBack") != nullptr, i > 0);
    // Moves to step i + 1, and from the ninth step to the closing dialog.
    shown.click("tipForward");
  }
  settle(shown);
  EXPECT_EQ(guide->phase.get(), Phase::closing());
  // A tip still in the tree but faded to half or less counts as gone.
  EXPECT_FALSE(shown.find("guideTip") && shown.find("guideTip")->isVisible() &&
               shown.find("guideTip")->property("opacity").toDouble() > 0.5);
  EXPECT_TRUE(navigator.layers->empty());  // the card the tour opened closed again

  if (auto path = renderPath("guide_steps.png"); !path.isEmpty()) {
    QImage sheet(720 * 3, 450 * 3, QImage::Format_ARGB32);
    sheet.fill(Qt::black);
    QPainter painter(&sheet);
    // Row by row: shot 5 goes to column 2, row 1, at (1440, 450).
    for (int i = 0; i < 9; ++i) painter.drawImage((i % 3) * 720, (i / 3) * 450, shots[static_cast<std::size_t>(i)]);
    painter.end();
    ASSERT_TRUE(sheet.save(path));
  }
}

TEST_F(TourRender, TheDialogsAndTheirClicks) {
  make();
  TourWindow shown(*entry);
  ASSERT_TRUE(shown.window) << shown.error;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(shown.window.get()));

  guide->consider({.shown = true, .onHome = true, .barEmpty = true, .ready = true, .loopsRead = true});
  ASSERT_EQ(guide->phase.get(), Phase::offer());
  settle(shown);
  const QRectF notNow = shown.sceneRect("notNow");
  const QRectF start = shown.sceneRect("startTour");
  EXPECT_DOUBLE_EQ(notNow.width(), start.width());
  // Measured from the left of one button to the right of the other, so it also fixes their order.
  EXPECT_DOUBLE_EQ(start.right() - notNow.left(), 316);
  auto* message = shown.find("openingMessage");
  ASSERT_TRUE(message);
  EXPECT_EQ(message->property("lineCount").toInt(), 2);
  const QRectF opening = shown.sceneRect("openingDialog");
  EXPECT_DOUBLE_EQ(opening.width(), 420);
  // The centre of the 1440 by 900 home is (720, 450).
  EXPECT_NEAR(opening.center().x(), 720, 0.5);
  EXPECT_NEAR(opening.center().y(), 450, 0.5);
  // Taken while the shade is up; the brightness check near the end compares against it.
  const QImage offer = shown.window->grabWindow();

  // A click on the shade declines.
  shown.clickAt({60, 60});
  settle(shown);
  EXPECT_TRUE(guide->phase->isOff());
  EXPECT_EQ(guide->storedAnswer(), GuideModel::Answer::declined);

  // Start Tour, then straight to the close.
  defaults.remove(GuideModel::answerKey);
  // With the stored answer removed, the same conditions bring the offer back, and the click below
  // needs its button.
  guide->consider({.shown = true, .onHome = true, .barEmpty = true, .ready = true, .loopsRead = true});
  settle(shown);
  shown.click("startTour");
  settle(shown);
  EXPECT_EQ(guide->phase.get(), Phase::step(0));
  // Set directly to skip walking the steps, which the test above covers.
  guide->phase = Phase::closing();
  settle(shown);
  const QRectF closing = shown.sceneRect("closingDialog");
  EXPECT_DOUBLE_EQ(closing.width(), 460);
  for (QQuickItem* detail : shown.find("closingRows")->childItems()) EXPECT_LE(detail->width(), 380);
  const QImage close = shown.window->grabWindow();
  shown.click("startUsing");
  settle(shown);
  EXPECT_TRUE(guide->phase->isOff());
  EXPECT_EQ(guide->storedAnswer(), GuideModel::Answer::finished);
  // The overlay is gone: the shade no longer dims the home.
  const QImage after = shown.window->grabWindow();
  EXPECT_GT(brightness(after.pixel(3, 897)), brightness(offer.pixel(3, 897)));

  // The close button ends a step.
  defaults.remove(GuideModel::answerKey);
  guide->start();
  settle(shown);
  shown.click("tipClose");
  settle(shown);
  EXPECT_TRUE(guide->phase->isOff());
  EXPECT_EQ(guide->storedAnswer(), GuideModel::Answer::ended);

  if (auto path = renderPath("guide_dialogs.png"); !path.isEmpty()) {
    ASSERT_TRUE(sideBySide({offer.scaled(960, 600, Qt::KeepAspectRatio, Qt::SmoothTransformation),
                            close.scaled(960, 600, Qt::KeepAspectRatio, Qt::SmoothTransformation)})
                    .save(path));
  }
}

TEST_F(TourRender, TheHoleSpringsToTheNextTargetUnlessMotionIsReduced) {
  make();
  TourWindow shown(*entry);
  ASSERT_TRUE(shown.window) << shown.error;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(shown.window.get()));
  guide->start();
  settle(shown);
  QQuickItem* shade = shown.find("guideShade");
  ASSERT_TRUE(shade);
  const double askX = shade->property("holeX").toDouble();
  // The ask bar is marked at x 340 and the hole begins 6 points to its left.
  EXPECT_DOUBLE_EQ(askX, 334);

  // Reduced: the hole jumps; the old tip stays where it was, fading, while the new one comes.
  const QRectF askTip = shown.sceneRect("guideTip");
  guide->forward();
  // One pass of events, not settle: the leaving tip is visible only during the change, and at rest
  // there would be nothing to compare.
  QCoreApplication::processEvents();
  std::vector<QQuickItem*> tips;
  // Looks through the children itself because both tips carry the same name and find would return
  // one.
  for (QQuickItem* child : shown.find("overlay")->childItems()) {
    if (child->objectName() == QLatin1String("guideTip")) tips.push_back(child);
  }
  ASSERT_EQ(tips.size(), 2u);
  // Told apart by the shown property, not by their order among the children.
  QQuickItem* leaving = tips[0]->property("shown").toBool() ? tips[1] : tips[0];
  EXPECT_TRUE(leaving->isVisible());
  EXPECT_EQ(leaving->property("scene").toMap()[QStringLiteral("title")].toString(), QStringLiteral("Ask Vorn anything"));
  EXPECT_EQ(leaving->mapRectToScene(QRectF(0, 0, leaving->width(), leaving->height())), askTip);
  settle(shown);
  EXPECT_FALSE(leaving->isVisible());
  const double loopX = entry->overlay()->sceneOf(1440, 900).set.values[0];
  EXPECT_DOUBLE_EQ(shade->property("holeX").toDouble(), loopX);

  // With the override off the hole moves there over the spring, from where it was.
  shown.window->setProperty("reduce", false);
  // Lets the changed override come to rest first, so the movement seen next comes from going back.
  settle(shown);
  guide->backward();
  QCoreApplication::processEvents();
  // Straight after the step the hole has not arrived yet; a jump would already be at 334.
  EXPECT_NE(shade->property("holeX").toDouble(), askX);
  settle(shown);
  EXPECT_NEAR(shade->property("holeX").toDouble(), askX, 0.5);
}

// A shade that notes the size of its node's texture each time the scene graph updates it.
class NotedShade : public GuideShade {
 public:
  using GuideShade::GuideShade;
  // Called from the test's thread while the scene graph may be updating on a render thread, hence
  // the lock.
  QSize texture() {
    std::lock_guard lock(mutex_);
    return texture_;
  }

 protected:
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override {
    // The base class runs first, since the node and its texture are up to date only after it
    // returns.
    QSGNode* node = GuideShade::updatePaintNode(old, data);
    QSize size;
    if (window()->rendererInterface()->graphicsApi() == QSGRendererInterface::Software) {
      // The software renderer's painter node is no textured geometry node: its picture is the
      // size the item asks for, else the item's own.
      if (node) size = textureSize().isValid() ? textureSize() : (QSizeF(width(), height()) * window()->devicePixelRatio()).toSize();
    } else if (node && node->type() == QSGNode::GeometryNodeType) {
      // QSGTextureMaterial derives from this type, so the cast accepts both the opaque and the
      // blended material.
      auto* material = dynamic_cast<QSGOpaqueTextureMaterial*>(static_cast<QSGGeometryNode*>(node)->material());
      if (material && material->texture()) size = material->texture()->textureSize();
    }
    std::lock_guard lock(mutex_);
    texture_ = size;
    // Raised after the size is stored, so whoever sees a count above 0 then reads a size from a
    // real update.
    ++updates;
    return node;
  }

 private:
  std::mutex mutex_;
  QSize texture_;
 public:
  std::atomic<int> updates{0};
};

// The shade covers the whole window: made hidden (the tour down), it keeps no picture of that
// size; shown, its picture is the window's size.
TEST(GuideShadeTexture, AHiddenShadeKeepsNoWindowSizedPicture) {
  QQuickWindow window;
  window.resize(640, 400);
  // Declared after the window, so it is destroyed before the content item it belongs to.
  NotedShade shade(window.contentItem());
  shade.setVisible(false);
  shade.setSize(QSizeF(640, 400));
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // Without a first update the noted size would still be the default, which passes the next check
  // without showing anything.
  ASSERT_TRUE(QTest::qWaitFor([&] { return shade.updates > 0; }, 20000));
  // No texture leaves an invalid size of -1 by -1, whose product is 1, the same as for a 1 by 1
  // texture. Both pass; 640 by 400 gives 256000.
  EXPECT_LE(shade.texture().width() * shade.texture().height(), 1) << shade.texture().width();
  shade.setVisible(true);
  // Textures are measured in device pixels: at a ratio of 2 this is 1280 by 800.
  const QSize full = QSize(640, 400) * window.devicePixelRatio();
  EXPECT_TRUE(QTest::qWaitFor([&] { return shade.texture() == full; }, 20000))
      << shade.texture().width();
}

}  // namespace
}  // namespace vorn::ui::testing
