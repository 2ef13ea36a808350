// The slots a --demo run leaves empty, with their reasons, pinned: a new `none` changes this test.
// The run sees no session bus, no system bus and an offscreen display.

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "app/composition_root.h"
#include "platform/user_defaults.h"
#include "runtime/clock.h"
#include "ui/bridge/qt_main_executor.h"
#include "support/process_environment.h"

namespace vorn::app {
namespace {

// Points the process at buses that do not exist; the run's GLib workers (dconf's among them)
// read the environment after the run has ended.
void noBuses() {
  vorn::testing::setForProcess("DBUS_SESSION_BUS_ADDRESS", vorn::testing::kNoBus);
  vorn::testing::setForProcess("DBUS_SYSTEM_BUS_ADDRESS", vorn::testing::kNoBus);
}

std::map<std::string, std::string> emptySlots(const Wiring& wiring) {
  std::map<std::string, std::string> slots;
  for (const auto& left : wiring.left()) slots.emplace(std::string(slotName(left.slot)), left.reason);
  return slots;
}

TEST(WiringOfARun, ADemoRunLeavesTheseSlotsEmpty) {
  ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("offscreen"));
  noBuses();
  const auto home = std::filesystem::temp_directory_path() / "vorn-wiring-test";
  ui::QtMainExecutor executor;
  SystemClock clock(executor);
  platform::MemoryUserDefaults defaults;
  CompositionRoot root(World{.executor = executor,
                             .clock = clock,
                             .commandLine = CommandLine{.demo = true},
                             .environment = platform::fixedEnvironment({{"HOME", home.string()}}),
                             .executable = "",
                             .defaults = defaults});
  const std::string sample = "sample data: no background agents";
  const std::map<std::string, std::string> expected{
      {"backgroundServices", sample},
      {"compositor", "not on X11: the windowing system composites"},
      {"connectionCheck", sample},
      {"loginItem", "sample data: never registered at login"},
      {"notificationPermission", sample},
      {"notifiers", sample},
      {"quitStop", sample},
      {"readyNotification", sample},
      {"relinkWindow", sample},
      {"remotePhotos", "sample data: faces come from the sample service"},
      {"selfUpdate", sample},
      {"serviceAgent", sample},
      {"sessionEvents", sample},
      {"sessionTracker", sample},
      {"signIn", "sample data: no sign-in"},
      {"singleInstance", "no session bus"},
      {"systemBus", "no system bus: no login session events"},
  };
  EXPECT_EQ(emptySlots(root.wiring()), expected) << root.wiring().listing();
}

}  // namespace
}  // namespace vorn::app
