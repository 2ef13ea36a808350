/*
 * Checks which requests ItemActions sends for replies, accepted times and offered slots, and in
 * what order. A scripted client answers each request and writes it to a log as one line of method,
 * path, query and body, which the tests compare with exact text. Tasks run on a manual executor,
 * and timers fire when a test advances the manual clock. Tests therefore start an action, step
 * time if a hold or a read is due, then look at the log, the toast and the hidden rows.
 */
#include <gtest/gtest.h>

#include "actions/item_actions.h"
#include "runtime/testing/manual_clock.h"
#include "state/items/loop_rows.h"
#include "support/client_scripted_api.h"

namespace vorn::actions {
namespace {

using namespace std::chrono_literals;
using Scripted = vorn::testing::ScriptedAPIClient;
using Result = ItemActions::Result;
using Kind = api::LoopAction::Kind;

std::string outboxJSON(std::string id, std::string status, std::string text) {
  api::WhatsAppOutboxItem item;
  item.id = std::move(id);
  item.status = api::OutboxStatus(status);
  item.text = std::move(text);
  item.recipient = "Ana";
  return api::encode(item);
}

class RepliesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    loop.chatName = "Ana Lima";
    // A plain function rather than a coroutine, so the line is logged at the moment the client
    // makes the call. Logging comes before the lookup in fail, so a request that is made to fail
    // is still recorded. Overview reloads are left out of the log to keep its indexes stable.
    client.onSend = [this](client::APIRequest request) -> Task<std::string> {
      std::string line = std::string(client::rawValue(request.method)) + " " + request.path;
      for (const auto& q : request.query) line += "?" + q.name + "=" + q.value.value_or("");
      if (request.body) line += " " + *request.body;
      if (request.path != "/commitments/overview") log.push_back(line);
      if (request.path == "/commitments/overview") return Scripted::answer(testing::overviewBody({loop}));
      if (auto found = fail.find(request.path); found != fail.end()) return Scripted::failWith(found->second);
      if (request.path.ends_with("/confirm") && request.path.starts_with("/assistant")) return Scripted::answer("{}");
      // Reads of ids that begin with "o" report the message as sent. A read of /whatsapp/outbox/p1
      // falls through to the last answer and gets a pending item with id o1.
      if (request.path.starts_with("/whatsapp/outbox/o") && request.method == client::HTTPMethod::get) {
        return Scripted::answer(outboxJSON("o1", "sent", "Prepared"));
      }
      return Scripted::answer(outboxJSON("o1", "pending", "Drafted"));
    };
    items.reload();
    executor.runUntilIdle();
    actions.timeZone = [] { return std::string("Europe/Berlin"); };
  }
  // The assistant's prepared reply of proposal p1.
  static api::LoopAction preparedReply(std::string text) {
    api::LoopAction reply;
    reply.kind = Kind::Case::reply;
    reply.label = "Send";
    reply.proposalId = "p1";
    reply.text = std::move(text);
    reply.stateHash = "h";
    return reply;
  }
  template <class T>
  T run(Task<T> task) {
    // Runs until nothing is ready but does not move the clock, so work that waits on a timer stays
    // pending until a test advances it.
    auto handle = spawn(executor, std::move(task));
    executor.runUntilIdle();
    return handle.result();
  }

  api::CommitmentRow loop = testing::loopRow("L");
  // Initializers below use members above them, and destruction runs in reverse, so actions has to
  // stay last.
  ManualExecutor executor;
  ManualClock clock{executor};
  design::FixedCalendarSource calendars{design::Calendar("UTC"), "en_US"};
  Scripted client;
  std::vector<std::string> log;
  std::map<std::string, client::VornClientError> fail;
  state::ItemsStore items{client, executor, clock, calendars};
  state::RemindersStore reminders{client, executor, clock, calendars};
  state::ToastQueue toasts{executor, clock};
  ItemActions actions{client, items, reminders, toasts, executor, clock, calendars, [] { return false; }};
};

TEST_F(RepliesTest, BlankTextIsIgnoredAndTheSameWordsReuseTheReplyID) {
  EXPECT_EQ(run(actions.send(loop, " \n ", true)), Result::ignored());
  EXPECT_TRUE(log.empty());
  // The first attempt times out after an id was made for the words. The row stays visible and the
  // id is kept, so sending the same words again posts the same id; " Hi there " and "Hi there"
  // count as the same because the text is trimmed.
  fail.emplace("/loops/L/reply", client::VornClientError::timedOut());
  EXPECT_EQ(run(actions.send(loop, " Hi there ", false)).kind, Result::Kind::failed);
  EXPECT_FALSE(items.hidden->contains("L"));
  std::string key = actions.replyIDs().at("L").first;
  EXPECT_EQ(key.size(), 32u);
  EXPECT_EQ(key.find_first_not_of("0123456789abcdef"), std::string::npos);
  fail.clear();
  log.clear();
  EXPECT_EQ(run(actions.send(loop, "Hi there", true)), Result::done());
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0], R"(POST /loops/L/reply {"id":")" + key + R"(","text":"Hi there"})");
  EXPECT_EQ(log[1], "POST /whatsapp/outbox/o1/confirm?hold=false");
  EXPECT_TRUE(items.hidden->contains("L"));
  EXPECT_EQ(toasts.current.get()->title, "Sending to Ana Lima");
  // Different words need a new id. The key above is a copy, so it still holds the old value here.
  run(actions.send(loop, "Other words", true));
  EXPECT_NE(actions.replyIDs().at("L").first, key);
}

