/*
 * Pins how plain inputs become what toasts, choices, step progress, priorities and the star button
 * show, by calling the rule functions and comparing their results. The larger rules run from a
 * table of cases, one loop checking each row. StarSpin carries state from one call to the next, so
 * the order of its calls matters.
 */
#include "design/feedback.h"

#include <gtest/gtest.h>

#include <cmath>

#include "design/motion.h"

namespace vorn::design {
namespace {

TEST(ToastRulesTest, PartsPresent) {
  // The count of reasons feeds the last two flags: 2 sets both, 0 clears both even with the final
  // argument true. The closing number is 23 where the first and third arguments are true and 0
  // where both are false.
  EXPECT_EQ(toastParts(true, true, true, 2, true), (ToastParts{true, true, true, true, true, 23}));
  EXPECT_EQ(toastParts(false, false, false, 2, true), (ToastParts{false, false, false, true, true, 0}));
  // A prompt without reasons shows nothing.
  EXPECT_EQ(toastParts(true, false, true, 0, true), (ToastParts{true, false, true, false, false, 23}));
}

// The arrows of every choice (the tabs, the icon choice, a menu's entries) wrap at both ends;
// without an entry in range chosen they choose nothing.
TEST(ChoiceRulesTest, ArrowStepsWrap) {
  struct Case {
    std::optional<std::size_t> chosen;
    std::size_t count;
    int delta;
    std::optional<std::size_t> next;
  };
  // The step works modulo the count: 2 + 1 of 3 comes back to 0, and 0 - 1 becomes 2. The index is
  // unsigned, so a plain subtraction from 0 would run far past the end.
  const Case cases[] = {
      {2, 3, 1, 0},
      {0, 3, -1, 2},
      {1, 3, 1, 2},
      {0, 1, 1, 0},  // one entry: chosen again
      {std::nullopt, 3, 1, std::nullopt},
      {3, 3, 1, std::nullopt},  // a choice past the entries
      {0, 0, 1, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(choiceStep(c.chosen, c.count, c.delta), c.next)
        << "from " << c.chosen.value_or(99) << " of " << c.count << " by " << c.delta;
  }
}

TEST(StepRulesTest, ButtonAndProgress) {
  EXPECT_EQ(keyCapPadding("K"), 0);
  EXPECT_EQ(keyCapPadding("\u21a9"), 0);  // one character of three bytes
  EXPECT_EQ(keyCapPadding("Esc"), 5);
  EXPECT_EQ(stepButtonHint({}), "");
  EXPECT_EQ(stepButtonHint({"Ctrl", "Return"}), "Shortcut: Ctrl Return");
  // All five flags set give no lift, while the first and last alone do, so a flag among the middle
  // three overrides them.
  EXPECT_FALSE(stepButtonLifted(true, true, true, true, true));
  EXPECT_FALSE(stepButtonLifted(false, false, true, false, false));
  EXPECT_TRUE(stepButtonLifted(true, false, false, false, true));
  EXPECT_EQ(disabledOpacity(false, false), 0.38);
  EXPECT_EQ(disabledOpacity(false, true), 1);
  EXPECT_EQ(stepButtonFill(true, true), 0.16);
  EXPECT_EQ(stepButtonFill(false, false), 0.03);

  EXPECT_EQ(stepProgressLabel(0, 0), "Step 0 of 0");
  // The index counts from zero and the shown number from one, held between 0 and the count: 5 + 1
  // is cut to 3, and -1 + 1 stays 0.
  EXPECT_EQ(stepProgressLabel(5, 3), "Step 3 of 3");
  EXPECT_EQ(stepProgressLabel(-1, 3), "Step 0 of 3");
  EXPECT_EQ(stepProgressLabel(1, 5), "Step 2 of 5");
  EXPECT_TRUE(stepSegments(0, 0).empty());
  using K = StepSegment::Kind;
  EXPECT_EQ(stepSegments(0, 3), (std::vector<StepSegment>{{46, K::current}, {30, K::toCome}, {30, K::toCome}}));
  // An index outside the steps leaves no current segment: past the end all are done, before the
  // start all are still to come.
  EXPECT_EQ(stepSegments(5, 2), (std::vector<StepSegment>{{30, K::done}, {30, K::done}}));
  EXPECT_EQ(stepSegments(-1, 2), (std::vector<StepSegment>{{30, K::toCome}, {30, K::toCome}}));

  EXPECT_EQ(softProgressValue(-0.2), "0 percent");
  EXPECT_EQ(softProgressValue(1.5), "100 percent");
  EXPECT_EQ(softProgressValue(0.125), "13 percent");
  // NaN fails every ordered comparison, so a clamp built on comparisons alone would let it
  // through; it has to come out as 0.
  EXPECT_EQ(softProgressFraction(std::nan("")), 0);
}

TEST(PriorityRulesTest, TablesAndChanges) {
  EXPECT_EQ(priorityFromRaw("important"), PersonPriority::important);
  EXPECT_EQ(priorityFromRaw("Important"), std::nullopt);
  EXPECT_EQ(barsLevel(PersonPriority::low), 0.3);
  EXPECT_EQ(explanation(PersonPriority::normal), "What they ask comes in the usual order.");
  EXPECT_EQ(priorityChange(PersonPriority::low, PersonPriority::low), std::nullopt);
  EXPECT_EQ(priorityChange(PersonPriority::low, PersonPriority::normal), PersonPriority::normal);
  EXPECT_EQ(starToggle(PersonPriority::low), PersonPriority::important);
  // Two toggles from low end at normal, since the toggle sees only the present priority.
  EXPECT_EQ(starToggle(PersonPriority::important), PersonPriority::normal);
  EXPECT_EQ(priorityPickerLabel(""), "Priority");
  EXPECT_EQ(priorityPickerLabel("Ana"), "Priority for Ana");
  EXPECT_EQ(starLabel(""), "Important");
  EXPECT_EQ(starTooltip(false), "Mark Important");
  EXPECT_EQ(personDoorValue(true, true), "Vorn doesn't read them");
  EXPECT_EQ(personDoorValue(false, true), "Important");
  EXPECT_EQ(personDoorValue(false, false), "");
  // A value in the first argument decides alone; the second counts only when the first is empty.
  EXPECT_TRUE(reduceMotion(true, false));
  EXPECT_FALSE(reduceMotion(false, true));
  EXPECT_TRUE(reduceMotion(std::nullopt, true));
}

TEST(PriorityRulesTest, StarSpinsOnlyWhenTurnedOnWithMotion) {
  StarSpin shownOn(true);
  EXPECT_FALSE(shownOn.setOn(true, false));  // already on when first shown
  EXPECT_EQ(shownOn.turns(), 0);

  // A spin needs a change from off to on with motion allowed. Each one adds two turns, and the
  // scale stays at 1.22 until popEnded brings it back to 1.
  StarSpin star(false);
  EXPECT_TRUE(star.setOn(true, false));
  EXPECT_EQ(star.turns(), 2);
  EXPECT_EQ(star.degrees(), 144);
  EXPECT_EQ(star.scale(), 1.22);
  star.popEnded();
  EXPECT_EQ(star.scale(), 1);
  EXPECT_FALSE(star.setOn(false, false));  // turning off: no spin
  EXPECT_EQ(star.turns(), 2);
  EXPECT_FALSE(star.setOn(true, true));  // reduced motion
  EXPECT_EQ(star.turns(), 2);
  EXPECT_FALSE(star.setOn(false, false));
  EXPECT_TRUE(star.setOn(true, false));
  EXPECT_EQ(star.turns(), 4);  // never reset
}

TEST(PriorityRulesTest, StarButtonLiftsWhenEnabledAndShrinksOnPressWithMotion) {
  struct Case {
    ControlState state;
    double fill, opacity, scale;
    bool lifted, hand;
  };
  // Hover, focus and forceHover each lift the button on their own; a press shrinks it unless
  // motion is reduced. Disabled beats hover, and a backdrop restores the full opacity but not the
  // hand.
  const Case cases[] = {
      {{}, 0, 1, 1, false, true},
      {{.hovering = true}, 0.1, 1, 1, true, true},
      {{.focused = true}, 0.1, 1, 1, true, true},
      {{.forceHover = true}, 0.1, 1, 1, true, true},
      {{.pressed = true}, 0, 1, 0.94, false, true},
      {{.pressed = true, .reduceMotion = true}, 0, 1, 1, false, true},
      {{.enabled = false, .hovering = true}, 0, 0.38, 1, false, false},
      {{.enabled = false, .backdrop = true}, 0, 1, 1, false, false},
  };
  for (const Case& c : cases) {
    MarkButtonLook look = markButtonLook(c.state);
    EXPECT_DOUBLE_EQ(look.fill.a, c.fill);
    EXPECT_DOUBLE_EQ(look.opacity, c.opacity);
    EXPECT_DOUBLE_EQ(look.scale, c.scale);
    EXPECT_EQ(look.lifted, c.lifted);
    EXPECT_EQ(look.pointingHand, c.hand);
  }
  EXPECT_EQ(markButtonAnimation(true, true), Animations::reduced());
  EXPECT_EQ(markButtonAnimation(true, false), animation(VornMotion::snappy));
  EXPECT_FALSE(markButtonAnimation(false, false).animates());
}

TEST(PriorityRulesTest, StarColourFollowsOnThenLift) {
  Rgba off = VornColor::tertiary;
  EXPECT_EQ(starColor(true, false, off), VornColor::gold);
  EXPECT_EQ(starColor(true, true, off), VornColor::gold);
  EXPECT_EQ(starColor(false, true, off), VornColor::secondary);
  EXPECT_EQ(starColor(false, false, off), off);
  EXPECT_EQ(starSymbol(true), "star.fill");
  EXPECT_EQ(starSymbol(false), "star");
}

}  // namespace
}  // namespace vorn::design
