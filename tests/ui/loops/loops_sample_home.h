#pragma once
// A panel's root model and home model over the sample service, on a manual executor and clock,
// loaded: what the loops column's tests and samples draw from.
//
//   SampleHome sample;                        // loaded; sample.home is the home model
//   LoopsColumnViewModel column(LoopsSources::from(sample.home), sample.executor, sample.clock);

#include <chrono>
#include <memory>

#include "demo/demo_client.h"
#include "design/calendar_source.h"
#include "platform/user_defaults.h"
#include "runtime/testing/manual_clock.h"
#include "runtime/thread_pool.h"
#include "state/home/home_model.h"
#include "state/home/home_parts.h"
#include "state/store_parts.h"

namespace vorn::ui::testing {

struct SampleHome {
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
  std::unique_ptr<state::HomeModel> home;

  SampleHome() {
    model->start();
    settle();
    home = std::make_unique<state::HomeModel>(*model, state::homeParts(*model));
    settle();
  }
  ~SampleHome() {
    // Actions a test started run to their end while the stores they hold still exist.
    executor.runUntilIdle();
    home.reset();
    model.reset();
    executor.runUntilIdle();
  }
  void settle() {
    for (int i = 0; i < 4; ++i) {
      clock.advance(std::chrono::milliseconds(500));
      executor.runUntilIdle();
    }
  }
};

}  // namespace vorn::ui::testing
