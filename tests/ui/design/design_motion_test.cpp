// The kit's motion helpers in a window (offscreen): a view's coming in and going under each
// transition, the text field's reading line and the number line's reveal on it, the symbol
// cross-fade of the mark toggle, breathing on the manual clock, and the lazy list sheet.

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "design/motion.h"
#include "ui/design/design_test_kit.h"
#include "ui/design/kit_window_test.h"
#include "ui/design/motion_looks.h"
#include "vorn_qml_plugins.h"
#include "ui/support/window_rest.h"

namespace vorn::ui::testing {
namespace {

using namespace std::chrono_literals;

class DesignMotionTest : public KitWindowTest {
 protected:
  // Shown without waiting for rest: the motion under test is seen from its start.
  QQuickWindow* load(const QByteArray& body) {
    // The tests place the pointer and items by this fixed size; the point (470, 630) used to end a
    // hover lies just inside its lower right corner.
    return KitWindowTest::load(body, "width: 480; height: 640; color: \"#101014\"", false);
  }
};

// The looks are read twice from the same items, first with full motion and then after the
// appearance changes, so the second pass also shows that the values update without reloading the
// scene.
TEST_F(DesignMotionTest, EachTransitionKindHasItsEndsAndReducedMotionFades) {
  QByteArray body = "Column {\n";
  // Each wrapper takes its kind as its object name, so the tables below can look it up by the same
  // string.
  for (const char* kind : {"menu", "appear", "leave", "zoom", "instant", "slide"}) {
    body += QByteArray("VornTransition { objectName: \"") + kind + "\"; kind: \"" + kind +
            "\"; anchorX: 0; anchorY: 1; shown: true; Rectangle { width: 40; height: 10 } }\n";
  }
  load(body + "}");
  struct Case {
    const char* kind;
    double insert, removal, hiddenOpacity, slide;
  };
  // Each row gives the kind, the scale it comes in from, the scale it goes out to, its opacity
  // when hidden, and whether it slides (1) or not (0).
  const Case full[] = {{"menu", 0.95, 1, 0, 0},  {"appear", 0.98, 0.98, 0, 0}, {"leave", 0.98, 0.94, 0, 0},
                       {"zoom", 0.985, 0.985, 0, 0}, {"instant", 1, 1, 1, 0},     {"slide", 1, 1, 0, 1}};
  for (const Case& c : full) {
    auto* look = find(c.kind)->findChild<TransitionLook*>();
    ASSERT_TRUE(look) << c.kind;
    EXPECT_DOUBLE_EQ(look->insertScale(), c.insert) << c.kind;
    EXPECT_DOUBLE_EQ(look->removalScale(), c.removal) << c.kind;
    EXPECT_DOUBLE_EQ(look->hiddenOpacity(), c.hiddenOpacity) << c.kind;
    EXPECT_DOUBLE_EQ(look->slide(), c.slide) << c.kind;
    EXPECT_EQ(look->duration(), 0) << c.kind << ": shown from the start, it does not come in";
  }
  // The anchor set in QML reaches the transition value itself; 1 is what the body above gave every
  // wrapper.
  EXPECT_DOUBLE_EQ(find("menu")->findChild<TransitionLook*>()->transition().anchorY, 1);

  // The desktop turning animations off reaches every transition: all but instant fade only.
  kit_.appearance.set({.reduceMotion = true});
  // Only the kinds are taken from the table now; the expected numbers are the reduced ones.
  for (const Case& c : full) {
    auto* look = find(c.kind)->findChild<TransitionLook*>();
    EXPECT_DOUBLE_EQ(look->insertScale(), 1) << c.kind;
    EXPECT_DOUBLE_EQ(look->removalScale(), 1) << c.kind;
    EXPECT_DOUBLE_EQ(look->slide(), 0) << c.kind;
    EXPECT_DOUBLE_EQ(look->hiddenOpacity(), std::string(c.kind) == "instant" ? 1 : 0) << c.kind;
  }
  auto* appear = find("appear");
  appear->setProperty("shown", false);
  // The duration was 0 while nothing had moved. Hiding the view sets it, and with motion reduced
  // the fade takes 180 ms.
  EXPECT_EQ(appear->findChild<TransitionLook*>()->duration(), 180);
  auto* instant = find("instant");
  instant->setProperty("shown", false);
  EXPECT_EQ(instant->findChild<TransitionLook*>()->duration(), 0);
  // With a duration of 0 the content is hidden within the property change, so there is no wait
  // before this check.
  EXPECT_FALSE(find("transitionContent", instant)->isVisible());
}

// The mood mark grows on its spring while done; with motion reduced it neither grows nor
// animates its scale.
TEST_F(DesignMotionTest, TheMoodMarkGrowsOnlyWithMotion) {
  load(R"(VornMark { objectName: "mark"; size: 40; mood: "idle" })");
  // The scale is animated on the mark's first child item, not on the mark. value(0) gives null
  // when there are no children, which the next check catches.
  QQuickItem* ring = find("mark")->childItems().value(0);
  ASSERT_TRUE(ring);
  ASSERT_DOUBLE_EQ(ring->scale(), 1);
  find("mark")->setProperty("mood", QStringLiteral("happy"));
  // Read before any frame has run. A plain assignment would already show 1.08 here.
  EXPECT_LT(ring->scale(), 1.08) << "it springs, not jumps";
  ASSERT_TRUE(waitForRest(*window_));
  EXPECT_NEAR(ring->scale(), 1.08, 1e-9);

  // Going back to idle makes the next "happy" a real change, and resting first keeps the earlier
  // spring from still running when motion is reduced.
  find("mark")->setProperty("mood", QStringLiteral("idle"));
  ASSERT_TRUE(waitForRest(*window_));
  kit_.appearance.set({.reduceMotion = true});
  find("mark")->setProperty("mood", QStringLiteral("happy"));
  EXPECT_DOUBLE_EQ(ring->scale(), 1);
  // The check above covers a jump at the moment of the change; the spy covers any later step, even
  // one that returns to 1 before rest.
  QSignalSpy scaled(ring, &QQuickItem::scaleChanged);
  ASSERT_TRUE(waitForRest(*window_));
  EXPECT_DOUBLE_EQ(ring->scale(), 1);
  EXPECT_EQ(scaled.count(), 0) << "no scale animation without motion";
}

TEST_F(DesignMotionTest, ALeavingViewGivesUpItsRoomAtOnceAndGoesWhenItsAnimationEnds) {
  load(R"(
    Row {
      objectName: "row"
      VornTransition {
        objectName: "wrapper"
        shown: true
        kind: "leave"
        Rectangle { width: 40; height: 10 }
      }
      Rectangle { objectName: "after"; width: 10; height: 10 }
    }
  )");
  auto* wrapper = find("wrapper");
  auto* content = find("transitionContent", wrapper);
  auto* after = find("after");
  EXPECT_TRUE(content->isVisible());
  EXPECT_DOUBLE_EQ(content->opacity(), 1);
  // The row places the second rectangle right after the wrapper, so its x shows the room the
  // wrapper takes: 40 when shown, 0 when leaving.
  EXPECT_DOUBLE_EQ(after->x(), 40);

  wrapper->setProperty("shown", false);
  EXPECT_TRUE(content->isVisible()) << "it stays while it fades out";
  EXPECT_DOUBLE_EQ(wrapper->implicitWidth(), 0) << "but gives up its room at once";
  // The implicit width drops at once, but the row moves its items only at its next layout, so the
  // position has to be waited for.
  EXPECT_TRUE(QTest::qWaitFor([&] { return after->x() == 0; }, 2000));
  // Visibility is switched off only once the fade is over, which is why the opacity can be checked
  // for exactly 0 afterwards.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !content->isVisible(); }, 5000));
  EXPECT_DOUBLE_EQ(content->opacity(), 0);

  wrapper->setProperty("shown", true);
  // Coming back, the content is visible straight away and starts from a low opacity, while the row
  // gives the room back at its next layout.
  EXPECT_TRUE(content->isVisible());
  EXPECT_LT(content->opacity(), 1) << "it comes in from transparent";
  EXPECT_TRUE(QTest::qWaitFor([&] { return after->x() == 40; }, 2000));
  EXPECT_TRUE(QTest::qWaitFor([&] { return content->opacity() == 1; }, 5000));
}

TEST_F(DesignMotionTest, ReadingLineSpringsInAndKeepsItsWordsWhileItLeaves) {
  load(R"(
    VornTextField { objectName: "field"; x: 20; y: 20; width: 300; label: "When"; reading: "" }
  )");
  auto* field = find("field");
  auto* input = find("textInput", field);
  // The inner item has the same name in every transition, so the search is limited to this field.
  auto* readingContent = find("transitionContent", field);
  // Taken while the reading is empty, this is the width the input must return to exactly at the
  // end.
  const double fullWidth = input->width();
  EXPECT_FALSE(readingContent->isVisible());

  field->setProperty("reading", QStringLiteral("Tomorrow, 9:00"));
  auto* look = field->findChild<TransitionLook*>();
  ASSERT_TRUE(look);
  // The expected time comes from the design's own snappy animation, so retuning that value does
  // not break the test.
  EXPECT_EQ(look->duration(), toMilliseconds(design::animation(design::VornMotion::snappy)));
  EXPECT_TRUE(readingContent->isVisible());
  // The room for the reading is taken from the input as soon as the words are set, without waiting
  // for the animation.
  EXPECT_LT(input->width(), fullWidth);

  field->setProperty("reading", QString());
  // The property is already empty here, yet the line is still fading. If the text followed the
  // property directly, an empty line would be seen leaving.
  EXPECT_TRUE(readingContent->isVisible());
  auto texts = readingContent->childItems();
  ASSERT_FALSE(texts.isEmpty());
  EXPECT_EQ(texts.first()->property("text").toString(), QStringLiteral("Tomorrow, 9:00")) << "its words stay while it leaves";
  EXPECT_TRUE(QTest::qWaitFor([&] { return input->width() == fullWidth; }, 2000)) << "the input takes the room back";
  EXPECT_TRUE(QTest::qWaitFor([&] { return !readingContent->isVisible(); }, 5000));
}

TEST_F(DesignMotionTest, NumberLineRevealsTheNumberSlidingFromTheLeadingEdge) {
  load(R"(
    Column {
      x: 20; y: 20
      NumberPlaceLine { objectName: "line"; name: "Work"; number: "+44 7700 900123"; tint: 1 }
      NumberPlaceLine { objectName: "bare"; name: "Home" }
    }
  )");
  auto* line = find("line");
  auto* revealed = find("transitionContent", line);
  EXPECT_FALSE(revealed->isVisible());
  // The width without the number; the line must grow past it on hover and come back to it exactly.
  const double restingWidth = line->width();

  // A real pointer move is sent through the window, so the hover handling is exercised and not
  // just a property.
  QTest::mouseMove(window_.get(), centre(line));
  EXPECT_TRUE(QTest::qWaitFor([&] { return revealed->isVisible(); }, 2000));
  EXPECT_TRUE(QTest::qWaitFor([&] { return line->width() > restingWidth; }, 2000)) << line->width();
  auto* look = line->findChild<TransitionLook*>();
  EXPECT_EQ(look->duration(), toMilliseconds(design::animation(design::VornMotion::quick)));
  // 1 means the number slides its full way in from the side, as with the "slide" kind.
  EXPECT_DOUBLE_EQ(look->slide(), 1);

  // This point is inside the window but far from the line, so the hover ends by an ordinary move.
  QTest::mouseMove(window_.get(), QPoint(470, 630));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !revealed->isVisible(); }, 5000));
  EXPECT_TRUE(QTest::qWaitFor([&] { return line->width() == restingWidth; }, 2000)) << line->width();

  // Without a number nothing comes on hover.
  auto* bare = find("bare");
  auto* bareContent = find("transitionContent", bare);
  // That nothing appears cannot be polled for, so the window is left to come to rest first, giving
  // a wrong reveal time to show.
  QTest::mouseMove(window_.get(), centre(bare));
  ASSERT_TRUE(waitForRest(*window_));
  EXPECT_FALSE(bareContent->isVisible());
}

