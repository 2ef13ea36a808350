/*
 * Checks how a store of learned rules reads its list, decides which rules to announce and forgets
 * single ones. A read replaces the list, then rules whose ids are not in the saved seen set are
 * passed to onLearned, provided canSay allows it. The fixture records those announcements and can
 * hold a response open, so a test can make calls while a read is in flight. Time moves only
 * through the manual clock, which makes the 300 second staleness limit exact.
 */
#include "state/settings/learned_rules_store.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "runtime/channel.h"
#include "runtime/testing/manual_clock.h"
#include "runtime/testing/manual_executor.h"
#include "support/client_scripted_api.h"

namespace vorn::state {
namespace {

using namespace std::chrono_literals;
using client::VornClientError;

// Builds a response with one rule per id, in the given order. Ids go into the JSON unescaped, so
// they must not contain quotes or backslashes; the slash in "x/y" is fine.
std::string rulesBody(const std::vector<std::string>& ids) {
  std::string body = R"({"rules":[)";
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (i) body += ",";
    body += R"({"created_at":1,"id":")" + ids[i] + R"(","sources":2,"text":"Rule )" + ids[i] + R"("})";
  }
  return body + "]}";
}

struct LearnedRulesStoreTest : ::testing::Test {
  ManualExecutor executor;
  ManualClock clock{executor};
  testing::ScriptedAPIClient client;
  platform::MemoryUserDefaults defaults;
  LearnedRulesStore store{client, clock, executor, defaults};
  std::vector<std::vector<std::string>> announced;
  bool panelShown = true;
  std::vector<Sender<std::string>> held;
  bool holding = false;

