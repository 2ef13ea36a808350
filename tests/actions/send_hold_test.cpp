/*
 * Follows one outgoing message from its undo window to its outcome and checks the record, the
 * toast, the hidden row and the number of outbox reads at each stage. hold() starts a countdown,
 * after which the watch reads the message or takes its status from stream events until an outcome
 * is known or it gives up. Tests choose the service's answers through fixture fields and move a
 * manual clock to exact milliseconds, so the timing itself is under test. Visibility and the
 * stream state decide when the watch reads.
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
using Phase = ItemActions::Outgoing::Phase;
using Topic = client::VornTopic;

api::WhatsAppOutboxItem outboxItem(std::string status, int attempts = 0, std::optional<std::int64_t> sendAt = {}) {
  api::WhatsAppOutboxItem item;
  item.id = "o1";
  item.status = api::OutboxStatus(status);
  item.attempts = attempts;
  item.sendAt = sendAt;
  item.recipient = "Ana";
  item.text = "See you";
  return item;
}

// The hold applies to a pending message with no attempts yet. Without a send time it is 3 s;
// otherwise it is the time left, never below zero: 700 ms ahead gives 0.7. A send time of 0 counts
// as present and long past, so it gives 0 rather than the default. Send times are in milliseconds,
// the result in seconds.
TEST(HoldLengthTest, Table) {
  auto now = std::chrono::system_clock::time_point(std::chrono::seconds(1767603600));
  std::int64_t nowMs = 1767603600000;
  struct Case {
    const char* name;
    api::WhatsAppOutboxItem item;
    double expected;
  };
  for (const Case& c : std::vector<Case>{{"pending without send time", outboxItem("pending"), 3.0},
                                         {"0.7 s ahead", outboxItem("pending", 0, nowMs + 700), 0.7},
                                         {"0.75 s ahead", outboxItem("pending", 0, nowMs + 750), 0.75},
                                         {"in the past", outboxItem("pending", 0, nowMs - 5000), 0},
                                         {"send_at 0", outboxItem("pending", 0, 0), 0},
                                         {"already sent", outboxItem("sent"), 0},
                                         {"tried once", outboxItem("pending", 1), 0}}) {
    EXPECT_NEAR(ItemActions::holdLength(c.item, now), c.expected, 1e-6) << c.name;
  }
}

class SendHoldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fixture fields are read on each request, so a test can change the service's answer
    // between two reads.
    client.onSend = [this](client::APIRequest request) -> Task<std::string> {
      log.push_back(request.path);
      if (request.path == "/commitments/overview") return Scripted::answer(testing::overviewBody({testing::loopRow("L")}));
      if (request.path == "/whatsapp/outbox/o1") {
        ++reads;
        auto item = outboxItem(serviceStatus);
        item.deliveredAt = delivered;
        return Scripted::answer(api::encode(item));
      }
      // With no cancelStatus set, the cancel falls through to the empty success answer below.
      if (request.path == "/whatsapp/outbox/o1/cancel" && cancelStatus) {
        return Scripted::failWith(client::VornClientError::http(*cancelStatus));
      }
      return Scripted::answer("{}");
    };
    items.reload();
    executor.runUntilIdle();
    // The row starts hidden, as it is while a send is under way, so a test can see whether an
    // outcome brings it back.
    items.hide("L");
  }
  // Gives a copy, or nothing once the send has no record. Check for nothing before using -> where
  // the record may have been removed, as the cancelled case does.
  std::optional<ItemActions::Outgoing> record() const {
    auto found = actions.outgoing->find("L");
    if (found == actions.outgoing->end()) return std::nullopt;
    return found->second;
  }
  std::string toastTitle() const { return toasts.current.get() ? toasts.current.get()->title : ""; }
  std::size_t count(const std::string& path) const { return std::count(log.begin(), log.end(), path); }

  ManualExecutor executor;
  ManualClock clock{executor};
  design::FixedCalendarSource calendars{design::Calendar("UTC"), "en_US"};
  Scripted client;
  std::vector<std::string> log;
  std::string serviceStatus = "sent";
  std::optional<std::int64_t> delivered;
  std::optional<int> cancelStatus;
  int reads = 0;
  state::ItemsStore items{client, executor, clock, calendars};
  state::RemindersStore reminders{client, executor, clock, calendars};
  state::ToastQueue toasts{executor, clock};
  // Declared before actions, which is given its address, so the watch is still alive when actions
  // is destroyed.
  state::OutboxWatch watch{executor, clock};
  ItemActions actions{client, items, reminders, toasts, executor, clock, calendars, [] { return false; }, &watch};
};

TEST_F(SendHoldTest, DefaultHoldCountsDownThenFollowsTheMessageToSent) {
  actions.hold(outboxItem("pending"), "Ana", "See you", "L");
  ASSERT_TRUE(toasts.current.get()->hasUndo());
  // The clock has not moved since hold(), so the end of the window is exactly 3 s from now.
  EXPECT_EQ(toasts.current.get()->holdEndsAt, clock.wallNow() + 3s);
  EXPECT_EQ(toasts.current.get()->detail, "\u201CSee you\u201D");
  EXPECT_EQ(record()->phase, Phase::holding);
  // One millisecond before the first read: 3000 ms of hold and 400 ms of delay make 3400 ms.
  clock.advance(3399ms);
  EXPECT_EQ(record()->phase, Phase::holding);
  EXPECT_EQ(reads, 0);
  clock.advance(1ms);
  EXPECT_EQ(reads, 1);
  EXPECT_EQ(record()->phase, Phase::sent);
  EXPECT_EQ(toastTitle(), "Sent to Ana");
  EXPECT_EQ(actions.awaitingDelivery().at("o1"), "L");
  EXPECT_FALSE(actions.holdsPending());

  // A delivery event while the panel is hidden is checked when it opens.
  watch.visibilityChanged(false);
  delivered = 1;
  // The event names the message but carries no status or delivery time, so the delivery can become
  // known only through a new read, and that waits for visibility.
  actions.outboxChanged({Topic(Topic::Case::outbox), "updated", api::JSONValue::Object{{"id", api::JSONValue("o1")}}});
  executor.runUntilIdle();
  EXPECT_FALSE(record()->delivered);
  watch.visibilityChanged(true);
  actions.readDeliveries();
  executor.runUntilIdle();
  EXPECT_TRUE(record()->delivered);
}

TEST_F(SendHoldTest, CancelAcceptedInsideTheWindow) {
  actions.hold(outboxItem("pending"), "Ana", "See you", "L");
  // The undo runs without any step of the clock, so the cancel reaches the service inside the
  // window.
  spawn(executor, toasts.undo(toasts.current.get()->id));
  executor.runUntilIdle();
  EXPECT_EQ(toastTitle(), "Not sent");
  EXPECT_EQ(toasts.current.get()->detail, "Nothing went to Ana");
  EXPECT_FALSE(record());
  EXPECT_FALSE(items.hidden->contains("L"));
  // Goes well past the 3.4 s at which the first read would have come; reads staying 0 shows that
  // the follow-up was dropped with the send.
  clock.advance(10s);
  EXPECT_EQ(reads, 0);
  EXPECT_FALSE(actions.holdsPending());
  EXPECT_TRUE(actions.cancelledSends().empty());
}

// A 409 means the cancel came too late, so the record stays and the watch goes on as if no undo
// had been tried. The outcome it reads later replaces the toast: here the service reports failed,
// and the row comes back.
TEST_F(SendHoldTest, CancelRefusedWith409LeavesTheSendOnItsWay) {
  cancelStatus = 409;
  serviceStatus = "failed";
  actions.hold(outboxItem("pending"), "Ana", "See you", "L");
  spawn(executor, toasts.undo(toasts.current.get()->id));
  executor.runUntilIdle();
  EXPECT_EQ(toastTitle(), "It has already gone out");
  EXPECT_EQ(toasts.current.get()->detail, "Ana has the message");
  EXPECT_EQ(record()->phase, Phase::holding);
  clock.advance(3400ms);
  EXPECT_EQ(record()->phase, Phase::failed);
  EXPECT_EQ(record()->reason, "Check the connection, then try again");
  EXPECT_EQ(toastTitle(), "Not sent yet");
  EXPECT_FALSE(items.hidden->contains("L"));
}

TEST_F(SendHoldTest, OutcomesOfTheWatch) {
  struct Case {
    std::string status;
    std::optional<Phase> phase;
    std::string title;
    std::string detail;
    // An item that is already "sent" has no hold, so its first read comes after 400 ms.
    std::chrono::milliseconds after = 400ms;
  };
  for (const Case& c : std::vector<Case>{
           {"uncertain", Phase::uncertain, "Not sent yet", "Check WhatsApp before trying again"},
           {"failed", Phase::failed, "Not sent yet", "Check the connection, then try again"},
           // an unlisted status is followed until the watch gives up after its 40th read
           {"bounced", Phase::failed, "Not sent yet", "Check the connection, then try again", 60400ms},
           {"cancelled", std::nullopt, "Not sent", "Nothing went to Ana"},  // cancelled elsewhere
       }) {
    serviceStatus = c.status;
    // Each outcome brings the row back, so it has to be hidden again for the next case.
    items.hide("L");
    actions.hold(outboxItem("sent"), "Ana", "See you", "L");
    clock.advance(c.after);
    EXPECT_EQ(record() ? std::optional(record()->phase) : std::nullopt, c.phase) << c.status;
    EXPECT_EQ(toastTitle(), c.title) << c.status;
    EXPECT_EQ(toasts.current.get()->detail, c.detail) << c.status;
    EXPECT_FALSE(items.hidden->contains("L")) << c.status;
    EXPECT_FALSE(actions.isWorking()) << c.status;
    // Outlasts the 7 s toast, so the next case does not start with this one's title.
    clock.advance(10s);
  }
}

TEST_F(SendHoldTest, GivesUpAfterFortyReadsAndLeavesSending) {
  serviceStatus = "pending";
  actions.hold(outboxItem("sent"), "Ana", "See you", "L");
  clock.advance(400ms);
  EXPECT_EQ(reads, 1);
  EXPECT_TRUE(actions.isWorking());
  // Reads come 1.5 s apart after the first at 400 ms, so the 40th is due at 400 + 39 * 1500 =
  // 58900 ms. This stops at 58899 ms.
  clock.advance(58499ms);
  EXPECT_EQ(reads, 39);
  clock.advance(1ms);
  EXPECT_EQ(reads, 40);
  clock.advance(60s);
  EXPECT_EQ(reads, 40);
  EXPECT_EQ(toastTitle(), "");  // gone after its 7 s
  // The long step above also outlived the closing toast, so a second hold is followed to the
  // moment of giving up, at 58900 + 1500 = 60400 ms.
  actions.hold(outboxItem("sent"), "Ana", "See you", "L");
  reads = 0;
  clock.advance(58900ms);
  EXPECT_EQ(reads, 40);
  clock.advance(1500ms);  // the next wake gives up without a 41st read
  EXPECT_EQ(reads, 40);
  EXPECT_EQ(toastTitle(), "Still sending to Ana");
  EXPECT_EQ(toasts.current.get()->detail, "Vorn keeps trying");
  // A message that is still pending ends as uncertain, while the unlisted status in the previous
  // test ends as failed.
  EXPECT_EQ(record()->phase, Phase::uncertain);
  EXPECT_FALSE(actions.isWorking());
  EXPECT_FALSE(items.hidden->contains("L"));
}

TEST_F(SendHoldTest, NoReadsWhileHiddenAndThirtySecondsWhileTheStreamIsUp) {
  serviceStatus = "pending";
  watch.visibilityChanged(false);
  actions.hold(outboxItem("sent"), "Ana", "See you", "L");
  clock.advance(600s);
  EXPECT_EQ(reads, 0);
  // Set before the panel becomes visible, because that call starts the timer and the stream state
  // selects the 30 s one.
  watch.streamUp = true;
  watch.visibilityChanged(true);  // stream up: a new 30 s timer, no read at once
  executor.runUntilIdle();
  EXPECT_EQ(reads, 0);
  clock.advance(29s);
  EXPECT_EQ(reads, 0);
  clock.advance(1s);
  EXPECT_EQ(reads, 1);
  // An event with the status ends the wait without a read.
  watch.handle({Topic(Topic::Case::outbox), "updated",
                api::JSONValue::Object{{"id", api::JSONValue("o1")}, {"status", api::JSONValue("sent")}}});
  executor.runUntilIdle();
  EXPECT_EQ(reads, 1);
  // The service still answers "pending", so this phase can come only from the event.
  EXPECT_EQ(record()->phase, Phase::sent);
}

TEST_F(SendHoldTest, StatusesHeardDuringTheWindowAreBuffered) {
  watch.streamUp = true;
  actions.hold(outboxItem("pending"), "Ana", "See you", "L");
  auto event = [&](const char* status) {
    watch.handle({Topic(Topic::Case::outbox), "updated",
                  api::JSONValue::Object{{"id", api::JSONValue("o1")}, {"status", api::JSONValue(status)}}});
  };
  event("pending");
  event("sent");
  watch.handle({Topic(Topic::Case::outbox), "updated",
                api::JSONValue::Object{{"id", api::JSONValue("other")}, {"status", api::JSONValue("failed")}}});
  // Two statuses for o1 leave one entry, and the event for another message is not kept.
  EXPECT_EQ(watch.heard().size(), 1u);
  clock.advance(3400ms);
  // No read was made, so the sent phase below comes from the buffered status, which is used up
  // when the window ends.
  EXPECT_EQ(reads, 0);
  EXPECT_EQ(record()->phase, Phase::sent);
  EXPECT_TRUE(watch.heard().empty());
}

TEST_F(SendHoldTest, WaitForSendsReleasesBothWaitersOrTimesOut) {
  serviceStatus = "sent";
  // With nothing on its way the wait ends at once with true, without a step of the clock.
  EXPECT_TRUE([&] {
    auto h = spawn(executor, actions.waitForSends(12));
    executor.runUntilIdle();
    return h.result();
  }());
  actions.hold(outboxItem("pending"), "Ana", "See you", "L");
  std::vector<int> order;
  // The lambda is passed uncalled. A coroutine lambda reaches its captures through the closure
  // object, and calling a temporary here would destroy that object while the coroutine is still
  // suspended.
  auto first = spawn(executor, [&]() -> Task<bool> {
    bool r = co_await actions.waitForSends(12);
    order.push_back(1);
    co_return r;
  });
  auto second = spawn(executor, [&]() -> Task<bool> {
    bool r = co_await actions.waitForSends(12);
    order.push_back(2);
    co_return r;
  });
  clock.advance(3400ms);
  EXPECT_TRUE(first.result());
  EXPECT_TRUE(second.result());
  EXPECT_EQ(order, (std::vector<int>{1, 2}));

  // A send 20 s ahead outlasts the 12 s limit, so the wait ends with false at 12000 ms and not a
  // millisecond earlier.
  auto later = outboxItem("pending", 0, std::chrono::duration_cast<std::chrono::milliseconds>(
                                            (clock.wallNow() + 20s).time_since_epoch())
                                            .count());
  actions.hold(later, "Ana", "See you", "L");
  auto quit = spawn(executor, actions.waitForSends(12));
  clock.advance(11999ms);
  EXPECT_FALSE(quit.isDone());
  clock.advance(1ms);
  ASSERT_TRUE(quit.isDone());
  EXPECT_FALSE(quit.result());
}

TEST_F(SendHoldTest, AWaiterOutlivingTheActionsIsReleasedOnce) {
  auto own = std::make_unique<ItemActions>(client, items, reminders, toasts, executor, clock, calendars,
                                           [] { return false; }, &watch);
  own->hold(outboxItem("pending"), "Ana", "See you", "L");
  auto quit = spawn(executor, own->waitForSends(12));
  // The waiter has to be suspended inside own before own is destroyed.
  executor.runUntilIdle();
  own.reset();
  // Passes both the end of the hold and the 12 s limit, so a timer left behind would fire here and
  // resume the waiter a second time. A timeout gives false, so true shows that destruction
  // released it.
  clock.advance(20s);
  ASSERT_TRUE(quit.isDone());
  EXPECT_TRUE(quit.result());
}

}  // namespace
}  // namespace vorn::actions
