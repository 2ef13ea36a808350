// A due reminder end to end: the real transport against a loopback service, the real desktop
// layer against a fake notification server on a private bus, and the reminder notifier between.
#include <gtest/gtest.h>

#include <thread>

#include "client/vorn_client.h"
#include "platform/linux/freedesktop_notifications.h"
#include "platform/linux/proc_port_owners.h"
#include "platform/net/curl_http_transport.h"
#include "platform/user_defaults.h"
#include "runtime/testing/manual_clock.h"
#include "runtime/testing/manual_executor.h"
#include "services/notifications/notification_categories.h"
#include "services/notifications/notification_routing.h"
#include "services/notifications/reminder_notifier.h"
#include "support/dbus_test_bus.h"
#include "support/fake_notification_server.h"
#include "support/forked_relay.h"
#include "support/loopback_server.h"
#include "support/port_takeover.h"

namespace vorn::services::notifications {
namespace {

using namespace std::chrono_literals;
using vorn::testing::serveHealthProof;

// Real sockets and D-Bus run in real time here, so the loop drains the executor and then yields
// for a millisecond until the condition holds. The deadline is read from steady_clock because the
// ManualClock in these tests stands still until a test advances it.
template <class F>
bool waitFor(ManualExecutor& executor, F done, std::chrono::milliseconds limit = 20s) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done() && std::chrono::steady_clock::now() < deadline) {
    executor.runUntilIdle();
    std::this_thread::sleep_for(1ms);
  }
  // Asked once more after the loop, so a condition that came true during the last sleep still
  // counts as met. The condition may therefore run many times and must tolerate that.
  return done();
}

// Counts exact matches of method and path. A count that the tests wait on shows that the request
// arrived, not that its answer has come back.
std::size_t seen(const testing::LoopbackServer& server, const std::string& method, const std::string& path) {
  std::size_t n = 0;
  for (const auto& r : server.requests())
    if (r.method == method && r.path == path) ++n;
  return n;
}

// The live client's gate, with the listener watched as in the app.
std::shared_ptr<client::VornClient> liveClient(std::string base, platform::HttpTransport& transport, VornClock& clock,
                                               Executor& executor) {
  auto tokens = std::make_shared<client::TokenSource>("tok", "tok", [] { return std::optional<std::string>(); },
                                                      std::chrono::seconds(5), clock);
  client::VornClient::Options options;
  // The port's owner is looked up for real, which is what lets the relay test below see a listener
  // of another user refused.
  options.listener = std::make_shared<platform::ProcListenerIdentity>();
  return std::make_shared<client::VornClient>(std::move(base), tokens, transport, clock, executor, options);
}

// Another program takes the port once the service proved itself, before a notifier's request
// connects: the request is held back on its connection, and the next one proves again.
TEST(ReminderLoopbackTest, TheListenerThatTakesThePortAfterTheProofNeverSeesTheToken) {
  ManualExecutor executor;
  ManualClock clock(executor);
  testing::LoopbackServer service;
  serveHealthProof(service, "tok");
  service.on("GET", "/notifications/reminders", {.body = "{}"});
  platform::CurlHttpTransport curl(executor);
  std::optional<testing::Impostor> impostor;
  // The callback stages the takeover. The port number is read before the service stops, and the
  // service stops before the impostor binds, since both need the same port. The impostor answers
  // the feed and the report with 200, so a request that did slip through would succeed and fail
  // the test.
  testing::TakeoverTransport transport(curl, [&] {
    const int port = service.port();
    service.stop();
    impostor.emplace(port);
    impostor->server.on("GET", "/notifications/reminders", {.body = "{}"});
    impostor->server.on("POST", "/reminders/r1/done", {.body = "{}"});
  });
  // The client and the LocalService share the takeover transport rather than the bare curl one, so
  // the proof and the requests that follow it pass through the same hook.
  auto live = liveClient(service.baseURL(), transport, clock, executor);
  ReminderClient reminders = ReminderClient::live(
      LocalService{service.baseURL(), &transport, client::VornClient::gate([live] { return live; })});

  auto feed = spawn(executor, reminders.fetch());
  ASSERT_TRUE(waitFor(executor, [&] { return feed.isDone(); }));
  EXPECT_FALSE(feed.result());
  // Without this check the test could pass for the wrong reason: a feed that failed before any
  // takeover would also come back empty.
  ASSERT_TRUE(transport.tookOver());
  auto step = spawn(executor, reminders.send("r1", ReminderStep::done()));
  ASSERT_TRUE(waitFor(executor, [&] { return step.isDone(); }));
  EXPECT_EQ(step.result(), ReminderSendResult::retry);
  // The second request had to prove the listener again, so the impostor was asked for /health. It
  // could not give the proof, hence retry above and no token in its records.
  EXPECT_GE(impostor->server.requestCount("/health"), 1u);
  EXPECT_EQ(impostor->tokensSeen(), std::vector<std::string>{});
}

