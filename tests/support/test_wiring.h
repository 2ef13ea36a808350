#pragma once
// Slots a test world leaves empty, with one reason for all of them.
//
//   NativeVorn::Context{..., .isDisplayAwake = vorn::testing::none(Slot::sessionEvents)};

#include "runtime/wiring.h"

namespace vorn::testing {

inline Wiring& testWiring() {
  static Wiring wiring;
  return wiring;
}

inline Absent none(Slot slot) { return testWiring().none(slot, "a test world"); }

}  // namespace vorn::testing