  void SetUp() override {
    store.onLearned = [this](const std::vector<api::LearnedRule>& fresh) {
      std::vector<std::string> ids;
      for (const auto& r : fresh) ids.push_back(r.id);
      announced.push_back(ids);
    };
    // Read through the fixture member at call time, so a test can hide or show the panel between
    // two refreshes.
    store.canSay = [this] { return panelShown; };
  }
  void serve(std::vector<std::string> ids) {
    // The ids are copied into the handler, but holding is looked up at each request, so a test may
    // set it after calling serve.
    client.onSend = [this, ids](client::APIRequest request) -> Task<std::string> {
      if (holding) {
        auto channel = makeChannel<std::string>();
        held.push_back(channel.sender);
        // The receiver is a parameter, not a capture, because parameters are kept in the
        // coroutine's own frame. This temporary lambda is gone by the time the test answers, and
        // its captures would go with it.
        return [](Receiver<std::string> r) -> Task<std::string> {
          auto body = co_await r.next();
          // A channel that ends without a body plays the part of a service that cannot be reached.
          if (!body) throw VornClientError::unreachable();
          co_return *body;
        }(std::move(channel.receiver));
      }
      (void)request;
      return testing::ScriptedAPIClient::answer(rulesBody(ids));
    };
  }
  int reads() const {
    int n = 0;
    // Matches the list path exactly, so requests for a single rule, such as /learned-rules/b, are
    // not counted.
    for (const auto& r : client.sent()) n += r.path == "/learned-rules";
    return n;
  }
  // Returns the handle even if the task is still waiting, so a test can check that a call is held
  // up, or examine its result later.
  TaskHandle<void> start(Task<void> task) {
    auto handle = spawn(executor, std::move(task));
    executor.runUntilIdle();
    return handle;
  }
};

TEST_F(LearnedRulesStoreTest, CallsDuringAReadFoldIntoOneMoreRead) {
  serve({"a"});
  holding = true;
  auto first = start(store.refresh());
  ASSERT_EQ(held.size(), 1u);
  auto second = start(store.refresh());
  auto third = start(store.refresh());
  auto fourth = start(store.refresh());
  // These three calls return at once and leave behind one shared request for another read. The
  // first call performs it, which is why that call stays unfinished after the first answer.
  EXPECT_TRUE(second.isDone());
  EXPECT_TRUE(third.isDone());
  EXPECT_TRUE(fourth.isDone());
  EXPECT_FALSE(first.isDone());
  held[0].send(rulesBody({"a"}));
  executor.runUntilIdle();
  ASSERT_EQ(held.size(), 2u);
  EXPECT_FALSE(first.isDone());
  EXPECT_TRUE(announced.empty());  // announced once, after the last read
  held[1].send(rulesBody({"a", "b"}));
  executor.runUntilIdle();
  EXPECT_TRUE(first.isDone());
  EXPECT_EQ(reads(), 2);
  // Both ids arrive in one announcement because the check for new rules waits for the final list;
  // "a" is not announced by itself after the first answer.
  EXPECT_EQ(announced, (std::vector<std::vector<std::string>>{{"a", "b"}}));
  EXPECT_EQ(*defaults.array(LearnedRulesStore::seenKey),
            (platform::DefaultsArray{platform::DefaultsValue("a"), platform::DefaultsValue("b")}));
}

TEST_F(LearnedRulesStoreTest, HiddenPanelAnnouncesLaterWithoutANewRead) {
  serve({"r1"});
  panelShown = false;
  start(store.refresh());
  EXPECT_TRUE(announced.empty());
  // A rule that could not be announced must not be saved as seen, or it would never be announced
  // once the panel is shown.
  EXPECT_FALSE(defaults.contains(LearnedRulesStore::seenKey));
  panelShown = true;
  // At 299 s the list is still fresh, so refreshIfStale sends nothing but does announce what was
  // held back. At exactly 300 s it reads again, so the limit is inclusive.
  clock.advance(299s);
  store.refreshIfStale();
  executor.runUntilIdle();
  EXPECT_EQ(reads(), 1);
  EXPECT_EQ(announced.size(), 1u);
  clock.advance(1s);  // 300 s after the read
  store.refreshIfStale();
  executor.runUntilIdle();
  EXPECT_EQ(reads(), 2);
  EXPECT_EQ(announced.size(), 1u);  // nothing new
}

TEST_F(LearnedRulesStoreTest, AnEqualListNotifiesNobodyButStillAnnounces) {
  serve({"a"});
  panelShown = false;
  int notified = 0;
  auto c = store.rules.observe([&](const auto&) { ++notified; });
  start(store.refresh());
  panelShown = true;
  start(store.refresh());
  // The one notification comes from the first read, which changed the list from empty to "a". The
  // second read brings an equal list, yet the announcement still goes out now that the panel is
  // shown.
  EXPECT_EQ(notified, 1);
  EXPECT_EQ(announced.size(), 1u);
}

TEST_F(LearnedRulesStoreTest, AFailedReadChangesNothingAndIsAskedAgain) {
  serve({"a"});
  start(store.refresh());
  client.onSend = [](client::APIRequest) { return testing::ScriptedAPIClient::failWith(VornClientError::http(500)); };
  clock.advance(400s);
  store.refreshIfStale();
  executor.runUntilIdle();
  EXPECT_EQ(store.rules.get().size(), 1u);
  EXPECT_FALSE(store.reading());
  store.refreshIfStale();
  executor.runUntilIdle();
  // One good read and two failed ones. A failure does not renew the read time, so the list stays
  // stale and the next call asks again without the clock moving.
  EXPECT_EQ(client.sent().size(), 3u);
}

TEST_F(LearnedRulesStoreTest, MarkSeenSilencesRulesForGood) {
  serve({"a", "b"});
  panelShown = false;
  start(store.refresh());
  // Marks the loaded rules as seen even though they were never announced, so showing the panel
  // afterwards stays quiet.
  store.markSeen();
  panelShown = true;
  start(store.refresh());
  EXPECT_TRUE(announced.empty());
  // A seen set that is not an array of texts counts as empty.
  defaults.set(LearnedRulesStore::seenKey, platform::DefaultsArray{platform::DefaultsValue(3)});
  EXPECT_TRUE(store.seen().empty());
  defaults.set(LearnedRulesStore::seenKey, "a");
  EXPECT_TRUE(store.seen().empty());
}

TEST_F(LearnedRulesStoreTest, ForgetEncodesTheIdAndCountsA404AsDone) {
  client.on("GET /learned-rules", rulesBody({"x/y", "b", "c"}));
  start(store.refresh());
  std::vector<std::string> paths;
  int status = 200;
  client.onSend = [&](client::APIRequest request) -> Task<std::string> {
    paths.push_back(request.path);
    if (status != 200) return testing::ScriptedAPIClient::failWith(VornClientError::http(status));
    return testing::ScriptedAPIClient::answer("{}");
  };
  // This is a copy of the list, so the indexes 0, 1 and 2 keep naming the same rules while the
  // store's own list shrinks.
  auto rules = store.rules.get();
  auto done = start(store.forget(rules[0]));
  ASSERT_TRUE(done.isDone());
  done.result();
  // Left unescaped, the slash would split the id into two path segments and address something
  // else.
  EXPECT_EQ(paths.back(), "/learned-rules/x%2Fy");
  EXPECT_EQ(store.rules.get().size(), 2u);
  // A 404 means the rule is already gone from the service, so it is dropped locally and no error
  // is raised. With a 500 the rule stays and the error reaches the caller.
  status = 404;
  done = start(store.forget(rules[1]));
  done.result();
  EXPECT_EQ(store.rules.get().size(), 1u);
  status = 500;
  done = start(store.forget(rules[2]));
  EXPECT_THROW(done.result(), VornClientError);
  EXPECT_EQ(store.rules.get().size(), 1u);
  api::LearnedRule empty;
  done = start(store.forget(empty));
  EXPECT_THROW(done.result(), VornClientError);
  EXPECT_EQ(paths.size(), 3u);  // nothing sent for an id that names no segment
  // Forgetting leaves the seen set alone.
  EXPECT_TRUE(store.seen().contains("x/y"));
}

}  // namespace
}  // namespace vorn::state