// A program on the port while the service was down kept the connection the proof ran over, and
// hands what comes on it on to the service once it is back: the notifier's token never reaches it.
TEST(ReminderLoopbackTest, AProgramThatKeptAConnectionFromBeforeTheProofNeverGetsTheToken) {
  ManualExecutor executor;
  ManualClock clock(executor);
  // The relay must hold the port before the service exists, so the port is picked first and the
  // base URL is built from it by hand.
  const int port = testing::unusedLoopbackPort();
  testing::ForkedRelay relay(port, testing::ForkedRelay::Mode::relay, /*asOtherUser=*/true);
  ASSERT_TRUE(relay.ready());
  const std::string base = "http://127.0.0.1:" + std::to_string(port);
  platform::CurlHttpTransport curl(executor);
  auto live = liveClient(base, curl, clock, executor);
  ReminderClient reminders =
      ReminderClient::live(LocalService{base, &curl, client::VornClient::gate([live] { return live; })});
  auto refused = spawn(executor, reminders.fetch());
  ASSERT_TRUE(waitFor(executor, [&] { return refused.isDone(); }));
  EXPECT_FALSE(refused.result());
  // A listener of another user is refused before it is asked anything.
  EXPECT_EQ(relay.requestCount("/health"), 0u);

  // The relay gives up its listening socket first, as the service binds the same port on the next
  // line. The client object stays the same across the change, so whatever it kept from the refused
  // attempt is still in play.
  ASSERT_TRUE(relay.releasePort());
  testing::LoopbackServer service(testing::LoopbackServer::Options{.port = port});
  serveHealthProof(service, "tok");
  service.on("GET", "/notifications/reminders", {.body = "{}"});
  auto feed = spawn(executor, reminders.fetch());
  ASSERT_TRUE(waitFor(executor, [&] { return feed.isDone(); }));
  EXPECT_TRUE(feed.result());
  EXPECT_EQ(seen(service, "GET", "/notifications/reminders"), 1u);
  // A request passed on by the relay would reach the service too, so the count of 1 above can't
  // tell which way it came. The relay's empty list does.
  EXPECT_EQ(relay.tokensSeen(), std::vector<std::string>{});
}