TEST_F(DesignMotionTest, MarkToggleCrossFadesItsSymbolWhenItTurnsOn) {
  load(R"(
    MarkToggle { objectName: "toggle"; x: 20; y: 20; title: "Important"; systemImage: "star"; onSystemImage: "star.fill"; spin: 72 }
  )");
  auto* toggle = find("toggle");
  // Two symbols share one place: the front holds the current name and the back the previous one,
  // invisible while nothing is changing.
  auto* front = find("swapFront", toggle);
  auto* back = find("swapBack", toggle);
  auto* names = toggle->findChild<SymbolSwapLook*>();
  ASSERT_TRUE(names);
  EXPECT_EQ(names->front(), QStringLiteral("star"));
  EXPECT_DOUBLE_EQ(back->opacity(), 0);
  // Connected before the change, so that the count covers the swap itself.
  QSignalSpy swapped(names, &SymbolSwapLook::swapped);

  toggle->setProperty("isOn", true);
  // All of this holds as soon as the property is set: the old name moves to the back at full
  // opacity, and the new one starts in front at 0, so the first frame looks like the last one
  // before it.
  EXPECT_EQ(swapped.count(), 1);
  EXPECT_EQ(names->front(), QStringLiteral("star.fill"));
  EXPECT_EQ(names->back(), QStringLiteral("star"));
  EXPECT_DOUBLE_EQ(back->opacity(), 1) << "the old symbol fades out";
  EXPECT_DOUBLE_EQ(front->opacity(), 0) << "the new one fades in";
  EXPECT_TRUE(QTest::qWaitFor([&] { return front->opacity() == 1 && back->opacity() == 0; }, 5000));

  // The same name again swaps nothing.
  names->setName(QStringLiteral("star.fill"));
  EXPECT_EQ(swapped.count(), 1);
}

