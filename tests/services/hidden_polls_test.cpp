// The polls that run while nothing is shown, each started at an instant of its own: the two agent
// watchdogs (a check every 30 s, monotonic) and the link monitor (a poll every 60 s, continuous).
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "runtime/testing/manual_clock.h"
#include "services/daemon_watchdog.h"
#include "services/whatsapp_link_monitor.h"

namespace vorn::services {
namespace {

using namespace std::chrono_literals;
using Instants = std::vector<std::chrono::seconds>;

TEST(HiddenPollsTest, KeepTheirCadencesAndShareTheirWakeUps) {
  ManualExecutor executor;
  ManualClock clock(executor);
  const auto origin = clock.monotonicNow();
  ASSERT_EQ(clock.continuousNow() % 60s, 0s);  // virtual time starts on a beat
  std::map<std::string, Instants> polls;
  auto record = [&](const std::string& name) {
    polls[name].push_back(std::chrono::duration_cast<std::chrono::seconds>(clock.monotonicNow() - origin));
  };
  auto watchdog = [&](std::string label) {
    DaemonWatchdog::Behaviours b;
    b.label = label;
    b.isHealthy = [&record, label]() -> Task<bool> {
      record(label);
      co_return true;
    };
    b.isAsleep = [] { return false; };
    return std::make_unique<DaemonWatchdog>(executor, clock, std::move(b));
  };
  auto backend = watchdog("backend"), whatsapp = watchdog("whatsapp");
  WhatsAppLinkMonitor::Behaviours b;
  b.isUnlinked = [&]() -> Task<bool> {
    record("link");
    co_return false;
  };
  b.isAsleep = [] { return false; };
  b.sleepOnePoll = WhatsAppLinkMonitor::sleepOnBeat(clock);
  WhatsAppLinkMonitor monitor(executor, std::move(b));

  clock.advance(3s);
  backend->start();
  clock.advance(8s);
  whatsapp->start();
  clock.advance(10s);
  monitor.start();
  clock.advance(5min - 21s);

  // Each polls at its start, then keeps its period on the beat.
  EXPECT_EQ(polls["backend"], (Instants{3s, 30s, 60s, 90s, 120s, 150s, 180s, 210s, 240s, 270s, 300s}));
  EXPECT_EQ(polls["whatsapp"], (Instants{11s, 30s, 60s, 90s, 120s, 150s, 180s, 210s, 240s, 270s, 300s}));
  EXPECT_EQ(polls["link"], (Instants{21s, 60s, 120s, 180s, 240s, 300s}));
  // After the starts the three wake at ten instants, where each on a period of its own from its
  // start would have woken at twenty-two.
  std::set<std::chrono::seconds> wakes;
  for (const auto& [name, instants] : polls) {
    for (auto at : instants) {
      if (at > 21s) wakes.insert(at);
    }
  }
  EXPECT_EQ(wakes.size(), 10u);
}

}  // namespace
}  // namespace vorn::services