TEST(ReminderLoopbackTest, InAnHourPutsTheReminderOffAndTakesItDown) {
  vorn::testing::DbusTestBus daemon;
  // Without a private bus there is nothing to test against, so the test is skipped with the bus's
  // own reason instead of failing.
  if (daemon.address().empty()) GTEST_SKIP() << daemon.reason();
  testing::FakeNotificationServer desktop(daemon.address());
  ASSERT_TRUE(desktop.ready());

  ManualExecutor executor;
  ManualClock clock(executor, std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()));
  // Gives a wall time near the virtual now as text in epoch milliseconds, the unit of fire_at:
  // ms(-1s) is a second ago, ms(3600s) an hour ahead.
  const auto ms = [&](std::chrono::seconds offset) {
    return std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(
                              (clock.wallNow() + offset).time_since_epoch())
                              .count());
  };
  testing::LoopbackServer service;
  // The body is built once, so each look reads the same feed. r1 is in it twice: as due, which
  // gives the banner, and as upcoming in an hour, which gives the scheduled backstop checked
  // below.
  service.on("GET", "/notifications/reminders",
             {.body = R"({"due": [{"id": "r1", "title": "Call Ana", "late": false, "fire_at": )" + ms(-1s) +
                      R"(}], "live": ["r1"], "upcoming": [{"id": "r1", "fire_at": )" + ms(3600s) + "}]}"});
  service.on("POST", "/reminders/r1/shown", {.body = "{}"});
  service.on("POST", "/reminders/r1/later", {.body = "{}"});

  platform::CurlHttpTransport transport(executor);
  // The desktop layer takes its time from the same ManualClock as the notifier, so the backstop an
  // hour ahead can't fire while the test runs.
  platform::FreedesktopNotifications centre(
      platform::SdBusConnection::openAddress(daemon.address()),
      {.main = executor.core(), .recordFile = {}, .now = [&] { return clock.wallNow(); }, .launch = {},
       .executor = &executor, .clock = &clock});
  NotificationCategoryRegistry registry([&](std::vector<platform::NotificationCategory> set) { return centre.setCategories(std::move(set)); },
                                        []() -> Task<std::vector<std::string>> { co_return std::vector<std::string>{}; });
  platform::MemoryUserDefaults defaults;
  serveHealthProof(service, "tok");
  auto vorn = liveClient(service.baseURL(), transport, clock, executor);
  LocalService local{service.baseURL(), &transport, client::VornClient::gate([vorn] { return vorn; })};

  ReminderNotifier::Deps deps;
  deps.defaults = &defaults;
  deps.now = [&] { return clock.wallNow(); };
  // The live client, counting the reports whose answer came back.
  ReminderClient live = ReminderClient::live(local);
  // Raised after the co_await, so it counts answers received, while the server's own list counts
  // requests that arrived. The gap between the two matters before the clock is moved at the end.
  int answered = 0;
  deps.client.fetch = live.fetch;
  deps.client.send = [&](std::string id, ReminderStep step) -> Task<ReminderSendResult> {
    ReminderSendResult result = co_await live.send(std::move(id), std::move(step));
    ++answered;
    co_return result;
  };
  deps.center = ReminderCenter::live(centre);
  deps.authorization = [&] { return centre.status(); };
  deps.requestAuthorization = [&] { return centre.request(); };
  deps.isOnboarded = []() -> Task<std::optional<bool>> { co_return true; };
  deps.category = [&](ReminderFeed::Due) -> Task<std::string> {
    // Registration is awaited before the category is handed back, so the buttons are known to the
    // desktop layer by the time the banner is added.
    co_await registry.ensureRegistered();
    co_return std::string(categories::reminder);
  };
  deps.isAsleep = [] { return false; };
  deps.screenLocked = [] { return false; };
  deps.idleSeconds = []() -> Task<double> { co_return -1.0; };
  deps.sleep = continuousSleep(clock);
  deps.log = [](std::string) {};
  ReminderNotifier notifier(executor, std::move(deps));

  NotificationRouter::Ops ops;
  ops.reminder = [&](const platform::NotificationResponse& response) {
    const auto& r = response.request;
    auto route = ReminderPolicy::route(r.identifier, r.category, response.action, r.userInfo);
    // The work is posted to the executor instead of running inside the response callback. The
    // route is copied into the closure, as the response is a reference that may be gone by then.
    if (route) executor.post([&notifier, route = *route] { notifier.handle(route); });
    return route.has_value();
  };
  NotificationRouter router(executor, std::move(ops));
  centre.setResponseHandler([&](platform::NotificationResponse r) { router.didReceive(r); });

  notifier.start(nullptr);
  // The report of a banner goes out after the banner is added, so once it has arrived the desktop
  // must already hold exactly one.
  ASSERT_TRUE(waitFor(executor, [&] { return seen(service, "POST", "/reminders/r1/shown") == 1; }));
  ASSERT_EQ(desktop.count(), 1u);
  {
    auto banner = desktop.last();
    EXPECT_EQ(banner.summary, "Call Ana");
    EXPECT_EQ(banner.actions, (std::vector<std::string>{"default", "", "vorn-reminder-done", "Done", "vorn-reminder-hour",
                                                       "In an hour", "vorn-reminder-tomorrow", "Tomorrow"}));
  }
  ASSERT_TRUE(waitFor(executor, [&] { return !notifier.polling(); }));
  // Listing is asynchronous, so a fresh listing is spawned on each try until one is finished and
  // holds the single backstop.
  auto pendingBefore = waitFor(executor, [&] {
    auto h = spawn(executor, centre.pending());
    executor.runUntilIdle();
    return h.isDone() && h.result().size() == 1;
  });
  EXPECT_TRUE(pendingBefore);
  for (const auto& r : service.requests()) {
    // The proof requests are left out of the check. The rest, feed and report alike, must carry
    // the token.
    if (r.path != "/health") {
      EXPECT_EQ(r.header("x-vorn-token"), "tok") << r.path;
    }
  }

  desktop.emitAction(1, "vorn-reminder-hour");
  ASSERT_TRUE(waitFor(executor, [&] { return seen(service, "POST", "/reminders/r1/later") == 1; }));
  for (const auto& r : service.requests()) {
    if (r.path == "/reminders/r1/later") {
      EXPECT_EQ(r.body, R"({"preset":"in_an_hour"})");
    }
  }
  // Comparing the whole vector proves that the banner was closed and that nothing else was. It is
  // read under the fake server's mutex.
  EXPECT_TRUE(waitFor(executor, [&] {
    std::lock_guard lock(desktop.mutex);
    return desktop.closed == std::vector<std::uint32_t>{1};
  }));
  auto pending = spawn(executor, centre.pending());
  executor.runUntilIdle();
  EXPECT_TRUE(pending.result().empty());

  // The look one second later, counted from the answer.
  ASSERT_TRUE(waitFor(executor, [&] {
    // Equal counts mean that no report is still waiting for its answer. As waitFor drains the
    // executor before it asks again, the notifier has by then started its one-second wait;
    // advancing the clock sooner would move time that this wait never sees.
    return answered == static_cast<int>(seen(service, "POST", "/reminders/r1/shown") + seen(service, "POST", "/reminders/r1/later"));
  }));
  const std::size_t fetches = seen(service, "GET", "/notifications/reminders");
  clock.advance(999ms);
  // A chance for a fetch that must not come yet: load can only make this check less sensitive.
  std::this_thread::sleep_for(50ms);
  executor.runUntilIdle();
  EXPECT_EQ(seen(service, "GET", "/notifications/reminders"), fetches);
  // 999 ms plus this one make the full second, so the look must come now and not before.
  clock.advance(1ms);
  EXPECT_TRUE(waitFor(executor, [&] { return seen(service, "GET", "/notifications/reminders") == fetches + 1; }));
}

}  // namespace
}  // namespace vorn::services::notifications
