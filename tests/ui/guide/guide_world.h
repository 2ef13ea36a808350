#pragma once
// A tour without a home: a navigator, defaults and the tour model on the manual clock, with the
// entry the home would make over it, for the load test and the overlay's tests.

#include <memory>

#include "platform/user_defaults.h"
#include "state/guide/guide_model.h"
#include "state/root/navigator.h"
#include "ui/design/design_test_kit.h"
#include "ui/guide/guide_entry.h"

namespace vorn::ui::testing {

struct GuideWorld {
  explicit GuideWorld(DesignTestKit& kit) : kit(kit) {}

  DesignTestKit& kit;
  platform::MemoryUserDefaults defaults;
  state::Navigator navigator{kit.clock, [](bool) {}};
  state::GuideModel guide{navigator, defaults, state::HomeSources{}, kit.clock, true};
  GuideEntry entry{guide};

  void report(state::GuideTarget target, design::Rect frame) {
    entry.anchors().report(target, reporter, frame);
  }
  state::GuideAnchorBoard::Reporter reporter = entry.anchors().newReporter();
};

}  // namespace vorn::ui::testing
