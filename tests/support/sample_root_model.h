#pragma once
// The root model over the sample service, in Berlin, on the manual executor and clock; not
// started. Tests of what is built from the root model's slots derive their fixture from it.
//
//   struct CardFromTheRootModel : ::testing::Test, vorn::testing::SampleRootModel {};
//   model->start(); clock.advance(1s);

#include <memory>

#include "demo/demo_client.h"
#include "design/calendar_source.h"
#include "platform/user_defaults.h"
#include "runtime/testing/manual_clock.h"
#include "runtime/thread_pool.h"
#include "state/feedback_log.h"
#include "state/store_parts.h"

namespace vorn::testing {

struct SampleRootModel {
  ManualExecutor executor;
  ManualClock clock{executor};
  ThreadPool pool{1};
  platform::MemoryUserDefaults defaults;
  state::FeedbackLog feedback{clock};
  design::FixedCalendarSource calendars{design::Calendar("Europe/Berlin"), "en_US"};
  std::shared_ptr<demo::DemoClient> sample = demo::makeSampleClient(
      clock, executor, std::make_shared<design::FixedCalendarSource>(design::Calendar("Europe/Berlin"), "en_US"));
  std::unique_ptr<state::NativeVorn> model = std::make_unique<state::NativeVorn>(
      state::NativeVorn::Context{*sample, clock, executor, pool, defaults, true, nullptr, {}, {}},
      state::storeParts({*sample, executor, clock, feedback, design::Calendar("Europe/Berlin"), &calendars, {},
                         &defaults, &pool}));

  SampleRootModel() = default;
  SampleRootModel(const SampleRootModel&) = delete;
  SampleRootModel& operator=(const SampleRootModel&) = delete;
  virtual ~SampleRootModel() {
    model.reset();
    executor.runUntilIdle();
  }
};

}  // namespace vorn::testing
