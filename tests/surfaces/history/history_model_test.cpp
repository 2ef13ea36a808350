// The history's read: the cache first, a fresh read, failures and the fallback.

#include <gtest/gtest.h>

#include "api/vorn_json.h"
#include "client/vorn_client_error.h"
#include "runtime/testing/manual_executor.h"
#include "support/client_scripted_api.h"
#include "surfaces/history/history_model.h"

namespace vorn::surfaces {
namespace {

api::LoopMessage msg(std::string id) {
  api::LoopMessage m;
  m.id = std::move(id);
  m.text = "hi";
  return m;
}

// Both names are filled in, so the group flag decides which one becomes the title. The id matches
// the path that the fixture scripts.
api::LoopMessagesResponse reply(std::vector<std::string> ids, bool group = false) {
  api::LoopMessagesResponse r;
  r.id = "L1";
  r.chatName = "Ana";
  r.groupName = "Team";
  r.isGroup = group;
  for (auto& id : ids) r.messages.push_back(msg(id));
  return r;
}

// The reads are shared by the models of one test, which is how a second model finds what the first
// one fetched.
struct Fixture {
  ManualExecutor executor;
  testing::ScriptedAPIClient client;
  state::ItemReads reads;
  void answer(const api::LoopMessagesResponse& r) { client.on("GET /loops/L1/messages", api::encode(r)); }
  // The override takes the place of the scripted answers until succeed() clears it, so call
  // succeed() before relying on answer() again.
  void fail() {
    client.onSend = [](client::APIRequest) { return testing::ScriptedAPIClient::failWith(client::VornClientError::unreachable()); };
  }
  void succeed() { client.onSend = nullptr; }
  // Spawns the load and drains the executor, so the read has finished, well or badly, when this
  // returns.
  void run(HistoryModel& model) {
    spawn(executor, model.load());
    executor.runUntilIdle();
  }
};

TEST(HistoryModel, ReadsThenKeepsAShownHistoryThroughAFailure) {
  Fixture f;
  f.answer(reply({"a", "b"}, true));
  HistoryModel first("L1", {}, f.reads, f.client, std::nullopt);
  // Nothing is stored for L1 yet, so the model shows reading even before its load is run.
  EXPECT_EQ(first.shows(), HistoryModel::Shows::reading);
  f.run(first);
  EXPECT_EQ(first.shows(), HistoryModel::Shows::transcript);
  EXPECT_EQ(first.header(), (HistoryChat{"Team", std::nullopt, true}));
  EXPECT_TRUE(first.shownAsGroup());
  // Opened again: the last reply at once, kept when the fresh read fails.
  HistoryModel second("L1", {}, f.reads, f.client, HistoryChat{"Ana Lima", "photo", false});
  // Checked before any load of the second model, so the transcript can only come from the shared
  // reads.
  EXPECT_EQ(second.shows(), HistoryModel::Shows::transcript);
  f.fail();
  f.run(second);
  EXPECT_EQ(second.shows(), HistoryModel::Shows::transcript);
  EXPECT_EQ(second.shownMessages().size(), 2u);
  EXPECT_EQ(second.header(), (HistoryChat{"Ana Lima", "photo", false})) << "the host's chat wins the header";
  EXPECT_TRUE(second.shownAsGroup()) << "the transcript takes the service's flag";
}

TEST(HistoryModel, AFailedReadShowsTheFallbackOrTheFailure) {
  Fixture f;
  f.fail();
  // One message is given as the fallback, and the host's chat has a group flag but no name.
  HistoryModel card("L1", {msg("e1")}, f.reads, f.client, HistoryChat{std::nullopt, std::nullopt, true});
  f.run(card);
  EXPECT_EQ(card.shows(), HistoryModel::Shows::fallback);
  EXPECT_EQ(card.header(), std::nullopt) << "no header without the host's chat name";
  EXPECT_EQ(card.shownMessages().size(), 1u);
  // The host's flag is true, but no reply came, and the fallback is not shown as a group.
  EXPECT_FALSE(card.shownAsGroup());

  // Without fallback messages the same failure shows as a failure.
  HistoryModel reminder("L1", {}, f.reads, f.client, std::nullopt);
  f.run(reminder);
  EXPECT_EQ(reminder.shows(), HistoryModel::Shows::failure);
  // Retry returns the model to reading; the test then runs the load itself.
  reminder.retry();
  EXPECT_EQ(reminder.shows(), HistoryModel::Shows::reading);
  f.succeed();
  // A reply without messages is a success and shows empty, not failure.
  f.answer(reply({}));
  f.run(reminder);
  EXPECT_EQ(reminder.shows(), HistoryModel::Shows::empty);
}

TEST(HistoryModel, AnIdIsOneEncodedSegmentAndAnUnencodableOneIsNeverSent) {
  Fixture f;
  // The slash becomes %2F and the question mark %3F. Left as they are, the first would split the
  // path and the second would start a query.
  f.client.on("GET /loops/a%2Fb%3F/messages", api::encode(reply({"x"})));
  HistoryModel model("a/b?", {}, f.reads, f.client, std::nullopt);
  f.run(model);
  EXPECT_EQ(model.shows(), HistoryModel::Shows::transcript);
  HistoryModel bad("", {}, f.reads, f.client, std::nullopt);
  f.run(bad);
  EXPECT_EQ(bad.shows(), HistoryModel::Shows::failure);
  // The one request is the encoded id's. The empty id failed without sending anything.
  EXPECT_EQ(f.client.sent().size(), 1u);
}

}  // namespace
}  // namespace vorn::surfaces
