/*
 * Checks the decisions and measures behind the container views without drawing: which header parts
 * appear, how tall a list may grow, what a confirm strip says, and how bubbles, dots, scroll bars
 * and the lockup are shaped. Plain inputs go into a function and a small value describing the look
 * comes out, so the cases share no state. Many of them set two competing inputs at once to settle
 * which one wins.
 */
#include "design/containers.h"

#include <gtest/gtest.h>

namespace vorn::design {
namespace {

TEST(SheetTest, TitleRowLeadAndLabel) {
  auto none = sheetHeader(std::nullopt, std::nullopt, std::nullopt, false, false);
  EXPECT_FALSE(none.titleRow);
  EXPECT_EQ(none.accessibilityLabel, "");
  // The back lead needs both a back label and the flag beside it; the two calls below leave out
  // one of them and fall back to the title.
  auto backOnly = sheetHeader("People", std::nullopt, "Back", true, true);
  EXPECT_EQ(backOnly.lead, SheetLead::back);
  EXPECT_EQ(backOnly.accessibilityLabel, "People");
  EXPECT_EQ(sheetHeader("People", std::nullopt, "Back", false, false).lead, SheetLead::title);
  EXPECT_EQ(sheetHeader("People", std::nullopt, std::nullopt, true, false).lead, SheetLead::title);
  // A close button alone is enough for a title row, and the spoken label can come from the second
  // argument when there is no title.
  auto closeOnly = sheetHeader(std::nullopt, "Report", std::nullopt, false, true);
  EXPECT_TRUE(closeOnly.titleRow);
  EXPECT_EQ(closeOnly.lead, SheetLead::none);
  EXPECT_EQ(closeOnly.accessibilityLabel, "Report");
}

TEST(ListSheetTest, HeightsGrowUntilTheRoom) {
  // Content that has not been measured yet gives no height, which differs from a height of 0.
  EXPECT_EQ(listSheetListHeight(0, 50, 400), std::nullopt);
  EXPECT_EQ(listSheetListHeight(120, 50, 400), 120);
  // The list gets the room less what stands around it, 400 - 50 = 350, and scrolls beyond that.
  EXPECT_EQ(listSheetListHeight(900, 50, 400), 350);
  // Clamped to 0, as 400 - 500 would be negative.
  EXPECT_EQ(listSheetListHeight(900, 500, 400), 0);
  // Stores below the room, the first reach of it, and nothing while both reach it.
  EXPECT_EQ(listSheetStoredContentHeight(0, 120, 50, 400), 120);
  // The limit is 350, and the first height past it is stored uncut as 600.
  EXPECT_EQ(listSheetStoredContentHeight(120, 600, 50, 400), 600);
  // Both heights are past 350, so the list would look the same and a store would change nothing.
  EXPECT_EQ(listSheetStoredContentHeight(600, 700, 50, 400), std::nullopt);
  EXPECT_EQ(listSheetStoredContentHeight(600, 200, 50, 400), 200);
}

TEST(ZoomCardTest, HeaderRows) {
  EXPECT_FALSE(zoomCardHeader(false, false, false).present);
  EXPECT_EQ(zoomCardHeader(true, false, false).lead, CardLead::title);
  // With a person and a title, the person takes the lead and the title moves to a second row.
  auto both = zoomCardHeader(true, true, false);
  EXPECT_EQ(both.lead, CardLead::person);
  EXPECT_TRUE(both.secondTitleRow);
  auto close = zoomCardHeader(false, false, true);
  EXPECT_TRUE(close.present);
  EXPECT_EQ(close.lead, CardLead::none);
}

TEST(FormTest, LabelsNotesAndMarks) {
  // Full Unicode upper-casing, so the text can grow by a letter.
  EXPECT_EQ(upperCased("beta straße"), "BETA STRASSE");
  EXPECT_EQ(formNoteColor(FormNoteKind::error), VornColor::secondary);
  EXPECT_EQ(formNoteColor(FormNoteKind::hint), VornColor::tertiary);
  EXPECT_EQ(settingSymbolColor(std::nullopt), VornColor::secondary);
  EXPECT_EQ(settingSymbolColor(Meaning::stopReading), VornColor::redInk);
  EXPECT_FALSE(showsAction(true, false));
  // When both figures are possible, the mood goes before the symbol.
  EXPECT_EQ(emptyStateFigure(true, true), EmptyFigure::mood);
  EXPECT_EQ(emptyStateFigure(false, true), EmptyFigure::symbol);
}

TEST(InlineConfirmTest, StatesOfTheStrip) {
  auto asking = inlineConfirmLook("Unlink?", "Unlink", "Unlinking…", std::nullopt, false, std::nullopt);
  EXPECT_EQ(asking.sentence, "Unlink?");
  EXPECT_EQ(asking.sentenceColor, VornColor::secondary);
  EXPECT_EQ(asking.confirmVariant.kind, ButtonKind::quiet);
  EXPECT_TRUE(asking.enabled);
  // Without a working title the button keeps its own. A failure text takes the question's place
  // even while work goes on, and a meaning turns the quiet button into a primary one.
  auto working = inlineConfirmLook("Unlink?", "Unlink", std::nullopt, Meaning::stopReading, true, "Failed.");
  EXPECT_EQ(working.confirmTitle, "Unlink");
  EXPECT_EQ(working.sentence, "Failed.");
  EXPECT_FALSE(working.enabled);
  EXPECT_EQ(working.confirmVariant.kind, ButtonKind::primary);
  EXPECT_EQ(inlineConfirmLook("m", "Go", "Going", std::nullopt, true, std::nullopt).confirmTitle, "Going");
  // Once work has stopped, the button is back to its first title and the failure stands in the
  // stronger text colour.
  auto failed = inlineConfirmLook("m", "Go", "Going", std::nullopt, false, "No luck.");
  EXPECT_EQ(failed.sentenceColor, VornColor::primary);
  EXPECT_EQ(failed.confirmTitle, "Go");
}

TEST(BubbleTest, SidesCornersAndText) {
  EXPECT_EQ(bubbleAccessibilityText(BubbleSender::vorn, "Hi"), "Vorn: Hi");
  EXPECT_EQ(bubbleAccessibilityText(BubbleSender::theirs, "Hi"), "Their message: Hi");
  EXPECT_EQ(bubbleAccessibilityText(BubbleSender::yours, "Hi"), "You: Hi");
  EXPECT_EQ(bubbleFill(BubbleSender::vorn), VornColor::violet.withOpacity(0.24));
  EXPECT_FALSE(bubbleTrailing(BubbleSender::theirs));
  // Finding the prefix at position 0 tests how the path starts. The top edge runs from the 6
  // corner to 100 - 18 = 82.
  EXPECT_EQ(bubblePath({100, 40}, BubbleSender::theirs).svg().rfind("M6 0L82 0A18 18", 0), 0u);
  // Mirrored: the large corner comes first, and the edge ends at 100 - 6 = 94.
  EXPECT_EQ(bubblePath({100, 40}, BubbleSender::yours).svg().rfind("M18 0L94 0A6 6", 0), 0u);
}

TEST(DotStripTest, StillAndWorkingOpacities) {
  EXPECT_DOUBLE_EQ(dotOpacity(0, 5, std::nullopt, std::nullopt), 1);
  // The still opacities fit a fall of 0.14 a step: 1 - 2 * 0.14 = 0.72.
  EXPECT_DOUBLE_EQ(dotOpacity(2, 5, std::nullopt, std::nullopt), 0.72);
  // 1 - 8 * 0.14 is below zero, so it clamps to 0.
  EXPECT_DOUBLE_EQ(dotOpacity(8, 10, std::nullopt, std::nullopt), 0);
  // The limit of 2 hides this dot, which the fall-off alone would leave at 0.58.
  EXPECT_DOUBLE_EQ(dotOpacity(3, 5, 2, std::nullopt), 0);
  EXPECT_DOUBLE_EQ(dotOpacity(4, 5, std::nullopt, 0.0), 0.44 * 0.22);  // far dot, start of its rise
  // At the same moment the near dot is 0.32 / 0.65 of the way up from 0.22 to 1, about 0.6.
  EXPECT_NEAR(dotOpacity(0, 5, std::nullopt, 0.0), 0.22 + 0.78 * (0.32 / 0.65), 1e-9);
  EXPECT_EQ(dotDistance(0, 5, false), 4);
  EXPECT_DOUBLE_EQ(dotDiameter(2), 5.4);
  EXPECT_TRUE(dotStripAnimates(DotPhase::working, false));
  EXPECT_FALSE(dotStripAnimates(DotPhase::working, true));
  EXPECT_EQ(dotColor(DotPhase::done), VornColor::green);
  // These Unix seconds are the start of 1 January 2001 UTC, the zero of the animation's time.
  EXPECT_DOUBLE_EQ(secondsSinceReferenceDate(std::chrono::system_clock::time_point(std::chrono::seconds(978307200))), 0);
}

TEST(FaintScrollBarTest, KnobRect) {
  // The knob loses 3 at both ends, so a height of 6 leaves nothing to draw.
  EXPECT_EQ(faintKnobRect({0, 10, 15, 6}, 15), std::nullopt);
  // Top 10 + 3 = 13, height 40 - 6 = 34; a width of 4 at x 7 leaves 4 free to the right edge at
  // 15.
  EXPECT_EQ(faintKnobRect({0, 10, 15, 40}, 15), (Rect{7, 13, 4, 34}));
  EXPECT_EQ(faintKnobColor(true), Rgba::white(0.34));
}

// The bar is there only while something scrolls; the faint knob shows only while the surface
// scrolls or the bar is used, the plain bar whenever it is there.
TEST(FaintScrollBarTest, ThereOnlyWhileSomethingScrolls) {
  struct Case {
    bool overlay;
    bool active;
    double fraction;
    bool present;
    bool shown;
  };
  const Case cases[] = {
      {true, false, 1.0, false, false}, {true, true, 1.0, false, false},  // all of it in view
      {false, false, 1.0, false, false}, {false, true, 1.0, false, false},
      {true, false, 0.5, true, false},  {true, true, 0.5, true, true},
      {false, false, 0.5, true, true},  {false, true, 0.99, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.overlay << c.active << c.fraction);
    const ScrollBarLook look = scrollBarLook(c.overlay, c.active, c.fraction);
    EXPECT_EQ(look.present, c.present);
    EXPECT_EQ(look.shown, c.shown);
    // The style follows the overlay flag alone, even when no bar is there.
    EXPECT_EQ(look.faint, c.overlay);
  }
}

TEST(LockupTest, Metrics) {
  auto m = lockupMetrics(20);
  // The measures scale with the text size: 20 * 0.33 = 6.6 and 20 * 1.28 = 25.6.
  EXPECT_NEAR(m.spacing, 6.6, 1e-9);
  EXPECT_NEAR(m.ringHeight, 25.6, 1e-9);
  EXPECT_NEAR(m.leadingTracking, -0.44, 1e-9);
  EXPECT_EQ(lockupAccessibilityLabel("Meet"), "Meet Vorn");
  EXPECT_EQ(lockupAccessibilityLabel(std::nullopt), "Vorn");
}

}  // namespace
}  // namespace vorn::design
