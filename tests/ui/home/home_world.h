#pragma once
// The panel's home as the composition root builds it, on the sample service: the panel world of
// the graph builder (tests/ui/support/panel_world.h) with the home's entry and view model at
// hand. Everything runs on the design kit's manual executor and clock.

#include <functional>
#include <optional>
#include <string>

#include "ui/home/home_entry.h"
#include "ui/support/panel_world.h"

namespace vorn::ui::testing {

struct HomeWorld : PanelWorld {
  // live: the root model as in a live run (the tour may offer itself), on the sample service.
  // version: the running version the release notes compare (none: the project's).
  explicit HomeWorld(bool live = false, std::optional<std::string> version = std::nullopt,
                     std::function<void(platform::UserDefaults&)> stored = {})
      : PanelWorld(Options{.live = live, .version = std::move(version), .stored = std::move(stored)}) {}

  surfaces::HomeModel* home = &graph->home();
  HomeEntry* entry = &graph->homeEntry();

  HomeViewModel& view() { return *entry->view(); }
};

}  // namespace vorn::ui::testing
