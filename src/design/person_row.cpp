/*
 * Derives a person row's look and spoken texts from its input flags alone. Hover, focus and forced
 * hover count alike as lifted, while a press sets only the fill.
 */
#include "design/person_row.h"

namespace vorn::design {

bool personDoorLifted(const PersonDoorInput& input) { return input.hovering || input.focused || input.forceHover; }

PersonDoorLook personDoorLook(const PersonDoorInput& input, bool reduceMotion) {
  PersonDoorLook look;
  look.lifted = personDoorLifted(input);
  look.fill = input.pressed ? 0.14 : look.lifted ? 0.1 : 0;
  // Reduced motion stops only the growth and shift; fill and colours still respond.
  bool grows = look.lifted && !reduceMotion;
  look.avatarScale = grows ? 1.05 : 1;
  look.chevronShift = grows ? 2 : 0;
  look.chevron = look.lifted ? VornColor::secondary : VornColor::quaternary;
  look.name = input.stopsReading ? VornColor::secondary : VornColor::primary;
  return look;
}

std::string personRowValue(bool stopsReading, bool isImportant) {
  // Takes precedence when both flags are set.
  if (stopsReading) return "Vorn doesn't read them";
  if (isImportant) return "Important";
  return {};
}

std::string personRowLabel(std::string_view name) { return "Open " + std::string(name); }

}  // namespace vorn::design
