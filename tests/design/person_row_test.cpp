/*
 * Checks how a person row looks and is spoken for given inputs. The look is derived from the input
 * flags and the reduced-motion choice alone, so each case builds its own input. Opacities and
 * scales are compared exactly, so they must come back without rounding error.
 */
#include <gtest/gtest.h>

#include "design/person_row.h"

namespace vorn::design {
namespace {

TEST(PersonRowTest, DoorLiftPressAndReducedMotion) {
  PersonDoorLook rest = personDoorLook({}, false);
  EXPECT_FALSE(rest.lifted);
  EXPECT_EQ(rest.fill, 0);
  EXPECT_EQ(rest.avatarScale, 1);
  EXPECT_EQ(rest.chevronShift, 0);
  EXPECT_EQ(rest.chevron, VornColor::quaternary);
  EXPECT_EQ(rest.name, VornColor::primary);

  // Each input sets one flag and leaves the others at their defaults, proving that any of the
  // three lifts the row alone.
  for (PersonDoorInput lifted : {PersonDoorInput{.hovering = true}, PersonDoorInput{.focused = true},
                                 PersonDoorInput{.forceHover = true}}) {
    PersonDoorLook look = personDoorLook(lifted, false);
    EXPECT_TRUE(look.lifted);
    EXPECT_EQ(look.fill, 0.1);
    EXPECT_EQ(look.avatarScale, 1.05);
    EXPECT_EQ(look.chevronShift, 2);
    EXPECT_EQ(look.chevron, VornColor::secondary);
  }
  // Reduced motion keeps the fill and colours but never grows or shifts.
  PersonDoorLook reduced = personDoorLook({.hovering = true}, true);
  EXPECT_EQ(reduced.fill, 0.1);
  EXPECT_EQ(reduced.avatarScale, 1);
  EXPECT_EQ(reduced.chevronShift, 0);
  EXPECT_EQ(reduced.chevron, VornColor::secondary);
  // Pressing wins over the lift; a person the assistant does not read is named in secondary.
  EXPECT_EQ(personDoorLook({.hovering = true, .pressed = true}, false).fill, 0.14);
  // Pressing gives 0.14 without hovering too, so it replaces the lift's 0.1 and is not added to
  // it.
  EXPECT_EQ(personDoorLook({.pressed = true}, false).fill, 0.14);
  EXPECT_EQ(personDoorLook({.stopsReading = true}, false).name, VornColor::secondary);
}

TEST(PersonRowTest, SpokenValueAndLabel) {
  // Not being read outranks being important when both hold; with neither, the value is empty.
  EXPECT_EQ(personRowValue(true, true), "Vorn doesn't read them");
  EXPECT_EQ(personRowValue(false, true), "Important");
  EXPECT_EQ(personRowValue(false, false), "");
  EXPECT_EQ(personRowLabel("Ana Ruiz"), "Open Ana Ruiz");
}

TEST(ReplyKindTest, CircleAndInk) {
  // The flag raises the circle from 0.10 to 0.14 and switches the ink from secondary to violet.
  EXPECT_EQ(replyKindCircleOpacity(false), 0.10);
  EXPECT_EQ(replyKindCircleOpacity(true), 0.14);
  EXPECT_EQ(replyKindInk(true), VornColor::violetInk);
  EXPECT_EQ(replyKindInk(false), VornColor::secondary);
}

}  // namespace
}  // namespace vorn::design
