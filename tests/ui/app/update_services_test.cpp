// The live self-update's wiring: the settings' check answers through the bridge, notices reach
// the notification centre, the tray reads the phase, and a build without the installer never
// installs.
#include "app/update_services.h"

#include <gtest/gtest.h>

#include "runtime/testing/manual_clock.h"
#include "runtime/testing/manual_executor.h"
#include "support/client_scripted_api.h"
#include "support/fake_transport.h"

namespace vorn::app {
namespace {

using namespace std::chrono_literals;
using testing::FakeTransport;
namespace update = services::update;

// Stands in for both the notification centre and the permission side, since the fixture passes the
// same object as centre and as permission. Requests given to add are kept for the tests to
// inspect; the queries answer with empty lists and the removals do nothing.
class RecordingCentre final : public platform::NotificationCenter, public platform::SystemNotifications {
 public:
  std::vector<platform::NotificationRequest> added;
  int authorizations = 0;

  Task<platform::NotificationCapabilities> capabilities() override { co_return platform::NotificationCapabilities{}; }
  Task<std::optional<std::string>> add(platform::NotificationRequest request) override {
    added.push_back(std::move(request));
    co_return std::nullopt;
  }
  Task<std::vector<platform::NotificationEntry>> delivered() override { co_return std::vector<platform::NotificationEntry>{}; }
  Task<std::vector<platform::NotificationEntry>> pending() override { co_return std::vector<platform::NotificationEntry>{}; }
  Task<void> removeDelivered(std::vector<std::string>) override { co_return; }
  Task<void> removePending(std::vector<std::string>) override { co_return; }
  Task<void> setCategories(std::vector<platform::NotificationCategory>) override { co_return; }
  Task<std::vector<platform::NotificationCategory>> categories() override {
    co_return std::vector<platform::NotificationCategory>{};
  }
  // The three handlers are dropped, so no test here can be answered by a notification response or
  // a presentation callback.
  void setResponseHandler(ResponseHandler) override {}
  void setWillPresent(WillPresent) override {}
  void setFrontmost(std::function<bool()>) override {}

