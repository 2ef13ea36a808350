/*
 * Wires up what the shell tests share. ShellWorld owns the executor, clock, client, defaults and
 * login session, and its two factories hand them to a root model and to a panel controller's
 * dependencies. FakeDesk joins both with its own window and records its present and hide calls
 * before passing them on. The world must outlive whatever is built from it.
 */
#pragma once
// A root model over a scripted client, and the panel behind a fake window.

#include <memory>
#include <string>
#include <vector>

#include "platform/user_defaults.h"
#include "runtime/testing/manual_clock.h"
#include "runtime/thread_pool.h"
#include "state/root/native_vorn.h"
#include "support/client_scripted_api.h"
#include "support/shell_fakes.h"
#include "surfaces/shell/panel_controller.h"
#include "support/test_wiring.h"

namespace vorn::testing {

// Members are built in the order declared: clock takes executor in its initializer, so executor
// has to stay above it.
struct ShellWorld {
  ManualExecutor executor;
  ManualClock clock{executor};
  ThreadPool pool{1};
  ScriptedAPIClient client;
  platform::MemoryUserDefaults defaults;
  FakeLoginSession session;

  std::unique_ptr<state::NativeVorn> makeModel(state::NativeVornParts parts = {}) {
    return std::make_unique<state::NativeVorn>(
        state::NativeVorn::Context{.client = client,
                                   .clock = clock,
                                   .executor = executor,
                                   .pool = pool,
                                   .defaults = defaults,
                                   .isDemo = false,
                                   .services = nullptr,
                                   .visibilitySink = {},
                                   .isDisplayAwake = ::vorn::testing::none(Slot::sessionEvents)}, std::move(parts));
  }
  surfaces::VornPanelController::Deps panelDeps() {
    return {.executor = executor,
            .clock = clock,
            .session = session,
            .defaults = defaults,
            .displayAwake = none(Slot::sessionEvents),
            .migration = none(Slot::backgroundServices),
            .makeHome = none(Slot::panelWindow),
            .activationTime = none(Slot::panelWindow)};
  }
};

// A panel controller over its own fake window.
struct FakeDesk final : surfaces::DeskSurface {
  // log is borrowed from the caller, so several desks can write to one list and show the order of
  // calls between them. The controller is given window, which must therefore stay declared before
  // it.
  FakeDesk(ShellWorld& world, std::vector<std::string>* log, state::NativeVornParts parts = {})
      : log(log), controller(window, world.makeModel(std::move(parts)), world.panelDeps()) {}
  void present() override {
    // Recorded before the controller acts, so entries caused by the call itself come after this
    // one.
    log->push_back("desk.present");
    controller.present();
  }
  void hide() override {
    log->push_back("desk.hide");
    controller.hide();
  }
  bool isOpen() const override { return controller.isOpen(); }
  state::NativeVorn& model() override { return controller.model(); }

  std::vector<std::string>* log;
  FakePanelWindow window;
  surfaces::VornPanelController controller;
};

}  // namespace vorn::testing
