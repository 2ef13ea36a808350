/*
 * Runs a WhatsAppLinkMonitor on a manual executor and clock, with fake behaviours in place of the
 * real checks, sleep and alert. The behaviours read the fixture's flags when called and record
 * into its counters and log, so a test flips a flag, moves the clock by whole polls and reads the
 * effect. One outage is followed through confirmation, sleep and relinking, and a number that was
 * not onboarded must stay silent. The alert posting is tested apart, against a fake notification
 * layer that accepts once and then refuses.
 */
#include "services/whatsapp_link_monitor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/testing/manual_clock.h"

namespace vorn::services {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;

struct LinkMonitorTest : ::testing::Test {
  ManualExecutor executor;
  ManualClock clock{executor};
  bool unlinked = true, onboarded = true, asleep = false;
  int alerts = 0, resumes = 0;
  std::vector<std::string> log;
  // Declared last and so destroyed first: its callbacks capture the fixture and use the fields
  // above.
  std::unique_ptr<WhatsAppLinkMonitor> monitor = std::make_unique<WhatsAppLinkMonitor>(executor, behaviours());

  WhatsAppLinkMonitor::Behaviours behaviours() {
    WhatsAppLinkMonitor::Behaviours b;
    b.isUnlinked = [this]() -> Task<bool> { co_return unlinked; };
    b.isOnboarded = [this]() -> Task<bool> { co_return onboarded; };
    b.isAsleep = [this] { return asleep; };
    b.resumeParked = [this]() -> Task<void> {
      ++resumes;
      co_return;
    };
    b.postAlert = [this]() -> Task<void> {
      ++alerts;
      co_return;
    };
    // The interval must match the step in polls, or one step would no longer mean one poll.
    b.sleepOnePoll = [this]() -> Task<void> { co_await clock.sleep(60s); };
    b.notificationSettings = []() -> Task<std::pair<int, int>> { co_return std::pair<int, int>{2, 1}; };
    b.log = [this](std::string_view m, std::string_view tag) { log.push_back(std::string(tag) + " " + std::string(m)); };
    return b;
  }
  void polls(int n) {
    // Moves one interval at a time, so that the next sleep is pending before the clock moves
    // again.
    for (int i = 0; i < n; ++i) clock.advance(60s);
  }
};

TEST_F(LinkMonitorTest, ThirdUnlinkedPollConfirmsAndAlertsOnce) {
  monitor->start();
  // A second start must not add a second loop, which would repeat the log lines below.
  monitor->start();
  executor.runUntilIdle();
  // Start polls once without waiting, so three intervals make four polls. The third confirms the
  // outage and alerts, and the fourth is the first to log alerted=true.
  polls(3);
  EXPECT_THAT(log, ElementsAre("wa-relink monitor started", "wa-relink notification auth=2 alerts=1",
                               "wa-relink unlinked poll #1 (alerted=false)", "wa-relink unlinked poll #2 (alerted=false)",
                               "wa-relink unlinked poll #3 (alerted=false)", "wa-relink unlinked poll #4 (alerted=true)"));
  EXPECT_EQ(alerts, 1);
  // Parked work is resumed on all four unlinked polls, not just on the confirming one.
  EXPECT_EQ(resumes, 4);
  EXPECT_TRUE(monitor->outageConfirmed());

  // Sleep hides the item but keeps the outage alerted; three new polls show it again, no alert.
  asleep = true;
  polls(1);
  EXPECT_FALSE(monitor->outageConfirmed());
  EXPECT_EQ(log.back(), "wa-relink asleep — counter reset");
  asleep = false;
  polls(2);
  EXPECT_FALSE(monitor->outageConfirmed());
  polls(1);
  EXPECT_TRUE(monitor->outageConfirmed());
  EXPECT_EQ(alerts, 1);

  unlinked = false;
  polls(1);
  EXPECT_EQ(log.back(), "wa-relink relinked — counter reset");
  EXPECT_FALSE(monitor->outageConfirmed());
  // Relinking, unlike sleep, also forgets that the outage was alerted, so three new unlinked polls
  // raise a second alert.
  unlinked = true;
  polls(3);
  EXPECT_EQ(alerts, 2);
}

TEST_F(LinkMonitorTest, NotOnboardedStaysQuiet) {
  onboarded = false;
  monitor->start();
  executor.runUntilIdle();
  polls(5);
  EXPECT_EQ(monitor->unlinkedPolls(), 0);
  EXPECT_EQ(alerts, 0);
  EXPECT_EQ(log.back(), "wa-relink unlinked but not onboarded — staying quiet");
}

// The relink alert's lines: the authorisation answer, then whether the notification was added,
// with the notification layer's reason when it was not.
TEST(LinkMonitorAlertTest, APostThatFailsIsLoggedWithItsReason) {
  struct Notifications final : platform::SystemNotifications {
    std::optional<std::string> refusal;
    std::vector<std::string> posted;
    bool available() const override { return true; }
    Task<int> requestAuthorization() override { co_return 2; }
    Task<std::optional<std::string>> post(platform::SystemNotification notification) override {
      // Recorded before the answer, so a refused post counts as well.
      posted.push_back(notification.identifier);
      co_return refusal;
    }
  };
  ManualExecutor executor;
  Notifications notifications;
  std::vector<std::string> lines;
  auto log = [&](std::string_view message, std::string_view) { lines.emplace_back(message); };
  for (const std::optional<std::string>& refusal : {std::optional<std::string>(), std::optional<std::string>("no server")}) {
    // Both rounds share one fake, so the identifiers add up to two by the end.
    notifications.refusal = refusal;
    lines.clear();
    auto posting = spawn(executor, WhatsAppLinkMonitor::postSystemNotification(notifications, log));
    executor.runUntilIdle();
    ASSERT_TRUE(posting.isDone());
    EXPECT_EQ(lines, (std::vector<std::string>{"posting alert (authorization granted=true)",
                                               refusal ? "notification add() FAILED: no server"
                                                       : "notification add() succeeded"}));
  }
  EXPECT_EQ(notifications.posted, (std::vector<std::string>{"vorn-whatsapp-relink", "vorn-whatsapp-relink"}));
}

}  // namespace
}  // namespace vorn::services
