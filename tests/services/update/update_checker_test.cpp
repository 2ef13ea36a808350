/*
 * Drives an UpdateChecker on a manual clock and executor, with fakes for the feed, the install
 * steps, the session and the network. A test sets the feed's answer, builds the checker with
 * make(), starts work through run() or an event and moves the clock forward. The results are read
 * from the checker's fields and from what the fixture collects: notices, alerts, events, posts,
 * log lines and the calls made to the install steps. Queued work runs when the executor or the
 * clock is driven, so expectations come after that. The quiet tests start from an update that is
 * already staged and look at when it gets installed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/user_defaults.h"
#include "runtime/log.h"
#include "runtime/testing/manual_clock.h"
#include "runtime/testing/manual_executor.h"
#include "services/update/unverified_install_steps.h"
#include "services/update/update_checker.h"
#include "support/fake_transport.h"

namespace vorn::services::update {
namespace {

using namespace std::chrono_literals;
using testing::FakeTransport;
namespace fs = std::filesystem;

// Install steps that follow a script: each failure text, when set, makes its step throw
// UpdateError with that text. The order of the steps is kept in calls.
class FakeSteps final : public UpdateInstallSteps {
 public:
  explicit FakeSteps(fs::path folder) : folder_(std::move(folder)) {}

  // One field covers two answers: the text is the reason why installing is impossible, and its
  // presence also makes misplaced() true.
  std::optional<std::string> location;
  std::optional<std::string> downloadFailure, verifyFailure, swapFailure;
  // Reported before a download failure is thrown, so a failing download also shows progress first.
  std::vector<std::optional<double>> progress = {0.1, 0.5, 0.9, 1.0};
  std::vector<std::string> calls;
  std::optional<ExpectedArchive> expected;
  fs::path archive;
  // A download that takes this long on the clock.
  VornClock* clock = nullptr;
  // Has an effect only when clock is set too; with either left at its default the download ends
  // without any time passing.
  std::chrono::seconds takes{0};

  std::optional<std::string> installProblem() override {
    calls.push_back("location");
    return location;
  }
  bool misplaced() override { return location.has_value(); }
  // The call is recorded before the sleep, so a download that runs out of time still shows up in
  // calls. The file is created only when no failure is set.
  Task<fs::path> downloadDMG(std::string url, Progress report) override {
    calls.push_back("download " + url);
    if (clock && takes.count() > 0) co_await clock->sleep(takes);
    for (auto fraction : progress) report(fraction);
    if (downloadFailure) throw UpdateError(*downloadFailure);
    // The number is the count of calls so far, so each download gets its own file: after
    // "location" and "download ..." it is archive-2.
    archive = folder_ / ("archive-" + std::to_string(calls.size()));
    std::ofstream(archive) << "bytes";
    co_return archive;
  }
  Task<void> verifyIntegrity(fs::path, ExpectedArchive published) override {
    calls.push_back("verify");
    expected = published;
    if (verifyFailure) throw UpdateError(*verifyFailure);
    co_return;
  }
  // Counted in swaps and not added to calls, which is why the expected call lists end with
  // "verify".
  Task<void> swapAndRelaunch(fs::path) override {
    swaps.fetch_add(1);
    if (swapFailure) throw UpdateError(*swapFailure);
    co_return;
  }
  std::atomic<int> swaps{0};

 private:
  fs::path folder_;
};

// The tests emit these signals themselves. Whether the display is awake is steered through the
// fixture's displayAwake, which the checker gets as a callback of its own, not through
// displayIsAwake() here.
class FakeSession final : public platform::SessionEvents {
 public:
  bool available() const override { return true; }
  Signal<bool>& prepareForSleep() override { return sleep_; }
  Signal<bool>& prepareForShutdown() override { return shutdown_; }
  Signal<>& screensWoke() override { return woke_; }
  std::unique_ptr<platform::SleepDelay> takeSleepDelay(std::string) override { return nullptr; }
  bool displayIsAwake() const override { return true; }

 private:
  Signal<bool> sleep_, shutdown_;
  Signal<> woke_;
};

// start() sends no first report, so the checker has heard nothing about the network until a test
// emits changed.
class FakeNetwork final : public platform::NetworkPath {
 public:
  bool available() const override { return true; }
  Signal<bool>& pathChanged() override { return changed; }
  void start() override { ++starts; }
  Signal<bool> changed;
  int starts = 0;
};

// extra is pasted in directly after the version, so it must be empty or begin with a comma. Giving
// it replaces the default download address: feed("2.1.0", "") is {"latest": "2.1.0"} and has none.
std::string feed(std::string latest, std::string extra = R"(, "download_url": "https://cdn.example/Vorn.tar.zst")") {
  return R"({"latest": ")" + latest + "\"" + extra + "}";
}

// The checker keeps references to the members above it, so they are declared first and outlive it.
struct CheckerFixture : ::testing::Test {
  ManualExecutor executor;
  ManualClock clock{executor};
  FakeTransport transport{executor};
  platform::MemoryUserDefaults defaults;
  // The process id and the test name keep tests that run at the same time out of each other's
  // folders.
  fs::path folder = fs::temp_directory_path() / ("vorn-update-test-" + std::to_string(::getpid()) + "-" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
  FakeSteps steps{folder};
  FakeSession session;
  FakeNetwork network;
  std::shared_ptr<log::MemorySink> logs = std::make_shared<log::MemorySink>();
  log::ScopedLogSink logScope{logs};

  std::vector<platform::NotificationRequest> notices;
  std::vector<UpdateAlert> alerts;
  std::vector<std::string> events;
  std::vector<UpdateStateInfo> posts;
  bool recordSucceeds = true;
  bool locked = false, displayAwake = true, sleeping = false;
  double idle = 0;
  int quits = 0, authorizations = 0;
  std::string proxy = "https://proxy.example/v1";
  std::string version = "2.0.0";
  std::string build = "200";
  // Read when make() runs, so a test that wants other steps has to set this before building the
  // checker.
  UpdateInstallSteps* installSteps = &steps;
  std::unique_ptr<UpdateChecker> checker;
  Connection postsSeen;

  CheckerFixture() {
    fs::create_directories(folder);
    FakeTransport::Reply computed;
    // Looks up feedReply at each request, so serve() and fail() take effect at any time without
    // registering a new reply.
    computed.compute = [this](const platform::HttpRequest&) { return feedReply; };
    transport.reply("/version", computed);
  }
  ~CheckerFixture() override {
    // The checker goes first, because its callbacks point into this fixture. Work it left queued
    // then runs while the fakes still exist.
    checker.reset();
    executor.runUntilIdle();
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }

  // Builds a fresh checker and destroys the one before it, so references from an earlier call are
  // no longer valid. Defaults, logs and collected results stay, which lets a second call stand for
  // the next launch. The machine it sees is fixed: x86_64 with glibc 2.36, running version 2.0.0,
  // build 200.
  UpdateChecker& make() {
    checker = std::make_unique<UpdateChecker>(UpdateChecker::Deps{
        executor, clock, transport, defaults, *installSteps, version, build, [this] { return proxy; }, "x86_64",
        [](const std::string& minimum) { return UpdateRules::osMeets(minimum, "2.36"); },
        [this](platform::NotificationRequest r) -> Task<void> {
          notices.push_back(std::move(r));
          co_return;
        },
        [this]() -> Task<void> {
          ++authorizations;
          co_return;
        },
        [this](UpdateAlert a) { alerts.push_back(std::move(a)); }, [this] { return locked; },
        [this] { return displayAwake; }, [this] { return sleeping; },
        [this]() -> Task<double> { co_return idle; },
        [this](std::string event) -> Task<bool> {
          events.push_back(event);
          co_return recordSucceeds;
        },
        [this] { ++quits; }, &session, &network});
    postsSeen = checker->bridge().posted().connect([this](const UpdateStateInfo& info) { posts.push_back(info); });
    return *checker;
  }

  // The feed's current answer; a failure instead when set.
  FakeTransport::Reply feedReply = FakeTransport::failure(platform::TransportError::Kind::cannotConnect);
  // The answer is not used up: it is given to every request until the next serve() or fail().
  void serve(std::string body, int status = 200) { feedReply = FakeTransport::json(status, std::move(body)); }
  void fail(platform::TransportError::Kind kind) { feedReply = FakeTransport::failure(kind); }
  std::size_t feedRequests() const { return transport.count("/version"); }
  // Returns when the task itself is done. An install that a check has started may still be under
  // way then, which is what settle() is for.
  void run(Task<void> task) {
    auto handle = spawn(executor, std::move(task));
    executor.runUntil([&] { return handle.isDone(); });
    ASSERT_TRUE(handle.isDone());
    handle.result();
  }
  // Runs until the install in flight has ended.
  void settle() {
    // A successful install ends in a quit and a failed one clears installInFlight, so either ends
    // the wait. quits is not reset, so after a first quit this no longer waits for a later
    // install.
    executor.runUntil([&] { return !checker->installInFlight.get() || quits > 0; }, 10s);
    executor.runUntilIdle();
  }
  std::vector<std::string> logLines() const {
    std::vector<std::string> out;
    for (const auto& e : logs->entries())
      if (e.subsystem == "com.vorn.app" && e.category == "update") out.push_back(e.message);
    return out;
  }
  // Counts exact matches of the whole message, so a line with any additional text is not included.
  std::size_t logged(std::string_view line) const {
    auto lines = logLines();
    return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), std::string(line)));
  }
};

TEST_F(CheckerFixture, AFeedAnswerIsReadWhateverItsStatus) {
  auto& c = make();
  // Status 500 with a usable body: only the body counts. The urgency has blanks, capitals and a
  // line break to show that it is trimmed and lowercased before it is read.
  serve(R"({"latest": "2.1.0", "urgency": " URGENT\n", "check_interval_seconds": 60, "download_url": "https://cdn.example/a",
           "sha256": "ABCDEF", "size": 1234, "extra": 1})",
        500);
  run(c.check(false));
  ASSERT_EQ(feedRequests(), 1u);
  // The request goes to /version at the root of the proxy's host; the /v1 of the base address is
  // dropped.
  EXPECT_EQ(transport.requests("/version")[0].request.url, "https://proxy.example/version?arch=x86_64");
  EXPECT_TRUE(c.updateAvailable.get());
  EXPECT_EQ(c.latestVersion.get(), "2.1.0");
  EXPECT_EQ(c.urgency.get(), UpdateUrgency::urgent);
  // The feed asked for 60 s and is held to the minimum of one hour.
  EXPECT_EQ(c.checkInterval.get(), 3600);
  EXPECT_EQ(c.downloadURL.get(), "https://cdn.example/a");
  EXPECT_EQ(c.expectedSHA256.get(), "abcdef");
  EXPECT_EQ(c.expectedSize.get(), 1234);
  EXPECT_EQ(c.lastHeardAt.get(), clock.wallNow());
  EXPECT_EQ(c.checksInFlight.get(), 0);

  // Without download_url the earlier address stays; digest and size are cleared; 1.5 is no size.
  serve(R"({"latest": "2.1.0", "size": 1.5})");
  run(c.check(false));
  EXPECT_EQ(c.downloadURL.get(), "https://cdn.example/a");
  EXPECT_EQ(c.expectedSHA256.get(), std::nullopt);
  EXPECT_EQ(c.expectedSize.get(), std::nullopt);
  EXPECT_EQ(c.urgency.get(), UpdateUrgency::normal);
  // No interval in the answer means the default of six hours, not the value from the answer
  // before.
  EXPECT_EQ(c.checkInterval.get(), 21600);
  // An address that is not https is never kept.
  serve(R"({"latest": "2.1.0", "download_url": "http://cdn.example/a"})");
  run(c.check(false));
  EXPECT_EQ(c.downloadURL.get(), std::nullopt);
}

TEST_F(CheckerFixture, OffersAreRefusedForAnotherProcessorOrANewerCLibrary) {
  auto& c = make();
  struct Case {
    std::string body;
    bool available;
    std::string line;
  };
  // The last case must stay the one that is accepted: the loop over unusable answers below expects
  // updateAvailable to be true still.
  const Case cases[] = {
      {feed("2.0.0"), false, ""},
      {feed("2.1.0", R"(, "architecture": "arm64")"), false, "proxy offered arm64 update to x86_64; skipping"},
      {feed("2.1.0", R"(, "min_os": "2.40")"), false, "update 2.1.0 needs glibc 2.40; skipping"},
      {feed("2.1.0", R"(, "min_os": "0.0", "architecture": "x86_64")"), true, ""},
  };
  for (const auto& k : cases) {
    // Emptied for each case, so the count of 1 below belongs to this case alone.
    logs->clear();
    serve(k.body);
    run(c.check(false));
    EXPECT_EQ(c.updateAvailable.get(), k.available) << k.body;
    // The version is remembered even when the offer is refused for its processor or its C library.
    EXPECT_EQ(c.latestVersion.get(), k.body == feed("2.0.0") ? "2.0.0" : "2.1.0");
    if (!k.line.empty()) {
      EXPECT_EQ(logged(k.line), 1u) << k.line;
    }
  }
  // Unusable answers change only lastCheckAt.
  for (std::string bad : {std::string("not json"), std::string("[]"), std::string(R"({"latest": 2})")}) {
    serve(bad);
    // One second apart from the last good answer, so that lastCheckAt and lastHeardAt can be told
    // from each other.
    clock.advance(1s);
    run(c.check(false));
    EXPECT_EQ(c.lastCheckAt.get(), clock.wallNow());
    EXPECT_NE(c.lastHeardAt.get(), clock.wallNow());
    EXPECT_TRUE(c.updateAvailable.get());
  }
}

TEST_F(CheckerFixture, AnHttpProxyBaseGivesNoFeedAndNoRequest) {
  proxy = "http://proxy.example/v1";
  auto& c = make();
  run(c.check(true));
  EXPECT_EQ(feedRequests(), 0u);
  // The check ends before it counts as one, so no time of a last check is recorded.
  EXPECT_EQ(c.lastCheckAt.get(), std::nullopt);
}

TEST_F(CheckerFixture, MenuCheckOutcomes) {
  auto& c = make();
  fail(platform::TransportError::Kind::cannotConnect);
  // There has been no answer yet, so the failure itself is reported. The same kind of failure
  // further down gives another text because an answer came in between.
  run(c.checkForUpdatesFromMenu());
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0], (UpdateAlert{UpdateAlert::Style::warning, "Vorn couldn't update", "Couldn't reach the update server."}));
  serve(feed("2.0.0", ""));
  run(c.checkForUpdatesFromMenu());
  EXPECT_EQ(alerts.back(), (UpdateAlert{UpdateAlert::Style::informational, "Vorn", "Vorn 2.0.0 is the latest version."}));
  // A later failed request goes by the earlier answer.
  fail(platform::TransportError::Kind::timedOut);
  run(c.checkForUpdatesFromMenu());
  EXPECT_EQ(alerts.back().text, "Vorn 2.0.0 is the latest version.");
  // No download address: the install's own alert, no notice.
  serve(feed("2.1.0", ""));
  run(c.checkForUpdatesFromMenu());
  EXPECT_EQ(alerts.back(), (UpdateAlert{UpdateAlert::Style::warning, "Vorn couldn't update", "No download URL was published."}));
  // The phase holds a shorter text than the alert for the same failure.
  EXPECT_EQ(c.phase.get(), Phase::failed("no download URL"));
  EXPECT_TRUE(notices.empty());
}

TEST_F(CheckerFixture, AUserInstallGoesStraightToTheSwapAndQuits) {
  auto& c = make();
  serve(feed("2.1.0", R"(, "download_url": "https://cdn.example/a", "sha256": "AB", "size": 5)"));
  run(c.checkForUpdatesFromMenu());
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].identifier, "vorn-update-2.1.0");
  EXPECT_EQ(notices[0].title, "Updating Vorn");
  EXPECT_EQ(notices[0].body, "Vorn 2.1.0 is downloading and will be installed in a moment. Vorn restarts on its own.");
  EXPECT_TRUE(notices[0].sound);
  EXPECT_EQ(authorizations, 1);
  settle();
  // There is no quiet wait when the user asked for the update: the swap follows the verification
  // directly.
  EXPECT_EQ(steps.calls, (std::vector<std::string>{"location", "download https://cdn.example/a", "verify"}));
  ASSERT_TRUE(steps.expected);
  EXPECT_EQ(steps.expected->size, 5);
  // The published digest "AB" reaches the verification in lower case.
  EXPECT_EQ(steps.expected->sha256, "ab");
  EXPECT_EQ(steps.swaps.load(), 1);
  EXPECT_EQ(quits, 1);
  EXPECT_EQ(c.phase->kind, Phase::Kind::installing);
  // Both values are stored before the app quits, so that the next launch can tell whether the
  // update took; countLastUpdate() reads them.
  EXPECT_EQ(defaults.number(UpdateKeys::updatingFromBuild), 200);
  EXPECT_EQ(defaults.string(UpdateKeys::installingVersion), "2.1.0");
  EXPECT_TRUE(alerts.empty());
}

TEST_F(CheckerFixture, ADownloadStartedOfflineWaitsForTheNetwork) {
  auto& c = make();
  // The checker must be listening before the network report is sent, otherwise it would not know
  // that it is offline.
  c.startTriggers();
  network.changed.emit(false);
  serve(feed("2.1.0", R"(, "download_url": "https://cdn.example/a")"));
  run(c.checkForUpdatesFromMenu());
  clock.advance(600s);
  EXPECT_EQ(steps.calls, (std::vector<std::string>{"location"}));
  // Waiting for the network already counts as downloading, although the download step has not been
  // called.
  EXPECT_EQ(c.phase->kind, Phase::Kind::downloading);
  network.changed.emit(true);
  clock.advance(10s);
  settle();
  EXPECT_EQ(steps.calls, (std::vector<std::string>{"location", "download https://cdn.example/a", "verify"}));
  EXPECT_EQ(quits, 1);
}

TEST_F(CheckerFixture, OfflineForTheWholeDownloadLimitTheInstallFails) {
  auto& c = make();
  c.startTriggers();
  network.changed.emit(false);
  serve(feed("2.1.0", R"(, "download_url": "https://cdn.example/a")"));
  run(c.checkForUpdatesFromMenu());
  // Five seconds past the 1,800 s limit, and the network never came back.
  clock.advance(1805s);
  settle();
  EXPECT_EQ(steps.calls, (std::vector<std::string>{"location"}));
  EXPECT_EQ(c.phase.get(), Phase::failed("timed out: no network"));
  EXPECT_EQ(quits, 0);
}

// Waiting offline and the download share the one 1,800 s bound.
struct SharedBound {
  std::chrono::seconds offline;
  std::chrono::seconds download;
  bool installs;
};
class SharedBoundTest : public CheckerFixture, public ::testing::WithParamInterface<SharedBound> {};

TEST_P(SharedBoundTest, TheWaitOfflineAndTheDownloadShareOneBound) {
  const SharedBound c = GetParam();
  steps.clock = &clock;
  // Makes the fake download take time on the same clock that the limit is measured on.
  steps.takes = c.download;
  auto& checker = make();
  checker.startTriggers();
  network.changed.emit(false);
  serve(feed("2.1.0", R"(, "download_url": "https://cdn.example/a")"));
  run(checker.checkForUpdatesFromMenu());
  if (c.offline.count() > 0) clock.advance(c.offline);
  network.changed.emit(true);
  // Longer than the limit itself, so by now the install has either finished or timed out.
  clock.advance(2000s);
  settle();
  EXPECT_EQ(quits, c.installs ? 1 : 0);
  if (!c.installs) {
    EXPECT_EQ(checker.phase.get(), Phase::failed("timed out: download took longer than 1800 s"));
  }
}

// 1000 s offline and 700 s of download add up to 1700 s and fit. 1000 s and 900 s make 1900 s and
// fail, although each alone is under 1800 s. The last two pairs test the limit for a download that
// starts at once.
INSTANTIATE_TEST_SUITE_P(Bounds, SharedBoundTest,
                         ::testing::Values(SharedBound{1000s, 700s, true}, SharedBound{1000s, 900s, false},
                                           SharedBound{0s, 1790s, true}, SharedBound{0s, 1810s, false}));

TEST_F(CheckerFixture, BridgePostsOnCaseChangesAndSettingsOutcomes) {
  auto& c = make();
  c.bridge().publish(std::nullopt);
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0], (UpdateStateInfo{{"phase", "idle"}, {"current", "2.0.0"}, {"latest", ""}, {"available", "0"}}));
  posts.clear();
  c.phase = Phase::downloading(0.1);
  c.phase = Phase::downloading(0.9);
  c.phase = Phase::waiting();
  // Three changes but two posts: going from 0.1 to 0.9 stays within the downloading case.
  ASSERT_EQ(posts.size(), 2u);
  EXPECT_EQ(posts[0].at("phase"), "downloading");
  EXPECT_EQ(posts[1].at("phase"), "waiting");
  c.phase = Phase::failed("a");
  c.phase = Phase::failed("b");
  // One more post, not two, since a second failure with another text is still the same case.
  EXPECT_EQ(posts.size(), 3u);

  posts.clear();
  // "Check" with a capital is not the command "check". It is answered with the plain state, like
  // "status", and sends no request to the feed.
  for (std::string word : {"status", "Check"}) c.bridge().request(word);
  EXPECT_TRUE(posts.empty());  // from a task
  executor.runUntilIdle();
  ASSERT_EQ(posts.size(), 2u);
  for (const auto& p : posts) EXPECT_FALSE(p.contains("message"));
  EXPECT_EQ(feedRequests(), 0u);

  // A settings check while an update is staged.
  posts.clear();
  c.latestVersion = "2.1.0";
  // The state of a staged update is set by hand, with no feed or download behind it. The phase
  // change itself posts, so posts is cleared again before the request.
  c.updateAvailable = true;
  c.installInFlight = true;
  c.phase = Phase::waiting();
  posts.clear();
  c.bridge().request("check");
  executor.runUntilIdle();
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0], (UpdateStateInfo{{"phase", "waiting"}, {"current", "2.0.0"}, {"latest", "2.1.0"}, {"available", "1"},
                                       {"message", "Vorn 2.1.0 is downloaded and installing now."}}));
  // A check the user asks for also ends the wait for a quiet moment.
  EXPECT_TRUE(c.skipQuietWait.get());
}

TEST_F(CheckerFixture, SettingsCheckMessages) {
  auto& c = make();
  // The last outcome text (phase changes post without one).
  const auto message = [&] {
    // Searched from the newest post backwards, because a phase change after the outcome adds posts
    // that have no message.
    for (auto it = posts.rbegin(); it != posts.rend(); ++it)
      if (auto found = it->find("message"); found != it->end()) return found->second;
    return std::string("<none>");
  };
  fail(platform::TransportError::Kind::cannotConnect);
  run(c.checkFromSettings());
  EXPECT_EQ(message(), "Couldn't reach the update server.");
  // An older version in the feed reads the same as having the latest one.
  serve(feed("1.9"));
  run(c.checkFromSettings());
  EXPECT_EQ(message(), "Vorn 2.0.0 is the latest version.");
  steps.location = "copy Vorn onto this computer, then update";
  serve(feed("2.1.0"));
  run(c.checkFromSettings());
  EXPECT_EQ(message(), "copy Vorn onto this computer, then update");
  EXPECT_EQ(alerts.size(), 1u);  // the install's failure alert
  steps.location.reset();
  run(c.checkFromSettings());
  EXPECT_EQ(message(), "Vorn 2.1.0 is downloading and will be installed in a moment.");
  EXPECT_TRUE(notices.empty());  // the settings check posts no notice
  // The last check started an install; it is brought to its end before the fixture goes away.
  settle();
}

TEST_F(CheckerFixture, LaunchCheckThenTheTimer) {
  auto& c = make();
  serve(feed("2.0.0", R"(, "check_interval_seconds": 3600)"));
  c.checkOnLaunch();
  executor.runUntilIdle();
  EXPECT_EQ(feedRequests(), 1u);
  EXPECT_TRUE(c.triggersStarted());
  EXPECT_EQ(network.starts, 1);
  // 3300 s and the 300 s below make exactly the 3600 s interval from the feed, so the second
  // request falls due at its end and not before.
  clock.advance(3300s);
  EXPECT_EQ(feedRequests(), 1u);  // fresh until the interval has passed
  clock.advance(300s);
  EXPECT_EQ(feedRequests(), 2u);
  EXPECT_EQ(logged("checking for updates (timer)"), 1u);
  // Network down: timer checks stop silently.
  c.handlePath(false);
  // Two full intervals pass without a request or a further timer check.
  clock.advance(7200s);
  EXPECT_EQ(feedRequests(), 2u);
}

TEST_F(CheckerFixture, SystemEventsAreDebouncedAndDelayed) {
  auto& c = make();
  fail(platform::TransportError::Kind::cannotConnect);
  c.startTriggers();
  // The wake is accepted at 0 s and acted on 30 s later. The unlock at 10 s is too close to it and
  // dropped. The one at 40 s is accepted and falls due at 70 s, which is why the clock moves by 29
  // s and then by 1 s.
  session.prepareForSleep().emit(false);  // wake at 0 s
  clock.advance(10s);
  c.eventArrived("unlock");  // refused
  clock.advance(20s);
  EXPECT_EQ(logged("update event (wake)"), 1u);
  EXPECT_EQ(feedRequests(), 1u);
  clock.advance(10s);
  c.eventArrived("unlock");  // at 40 s: accepted
  clock.advance(29s);
  EXPECT_EQ(logged("update event (unlock)"), 0u);
  clock.advance(1s);
  EXPECT_EQ(logged("update event (unlock)"), 1u);
  // The first event used up the allowance, so the second is logged but sends nothing.
  EXPECT_EQ(logged("update check (event) waits for the allowance"), 1u);
  EXPECT_EQ(feedRequests(), 1u);

  // The screens waking counts as a wake; within 2400 s of an answer the event check stops.
  serve(feed("2.0.0"));
  // Refilled, so that only the recent answer can be what stops the next event check.
  c.budget = UpdateCheckBudget{2, clock.wallNow()};
  run(c.check(false));
  clock.advance(100s);
  session.screensWoke().emit();
  clock.advance(30s);
  EXPECT_EQ(logged("update event (wake)"), 2u);
  // The second request is the direct check above. The wake is handled 130 s after that answer,
  // well inside 2400 s, and adds none.
  EXPECT_EQ(feedRequests(), 2u);
  EXPECT_EQ(c.eventDebounce.get(), UpdateEventDebounce{});
}

TEST_F(CheckerFixture, UnattendedChecksWaitWhileARequestIsOut) {
  auto& c = make();
  // This request never gets an answer, so checksInFlight stays at 1 for the rest of the test.
  feedReply = FakeTransport::hanging();
  c.checkOnLaunch();
  executor.runUntilIdle();
  EXPECT_EQ(c.checksInFlight.get(), 1);
  c.eventArrived("wake");
  clock.advance(30s);
  // Version 3.0 would start a check by itself; here the open request holds it back.
  c.noteBackendHealth(R"({"release": {"latest_version": {"x86_64": "3.0"}}})");
  executor.runUntilIdle();
  EXPECT_EQ(feedRequests(), 1u);
  EXPECT_EQ(logged("update event (wake)"), 1u);
  EXPECT_EQ(logged("checking for updates (event)"), 0u);
  // The user's own check is not held back.
  serve(feed("2.0.0"));
  run(c.checkFromSettings());
  EXPECT_EQ(feedRequests(), 2u);
  // The user's check has come and gone; the one left is the request that hangs.
  EXPECT_EQ(c.checksInFlight.get(), 1);
}

TEST_F(CheckerFixture, TheNetworkComingBackIsAnEvent) {
  auto& c = make();
  serve(feed("2.0.0"));
  c.startTriggers();
  network.changed.emit(true);  // the first report only records
  clock.advance(60s);
  EXPECT_EQ(feedRequests(), 0u);
  EXPECT_TRUE(c.sawFirstPath.get());
  network.changed.emit(false);
  EXPECT_FALSE(c.networkUp.get());
  // It takes a change from down to up to make an event, and like the other events it is acted on
  // 30 s later.
  network.changed.emit(true);
  clock.advance(30s);
  EXPECT_EQ(logged("update event (network)"), 1u);
  EXPECT_EQ(feedRequests(), 1u);
}

TEST_F(CheckerFixture, RelayedReleasesStartAChecksWhenNewer) {
  auto& c = make();
  serve(feed("2.1.0", ""));
  // Versions and urgency are listed by processor, and x86_64 is the one make() gives the checker.
  // seen_at is in milliseconds.
  const auto health = [](std::string latest, std::string urgency = "normal") {
    return R"({"version": "9", "release": {"latest_version": {"x86_64": ")" + latest + R"("}, "urgency": {"x86_64": ")" +
           urgency + R"("}, "seen_at": 1767600000000}})";
  };
  c.noteBackendHealth("not json");
  c.noteBackendHealth(health("2.0.0"));  // not newer than the running version
  executor.runUntilIdle();
  EXPECT_EQ(feedRequests(), 0u);
  // The time is taken from the relayed report and not from the clock, even though the version in
  // it is not newer.
  EXPECT_EQ(c.lastHeardAt.get(), Instant() + std::chrono::milliseconds(1767600000000));
  c.noteBackendHealth(health("2.1.0"));
  executor.runUntilIdle();
  EXPECT_EQ(feedRequests(), 1u);
  EXPECT_EQ(logged("checking for updates (relay)"), 1u);
  EXPECT_EQ(c.latestVersion.get(), "2.1.0");
  // The version the checker knows starts nothing; a newer one waits for the allowance.
  c.noteBackendHealth(health("2.1.0"));
  c.noteBackendHealth(health("2.2.0"));
  executor.runUntilIdle();
  EXPECT_EQ(feedRequests(), 1u);
  // The allowance is refilled to leave the install in flight as the reason why nothing is sent.
  c.budget = UpdateCheckBudget{1, clock.wallNow()};
  c.installInFlight = true;
  c.noteBackendHealth(health("2.2.0"));
  executor.runUntilIdle();
  EXPECT_EQ(feedRequests(), 1u);  // not while installing

  // While staged: the same version marked urgent switches the urgency; an older one does not.
  c.noteBackendHealth(health("2.0.5", "urgent"));
  EXPECT_EQ(c.urgency.get(), UpdateUrgency::normal);
  c.noteBackendHealth(health("2.1.0", "urgent"));
  EXPECT_EQ(c.urgency.get(), UpdateUrgency::urgent);
}

TEST_F(CheckerFixture, FailedAutomaticInstallsRetryWithBackOff) {
  auto& c = make();
  steps.downloadFailure = "download failed (HTTP 404)";
  serve(feed("2.1.0"));
  run(c.check(true));
  executor.runUntilIdle();
  EXPECT_EQ(c.phase.get(), Phase::failed("download failed (HTTP 404)"));
  EXPECT_FALSE(c.installInFlight.get());
  EXPECT_EQ(events, std::vector<std::string>{"update_failed"});
  EXPECT_TRUE(alerts.empty());
  ASSERT_EQ(notices.size(), 1u);  // the update-available notice, once per version
  EXPECT_EQ(notices[0].title, "Update available");
  EXPECT_EQ(notices[0].body, "Vorn 2.1.0 will install itself next time you step away.");
  std::vector<long long> at;
  const auto start = clock.monotonicNow();
  // Moves in steps of one second to catch the exact moment of each retry, which shows as a new
  // feed request. The 10000 s end the loop if the retries stop coming.
  while (at.size() < 3 && clock.monotonicNow() - start < 10000s) {
    const auto before = feedRequests();
    clock.advance(1s);
    if (feedRequests() > before) at.push_back(std::chrono::duration_cast<std::chrono::seconds>(clock.monotonicNow() - start).count());
  }
  // The waits double, 600, 1200 and 2400 s, so the retries come at 600, 1800 and 4200 s after the
  // first failure.
  EXPECT_EQ(at, (std::vector<long long>{600, 600 + 1200, 600 + 1200 + 2400}));
  EXPECT_EQ(notices.size(), 1u);
  // Doubling once more would give 4800 s; the delay is capped at one hour.
  EXPECT_EQ(c.retryDelay.get(), 3600);
  // A verified download resets the back-off.
  steps.downloadFailure.reset();
  steps.swapFailure = "unpack failed: hard link";
  // Without this the verified update would be staged and wait for a quiet moment, and the swap
  // would not be reached.
  c.skipQuietWait = true;
  run(c.check(true));
  settle();
  EXPECT_EQ(c.phase.get(), Phase::failed("unpack failed: hard link"));
  // The verified download put the delay back to 600 s, and the swap failure after it doubled that
  // once.
  EXPECT_EQ(c.retryDelay.get(), 1200);
  EXPECT_FALSE(fs::exists(steps.archive));  // the download is removed
  EXPECT_EQ(quits, 0);
}

// A copy that cannot install (no release key, or not where updates go) reports the newer
// version, never promises to install it, never tries and never records a failed update; the
// misplaced one says where it must go.
TEST_F(CheckerFixture, ACopyThatCannotInstallReportsTheUpdateAndTriesNothing) {
  UnverifiedInstallSteps unverified;
  installSteps = &unverified;
  auto& c = make();
  serve(feed("2.1.0", R"(, "download_url": "https://cdn.example/a")"));
  run(c.check(true));
  settle();
  EXPECT_TRUE(c.updateAvailable.get());
  EXPECT_EQ(c.latestVersion.get(), "2.1.0");
  // Nothing was tried, so the phase is idle and not failed; the misplaced copy below does show its
  // reason in the phase.
  EXPECT_EQ(c.phase.get(), Phase::idle());
  EXPECT_TRUE(notices.empty()) << "no \"will install itself next time you step away\"";
  run(c.checkForUpdatesFromMenu());
  settle();
  ASSERT_FALSE(alerts.empty());
  EXPECT_EQ(alerts.back().text, "cannot verify this app's own signature");
  EXPECT_EQ(quits, 0);
  EXPECT_EQ(logged("update failed: cannot verify this app's own signature"), 0u);
  EXPECT_EQ(std::count(events.begin(), events.end(), "update_failed"), 0);

  installSteps = &steps;
  steps.location = "copy Vorn onto this computer, then update";
  // Replaces the first checker, so c must not be used from here on. Alerts and events are kept
  // from the first half.
  auto& misplaced = make();
  run(misplaced.check(true));
  settle();
  EXPECT_TRUE(misplaced.updateAvailable.get());
  EXPECT_EQ(misplaced.phase.get(), Phase::failed("copy Vorn onto this computer, then update"));
  EXPECT_TRUE(notices.empty());
  EXPECT_EQ(std::count(steps.calls.begin(), steps.calls.end(), "download https://cdn.example/a"), 0);
  EXPECT_EQ(std::count(events.begin(), events.end(), "update_failed"), 0);
}

TEST_F(CheckerFixture, LongFailuresAreShownShort) {
  auto& c = make();
  steps.verifyFailure = "download checksum does not match the published build, really!";
  serve(feed("2.1.0"));
  run(c.checkForUpdatesFromMenu());
  executor.runUntilIdle();
  // The failure text is 61 characters long and gives way to a general one in the phase and the
  // alert. The log keeps it in full. Shorter texts, such as "download failed (HTTP 404)", are
  // shown as they are.
  EXPECT_EQ(c.phase.get(), Phase::failed("update failed, see the system log"));
  EXPECT_EQ(alerts.back().text, "update failed, see the system log");
  EXPECT_EQ(logged("update failed: download checksum does not match the published build, really!"), 1u);
}

struct QuietFixture : CheckerFixture {
  // Stages 2.1.0 from an automatic check and returns the moment it was staged.
  void stage(std::string extra = "") {
    make();
    serve(feed("2.1.0", R"(, "download_url": "https://cdn.example/a")" + extra));
    run(checker->check(true));
    executor.runUntilIdle();
    ASSERT_EQ(checker->phase->kind, Phase::Kind::waiting);
  }
  // Seconds until the swap ran, looking each second up to limit.
  long long secondsUntilInstall(long long limit) {
    // Looks before it moves the clock, so an install already under way gives 0. When the limit
    // passes the result is -1 and the clock has moved limit + 1 seconds, which counts toward the
    // deadline of the same staged update.
    for (long long s = 0; s <= limit; ++s) {
      if (checker->phase->kind == Phase::Kind::installing) {
        settle();
        return s;
      }
      clock.advance(1s);
    }
    return -1;
  }
  // Counts only the notice given right before a restart; the one that announced the update has
  // another identifier.
  std::size_t restartNotices() const {
    return static_cast<std::size_t>(std::count_if(notices.begin(), notices.end(), [](const auto& n) {
      return n.identifier == "vorn-update-restart";
    }));
  }
};

TEST_F(QuietFixture, WhileTheUserWorksTheDeadlineInstallsWithANotice) {
  stage();
  const long long s = secondsUntilInstall(22000);
  // The normal deadline is six hours after staging. The 10 s on top leave room for the checker to
  // notice that it has passed.
  EXPECT_GE(s, 21600);
  EXPECT_LE(s, 21610);
  ASSERT_EQ(restartNotices(), 1u);
  const auto& n = notices.back();
  EXPECT_EQ(n.title, "Updating Vorn");
  EXPECT_EQ(n.body, "Vorn is restarting to install 2.1.0. It will be back in a few seconds.");
  EXPECT_FALSE(n.sound);
  EXPECT_EQ(logged("installing staged update (deadline, normal)"), 1u);
  EXPECT_EQ(quits, 1);
}

TEST_F(QuietFixture, UrgentReleasesHaveShorterThresholds) {
  stage(R"(, "urgency": "urgent")");
  const long long s = secondsUntilInstall(2000);
  // An urgent release waits half an hour at most, against six hours for a normal one.
  EXPECT_GE(s, 1800);
  EXPECT_LE(s, 1810);
}

TEST_F(QuietFixture, ALockedScreenInstallsSilently) {
  stage();
  // Five minutes with the user at work pass first, so the install that follows is due to the lock
  // and not to the staging.
  clock.advance(300s);
  locked = true;
  EXPECT_LE(secondsUntilInstall(11), 10);
  EXPECT_EQ(restartNotices(), 0u);
  EXPECT_EQ(logged("installing staged update (away, normal)"), 1u);
}

TEST_F(QuietFixture, NoDisplayAwakeCountsAsAway) {
  stage();
  displayAwake = false;
  EXPECT_LE(secondsUntilInstall(11), 10);
  EXPECT_EQ(logged("installing staged update (away, normal)"), 1u);
}

TEST_F(QuietFixture, IdleForTheThreshold) {
  stage();
  // One second below the threshold of 120 s. All three parts use the same staged update, and the
  // time they take together is far from its deadline.
  idle = 119;
  EXPECT_EQ(secondsUntilInstall(60), -1);
  idle = -1;  // unknown never counts
  EXPECT_EQ(secondsUntilInstall(60), -1);
  idle = 120;
  EXPECT_LE(secondsUntilInstall(11), 10);
  EXPECT_EQ(logged("installing staged update (idle, normal)"), 1u);
  EXPECT_EQ(restartNotices(), 0u);
}

TEST_F(QuietFixture, GoingToSleepIgnoresAwayAndIdleAndTheNotice) {
  stage();
  // Locked and idle for 1000 s would each install within seconds. While the machine is going to
  // sleep neither counts, so only the deadline is left.
  sleeping = true;
  locked = true;
  idle = 1000;
  const long long s = secondsUntilInstall(22000);
  EXPECT_GE(s, 21600);
  EXPECT_LE(s, 21610);
  EXPECT_EQ(restartNotices(), 0u);
  EXPECT_EQ(logged("installing staged update (deadline, normal)"), 1u);
}

TEST_F(QuietFixture, TheMenuCheckEndsTheWait) {
  stage();
  run(checker->checkForUpdatesFromMenu());
  EXPECT_EQ(alerts.back().text, "Vorn 2.1.0 is downloaded. Installing now, which restarts Vorn in a few seconds.");
  EXPECT_LE(secondsUntilInstall(11), 10);
  EXPECT_EQ(restartNotices(), 0u);
  const auto lines = logLines();
  // That line is written when the quiet wait ends by its own rules. Here the user ended it, so it
  // must be missing.
  EXPECT_EQ(lines.end(), std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
              return l.starts_with("installing staged update");
            }));
  // The only request is the one that staged the update; the menu check does not ask the feed
  // again.
  EXPECT_EQ(feedRequests(), 1u);
}

TEST_F(QuietFixture, RequestsWhileAnInstallRunsAreIgnored) {
  stage();
  checker->installUpdate(false);
  checker->installUpdate(true);
  executor.runUntilIdle();
  // Neither call, whichever argument it had, may start a second download and verification next to
  // the staged one.
  EXPECT_EQ(std::count(steps.calls.begin(), steps.calls.end(), "verify"), 1);
  EXPECT_EQ(checker->phase->kind, Phase::Kind::waiting);
}

TEST_F(CheckerFixture, LastUpdateIsCountedAndAFailedVersionRemembered) {
  struct Case {
    std::optional<platform::DefaultsValue> stored;
    std::vector<std::string> events;
    bool keyRemoved;
  };
  // The running build is 200. A stored 199 means the build has moved on, so the update worked; a
  // stored 200 means the old build is running again, so it failed. "199" as text is not a number:
  // it is not counted, and the key is left in place.
  const Case cases[] = {
      {platform::DefaultsValue(199), {"update_installed"}, true},
      {platform::DefaultsValue(200), {"update_failed"}, true},
      {platform::DefaultsValue("199"), {}, false},
      {std::nullopt, {}, true},
  };
  for (const auto& k : cases) {
    // Defaults outlive each checker, so what the case before stored has to be cleared.
    defaults.remove(UpdateKeys::updatingFromBuild);
    defaults.remove(UpdateKeys::failedVersion);
    if (k.stored) defaults.set(UpdateKeys::updatingFromBuild, *k.stored);
    defaults.set(UpdateKeys::installingVersion, "2.1.0");
    events.clear();
    make().countLastUpdate();
    executor.runUntilIdle();
    EXPECT_EQ(events, k.events);
    EXPECT_EQ(!defaults.contains(UpdateKeys::updatingFromBuild), k.keyRemoved);
    const bool failed = k.events == std::vector<std::string>{"update_failed"};
    EXPECT_EQ(defaults.string(UpdateKeys::failedVersion), failed ? std::optional<std::string>("2.1.0") : std::nullopt);
  }
  // A service that never takes the event leaves the key for the next launch.
  recordSucceeds = false;
  defaults.set(UpdateKeys::updatingFromBuild, 150);
  make().countLastUpdate();
  executor.runUntilIdle();
  EXPECT_TRUE(defaults.contains(UpdateKeys::updatingFromBuild));
}

TEST_F(CheckerFixture, AVersionThatRolledBackIsNotInstalledAutomatically) {
  // Equal to the running build, as after a rollback. checkOnLaunch() first records the failure of
  // 2.1.0 and then finds the same version in the feed.
  defaults.set(UpdateKeys::updatingFromBuild, 200);
  defaults.set(UpdateKeys::installingVersion, "2.1.0");
  auto& c = make();
  serve(feed("2.1.0"));
  c.checkOnLaunch();
  executor.runUntilIdle();
  EXPECT_EQ(events, std::vector<std::string>{"update_failed"});
  EXPECT_TRUE(c.updateAvailable.get());
  EXPECT_EQ(c.phase->kind, Phase::Kind::idle);
  EXPECT_TRUE(notices.empty());
  EXPECT_EQ(logged("update 2.1.0 failed before; not installing it automatically"), 1u);
  // A newer release installs again; the user may still ask for the failed one.
  run(c.checkForUpdatesFromMenu());
  // The block applies to automatic installs only; the menu check starts the failed version again.
  EXPECT_NE(c.phase->kind, Phase::Kind::idle);
  settle();
  EXPECT_EQ(steps.calls.back(), "verify");
  EXPECT_EQ(quits, 1);
}

TEST_F(CheckerFixture, AFailedVersionIsForgottenOnceRunningIsNotOlder) {
  // The running version is 2.0.0, so a failed 2.0.0 no longer matters, while 2.0.1 is still ahead
  // and stays blocked.
  defaults.set(UpdateKeys::failedVersion, "2.0.0");
  make().countLastUpdate();
  EXPECT_FALSE(defaults.contains(UpdateKeys::failedVersion));
  defaults.set(UpdateKeys::failedVersion, "2.0.1");
  make().countLastUpdate();
  EXPECT_EQ(defaults.string(UpdateKeys::failedVersion), "2.0.1");
}

}  // namespace
}  // namespace vorn::services::update
