/*
 * Checks how a guide step and the frames reported by the view become one scene: the holes, the tip
 * beside them and its words. GuideScene::make picks the step's target, widens its frame by an
 * outset, merges targets cleared along with it, and asks a callback for the tip's size before
 * placing it. Most tests pass a callback with a fixed size, so no text is laid out. The measuring
 * cache behind the real callback is tested separately, as are the tip's growth origin, the surface
 * look and the fixed texts.
 */
#include "surfaces/guide/guide_scene.h"

#include <gtest/gtest.h>

#include <cmath>

#include "surfaces/guide/guide_texts.h"

namespace vorn::surfaces {
namespace {

using design::Rect;
using design::Size;
using state::GuideStep;
using T = GuideTarget;

const Size home{1440, 900};
const std::vector<GuideStep>& steps() { return GuideStep::all(); }

// Finds a step's index by id, so the tests don't depend on the order of the steps. An id that is
// not in the list gives -1.
int stepAt(GuideStep::ID id) {
  for (std::size_t i = 0; i < steps().size(); ++i) {
    if (steps()[i].id == id) return static_cast<int>(i);
  }
  return -1;
}

// Builds the scene for one step. Every text gets the same tip size, which keeps positions
// predictable.
GuideScene sceneOf(GuideStep::ID id, const GuideFrames& frames, Size tip = {344, 90}) {
  return GuideScene::make(steps(), stepAt(id), frames, home, [tip](const GuideTipText&) { return tip; });
}

// Grows a rect by the same amount on all four sides, to state the expected outset.
Rect widened(Rect r, double by) { return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by}; }

TEST(GuideScene, OnlyTheFirstReportedTargetCounts) {
  const Rect loop{400, 200, 360, 60};
  const Rect loops{380, 150, 400, 600};
  auto withLoop = sceneOf(GuideStep::ID::loops, {{T::firstLoop, loop}, {T::loops, loops}});
  ASSERT_EQ(withLoop.spots.size(), 1u);
  EXPECT_EQ(withLoop.spots[0], (GuideSpot{T::firstLoop, widened(loop, 6), false}));

  // A frame with no size counts as not reported, so the step falls through to its next target, the
  // whole panel.
  auto panelOnly = sceneOf(GuideStep::ID::loops, {{T::firstLoop, {0, 0, 0, 0}}, {T::loops, loops}});
  ASSERT_EQ(panelOnly.spots.size(), 1u);
  EXPECT_EQ(panelOnly.spots[0].target, T::loops);
  EXPECT_EQ(panelOnly.spots[0].rect, widened(loops, 6));
  EXPECT_EQ(panelOnly.title, "Your open loops");
  ASSERT_TRUE(panelOnly.tip);
  EXPECT_EQ(panelOnly.set, GuideSpotSet::make(panelOnly.spots, {0, 0, 1440, 900}));
}

TEST(GuideScene, AlsoClearedTargetsMakeOneHoleAndTheWordsFollowWhatShows) {
  const Rect done{700, 300, 28, 28};
  const Rect later{660, 300, 28, 28};
  const Rect dismiss{620, 300, 28, 28};
  auto all = sceneOf(GuideStep::ID::finish, {{T::loopDone, done}, {T::loopLater, later}, {T::loopDismiss, dismiss}});
  ASSERT_EQ(all.spots.size(), 1u);
  EXPECT_TRUE(all.spots[0].isGroup);
  EXPECT_EQ(all.spots[0].target, T::loopDone);
  // The union with an outset of 5: x from 620 - 5 = 615 to 728 + 5 = 733, so 118 wide, and 28 + 10
  // = 38 high.
  EXPECT_EQ(all.spots[0].rect, (Rect{615, 295, 118, 38}));
  EXPECT_EQ(all.title, "Done, dismiss or later");
  // The tip points at the union: its arrow sits under the union's centre.
  ASSERT_TRUE(all.tip);
  EXPECT_EQ(all.tip->edge, GuideEdge::bottom);
  // The arrow's offset is relative to the frame, so the two are added: 615 + 118 / 2 = 674.
  EXPECT_DOUBLE_EQ(all.tip->frame.x + all.tip->arrow, 674);

  auto noDismiss = sceneOf(GuideStep::ID::finish, {{T::loopDone, done}, {T::loopLater, later}});
  EXPECT_EQ(noDismiss.title, "Done or later");
  // Without the dismiss button the union starts at 660 - 5 = 655, and the title drops the word as
  // well.
  EXPECT_EQ(noDismiss.spots[0].rect, (Rect{655, 295, 78, 38}));
  // An also-cleared target alone shows nothing: the step's own target is missing.
  EXPECT_FALSE(sceneOf(GuideStep::ID::finish, {{T::loopLater, later}}).tip);
}

TEST(GuideScene, ACornerButtonIsPointedAtAsASquare) {
  const Rect history{1300, 20, 40, 30};
  auto single = sceneOf(GuideStep::ID::history, {{T::history, history}});
  ASSERT_EQ(single.spots.size(), 1u);
  EXPECT_FALSE(single.spots[0].isGroup);
  // The outset first gives 50 by 40 at y 15. Squaring around the centre, y 35, makes it 50 by 50
  // from y 10. The tip then starts 6 below this square and not below the button.
  EXPECT_EQ(GuideScene::tipTarget(single.spots[0]), (Rect{1295, 10, 50, 50}));
  ASSERT_TRUE(single.tip);
  EXPECT_DOUBLE_EQ(single.tip->frame.y, 10 + 50 + 6);

  // A group that starts with a corner button is pointed at as the plain union.
  auto corners = sceneOf(GuideStep::ID::corners, {{T::contacts, {1200, 20, 30, 30}}, {T::settings, {1260, 20, 30, 30}}});
  ASSERT_TRUE(corners.spots[0].isGroup);
  EXPECT_EQ(GuideScene::tipTarget(corners.spots[0]), corners.spots[0].rect);
  EXPECT_EQ(corners.spots[0].rect, (Rect{1195, 15, 100, 40}));
}

TEST(GuideScene, PanelsStopAboveTheBottom) {
  struct Case {
    const char* name;
    Rect frame;
    bool hole;
    double height;
  };
  // A panel's hole ends 16 above the canvas bottom, at 884. The first starts at 200 - 6 = 194 and
  // is cut to 690; the second ends at 606 and keeps 400 + 12 = 412. The third would start at 886,
  // already past the limit, so it gets neither hole nor tip.
  for (const Case& c : {Case{"reaching the bottom", {100, 200, 300, 700}, true, 900 - 16 - 194},
                        Case{"short of it", {100, 200, 300, 400}, true, 412},
                        Case{"inside the bottom room", {100, 892, 300, 8}, false, 0}}) {
    auto scene = sceneOf(GuideStep::ID::calendar, {{T::calendar, c.frame}});
    ASSERT_EQ(scene.tip.has_value(), c.hole) << c.name;
    // Without a hole there is no first spot to read.
    if (c.hole) {
      EXPECT_DOUBLE_EQ(scene.spots[0].rect.height, c.height) << c.name;
    }
  }
  // The ask bar is no panel: it keeps its full outset.
  auto ask = sceneOf(GuideStep::ID::ask, {{T::askBar, {340, 860, 760, 40}}});
  // 860 + 40 + 6 = 906, so this hole may run past the canvas, which ends at 900.
  EXPECT_DOUBLE_EQ(ask.spots[0].rect.bottom(), 906);
}

TEST(GuideScene, NothingReportedOrNoStepIsTheEmptyScene) {
  const auto empty = GuideScene::empty(home);
  // A frame with zero width is as good as none, even with a height. The last two scenes pass an
  // empty size callback, so make must return before calling it, both for a missing step and for an
  // index past the end.
  for (auto scene : {sceneOf(GuideStep::ID::ask, {}), sceneOf(GuideStep::ID::ask, {{T::askBar, {10, 10, 0, 30}}}),
                     GuideScene::make(steps(), std::nullopt, {{T::askBar, {10, 10, 300, 30}}}, home, {}),
                     GuideScene::make(steps(), 42, {{T::askBar, {10, 10, 300, 30}}}, home, {})}) {
    EXPECT_FALSE(scene.tip);
    EXPECT_TRUE(scene.spots.empty());
    EXPECT_EQ(scene.set, empty.set);
  }
  // Four zero holes at the canvas's centre.
  EXPECT_EQ(empty.set.values[0], 720);
  EXPECT_EQ(empty.set.values[1], 450);
  EXPECT_TRUE(empty.set.holes(0).empty());
}

TEST(GuideScene, OutsetsByTarget) {
  for (T t : {T::calendar, T::loops, T::reminders, T::firstLoop, T::askBar}) EXPECT_EQ(GuideScene::outset(t), 6);
  EXPECT_EQ(GuideScene::outset(T::card), 4);
  // The targets with the common outset of 5. The name is added to the failure message because the
  // loop alone would not tell which one failed.
  for (T t : {T::loopWhat, T::loopMove, T::loopLater, T::loopDismiss, T::loopDone, T::cardStage, T::cardReply,
              T::cardMove, T::cardMore, T::headline, T::history, T::feedback, T::contacts, T::settings}) {
    EXPECT_EQ(GuideScene::outset(t), 5) << state::guideTargetName(t);
  }
}

TEST(GuideTipMeasure, LaysOutOncePerKey) {
  int calls = 0;
  // Captured by reference, so the test can change the measured height between calls.
  double fit = 41.2;
  GuideTipMeasure measure([&](const GuideTipText&) {
    ++calls;
    return fit;
  });
  const GuideTipText fourth{"hand.tap", "Title", "Message", 3, 9};
  // The key holds whether the step is first or last, not its index. Index 3 and index 4 of 9
  // therefore share one layout, while a sole step, 0 of 1, is both first and last.
  EXPECT_EQ(GuideTipMeasure::key(fourth), "hand.tap|Title|Message|false|false|9");
  EXPECT_EQ(GuideTipMeasure::key({"s", "t", "m", 0, 1}), "s|t|m|true|true|1");
  EXPECT_EQ(measure.size(fourth), (Size{344, 60}));  // a short message is still 60 high
  GuideTipText fifth = fourth;
  fifth.index = 4;
  EXPECT_EQ(measure.size(fifth), (Size{344, 60}));
  EXPECT_EQ(calls, 1);

  // Heights already stored are unaffected by this; just texts with a new key see it.
  fit = 97.01;
  GuideTipText last = fourth;
  last.index = 8;
  EXPECT_EQ(measure.size(last), (Size{344, 98}));  // rounded up to a whole point
  // Index 0 changes the first flag and needs a third layout. Asking for the last one again comes
  // from the cache, so the count stays at 3.
  GuideTipText first = fourth;
  first.index = 0;
  measure.size(first);
  measure.size(last);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(measure.layouts(), 3);
}

TEST(GuideTipMeasure, TheSceneAsksForTheStepsTexts) {
  std::vector<GuideTipText> asked;
  // Records what make asks for. Building a scene must ask exactly once, and for the current step
  // alone.
  GuideScene::make(steps(), 0, {{T::askBar, {340, 171, 760, 74}}}, home, [&](const GuideTipText& t) {
    asked.push_back(t);
    return Size{344, 80};
  });
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].symbol, "text.bubble");
  EXPECT_EQ(asked[0].title, "Ask Vorn anything");
  EXPECT_EQ(asked[0].index, 0);
  EXPECT_EQ(asked[0].count, 9);
}