TEST_F(DesignMotionTest, BreathingFollowsTheCurveOnTheKitClockAndStopsOffScreen) {
  load(R"(
    Item {
      objectName: "root"
      Rectangle {
        id: mark
        objectName: "mark"
        width: 20; height: 20
        opacity: breath.opacity
        Breathing { id: breath; target: mark; isOn: true; softest: 0.45 }
      }
      Rectangle {
        id: still
        objectName: "still"
        opacity: calm.opacity
        Breathing { id: calm; target: still; isOn: true; softest: 1 }
      }
    }
  )");
  auto* root = find("root");
  auto* mark = find("mark");
  auto* look = mark->findChild<BreathingLook*>();
  ASSERT_TRUE(look);
  EXPECT_TRUE(look->active());
  EXPECT_DOUBLE_EQ(look->opacity(), 1);

  // The frames tick on the kit's clock: the window's own frames change nothing while it stands.
  for (auto [step, expected] : {std::pair{550ms, design::breathingOpacity(true, 0.45, 0.55)},
                                std::pair{550ms, 0.45}, std::pair{1100ms, 1.0}}) {
    // The steps add up: the checks fall at 0.55 s, 1.1 s and 2.2 s. The opacity is at its softest,
    // 0.45, at 1.1 s and back at 1 at 2.2 s, one full breath.
    kit_.clock.advance(step);
    // Moving the clock does not update the look by itself; the tick reads the new time.
    look->tick();
    EXPECT_NEAR(look->opacity(), expected, 1e-9);
    // The rectangle binds its opacity to the look, so both must agree after each tick.
    EXPECT_NEAR(mark->opacity(), expected, 1e-9);
  }
  // Half a second into the second breath the opacity is below 1, which shows that it repeats and
  // gives the off-screen check something to reset.
  kit_.clock.advance(500ms);
  look->tick();
  EXPECT_LT(look->opacity(), 1);

  // Off screen: opacity 1 at once; back on screen: the breath starts again from 1.
  auto* env = DesignEnvironmentAttached::of(root);
  ASSERT_TRUE(env);
  // The flag is set on the root, and the look nested below it stops without a tick.
  env->setOnScreen(false);
  EXPECT_FALSE(look->active());
  EXPECT_DOUBLE_EQ(mark->opacity(), 1);
  // Time passed while hidden must not count. Had the breath gone on, it would now be 0.8 s into
  // its cycle and not at 1.
  kit_.clock.advance(300ms);
  env->setOnScreen(true);
  look->tick();
  EXPECT_DOUBLE_EQ(look->opacity(), 1);
  kit_.clock.advance(550ms);
  look->tick();
  // Measured from the return to the screen, so the value is that of 0.55 s into a fresh breath.
  EXPECT_NEAR(look->opacity(), design::breathingOpacity(true, 0.45, 0.55), 1e-9);

  // A softest of 1 never visibly changes.
  auto* still = find("still")->findChild<BreathingLook*>();
  still->tick();
  EXPECT_DOUBLE_EQ(still->opacity(), 1);
}