TEST_F(RepliesTest, PreparedReplyConfirmsTheProposalAndEditedWordsWithdrawIt) {
  loop.allowedActions = {preparedReply("See you at 5")};
  EXPECT_EQ(run(actions.send(loop, " See you at 5\n", false)), Result::done());
  EXPECT_EQ(log, (std::vector<std::string>{R"(POST /assistant/proposals/p1/confirm {"quote":false,"state_hash":"h"})",
                                           "GET /whatsapp/outbox/p1"}));
  // Lets the timed work of the first send run out, so the clear below removes its requests too.
  clock.advance(10s);
  log.clear();
  run(actions.send(loop, "See you at 6", true));
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[2], R"(POST /assistant/proposals/p1/adjust {"dismiss":true})");
}

TEST_F(RepliesTest, APreparedReplyEndingInUnicodeSpaceSentAsTheCardTrimsItIsConfirmed) {
  // The prepared text ends in a no-break space and the sent text begins with an em space. Both
  // trim to "See you at 5", so the words count as unedited.
  loop.allowedActions = {preparedReply("See you at 5\u00A0")};
  // The card hands over its words trimmed of Unicode white space.
  EXPECT_EQ(run(actions.send(loop, "\u2003See you at 5", false)), Result::done());
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log[0], R"(POST /assistant/proposals/p1/confirm {"quote":false,"state_hash":"h"})");
  for (const auto& line : log) EXPECT_EQ(line.find("dismiss"), std::string::npos) << line;
}

TEST_F(RepliesTest, TheWordsOfAFailedSendConfirmTheOldItemAgain) {
  // The old handler is copied into inner before the assignment replaces it. The exact path match
  // catches reads of o1 but not its /confirm path, and these reads are not logged.
  client.onSend = [this, inner = client.onSend](client::APIRequest request) {
    if (request.path == "/whatsapp/outbox/o1" ) return Scripted::answer(outboxJSON("o1", "failed", "Hi"));
    return inner(std::move(request));
  };
  run(actions.send(loop, "Hi", true));
  // 3 s of hold plus 400 ms until the first read, which finds the message failed.
  clock.advance(3400ms);
  ASSERT_EQ(actions.failedRows().at("L").first, "o1");
  log.clear();
  EXPECT_EQ(run(actions.send(loop, "Hi ", true)), Result::done());
  // The confirm is the first request, so no second reply was created for the same words.
  EXPECT_EQ(log.front(), "POST /whatsapp/outbox/o1/confirm?hold=false");
  EXPECT_FALSE(actions.failedRows().contains("L"));
}

TEST_F(RepliesTest, AcceptBooksAfterTheMessageIsSentAndOffersRoundTheStart) {
  EXPECT_EQ(run(actions.acceptTime(loop)), Result::ignored());
  api::LoopAction accept;
  accept.kind = Kind::Case::acceptTime;
  accept.label = "Accept";
  accept.start = 1767700800000;  // 2026-01-06 12:00 UTC
  accept.proposalId = "m1";
  accept.stateHash = "h";
  loop.allowedActions = {accept};
  EXPECT_EQ(run(actions.acceptTime(loop)), Result::done());
  // Accepting makes the message and confirms it; the booking through m1 is not requested until a
  // read has found the message sent.
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0], R"(POST /loops/L/accept {"start":1767700800000,"timezone":"Europe\/Berlin"})");
  EXPECT_EQ(log[1], "POST /loops/L/proposal/o1/confirm?hold=false");
  clock.advance(3400ms);
  EXPECT_EQ(log.back(), R"(POST /assistant/proposals/m1/confirm {"state_hash":"h"})");
  EXPECT_EQ(toasts.current.get()->title, "Sent to Ana Lima");
  // The hour follows the UTC calendar of the fixture, not the Europe/Berlin zone sent in the
  // request, where noon UTC is 1 PM.
  EXPECT_EQ(toasts.current.get()->detail, "Booking it for 12 PM");

  log.clear();
  clock.advance(10s);
  // Half a millisecond past the start: 1767700800000.5 ms is rounded up to 1767700800001, where
  // truncation would give ...000.
  auto start = std::chrono::system_clock::time_point(std::chrono::microseconds(1767700800000500));
  run(actions.offerSlot(loop, start));
  EXPECT_EQ(log[0], R"(POST /loops/L/proposal {"start":1767700800001,"timezone":"Europe\/Berlin"})");
}

// Leading white space, including tabs and no-break spaces, is skipped before the first word is
// taken. Blank or absent names give "them", so a sentence built with the result still reads well.
TEST(FirstNameTest, Table) {
  EXPECT_EQ(ItemActions::firstName("  Ana Lima"), "Ana");
  EXPECT_EQ(ItemActions::firstName("\tAna Lima\t"), "Ana");
  EXPECT_EQ(ItemActions::firstName("\u00A0Ana"), "Ana");
  EXPECT_EQ(ItemActions::firstName(" \t "), "them");
  EXPECT_EQ(ItemActions::firstName(""), "them");
  EXPECT_EQ(ItemActions::firstName("   "), "them");
  EXPECT_EQ(ItemActions::firstName(std::nullopt), "them");
}

}  // namespace
}  // namespace vorn::actions
