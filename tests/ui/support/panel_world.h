#pragma once
// The panel as the composition root builds it, on the sample service: the root model from the
// graph builder and the panel's views (app/panel_graph.h) over it, on the design kit's manual
// executor and clock. The outside world is faked: a recording browser, a scripted file chooser,
// no window, no notification permission, no transport.
//
//   PanelWorld world;                                    // a --demo run's panel, loaded
//   PanelWorld live({.live = true});                     // a live run's, still on sample data
//   HomeViewModel& view = *world.graph->homeEntry().view();

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/panel_graph.h"
#include "platform/app_activation.h"
#include "services/live_machine_services.h"
#include "state/root/root_stores.h"
#include "state/whatsnew/notes_at.h"
#include "support/recording_browser.h"
#include "support/sample_world.h"
#include "surfaces/settings/feedback_sheet.h"
#include "ui/design/design_test_kit.h"

namespace vorn::ui::testing {

struct PanelWorld {
  struct Options {
    bool live = false;  // the root model as in a live run (machine services that count as live)
    std::optional<std::string> version = std::nullopt;  // the running version the release notes compare
    std::function<void(platform::UserDefaults&)> stored = {};  // written before anything reads them
    // The service the stores talk to: a test's wrapper of the sample service (none: the sample
    // service itself).
    std::function<std::shared_ptr<client::APIClient>(demo::DemoClient&, VornClock&)> client = {};
    bool start = true;  // start the model and let the first loads land
    // With live: the agent behind the restart and the memory switch (none: left empty).
    std::shared_ptr<vorn::services::ServiceAgent> agent = nullptr;
  };

  PanelWorld() : PanelWorld(Options{}) {}
  explicit PanelWorld(Options options) {
    if (options.stored) options.stored(world.defaults);
    service = options.client ? options.client(*world.sample, clock) : world.sample;
    std::unique_ptr<state::MachineServices> services;
    if (options.live) {
      services = std::make_unique<vorn::services::LiveMachineServices>(
          vorn::services::LiveMachineServices::Parts{
              .agent = options.agent ? Maybe<vorn::services::ServiceAgent>(options.agent)
                                     : world.wiring.none(Slot::serviceAgent, "a test world: no agents"),
              .notifiers = world.wiring.none(Slot::notifiers, "a test world: no notifiers"),
              .update = world.wiring.none(Slot::selfUpdate, "a test world: no updates"),
              .signIn = world.wiring.none(Slot::signIn, "a test world: no browser"),
              .openNotificationSettings = world.wiring.none(Slot::notificationPermission, "a test world")},
          "2.9.9", "");
    }
    model = world.makeModel(*service, !options.live, std::move(services));
    graph = std::make_unique<app::PanelGraph>(app::PanelWorld{
        .executor = executor,
        .clock = clock,
        .pool = world.pool,
        .client = *service,
        .defaults = world.defaults,
        .calendars = world.calendars,
        .clockFormat = world.clockFormat,
        .opener = browser,
        .picker = picker,
        .activation = activation,
        .transport = world.wiring.none(Slot::remotePhotos, "a test world: no transport"),
        .permission = world.wiring.none(Slot::notificationPermission, "a test world"),
        .guide = world.wiring.none(Slot::notificationGuide, "a test world"),
        .putAway = [this] { ++putAways; },
        .window = world.wiring.none(Slot::panelWindow, "a test world: no window"),
        .version = options.version,
        // The release notes' rules run on the notes of 2.9.9, whatever the project's version.
        .releases = state::testing::releasesOf299()});
    if (options.start) {
      model->start();
      settle();
    }
    panelHome = graph->makeHome(*model);
    graph->makeEntries(*model);
    if (options.start) settle();
  }
  PanelWorld(const PanelWorld&) = delete;
  PanelWorld& operator=(const PanelWorld&) = delete;
  virtual ~PanelWorld() {
    executor.runUntilIdle();
    graph->tearDown();
    panelHome.reset();
    model.reset();
    executor.runUntilIdle();
  }

  // Lets timers and loads due within two seconds land.
  void settle() {
    for (int i = 0; i < 4; ++i) {
      clock.advance(std::chrono::milliseconds(500));
      executor.runUntilIdle();
    }
  }
  // Runs until nothing is posted (timers do not count).
  void drain() { executor.runUntil([this] { return !executor.hasPostedWork(); }); }

  const state::RootStores& stores() const { return model->stores(); }
  state::Navigator& navigator() { return model->navigator(); }
  surfaces::HomeModel& homeModel() { return graph->home(); }

  DesignTestKit kit;
  ManualExecutor& executor = kit.executor;
  ManualClock& clock = kit.clock;
  vorn::testing::SampleWorld world{executor, clock};
  vorn::testing::RecordingBrowser browser;
  surfaces::settings::FakeImagePicker picker;
  platform::AppActivation activation;
  int putAways = 0;
  std::shared_ptr<client::APIClient> service;
  std::unique_ptr<state::NativeVorn> model;
  std::unique_ptr<app::PanelGraph> graph;
  std::unique_ptr<surfaces::PanelHome> panelHome;
};

}  // namespace vorn::ui::testing
