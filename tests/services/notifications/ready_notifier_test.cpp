/*
 * Tests the notifier that polls onboarding progress and announces once that it is complete. State
 * lives in the user defaults as "armed" or "done": armed polls every 20 s until progress is
 * complete or six hours pass, done polls every 300 s and looks for a new epoch. The fixture
 * replaces fetching, permission, posting and time with members the tests set or read, and time
 * moves only through clock.advance. One test lets start() do the polling; the other fixture tests
 * call check() or fetchProgress directly.
 */
#include <gtest/gtest.h>

#include "platform/user_defaults.h"
#include "runtime/testing/manual_clock.h"
#include "runtime/testing/manual_executor.h"
#include "services/notifications/ready_notifier.h"
#include "services/notifications/reminder_notifier.h"
#include "support/fake_transport.h"

namespace vorn::services::notifications {
namespace {

using namespace std::chrono_literals;
using platform::NotificationAuthorization;
using Readiness = ReadyNotifier::Readiness;
using testing::FakeTransport;

TEST(ReadyNotifierRulesTest, ProgressDecodingAndCopy) {
  // Unknown keys such as "x" are ignored, and a null epoch decodes to nullopt.
  EXPECT_EQ(Readiness::decode(R"({"phase": "ready", "epoch": 4, "capped": false, "needs_you": 2, "waiting_on_others": 1, "x": 1})"),
            (Readiness{"ready", 4, false, 2, 1}));
  EXPECT_EQ(Readiness::decode(R"({"phase": "reading", "epoch": null, "capped": true, "needs_you": 0, "waiting_on_others": 0})"),
            (Readiness{"reading", std::nullopt, true, 0, 0}));
  // Decoding is strict about types: a null epoch is fine, but the string "4" is not converted to a
  // number, and a missing needs_you is not read as zero.
  for (const char* bad : {R"({"phase": "ready", "capped": false, "waiting_on_others": 1})",
                          R"({"phase": 1, "capped": false, "needs_you": 0, "waiting_on_others": 0})",
                          R"({"phase": "ready", "capped": "no", "needs_you": 0, "waiting_on_others": 0})",
                          R"({"phase": "ready", "epoch": "4", "capped": false, "needs_you": 0, "waiting_on_others": 0})",
                          "[]", "nope"})
    EXPECT_FALSE(Readiness::decode(bad)) << bad;

  struct Case {
    int n, w;
    const char* body;
  };
  // Negative counts read as zero, so {4, -2} says nothing about waiting. The second half changes
  // with the first: after "Nothing needs you" it spells out "one thing is waiting", after a count
  // it shortens to "one is waiting".
  const Case cases[] = {
      {0, 0, "Nothing needs you right now."},
      {-1, 1, "Nothing needs you right now; one thing is waiting on others."},
      {0, 5, "Nothing needs you right now; 5 things are waiting on others."},
      {1, 0, "One thing needs you."},
      {1, 1, "One thing needs you, one is waiting on others."},
      {1, 3, "One thing needs you, 3 are waiting on others."},
      {4, -2, "4 things need you."},
      {2, 1, "2 things need you, one is waiting on others."},
      {3, 2, "3 things need you, 2 are waiting on others."},
  };
  for (const auto& c : cases) {
    auto [title, body] = ReadyNotifier::copy(c.n, c.w);
    EXPECT_EQ(title, "Vorn is ready");
    EXPECT_EQ(body, c.body) << c.n << " " << c.w;
  }
}

struct ReadyFixture : ::testing::Test {
  ManualExecutor executor;
  // Bound to the executor, so advance() also runs the work that falls due and the tests can assert
  // straight after it.
  ManualClock clock{executor};
  platform::MemoryUserDefaults defaults;
  std::optional<std::string> progress;  // body; none: unreadable
  NotificationAuthorization status = NotificationAuthorization::authorized;
  std::vector<std::string> posts;
  int fetches = 0, requests = 0, readies = 0;
  FakeTransport transport{executor};

