/*
 * Drives TidiedStore with a scripted client and a manual clock, and checks when it shows, when it
 * sends and how it reads counts. The usual step scripts a reply, calls the store, drains the
 * executor and then reads the store's fields or the list of sent requests.
 */
#include "state/items/tidied_store.h"

#include <gtest/gtest.h>

#include "api/coder.h"
#include "support/client_scripted_api.h"
#include "runtime/testing/manual_clock.h"

namespace vorn::state {
namespace {

using namespace std::chrono_literals;

class TidiedStoreTest : public ::testing::Test {
 protected:
  // The clock is built on the executor and the store on all three, so the order of these members
  // matters: the store is made last and destroyed first.
  ManualExecutor executor;
  ManualClock clock{executor};
  vorn::testing::ScriptedAPIClient client;
  TidiedStore tidied{client, executor, clock};

  // The path must match exactly, so a count for "/release-recheck" leaves out its undo and dismiss
  // routes.
  std::size_t sent(const std::string& path) {
    std::size_t n = 0;
    for (const auto& request : client.sent()) n += request.path == path;
    return n;
  }
};

TEST_F(TidiedStoreTest, ShowsOnlyAVisibleBatchAndReadsOnceAMinute) {
  // A visible batch with a count of 0 stays hidden, and so does a count of 5 with visible false
  // below; it takes both to show.
  client.on("GET /release-recheck", R"({"count":0,"items":[],"visible":true})");
  tidied.refreshIfStale();
  executor.runUntilIdle();
  EXPECT_FALSE(tidied.shows());
  client.on("GET /release-recheck", R"({"count":5,"items":[],"visible":true})");
  // The new reply is already scripted, but at 59 s the store does not ask for it. The next second
  // makes 60 s, and the same call reads again.
  clock.advance(59s);
  tidied.refreshIfStale();
  executor.runUntilIdle();
  EXPECT_EQ(sent("/release-recheck"), 1u);
  clock.advance(1s);
  tidied.refreshIfStale();
  executor.runUntilIdle();
  EXPECT_TRUE(tidied.shows());
  client.on("GET /release-recheck", R"({"count":5,"items":[],"visible":false})");
  clock.advance(60s);
  tidied.refreshIfStale();
  executor.runUntilIdle();
  EXPECT_FALSE(tidied.shows());
}

TEST_F(TidiedStoreTest, ReopenedCountsAreTruncatedAndClamped) {
  struct Case {
    const char* reply;
    std::int64_t expected;
  };
  // A fraction is cut, not rounded, and a string or a body that is no object counts as 0. 1e30
  // does not fit 64 bits, where a plain cast would be undefined, so it ends at the nearest limit.
  for (const Case& c : std::vector<Case>{{R"({"reopened":3})", 3},
                                         {R"({"reopened":2.9})", 2},
                                         {R"({"reopened":"3"})", 0},
                                         {R"([3])", 0},
                                         {R"({})", 0},
                                         {R"({"reopened":1e30})", INT64_MAX},
                                         {R"({"reopened":-1e30})", INT64_MIN}}) {
    EXPECT_EQ(TidiedStore::reopenedCount(api::decode<api::JSONValue>(c.reply)), c.expected) << c.reply;
  }
}

TEST_F(TidiedStoreTest, PutBackStaysShownAndHidingThenSendsNothing) {
  int changed = 0;
  tidied.onChanged = [&] { ++changed; };
  client.on("POST /release-recheck/undo", R"({"reopened":3})");
  auto handle = spawn(executor, tidied.undo());
  executor.runUntilIdle();
  EXPECT_EQ(tidied.putBack.get(), 3);
  EXPECT_EQ(changed, 1);
  EXPECT_TRUE(tidied.shows());
  tidied.refreshIfStale();
  executor.runUntilIdle();
  EXPECT_EQ(sent("/release-recheck"), 0u);
  // After a successful undo, dismissing only hides the result; no request follows.
  tidied.dismiss();
  executor.runUntilIdle();
  EXPECT_FALSE(tidied.shows());
  EXPECT_EQ(sent("/release-recheck/dismiss"), 0u);
}

TEST_F(TidiedStoreTest, FailedPutBackIsShownAndASecondTapWhileWorkingDoesNothing) {
  client.onSend = [this](client::APIRequest) -> Task<std::string> {
    // The sleep keeps the first undo in flight, so the second call arrives while working is still
    // true.
    co_await clock.sleep(1s);
    throw client::VornClientError::unreachable();
  };
  auto first = spawn(executor, tidied.undo());
  auto second = spawn(executor, tidied.undo());
  executor.runUntilIdle();
  EXPECT_TRUE(tidied.working.get());
  clock.advance(1s);
  EXPECT_EQ(sent("/release-recheck/undo"), 1u);
  EXPECT_TRUE(tidied.undoFailed.get());
  EXPECT_FALSE(tidied.working.get());
  // After a failed undo, dismissing does send. The scripted failure still applies to this request,
  // but it counts as sent.
  tidied.dismiss();
  clock.advance(1s);
  EXPECT_EQ(sent("/release-recheck/dismiss"), 1u);
}

}  // namespace
}  // namespace vorn::state
