#pragma once
// The design components' context for Qt tests: the kit's (tokens, manual clock) and the user's
// calendar, locale and clock format fixed to UTC, en_US and no forced format.

#include "design/calendar_source.h"
#include "platform/clock_format.h"
#include "ui/design/design_test_kit.h"
#include "ui/design/when_wording.h"

namespace vorn::ui::testing {

struct ComponentsTestKit {
  DesignTestKit kit;
  design::FixedCalendarSource calendars{design::Calendar("UTC"), "en_US"};
  platform::NoClockFormatDefaults defaults;
  WhenSources sources{kit.clock, calendars, defaults};
  WhenSources::Installation installed{sources};
};

}  // namespace vorn::ui::testing
