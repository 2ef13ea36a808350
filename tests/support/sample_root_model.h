#pragma once
// The root model over the sample service, in Berlin, on the manual executor and clock, built by
// the graph builder as a --demo run builds it; not started. Tests of what is built from the root
// model's stores derive their fixture from it.
//
//   struct CardFromTheRootModel : ::testing::Test, vorn::testing::SampleRootModel {};
//   model->start(); clock.advance(1s);
//   state::ItemsStore& items = stores.items();

#include <memory>

#include "runtime/testing/manual_clock.h"
#include "support/sample_world.h"

namespace vorn::testing {

struct SampleRootModel {
  ManualExecutor executor;
  ManualClock clock{executor};
  SampleWorld world{executor, clock};
  ThreadPool& pool = world.pool;
  platform::MemoryUserDefaults& defaults = world.defaults;
  state::FeedbackLog& feedback = world.feedback;
  design::FixedCalendarSource& calendars = world.calendars;
  std::shared_ptr<demo::DemoClient>& sample = world.sample;
  std::unique_ptr<state::NativeVorn> model = world.makeModel();
  const state::RootStores& stores = model->stores();

  SampleRootModel() = default;
  SampleRootModel(const SampleRootModel&) = delete;
  SampleRootModel& operator=(const SampleRootModel&) = delete;
  virtual ~SampleRootModel() {
    model.reset();
    executor.runUntilIdle();
  }
};

}  // namespace vorn::testing