TEST(GuideTip, GrowsFromTheArrowsPoint) {
  struct Case {
    GuideEdge edge;
    design::Point origin;
  };
  const Rect frame{100, 100, 344, 100};
  // The origin is a fraction of the frame: 86 / 344 = 0.25 across, 50 / 100 = 0.5 down. The other
  // coordinate is the side the arrow is on, so a tip above its target grows from its lower edge, y
  // = 1.
  for (const Case& c : {Case{GuideEdge::top, {0.25, 1}}, Case{GuideEdge::bottom, {0.25, 0}},
                        Case{GuideEdge::leading, {1, 0.5}}, Case{GuideEdge::trailing, {0, 0.5}}}) {
    const double arrow = c.edge == GuideEdge::top || c.edge == GuideEdge::bottom ? 86 : 50;
    EXPECT_EQ(guideTipOrigin({frame, c.edge, arrow}), c.origin) << static_cast<int>(c.edge);
  }
  // A frame with no width must not divide by zero. The result of 27 shows that the offset is
  // divided by 1 instead.
  const auto zero = guideTipOrigin({{5, 5, 0, 0}, GuideEdge::bottom, 27});
  EXPECT_TRUE(std::isfinite(zero.x));
  EXPECT_EQ(zero.x, 27);
}

TEST(GuideSurface, SolidOnlyWhenAskedOrTransparencyIsReducedAutomatically) {
  using design::GlassMode;
  struct Case {
    GlassMode mode;
    bool reduce;
    bool solid;
  };
  // Reduced transparency matters in automatic mode alone: glass and fallback stay as they are with
  // it on, and solid is solid either way.
  for (const Case& c : {Case{GlassMode::automatic, false, false}, Case{GlassMode::automatic, true, true},
                        Case{GlassMode::glass, false, false}, Case{GlassMode::glass, true, false},
                        Case{GlassMode::fallback, true, false}, Case{GlassMode::solid, false, true},
                        Case{GlassMode::solid, true, true}}) {
    auto look = guideSurfaceLook(c.mode, c.reduce);
    EXPECT_EQ(look.solid, c.solid) << static_cast<int>(c.mode) << c.reduce;
    // The base colour is fixed just for solid looks; the shadow is the same in every row.
    if (c.solid) {
      EXPECT_EQ(look.base.text(), "#2C2C2FFF");
    }
    EXPECT_EQ(look.shadow, design::Rgba::black(0.35));
  }
}

TEST(GuideTexts, CounterAndForward) {
  // The index counts from zero, the text from one.
  EXPECT_EQ(GuideTexts::counter(0, 9), "1 of 9");
  EXPECT_EQ(GuideTexts::forward(false), "Next");
  EXPECT_EQ(GuideTexts::forward(true), "Done");
  EXPECT_EQ(GuideTexts::closingRows[0].title, "Press Super+K in any app");
}

}  // namespace
}  // namespace vorn::surfaces
