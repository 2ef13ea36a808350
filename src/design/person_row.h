#pragma once
// Rules of the person row: the door's look for its hover, focus and press, the spoken value,
// and the reply kind toggle's circle.
//
//   auto look = personDoorLook({.hovering = true}, reduceMotion);   // fill 0.1, avatar 1.05, chevron +2
//   personRowValue(stopsReading, isImportant);                      // "Vorn doesn't read them"

#include <string>
#include <string_view>

#include "design/color.h"

namespace vorn::design {

struct PersonDoorInput {
  bool hovering = false;
  bool focused = false;
  bool forceHover = false;
  bool pressed = false;
  bool stopsReading = false;
};

struct PersonDoorLook {
  bool lifted = false;
  double fill = 0;           // white behind the door
  double avatarScale = 1;
  double chevronShift = 0;
  Rgba chevron;
  Rgba name;
  bool operator==(const PersonDoorLook&) const = default;
};

bool personDoorLifted(const PersonDoorInput& input);
PersonDoorLook personDoorLook(const PersonDoorInput& input, bool reduceMotion);

// What the door speaks after "Open <name>".
std::string personRowValue(bool stopsReading, bool isImportant);
std::string personRowLabel(std::string_view name);
inline constexpr std::string_view kNotReadTitle = "Not read";

// The reply kind toggle's round backing, lighter under the pointer.
inline double replyKindCircleOpacity(bool hovering) { return hovering ? 0.14 : 0.10; }
inline Rgba replyKindInk(bool quote) { return quote ? VornColor::violetInk : VornColor::secondary; }
inline constexpr std::string_view kReplyKindHint = "Switches between a reply and a new message";

}  // namespace vorn::design
