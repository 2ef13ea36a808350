/*
 * Keeps a press count within 0 and kMaximum by clamping it where a counter is made, and words that
 * count.
 */
#include "surfaces/app/counter.h"

#include <algorithm>

namespace vorn::surfaces {

Counter Counter::at(int count) {
  Counter counter;
  counter.count_ = std::clamp(count, 0, kMaximum);
  return counter;
}

// Going through at() holds 99 at 99.
Counter Counter::pressed() const { return at(count_ + 1); }

std::string Counter::label() const {
  switch (count_) {
    case 0:
      return "Not pressed yet";
    case 1:
      return "Pressed once";
    default:
      return "Pressed " + std::to_string(count_) + " times";
  }
}

}  // namespace vorn::surfaces