TEST_F(DesignMotionTest, APreparingBandSwitchBreathesUnlessMotionIsReduced) {
  load(R"(
    Column {
      BandSwitch { objectName: "band"; width: 300; title: "Vorn reads Ana"; glyph: "bookmark"; isPreparing: true }
    }
  )");
  auto* band = find("band");
  auto breaths = band->findChildren<BreathingLook*>();
  // Without this, a band with no breathing part would pass both loops unchecked.
  ASSERT_FALSE(breaths.isEmpty());
  for (auto* b : breaths) {
    EXPECT_TRUE(b->active());
    EXPECT_DOUBLE_EQ(b->property("softest").toDouble(), 0.45);
  }
  kit_.appearance.set({.reduceMotion = true});
  // The same looks are checked again without a reload. Stopping leaves them at full opacity, not
  // at whatever point of the breath they had reached.
  for (auto* b : breaths) {
    EXPECT_FALSE(b->active());
    EXPECT_DOUBLE_EQ(b->opacity(), 1);
  }
}

TEST_F(DesignMotionTest, LazyListSheetBuildsOnlyTheRowsInViewAndStopsAtItsMaxHeight) {
  load(R"(
    Column {
      ListSheet {
        objectName: "long"
        title: "Everything"; count: 1000; maxHeight: 400
        model: 1000
        delegate: Rectangle { width: 300; height: 40; color: "#303038" }
      }
      ListSheet {
        objectName: "short"
        title: "Few"; count: 3; maxHeight: 400
        model: 3
        delegate: Rectangle { width: 300; height: 40; color: "#303038" }
      }
    }
  )");
  auto* longSheet = find("long");
  // The list view that makes the rows; its content item, read below, is the parent of those built
  // so far.
  auto* list = find("lazyRows", longSheet);
  // A thousand rows of 40 would need 40000, so the limit of 400 decides the height.
  EXPECT_TRUE(QTest::qWaitFor([&] { return longSheet->height() == 400; }, 2000)) << longSheet->height();
  auto* contentItem = list->property("contentItem").value<QQuickItem*>();
  ASSERT_TRUE(contentItem);
  // About nine rows fit under the header: (400 - 54) / 40 = 8.65. The bound of 40 leaves room for
  // rows kept ready outside the view, yet is far below 1000.
  EXPECT_LT(contentItem->childItems().size(), 40) << "rows are built as they come into view";

  // The short sheet takes the height of its content, 54 + 120 + 12 = 186, and is not stretched to
  // its limit of 400.
  auto* shortSheet = find("short");
  // Header (54) and three rows with the bottom padding.
  EXPECT_TRUE(QTest::qWaitFor([&] { return shortSheet->height() == 54 + 3 * 40 + 12; }, 2000)) << shortSheet->height();
}

}  // namespace
}  // namespace vorn::ui::testing
