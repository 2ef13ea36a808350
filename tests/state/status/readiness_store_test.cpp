/*
 * Checks the wording and the polling of the readiness sentence, from single phrases up to the
 * whole store. The first two tests call plain functions with fixed values. The others script the
 * reply to one path, start a fetch with the reloader's kick, and run the manual executor until the
 * answer is applied. Polling needs two things at once: a visible panel and a last record that
 * still describes work in progress. Time moves only through clock.advance, so request counts are
 * exact.
 */
#include "state/status/readiness_store.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "runtime/testing/manual_clock.h"
#include "runtime/testing/manual_executor.h"
#include "state/status/readiness_words.h"
#include "support/client_scripted_api.h"

namespace vorn::state {
namespace {

using namespace std::chrono_literals;
namespace Words = ReadinessWords;

TEST(ReadinessWords, CountsMessagesConversationsAndMinutes) {
  EXPECT_EQ(Words::count(1250), "1,250");
  EXPECT_EQ(Words::count(1234567), "1,234,567");
  EXPECT_EQ(Words::count(7), "7");
  EXPECT_EQ(Words::messagesSoFar(0), std::nullopt);
  EXPECT_EQ(Words::messagesSoFar(-3), std::nullopt);
  EXPECT_EQ(Words::messagesSoFar(1), "1 message so far");
  EXPECT_EQ(Words::messagesSoFar(1250), "1,250 messages so far");
  EXPECT_EQ(Words::conversationsRead(3, 0), std::nullopt);
  EXPECT_EQ(Words::conversationsRead(0, 1), "1 conversation to read");
  EXPECT_EQ(Words::conversationsRead(0, 40), "40 conversations to read");
  EXPECT_EQ(Words::conversationsRead(1, 1), "1 of 1 conversation read");
  // The read count is capped at the total, so 150 read of 120 prints as 120 of 120. The noun
  // follows the total, which keeps "1 of 1 conversation" singular.
  EXPECT_EQ(Words::conversationsRead(150, 120), "120 of 120 conversations read");
  EXPECT_EQ(Words::aboutMinutes(std::nullopt), std::nullopt);
  EXPECT_EQ(Words::aboutMinutes(0), std::nullopt);
  EXPECT_EQ(Words::aboutMinutes(1), "About a minute");
  EXPECT_EQ(Words::aboutMinutes(1500), "About 1,500 minutes");
}

api::ReadinessProgress progress(api::ReadinessProgress::Phase phase, std::int64_t read, std::int64_t total,
                                std::int64_t messages, std::optional<std::int64_t> minutes, bool fresh = false) {
  api::ReadinessProgress p;
  p.phase = phase;
  p.chatsRead = read;
  p.chatsTotal = total;
  p.messages = messages;
  p.minutes = minutes;
  p.freshStart = fresh;
  return p;
}

using Phase = api::ReadinessProgress::Phase;
using Case = Phase::Case;

TEST(ReadinessLine, FollowsThePhaseAndWhichPiecesArePresent) {
  struct Row {
    std::optional<api::ReadinessProgress> progress;
    std::optional<std::string> line;
  };
  // The second row has the same numbers as the fifth and differs only in the fresh flag, which
  // alone silences the line. The minutes phrase follows a count after a comma in lower case, and
  // becomes a capitalised sentence of its own when the total is 0.
  const Row rows[] = {
      {std::nullopt, std::nullopt},
      {progress(Case::reading, 3, 120, 0, 5, /*fresh=*/true), std::nullopt},
      {progress(Case::ready, 3, 120, 0, 5), std::nullopt},
      {progress(Phase::unknown("paused"), 3, 120, 0, 5), std::nullopt},
      {progress(Case::reading, 3, 120, 0, 5),
       "Vorn is reading your recent chats. 3 of 120 conversations read, about 5 minutes left."},
      {progress(Case::reading, 0, 40, 0, 1),
       "Vorn is reading your recent chats. 40 conversations to read, about a minute left."},
      {progress(Case::reading, 0, 0, 0, 5), "Vorn is reading your recent chats. About 5 minutes left."},
      {progress(Case::reading, 0, 0, 0, std::nullopt), "Vorn is reading your recent chats."},
      {progress(Case::reading, 2, 9, 0, std::nullopt), "Vorn is reading your recent chats. 2 of 9 conversations read."},
      {progress(Case::receiving, 0, 0, 1250, std::nullopt),
       "Vorn is getting your recent chats from your phone. 1,250 messages so far."},
      {progress(Case::receiving, 0, 0, 0, std::nullopt), "Vorn is getting your recent chats from your phone."},
  };
  for (const auto& row : rows) EXPECT_EQ(ReadinessStore::lineFor(row.progress), row.line);
}

// The counts are fixed, so two calls with the same arguments yield equal records.
// AnEqualRecordNotifiesNobody relies on that.
std::string body(std::string_view phase, bool fresh = false) {
  return std::string(R"({"capped":false,"chats_read":3,"chats_total":120,"fresh_start":)") +
         (fresh ? "true" : "false") + R"(,"messages":0,"minutes":5,"needs_you":0,"phase":")" + std::string(phase) +
         R"(","waiting_on_others":0})";
}

