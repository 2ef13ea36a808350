/*
 * Checks loading and caching of a loop's messages and time slots, and the rules that decide when
 * an unsent reply is kept. Loads run as tasks on a hand-driven executor against a scripted client:
 * a test sets the answer, runs the load until idle, then reads the task's result and the cache.
 * The draft tests need neither and call the book directly.
 */
#include "state/items/item_reads.h"

#include <gtest/gtest.h>

#include "runtime/testing/manual_executor.h"
#include "state/items/item_drafts.h"
#include "support/client_scripted_api.h"

namespace vorn::state {
namespace {

std::string messagesBody(const std::string& id, const std::string& text) {
  api::LoopMessagesResponse reply;
  reply.id = id;
  reply.isGroup = false;
  api::LoopMessage message;
  message.id = "m1";
  message.fromMe = false;
  message.text = text;
  message.timestamp = 1000;
  reply.messages = {message};
  return api::encode(reply);
}

struct ReadsTest : ::testing::Test {
  ManualExecutor executor;
  testing::ScriptedAPIClient client;
  ItemReads reads;

  // Draining the executor here lets callers read the handle at once. A task that throws still
  // counts as done; its error comes out when result() is called.
  template <class T>
  TaskHandle<T> run(Task<T> task) {
    auto handle = spawn(executor, std::move(task));
    executor.runUntilIdle();
    return handle;
  }
};

TEST_F(ReadsTest, MessagesAreCachedAndAFailedReloadKeepsTheLastReply) {
  EXPECT_FALSE(reads.cachedMessages("a/b?c"));
  // Sent raw, the slash would split the path and the question mark would start a query, so the id
  // must arrive as one escaped segment.
  client.on("GET /loops/a%2Fb%3Fc/messages", messagesBody("a/b?c", "hello"));
  std::vector<std::string> stored;
  auto connection = reads.messagesStored.connect([&](const std::string& id) { stored.push_back(id); });
  auto first = run(reads.loadMessages("a/b?c", client));
  ASSERT_TRUE(first.isDone());
  EXPECT_EQ(first.result().messages.at(0).text, "hello");
  EXPECT_EQ(stored, std::vector<std::string>{"a/b?c"});

  // From here the server answers 503. The caller must see the error while the cache still holds
  // hello, and messagesStored must stay silent because nothing new was stored.
  client.onSend = [](client::APIRequest) { return testing::ScriptedAPIClient::failWith(client::VornClientError::http(503)); };
  auto second = run(reads.loadMessages("a/b?c", client));
  ASSERT_TRUE(second.isDone());
  EXPECT_THROW(second.result(), client::VornClientError);
  ASSERT_TRUE(reads.cachedMessages("a/b?c"));
  EXPECT_EQ(reads.cachedMessages("a/b?c")->messages.at(0).text, "hello");
  EXPECT_EQ(stored.size(), 1u);
}

TEST_F(ReadsTest, AnIdThatCannotBeASegmentFailsBeforeAnyRequest) {
  auto load = run(reads.loadMessages("", client));
  try {
    load.result();
    FAIL() << "expected a failure";
  } catch (const client::VornClientError& error) {
    EXPECT_EQ(error.kind(), client::VornClientError::Kind::invalidResponse);
  }
  // A lone 0xFF byte is not valid UTF-8; like the empty id, it must fail with no request sent.
  auto slots = run(reads.loadSlots("\xff", client, "UTC"));
  EXPECT_THROW(slots.result(), client::VornClientError);
  EXPECT_TRUE(client.sent().empty());
  EXPECT_EQ(ItemReads::loopPath(".."), "/loops/%2E%2E");
}

TEST_F(ReadsTest, SlotsAskWithTheZoneEveryTimeAndKeepTheLast) {
  api::LoopSlotsResponse reply;
  reply.channel = "whatsapp";
  reply.timezone = "Europe/Berlin";
  reply.timing.state = "fresh";
  reply.slots = {{2000, "Tue 10:00", 1000}};
  client.on("GET /loops/L1/proposal", api::encode(reply));
  auto first = run(reads.loadSlots("L1", client, "Europe/Berlin"));
  ASSERT_EQ(first.result().size(), 1u);
  auto second = run(reads.loadSlots("L1", client, "Europe/Berlin"));
  ASSERT_TRUE(second.isDone());
  // Two loads make two requests: the cache serves cachedSlots and does not answer a load.
  ASSERT_EQ(client.sent().size(), 2u);
  EXPECT_EQ(client.sent()[0].queryValue("timezone"), "Europe/Berlin");
  ASSERT_TRUE(reads.cachedSlots("L1"));
  EXPECT_EQ(reads.cachedSlots("L1")->at(0).label, "Tue 10:00");
  EXPECT_FALSE(reads.cachedSlots("L2"));
}

api::CommitmentRow replyLoop(std::optional<std::string> prepared) {
  api::CommitmentRow row;
  row.id = "L1";
  row.status = "open";
  row.lifecycleState = "open";
  row.source = "whatsapp";
  api::LoopAction reply;
  reply.kind = api::LoopAction::Kind("reply");
  reply.label = "Reply";
  reply.proposalId = "p1";
  reply.text = std::move(prepared);
  row.allowedActions = {reply};
  return row;
}

TEST(ItemDraftBook, SavesForgetsAndNotifiesOnlyOnChange) {
  ItemDraftBook book;
  int notified = 0;
  auto connection = book.drafts.observe([&](const ItemDraftBook::Drafts&) { ++notified; });
  struct Step {
    const char* name;
    std::string text;
    bool quote;
    std::string vorn;
    std::optional<ItemDraftBook::Draft> kept;
  };
  // The steps share one book and one id, so each starts from what the one before left: stored,
  // dropped, stored, replaced, dropped. Text equal to the prepared reply after trimming is dropped
  // only while quote is on. Blank text is kept over a prepared reply, since there it differs from
  // the default.
  const Step steps[] = {
      {"typed", "Hi there", true, "", ItemDraftBook::Draft{"Hi there", true, ""}},
      {"back to the prepared reply", " See you at 3 \n", true, "See you at 3", std::nullopt},
      {"quote off on an untouched reply", "See you at 3", false, "See you at 3",
       ItemDraftBook::Draft{"See you at 3", false, "See you at 3"}},
      {"cleared over a prepared reply", "  ", true, "See you at 3", ItemDraftBook::Draft{"  ", true, "See you at 3"}},
      {"cleared without one", " ", false, "", std::nullopt},
  };
  for (const auto& step : steps) {
    book.save("L1", step.text, step.quote, step.vorn);
    EXPECT_EQ(book.draft("L1"), step.kept) << step.name;
  }
  EXPECT_EQ(notified, 5);
  // Nothing is stored for L1 by now, so dropping it again is no change and the count stays at
  // five.
  book.save("L1", " ", false, "");
  EXPECT_EQ(notified, 5);

  book.known["L9"] = replyLoop("x");
  EXPECT_TRUE(book.knownLoop("L9"));
  EXPECT_FALSE(book.knownLoop("L8"));
}

TEST(ItemDraftStart, TellsTheAssistantsReply) {
  EXPECT_TRUE(ItemDraftStart::isVorns(" See you at 3\n", replyLoop("See you at 3 ")));
  EXPECT_FALSE(ItemDraftStart::isVorns("See you at 4", replyLoop("See you at 3")));
  // An empty prepared text is no reply action, so nothing is the assistant's.
  EXPECT_FALSE(ItemDraftStart::isVorns("", replyLoop("  ")));
  EXPECT_FALSE(ItemDraftStart::isVorns("x", replyLoop(std::nullopt)));
}

}  // namespace
}  // namespace vorn::state