  // The lambdas read the fixture's members at call time, so a test can change status or progress
  // between two polls without building a new notifier.
  ReadyNotifier::Deps deps() {
    ReadyNotifier::Deps d;
    d.defaults = &defaults;
    d.now = [this] { return clock.wallNow(); };
    d.fetch = [this]() -> Task<std::optional<Readiness>> {
      ++fetches;
      if (!progress) co_return std::nullopt;
      co_return Readiness::decode(*progress);
    };
    d.authorization = [this]() -> Task<NotificationAuthorization> { co_return status; };
    d.requestAuthorization = [this]() -> Task<void> {
      ++requests;
      co_return;
    };
    d.post = [this](std::string title, std::string body) -> Task<std::optional<std::string>> {
      posts.push_back(title + ": " + body);
      co_return std::nullopt;
    };
    // The pause between polls uses the same manual clock as now, which keeps the poll interval and
    // the six-hour limit in step.
    d.sleep = continuousSleep(clock);
    return d;
  }
  // The initialiser calls make() and deps(), which use the members above, so this must stay below
  // them. It is also destroyed before them, while the defaults it points to still exist.
  std::unique_ptr<ReadyNotifier> ready = make();
  std::unique_ptr<ReadyNotifier> make() {
    auto n = std::make_unique<ReadyNotifier>(executor, deps());
    n->onReady = [this] { ++readies; };
    return n;
  }
  // With the defaults the body reports one thing needing the user and none waiting; an absent
  // epoch is written as JSON null.
  static std::string body(const char* phase, std::optional<int> epoch, bool capped = false, int needs = 1, int waiting = 0) {
    return std::string(R"({"phase": ")") + phase + R"(", "epoch": )" + (epoch ? std::to_string(*epoch) : "null") +
           R"(, "capped": )" + (capped ? "true" : "false") + R"(, "needs_you": )" + std::to_string(needs) +
           R"(, "waiting_on_others": )" + std::to_string(waiting) + "}";
  }
  std::string stored() const { return defaults.string(ReadyNotifier::stateKey).value_or("absent"); }
};

TEST_F(ReadyFixture, ArmedWaitsThenAnnouncesOnce) {
  status = NotificationAuthorization::notDetermined;
  progress = body("reading", 3);
  ready->start();
  // Arming twice asks for permission once.
  ready->arm();
  ready->arm();
  executor.runUntilIdle();
  EXPECT_EQ(requests, 1);
  EXPECT_EQ(stored(), "armed");
  clock.advance(19s);
  EXPECT_EQ(fetches, 0);
  clock.advance(1s);
  EXPECT_EQ(fetches, 1);
  EXPECT_EQ(ready->waitingFor(), 3);
  clock.advance(20s);
  EXPECT_EQ(fetches, 2);  // every 20 s while armed

  // Permission must be in place before the next poll, because the announcement depends on the
  // status at that moment.
  status = NotificationAuthorization::authorized;
  progress = body("reading", 3, true, 3, 2);  // capped counts as complete
  clock.advance(20s);
  EXPECT_EQ(posts, std::vector<std::string>{"Vorn is ready: 3 things need you, 2 are waiting on others."});
  EXPECT_EQ(stored(), "done");
  EXPECT_EQ(ready->handledEpoch(), 3);
  EXPECT_EQ(readies, 1);
  // The third poll came at 60 s and finished the wait, so the next is due at 360 s. It finds epoch
  // 3 again, already handled, and posts nothing.
  clock.advance(299s);
  EXPECT_EQ(fetches, 3);  // every 300 s once done
  clock.advance(1s);
  EXPECT_EQ(fetches, 4);
  EXPECT_EQ(posts.size(), 1u);
}

TEST_F(ReadyFixture, VisiblePanelOrNoPermissionFinishesSilently) {
  for (int i = 0; i < 2; ++i) {
    // The first round leaves "done" behind; clearing it and building a new notifier starts the
    // second round without that state.
    defaults.remove(ReadyNotifier::stateKey);
    ready = make();
    ready->overlayVisible = i == 0;
    status = i == 0 ? NotificationAuthorization::authorized : NotificationAuthorization::denied;
    progress = body("ready", 1);
    ready->setArmed();
    auto h = spawn(executor, ready->check());
    executor.runUntilIdle();
    // check() returns true when nothing is left to wait for and false while still waiting.
    EXPECT_TRUE(h.result());
    EXPECT_EQ(stored(), "done");
  }
  EXPECT_TRUE(posts.empty());
  // onReady runs in both rounds, even though neither posts a notification.
  EXPECT_EQ(readies, 2);
}

TEST_F(ReadyFixture, GivesUpAfterSixHours) {
  progress = R"({"phase": "reading", "epoch": 7, "capped": false, "waiting_on_others": 0})";  // no needs_you
  ready->setArmed();
  progress = body("reading", 7);
  auto first = spawn(executor, ready->check());
  executor.runUntilIdle();
  EXPECT_FALSE(first.result());
  progress = R"({"phase": "reading"})";
  // Six hours are 21600 s, and the limit is exclusive: at exactly 21600 s the notifier still
  // waits, one second later it gives up. Progress is undecodable by now, so giving up does not
  // depend on a readable answer.
  clock.advance(21600s);
  auto atLimit = spawn(executor, ready->check());
  executor.runUntilIdle();
  EXPECT_FALSE(atLimit.result());
  EXPECT_EQ(stored(), "armed");
  clock.advance(1s);
  auto over = spawn(executor, ready->check());
  executor.runUntilIdle();
  EXPECT_TRUE(over.result());
  EXPECT_EQ(stored(), "done");
  EXPECT_EQ(ready->handledEpoch(), 7);  // the epoch seen while waiting
  EXPECT_TRUE(posts.empty());
  EXPECT_EQ(readies, 1);
}

TEST_F(ReadyFixture, NewEpochsWhileDone) {
  // Written after the fixture built the notifier, so this relies on check() reading the stored
  // state when it runs.
  defaults.set(ReadyNotifier::stateKey, "done");
  defaults.set(ReadyNotifier::epochKey, std::int64_t{4});
  auto look = [&] {
    auto h = spawn(executor, ready->check());
    executor.runUntilIdle();
    return h.result();
  };
  progress = body("receiving", 4);
  EXPECT_TRUE(look());
  EXPECT_EQ(stored(), "done");
  // A new epoch that is already complete is recorded as handled without a post; the single entry
  // in posts further down confirms it.
  progress = body("ready", 6);
  EXPECT_TRUE(look());
  EXPECT_EQ(ready->handledEpoch(), 6);
  EXPECT_EQ(stored(), "done");
  // Epoch 5 is lower than the handled 6 and still arms again: what counts is that it differs, not
  // that it is higher.
  progress = body("receiving", 5);
  EXPECT_FALSE(look());  // armed again: the next poll comes in 20 s
  EXPECT_EQ(stored(), "armed");
  progress = body("ready", 5, false, 0, 0);
  EXPECT_TRUE(look());
  EXPECT_EQ(posts, std::vector<std::string>{"Vorn is ready: Nothing needs you right now."});
  // Arming again for a new epoch does not ask for permission a second time.
  EXPECT_EQ(requests, 0);
  // Any other stored state neither waits nor records.
  defaults.set(ReadyNotifier::stateKey, "later");
  progress = body("receiving", 9);
  EXPECT_TRUE(look());
  EXPECT_EQ(stored(), "later");
}

TEST_F(ReadyFixture, FetchesTheProgress) {
  LocalService service{"http://127.0.0.1:47893", &transport, {}};
  auto fetch = [&] {
    auto h = spawn(executor, ReadyNotifier::fetchProgress(service));
    executor.runUntilIdle();
    return h.result();
  };
  FakeTransport::Reply current;
  FakeTransport::Reply answer = FakeTransport::json(200, body("ready", 2));
  // Captures answer by reference, so assigning a new answer below changes the next reply without
  // registering the path again.
  current.compute = [&](const platform::HttpRequest&) { return answer; };
  transport.reply("/onboarding/progress", current);
  EXPECT_EQ(fetch(), (Readiness{"ready", 2, false, 1, 0}));
  std::string padded = body("ready", 2);
  // Spaces go in before the closing brace, which keeps the JSON valid and brings the body to
  // exactly 64,000 bytes, the largest size accepted.
  padded.insert(padded.size() - 1, std::string(64'000 - padded.size(), ' '));
  answer = FakeTransport::json(200, padded);
  EXPECT_TRUE(fetch());
  // One trailing space is still valid JSON, so the refusal comes from the size, now 64,001 bytes.
  answer = FakeTransport::json(200, padded + " ");
  EXPECT_FALSE(fetch());
  // The body is the one accepted earlier; status 201 alone makes the fetch return nothing.
  answer = FakeTransport::json(201, body("ready", 2));
  EXPECT_FALSE(fetch());
}

}  // namespace
}  // namespace vorn::services::notifications
