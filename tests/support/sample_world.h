#pragma once
// The world a test's root model lives in, over the sample service: the fakes of the outside
// (a memory defaults file, a fixed calendar in one zone, no forced clock format, no login
// session, no audio, the sample media places) on the test's manual executor and clock. The
// model comes from the graph builder, as the application makes it.
//
//   SampleWorld world(executor, clock);
//   auto model = world.makeModel();                     // a --demo run's root model
//   auto live = world.makeModel(*world.sample, false);  // a live run's, still on sample data

#include <memory>
#include <string>

#include "app/root_graph.h"
#include "demo/demo_client.h"
#include "design/calendar_source.h"
#include "platform/clock_format.h"
#include "platform/user_defaults.h"
#include "runtime/testing/manual_clock.h"
#include "runtime/thread_pool.h"
#include "runtime/wiring.h"
#include "state/root/feedback_log.h"
#include "state/root/machine_services.h"
#include "state/root/root_stores.h"

namespace vorn::testing {

struct SampleWorld {
  explicit SampleWorld(ManualExecutor& executor, ManualClock& clock, const std::string& zone = "Europe/Berlin")
      : executor(executor),
        clock(clock),
        calendars(design::Calendar(zone), "en_US"),
        sample(demo::makeSampleClient(clock, executor,
                                      std::make_shared<design::FixedCalendarSource>(design::Calendar(zone), "en_US"))) {}
  SampleWorld(const SampleWorld&) = delete;
  SampleWorld& operator=(const SampleWorld&) = delete;

  ManualExecutor& executor;
  ManualClock& clock;
  ThreadPool pool{1};
  platform::MemoryUserDefaults defaults;
  state::FeedbackLog feedback{clock};
  design::FixedCalendarSource calendars;
  platform::NoClockFormatDefaults clockFormat;
  Wiring wiring;
  std::shared_ptr<demo::DemoClient> sample;

  // The root model's world over `client` (the sample service, or a test's wrapper of it).
  app::RootWorld root(client::APIClient& client, bool demo = true) {
    return app::RootWorld{.client = client,
                          .executor = executor,
                          .clock = clock,
                          .pool = pool,
                          .defaults = defaults,
                          .feedback = feedback,
                          .calendars = calendars,
                          .clockFormat = clockFormat,
                          .locale = "en_US",
                          .demo = demo,
                          .mediaPlaces = wiring.none(Slot::mediaPlaces, "a test world: this computer's places"),
                          .audio = wiring.none(Slot::voice, "a test world: no audio output")};
  }
  // The root model as a --demo run (demo) or a live run builds it; services none: inert.
  std::unique_ptr<state::NativeVorn> makeModel(client::APIClient& client, bool demo = true,
                                               std::unique_ptr<state::MachineServices> services = nullptr) {
    return app::makeRootModel(
        root(client, demo),
        app::RootHooks{.services = std::move(services),
                       .isDisplayAwake = wiring.none(Slot::sessionEvents, "a test world: no login session")});
  }
  std::unique_ptr<state::NativeVorn> makeModel() { return makeModel(*sample); }
};

}  // namespace vorn::testing
