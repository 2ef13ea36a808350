// The tour's overlay and the release notes' dialog over their real models: the scene from the
// reported frames, the board's wanted set, shade clicks, and the notes of 2.9.9 shown once over
// a seen 2.8.7 on the home model.

#include <QSignalSpy>

#include <gtest/gtest.h>

#include "design/color.h"
#include "surfaces/home/home_fixture.h"
#include "ui/design/design_context.h"
#include "ui/guide/guide_look.h"
#include "ui/guide/guide_tip_fit.h"
#include "ui/guide/guide_world.h"
#include "ui/whatsnew/whatsnew_entry.h"

namespace vorn::ui::testing {
namespace {

using state::GuideModel;
using state::GuideTarget;
using Phase = GuideModel::Phase;

// Checks the tour's overlay and the release notes' dialog by driving the real models and reading
// what the view models then say. For the tour, a test sets or starts a phase, reports target
// frames to the anchor board and reads the scene map for a window size; without a frame for the
// step's target the scene has no tip. For the notes, consider() on the home's model puts a layer
// on the navigator and closing the dialog takes it off. Both models record their progress in user
// defaults, which the tests read back.
struct GuideOverlayTest : ::testing::Test {
  DesignTestKit kit;
  GuideWorld world{kit};
  // Belongs to the entry inside world, so it has to be declared after it.
  GuideOverlayViewModel& overlay = *world.entry.overlay();
};

TEST_F(GuideOverlayTest, TheBoardWantsWhatTheStepWants) {
  auto& anchors = world.entry.anchors();
  EXPECT_TRUE(anchors.wanted.get().empty());
  world.guide.start();
  EXPECT_EQ(anchors.wanted.get(), std::set<GuideTarget>{GuideTarget::askBar});
  // Steps are counted from 0: with the whole list in place, index 3 is the fourth step, which
  // wants three targets at once.
  world.guide.steps = state::GuideStep::all();
  world.guide.phase = Phase::step(3);
  EXPECT_EQ(anchors.wanted.get(),
            (std::set<GuideTarget>{GuideTarget::loopDone, GuideTarget::loopLater, GuideTarget::loopDismiss}));
  // Ending midway stores its own answer, distinct from declined and finished, and clears the
  // wanted set.
  world.guide.end();
  EXPECT_TRUE(anchors.wanted.get().empty());
  EXPECT_EQ(world.guide.storedAnswer(), GuideModel::Answer::ended);
}

TEST_F(GuideOverlayTest, TheSceneFollowsTheFramesAndThePhase) {
  QSignalSpy revisions(&overlay, &GuideOverlayViewModel::revisionChanged);
  EXPECT_FALSE(overlay.shown());
  EXPECT_FALSE(overlay.scene(1440, 900)[QStringLiteral("hasTip")].toBool());

  world.guide.start();
  EXPECT_TRUE(overlay.shown());
  EXPECT_TRUE(overlay.stepping());
  // Nothing reported yet: the shade without a hole.
  auto scene = overlay.scene(1440, 900);
  EXPECT_FALSE(scene[QStringLiteral("hasTip")].toBool());
  EXPECT_EQ(scene[QStringLiteral("holeWidth")].toDouble(), 0);

  world.report(GuideTarget::askBar, {340, 171, 760, 44});
  scene = overlay.scene(1440, 900);
  ASSERT_TRUE(scene[QStringLiteral("hasTip")].toBool());
  // The hole is the frame widened by 6 on each side: 340 - 6 = 334 and 760 + 2 * 6 = 772. Its
  // height is then 44 + 12 = 56, and half of that is the radius 28.
  EXPECT_EQ(scene[QStringLiteral("holeX")].toDouble(), 334);
  EXPECT_EQ(scene[QStringLiteral("holeWidth")].toDouble(), 772);
  EXPECT_EQ(scene[QStringLiteral("holeRadius")].toDouble(), 28);  // a capsule of the widened bar
  EXPECT_EQ(scene[QStringLiteral("edge")].toString(), QStringLiteral("bottom"));
  // The arrow sits on the tip's upper side here, so its 10 of room is added at the top alone.
  EXPECT_EQ(scene[QStringLiteral("insetTop")].toDouble(), 10);
  EXPECT_EQ(scene[QStringLiteral("insetBottom")].toDouble(), 0);
  EXPECT_EQ(scene[QStringLiteral("title")].toString(), QStringLiteral("Ask Vorn anything"));
  EXPECT_EQ(scene[QStringLiteral("counter")].toString(), QStringLiteral("1 of 6"));
  EXPECT_FALSE(scene[QStringLiteral("showsBack")].toBool());
  EXPECT_EQ(scene[QStringLiteral("forwardTitle")].toString(), QStringLiteral("Next"));
  EXPECT_EQ(scene[QStringLiteral("identity")].toString(), QStringLiteral("ask"));
  // The tip is the measured size plus the arrow's room.
  const auto measured = guideTipMeasure().size(
      {"text.bubble", "Ask Vorn anything", "Questions, reminders or messages. Super+K opens Vorn from any app.", 0, 6});
  EXPECT_EQ(scene[QStringLiteral("tipWidth")].toDouble(), 344);
  // Height depends on the text, so the title and message measured above have to match the first
  // step's own; the 10 is the top inset.
  EXPECT_EQ(scene[QStringLiteral("tipHeight")].toDouble(), measured.height + 10);
  EXPECT_GE(measured.height, 60);
  EXPECT_GE(revisions.count(), 2);

  // The last step says Done and offers Back.
  world.guide.phase = Phase::step(5);
  world.report(GuideTarget::contacts, {1300, 20, 30, 30});
  scene = overlay.scene(1440, 900);
  EXPECT_EQ(scene[QStringLiteral("forwardTitle")].toString(), QStringLiteral("Done"));
  EXPECT_TRUE(scene[QStringLiteral("showsBack")].toBool());
  overlay.next();
  EXPECT_TRUE(overlay.closing());
  // No frame was withdrawn, yet the closing phase has no tip.
  EXPECT_FALSE(overlay.scene(1440, 900)[QStringLiteral("hasTip")].toBool());
}

// One world goes through all three phases, so each part starts from the answer the previous one
// stored: declined, then started, then finished.
TEST_F(GuideOverlayTest, ShadeClicksDeclineTheOfferFinishTheCloseAndDoNothingInAStep) {
  world.guide.phase = Phase::offer();
  overlay.shadeClicked();
  EXPECT_FALSE(overlay.shown());
  EXPECT_EQ(world.guide.storedAnswer(), GuideModel::Answer::declined);

  world.guide.start();
  overlay.shadeClicked();
  EXPECT_TRUE(overlay.stepping());
  EXPECT_EQ(world.guide.storedAnswer(), GuideModel::Answer::started);

  world.guide.phase = Phase::closing();
  overlay.shadeClicked();
  EXPECT_FALSE(overlay.shown());
  EXPECT_EQ(world.guide.storedAnswer(), GuideModel::Answer::finished);
}

TEST_F(GuideOverlayTest, TheClosingRowsSayWhatALinuxUserPresses) {
  const auto rows = overlay.closingRows();
  ASSERT_EQ(rows.size(), 3);
  EXPECT_EQ(rows[0].toMap()[QStringLiteral("title")].toString(), QStringLiteral("Press Super+K in any app"));
  EXPECT_EQ(rows[2].toMap()[QStringLiteral("detail")].toString(), QStringLiteral("It's in Settings, under General."));
  EXPECT_EQ(overlay.openingMessage(), QStringLiteral("A one-minute tour of what's here\nand how each part works."));
}

TEST(GuideTipFit, ShortTextsStillGiveSixtyAndLongOnesGrow) {
  const double shortFit = guideTipFit({"bell", "A", "B", 1, 9});
  const double longFit = guideTipFit({"bell", "A", std::string(400, 'w') + " words", 1, 9});
  EXPECT_GT(longFit, shortFit);
  EXPECT_GE(guideTipMeasure().size({"bell", "", "", 1, 9}).height, 60);
}

// The settings pile up on one look: reduced motion stays on while transparency is reduced, and
// both stay on when the glass mode is set.
TEST(GuideLookTest, ReduceMotionFadesAndJumpsAndReducedTransparencyIsSolid) {
  DesignTestKit kit;
  GuideLook look;
  EXPECT_TRUE(look.holeAnimates());
  EXPECT_DOUBLE_EQ(look.tipInsertScale(), 0.9);
  const int quick = look.phaseDuration();
  look.setProperty("reduceMotion", true);
  EXPECT_FALSE(look.holeAnimates());
  EXPECT_DOUBLE_EQ(look.tipInsertScale(), 1);
  EXPECT_NE(look.phaseDuration(), quick);  // the reduced ease
  EXPECT_EQ(look.surfaceVeil().alpha(), toQColor(design::VornColor::fallbackVeil).alpha());
  look.setProperty("reduceTransparency", true);
  EXPECT_EQ(look.surfaceBase(), QColor(44, 44, 47));
  EXPECT_EQ(look.surfaceVeil().alpha(), 0);
  // Transparency is still reduced here, so the mode alone moves the base away from the solid
  // colour.
  look.setProperty("glassMode", QStringLiteral("glass"));
  EXPECT_NE(look.surfaceBase(), QColor(44, 44, 47));
  EXPECT_DOUBLE_EQ(look.openingButtonWidth() * 2 + look.openingButtonsSpacing(), 316);
}

// The release notes on the real home model.
struct WhatsNewOnTheHome : state::testing::HomeFixture {};

TEST_F(WhatsNewOnTheHome, AnUpdateShowsTheNotesOnceAndNeverAgain) {
  // A stored older version is what makes this run an update.
  defaults.set(state::WhatsNewModel::seenKey, std::string("2.8.7"));
  auto& home = build(true, false, "2.9.9");
  WhatsNewEntry entry(home.whatsNew(), nav());
  QObject page;
  WhatsNewDialogViewModel* dialog = entry.dialogFor(&page);
  ASSERT_TRUE(dialog);
  EXPECT_FALSE(dialog->hasRelease());
  QSignalSpy changed(dialog, &WhatsNewDialogViewModel::changed);

  const state::WhatsNewMoment calm{.shown = true, .onHome = true, .barEmpty = true, .ready = true, .summon = 1};
  home.whatsNew().consider(calm);
  ASSERT_EQ(nav().layers->size(), 1u);
  EXPECT_EQ(nav().layers->back(), state::Layer::whatsNew());
  EXPECT_TRUE(dialog->hasRelease());
  EXPECT_EQ(changed.count(), 1);
  // The version is stored when the notes appear, before close() is called, so they count as seen
  // even if Continue is never pressed.
  EXPECT_EQ(defaults.string(state::WhatsNewModel::seenKey), "2.9.9");
  EXPECT_EQ(dialog->versionLine(), QStringLiteral("Version 2.9.9"));
  EXPECT_EQ(dialog->title(), QString::fromUtf8("What\u2019s new in Vorn"));
  EXPECT_EQ(dialog->continueTitle(), QStringLiteral("Continue"));
  const auto notes = dialog->notes();
  ASSERT_EQ(notes.size(), 5);
  EXPECT_EQ(notes[0].toMap()[QStringLiteral("title")].toString(), QStringLiteral("Easier to find"));
  EXPECT_TRUE(notes[1].toMap()[QStringLiteral("isLogos")].toBool());
  EXPECT_EQ(notes[1].toMap()[QStringLiteral("logos")].toStringList(),
            (QStringList{QStringLiteral("WhatsAppLogo"), QStringLiteral("GoogleCalendarLogo")}));
  EXPECT_EQ(notes[4].toMap()[QStringLiteral("symbol")].toString(), QStringLiteral("brain"));

  dialog->close();
  EXPECT_TRUE(nav().layers->empty());

  // Later summons and a new panel over the same defaults show nothing.
  for (int summon = 2; summon <= 3; ++summon) {
    auto later = calm;
    // A fresh summon number rules out that the notes stay away merely because the same summon was
    // considered twice.
    later.summon = summon;
    home.whatsNew().consider(later);
    EXPECT_TRUE(nav().layers->empty()) << summon;
  }
  // This model has no memory of the earlier showing; the stored 2.9.9 alone holds it back.
  state::WhatsNewModel nextPanel(nav(), defaults, "2.9.9", true);
  nextPanel.consider(calm);
  EXPECT_TRUE(nav().layers->empty());
  EXPECT_FALSE(nextPanel.release->has_value());
}

TEST_F(WhatsNewOnTheHome, ARunningVersionNewerThanTheNotesShowsItsOwnVersion) {
  defaults.set(state::WhatsNewModel::seenKey, std::string("2.8.7"));
  // 2.9.10 is above 2.9.9 by number but below it as plain text, so a lookup comparing strings
  // could miss these notes.
  auto& home = build(true, false, "2.9.10");
  WhatsNewEntry entry(home.whatsNew(), nav());
  QObject page;
  auto* dialog = entry.dialogFor(&page);
  home.whatsNew().consider({.shown = true, .onHome = true, .barEmpty = true, .ready = true, .summon = 1});
  ASSERT_TRUE(dialog->hasRelease());
  EXPECT_EQ(dialog->release()->version, "2.9.9");
  EXPECT_EQ(dialog->versionLine(), QStringLiteral("Version 2.9.10"));
  // Each press of Continue closes once; the second finds nothing to close.
  int closes = 0;
  // A second view model whose callback only counts: close() calls it on each press and keeps no
  // record, so a callback has to bear being called again.
  WhatsNewDialogViewModel counted(home.whatsNew(), [&] { ++closes; });
  counted.close();
  counted.close();
  EXPECT_EQ(closes, 2);
  dialog->close();
  EXPECT_TRUE(nav().layers->empty());
}

}  // namespace
}  // namespace vorn::ui::testing