  bool available() const override { return true; }
  Task<int> requestAuthorization() override {
    ++authorizations;
    co_return 2;
  }
  Task<std::optional<std::string>> post(platform::SystemNotification) override { co_return std::nullopt; }
};

// Answers each query with -1 seconds, a value no real idle time can have, so no test here plays a
// user who has stepped away.
class NoIdle final : public platform::IdleTime {
 public:
  Task<double> seconds() override { co_return -1.0; }
};

// Member order matters. Members are initialised from top to bottom and destroyed in reverse, so
// the executor, clock, transport and the other fakes exist before updates is built from them and
// are destroyed after it. A new dependency has to be declared above updates.
struct UpdateServicesFixture : ::testing::Test {
  ManualExecutor executor;
  ManualClock clock{executor};
  FakeTransport transport{executor};
  ThreadPool pool{1};
  platform::MemoryUserDefaults defaults;
  vorn::testing::ScriptedAPIClient client;
  RecordingCentre centre;
  NoIdle idle;
  // Filled by the alert callback given to updates, as quits is counted by quitForInstall. Both
  // callbacks reach the fixture through this, so both members are declared ahead of updates.
  std::vector<update::UpdateAlert> alerts;
  int quits = 0;
  UpdateServices updates{UpdateServices::Deps{
      .executor = executor,
      .clock = clock,
      .transport = transport,
      .pool = pool,
      .defaults = defaults,
      .client = client,
      .version = "2.0.0",
      .build = "200",
      .proxyBase = [] { return std::string("https://proxy.example/v1"); },
      .centre = centre,
      .permission = centre,
      .idle = idle,
      .session = nullptr,
      .network = nullptr,
      .sleeping = [] { return false; },
      .screenLocked = [] { return false; },
      .alert = [this](update::UpdateAlert alert) { alerts.push_back(std::move(alert)); },
      .quitForInstall = [this] { ++quits; },
      .environment = platform::fixedEnvironment({{"HOME", "/nonexistent"}}),
      .executable = "/usr/local/bin/vorn"}};
  // Declared before the connection, so the vector exists before the slot can append to it and is
  // destroyed after the connection object.
  std::vector<update::UpdateStateInfo> posts;
  Connection seen = updates.checker().bridge().posted().connect([this](const update::UpdateStateInfo& info) {
    posts.push_back(info);
  });
};

TEST_F(UpdateServicesFixture, TheSettingsCheckAnswersThroughTheBridge) {
  // The server names the version the fixture already runs, 2.0.0, so the expected answer is that
  // it is the latest.
  transport.reply("/version", FakeTransport::json(200, R"({"latest": "2.0.0"})"));
  updates.settingsCheck()->checkFromSettings();
  executor.runUntilIdle();
  // Stops the test here if no state was posted, because back() on an empty vector is undefined.
  ASSERT_FALSE(posts.empty());
  EXPECT_EQ(state::UpdateMessages::message(posts.back()), "Vorn 2.0.0 is the latest version.");
  EXPECT_EQ(transport.requests("/version").at(0).request.url,
            "https://proxy.example/version?arch=" + std::string(update::UpdateRules::buildArchitecture()));
}

// The test program lies outside any install layout: the offer is reported, nothing is fetched.
TEST_F(UpdateServicesFixture, AnOfferOutsideTheInstallLayoutNeverInstalls) {
  transport.reply("/version",
                  FakeTransport::json(200, R"({"latest": "2.1.0", "download_url": "https://cdn.example/Vorn.tar.zst"})"));
  // A check started from the menu has someone waiting for the answer, so it must raise exactly one
  // alert. The automatic check in the next test ends in the same failed phase but raises none.
  updates.checker().startMenuCheck();
  executor.runUntilIdle();
  EXPECT_TRUE(centre.added.empty());  // no "downloading" notice for an install that cannot start
  EXPECT_EQ(updates.checker().phase.get(), update::Phase::failed("copy Vorn onto this computer, then update"));
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0].title, "Vorn couldn't update");
  EXPECT_EQ(quits, 0);
  EXPECT_EQ(transport.count("/Vorn.tar.zst"), 0u);  // nothing downloaded
  // Follows the failure to the text of the tray: trayPhase carries the message over, and
  // versionLine puts it after the version.
  const auto line = surfaces::versionLine("2.0.0", UpdateServices::trayPhase(updates.checker().phase.get()));
  EXPECT_EQ(line, "Vorn 2.0.0, update failed: copy Vorn onto this computer, then update");
}

// The automatic check on that copy: the newer version is reported, no notice promises that it
// will install itself, nothing is fetched and no failed update is recorded.
TEST_F(UpdateServicesFixture, TheAutomaticCheckOutsideTheInstallLayoutPromisesNothing) {
  transport.reply("/version",
                  FakeTransport::json(200, R"({"latest": "2.1.0", "download_url": "https://cdn.example/Vorn.tar.zst"})"));
  // check returns a task, so it is spawned on the manual executor, and runUntilIdle drives it
  // before anything is asserted.
  spawn(executor, updates.checker().check(true));
  executor.runUntilIdle();
  // The offer and the failed phase hold together: 2.1.0 stays reported as available although this
  // copy cannot install it.
  EXPECT_TRUE(updates.checker().updateAvailable.get());
  EXPECT_EQ(updates.checker().latestVersion.get(), "2.1.0");
  EXPECT_TRUE(centre.added.empty()) << "no \"Vorn 2.1.0 will install itself next time you step away.\"";
  EXPECT_EQ(updates.checker().phase.get(), update::Phase::failed("copy Vorn onto this computer, then update"));
  EXPECT_EQ(transport.count("/Vorn.tar.zst"), 0u);
  // A request without a body is searched as an empty string, so it passes.
  for (const auto& request : client.sent())
    EXPECT_EQ(request.body.value_or("").find("update_failed"), std::string::npos) << request.path;
  EXPECT_TRUE(alerts.empty());
}

// Needs no fixture, because trayPhase is called on the class and depends on the phase it is given.
TEST(UpdateServicesTest, TheTrayReadsEveryPhase) {
  using Kind = surfaces::UpdatePhase::Kind;
  EXPECT_EQ(UpdateServices::trayPhase(update::Phase::downloading(0.42)).kind, Kind::downloading);
  // The comparison is exact, so the fraction must pass through unrounded: 0.42 may not become a
  // whole percentage or lose precision on the way.
  EXPECT_EQ(UpdateServices::trayPhase(update::Phase::downloading(0.42)).fraction, 0.42);
  EXPECT_EQ(UpdateServices::trayPhase(update::Phase::failed("x")).message, "x");
  EXPECT_EQ(UpdateServices::trayPhase(update::Phase::idle()).kind, Kind::idle);
  EXPECT_EQ(UpdateServices::trayPhase(update::Phase::waiting()).kind, Kind::waiting);
  EXPECT_EQ(UpdateServices::trayPhase(update::Phase::installing()).kind, Kind::installing);
}

}  // namespace
}  // namespace vorn::app
