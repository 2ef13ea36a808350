#pragma once
// The design kit's context for Qt tests: a manual executor and clock (tips and focus requests
// wait on it), a fixed appearance, and the tokens installed for every engine made meanwhile.

#include "design/system_appearance.h"
#include "runtime/testing/manual_clock.h"
#include "runtime/testing/manual_executor.h"
#include "ui/design/design_context.h"

namespace vorn::ui::testing {

struct DesignTestKit {
  ManualExecutor executor;
  ManualClock clock{executor};
  design::FixedAppearance appearance;
  DesignContext context{executor, clock, appearance};
  DesignTokens tokens{context};
  DesignTokens::Installation installed{tokens};
};

}  // namespace vorn::ui::testing