struct ReadinessStoreTest : ::testing::Test {
  ManualExecutor executor;
  ManualClock clock{executor};
  testing::ScriptedAPIClient client;
  // Declared last because it takes the client, clock and executor: members are destroyed in
  // reverse order, so the store goes before what it was given. The 4.0 is the poll interval in
  // seconds, matched by the 4s steps below.
  ReadinessStore store{client, clock, executor, 4.0};

  int fetches() const {
    int n = 0;
    for (const auto& r : client.sent()) n += r.path == "/onboarding/progress";
    return n;
  }
};

TEST_F(ReadinessStoreTest, NoProgressNoPollEvenWhenVisible) {
  store.setPanelVisible(true);
  EXPECT_FALSE(store.polling());
  EXPECT_EQ(store.line(), std::nullopt);
}

TEST_F(ReadinessStoreTest, PollsWhileReadingAndStopsByItselfOnceReady) {
  client.on("GET /onboarding/progress", body("reading"));
  std::vector<LoadPhase::Kind> phases;
  auto c = store.phase().observe([&](const LoadPhase& p) { phases.push_back(p.kind); });
  store.reloader().kick();
  executor.runUntilIdle();
  EXPECT_EQ(phases, (std::vector{LoadPhase::Kind::loading, LoadPhase::Kind::loaded}));
  EXPECT_FALSE(store.polling());  // panel hidden
  store.setPanelVisible(true);
  EXPECT_TRUE(store.polling());
  clock.advance(4s);
  executor.runUntilIdle();
  EXPECT_EQ(fetches(), 2);
  // Later fetches keep the loaded phase while they run: no second "loading".
  EXPECT_EQ(phases.size(), 2u);
  // Swapped before the next tick, so the third request itself brings the ready record that ends
  // the poll.
  client.on("GET /onboarding/progress", body("ready"));
  clock.advance(4s);
  executor.runUntilIdle();
  EXPECT_EQ(fetches(), 3);
  EXPECT_FALSE(store.polling());
  EXPECT_EQ(store.line(), std::nullopt);
  // Forty seconds would hold ten more polls, so an unchanged count shows that no timer is left
  // running.
  clock.advance(40s);
  executor.runUntilIdle();
  EXPECT_EQ(fetches(), 3);
}

TEST_F(ReadinessStoreTest, AFreshStartStopsThePoll) {
  client.on("GET /onboarding/progress", body("reading"));
  // Visible before a record exists, so here the arriving record is what starts the poll.
  store.setPanelVisible(true);
  store.reloader().kick();
  executor.runUntilIdle();
  ASSERT_TRUE(store.polling());
  client.on("GET /onboarding/progress", body("reading", /*fresh=*/true));
  clock.advance(4s);
  executor.runUntilIdle();
  EXPECT_FALSE(store.polling());
}

TEST_F(ReadinessStoreTest, AFailedFetchKeepsTheSentenceAndThePoll) {
  client.on("GET /onboarding/progress", body("reading"));
  store.setPanelVisible(true);
  store.reloader().kick();
  executor.runUntilIdle();
  auto sentence = store.line();
  ASSERT_TRUE(sentence);
  client.onSend = [](client::APIRequest) { return testing::ScriptedAPIClient::failWith(client::VornClientError::http(500)); };
  clock.advance(4s);
  executor.runUntilIdle();
  EXPECT_EQ(store.currentPhase().kind, LoadPhase::Kind::failed);
  // A failure changes the phase but not the last good record, and both the sentence and the poll
  // still follow that record.
  EXPECT_EQ(store.line(), sentence);
  EXPECT_TRUE(store.polling());
}

TEST_F(ReadinessStoreTest, HidingThePanelWhileAFetchRunsStartsNothingAfterIt) {
  client.on("GET /onboarding/progress", body("reading"));
  store.setPanelVisible(true);
  store.reloader().kick();
  executor.runUntilIdle();
  ASSERT_TRUE(store.polling());
  std::optional<Sender<std::string>> held;
  client.onSend = [&](client::APIRequest) -> Task<std::string> {
    auto channel = makeChannel<std::string>();
    held = channel.sender;
    // The receiver is passed as a parameter so that it lives in the coroutine's frame. A capture
    // would live in the temporary lambda, which is gone by the time the suspended task resumes.
    return [](Receiver<std::string> r) -> Task<std::string> { co_return (co_await r.next()).value_or(""); }(
        std::move(channel.receiver));
  };
  clock.advance(4s);
  executor.runUntilIdle();
  ASSERT_TRUE(held);
  store.setPanelVisible(false);
  EXPECT_FALSE(store.polling());
  // This late answer still says reading, which would keep the poll going if the panel were
  // visible.
  held->send(body("reading"));
  executor.runUntilIdle();
  EXPECT_FALSE(store.polling());
  clock.advance(20s);
  executor.runUntilIdle();
  EXPECT_EQ(fetches(), 2);
}

TEST_F(ReadinessStoreTest, AnEqualRecordNotifiesNobody) {
  client.on("GET /onboarding/progress", body("reading"));
  int notified = 0;
  auto c = store.progress().observe([&](const auto&) { ++notified; });
  store.reloader().kick();
  executor.runUntilIdle();
  store.reloader().kick();
  executor.runUntilIdle();
  EXPECT_EQ(fetches(), 2);
  // The one call is for the first record replacing none. The second fetch does reach the service,
  // but its equal record is not a change.
  EXPECT_EQ(notified, 1);
}

}  // namespace
}  // namespace vorn::state
