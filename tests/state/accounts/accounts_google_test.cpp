/*
 * Tests the Google side of AccountsStore: naming the calendar of an event or target, moving the
 * default, switching reading on and off, and removing an account. SetUp loads two accounts through
 * the reloader, so every test starts from a filled store. Replies come either from scripted routes
 * or, after hold, from channels that the test answers by hand, which allows requests to overlap
 * and finish out of order.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "runtime/channel.h"
#include "runtime/testing/manual_clock.h"
#include "runtime/testing/manual_executor.h"
#include "state/accounts/accounts_store.h"
#include "support/client_scripted_api.h"

namespace vorn::state {
namespace {

using client::VornClientError;

// Two accounts: g1 (ana@example.com, colour 3) with calendars c1 "Work" (read, default) and
// c2 "Family"; g2 without e-mail or label, colour 5, calendar c3 "Trips".
const std::string googleAccountsBody = R"({"accounts":[
  {"calendars":[{"id":"c1","is_default":true,"name":"Work","primary":true,"read":true,"writable":true},
                {"id":"c2","name":"Family","primary":false,"read":false,"writable":true}],
   "color":3,"email":"ana@example.com","id":"g1","status":"connected"},
  {"calendars":[{"id":"c3","name":"Trips","primary":true,"read":true,"writable":true}],
   "color":5,"id":"g2","status":"connected"}],"multi":false})";

// A request the store has sent and is still waiting on, with the sender that completes it.
struct Held {
  client::APIRequest request;
  Sender<std::string> answer;
};

struct AccountsGoogleTest : ::testing::Test {
  ManualExecutor executor;
  ManualClock clock{executor};
  testing::ScriptedAPIClient client;
  platform::MemoryUserDefaults defaults;
  FeedbackLog feedback{clock};
  AccountsStore store{client, clock, executor, defaults, feedback};
  std::vector<Held> held;

  void SetUp() override {
    client.on("GET /whatsapp/accounts", R"({"accounts":[],"max":2})");
    client.on("GET /calendar/accounts", googleAccountsBody);
    // The reloader fetches both lists, which is why SetUp scripts the numbers as well, though they
    // are empty here.
    run(store.reloader().run());
  }
  void run(Task<void> task) {
    auto handle = spawn(executor, std::move(task));
    executor.runUntilIdle();
    // A task still waiting for a reply fails here, before its result is read.
    ASSERT_TRUE(handle.isDone());
    handle.result();
  }
  // From here on, requests wait in held, in the order sent, until the test answers or fails them.
  // It replaces the scripted replies for the rest of the test.
  void hold() {
    client.onSend = [this](client::APIRequest request) -> Task<std::string> {
      auto channel = makeChannel<std::string>();
      held.push_back(Held{request, channel.sender});
      // The receiver is a parameter and not a capture: parameters are moved into the coroutine
      // frame, while captures would die with this temporary lambda before the coroutine resumes.
      return [](Receiver<std::string> r) -> Task<std::string> {
        auto body = co_await r.next();
        if (!body) throw VornClientError::unreachable();
        co_return *body;
      }(std::move(channel.receiver));
    };
  }
  bool readOf(const std::string& account, const std::string& calendar) const {
    for (const auto& a : store.google.get()) {
      for (const auto& c : a.calendars) {
        if (a.id == account && c.id == calendar) return c.read;
      }
    }
    // An absent calendar is reported as a failure, so that the false below cannot pass for a read
    // flag that is off.
    ADD_FAILURE() << "no calendar " << calendar;
    return false;
  }
};

TEST_F(AccountsGoogleTest, PlacesOfEventsAndTargets) {
  api::CalendarEvent event;
  event.accountId = "g1";
  event.calendarId = "c2";
  // The event carries ids alone, so the names and colour 3 come from the loaded account.
  EXPECT_EQ(store.calendarPlace(event), (CalendarPlace{"Family \u00b7 ana@example.com", 3}));
  event.calendarName = "ana@example.com";
  event.accountColor = 7;
  // The event's own name and colour win over the loaded ones, and a name equal to the e-mail is
  // not shown twice.
  EXPECT_EQ(store.calendarPlace(event), (CalendarPlace{"ana@example.com", 7}));
  event.calendarName.reset();
  event.calendarId = "zz";
  // Without a name and with an unknown calendar id, the account's name stands alone.
  EXPECT_EQ(store.calendarPlace(event), (CalendarPlace{"ana@example.com", 7}));
  event.accountId = "g2";
  event.calendarId = "c3";
  event.accountColor.reset();
  // g2 has no e-mail, so its fallback name is used, and with the event's colour reset the
  // account's 5 applies.
  EXPECT_EQ(store.calendarPlace(event), (CalendarPlace{"Trips \u00b7 Google Calendar", 5}));
  event.accountId = "gone";
  EXPECT_EQ(store.calendarPlace(event), std::nullopt);

  api::CalendarTarget target;
  target.accountId = "gone";
  target.calendarId = "x";
  target.calendarName = "Old";
  target.email = "old@example.com";
  // Unlike an event, a target whose account is gone can still be named from its own fields, with
  // colour 0. Without the e-mail it has no place.
  EXPECT_EQ(store.targetPlace(target), (CalendarPlace{"Old \u00b7 old@example.com", 0}));
  target.email.reset();
  EXPECT_EQ(store.targetPlace(target), std::nullopt);
  target.accountId = "g1";
  target.calendarId = "c1";
  target.calendarName.reset();
  // Name and e-mail are both reset by now, so they come from the loaded account.
  EXPECT_EQ(store.targetPlace(target), (CalendarPlace{"Work \u00b7 ana@example.com", 3}));
  EXPECT_EQ(store.targetPlace(std::nullopt), std::nullopt);

  // One account: nothing to tell apart.
  client.on("GET /calendar/accounts",
            R"({"accounts":[{"calendars":[],"color":1,"email":"a@b.c","id":"g1","status":"connected"}],"multi":true})");
  run(store.reloader().run());
  event.accountId = "g1";
  EXPECT_EQ(store.calendarPlace(event), std::nullopt);
  EXPECT_EQ(store.targetPlace(target), std::nullopt);
}

TEST_F(AccountsGoogleTest, HoldsDefaultAndMakeDefault) {
  EXPECT_TRUE(store.holdsDefault(*store.googleAccount("g1")));
  EXPECT_FALSE(store.holdsDefault(*store.googleAccount("g2")));
  client.on("PUT /calendar/default", R"({"account_id":"g2","calendar_id":"c3"})");
  run(store.makeDefault("c3", "g2"));
  EXPECT_EQ(store.defaultTarget.get()->accountId, "g2");
  // Counts over all accounts: exactly one mark shows that c1 lost its mark when c3 gained it.
  int marked = 0;
  for (const auto& a : store.google.get()) {
    for (const auto& c : a.calendars) marked += c.isDefault ? 1 : 0;
  }
  EXPECT_EQ(marked, 1);
  EXPECT_TRUE(store.holdsDefault(*store.googleAccount("g2")));
  EXPECT_FALSE(store.holdsDefault(*store.googleAccount("g1")));
  auto sent = client.sent().back();
  EXPECT_EQ(*sent.body, R"({"account_id":"g2","calendar_id":"c3"})");
}

TEST_F(AccountsGoogleTest, ReadSwitchShowsAtOnceAndAFailureUndoesOnlyItself) {
  hold();
  // Both switches are in flight together and are answered in reverse order. Undoing the first by
  // restoring a copy of the whole list would also wipe out the second one's result.
  auto first = spawn(executor, store.setRead(true, "c2", "g1"));
  auto second = spawn(executor, store.setRead(false, "c3", "g2"));
  executor.runUntilIdle();
  ASSERT_EQ(held.size(), 2u);
  EXPECT_EQ(held[0].request.path, "/calendar/accounts/g1/calendars/c2");
  EXPECT_EQ(*held[0].request.body, R"({"read":true})");
  // No reply has come yet, so these values were set before the requests finished.
  EXPECT_TRUE(readOf("g1", "c2"));
  EXPECT_FALSE(readOf("g2", "c3"));
  held[1].answer.send(R"({"id":"c3","name":"Trips renamed","primary":true,"read":false,"writable":true})");
  executor.runUntilIdle();
  EXPECT_TRUE(second.isDone());
  held[0].answer.fail(std::make_exception_ptr(VornClientError::http(500)));
  executor.runUntilIdle();
  EXPECT_THROW(first.result(), VornClientError);
  EXPECT_FALSE(readOf("g1", "c2"));  // its own flag is back
  EXPECT_FALSE(readOf("g2", "c3"));  // the other switch's success stays
  // The reply replaces the whole calendar entry, not just its flag.
  EXPECT_EQ(store.googleAccount("g2")->calendars[0].name, "Trips renamed");
}

TEST_F(AccountsGoogleTest, RemoveGoogle) {
  client.on("DELETE /calendar/accounts/g2", "{}");
  int before = static_cast<int>(client.sent().size());
  // Scripted before the removal, because the reload that follows the delete reads this reply.
  client.on("GET /calendar/accounts",
            R"({"accounts":[{"calendars":[],"color":1,"id":"g1","status":"connected"}],"multi":true})");
  run(store.removeGoogle("g2"));
  EXPECT_EQ(store.google->size(), 1u);
  EXPECT_TRUE(store.canAddGoogle.get());
  // The reload asks for numbers and calendars, so one delete and two reads make three.
  EXPECT_EQ(static_cast<int>(client.sent().size()), before + 3);  // delete, then one reload
  client.onSend = [](client::APIRequest) { return testing::ScriptedAPIClient::failWith(VornClientError::http(500)); };
  auto failed = spawn(executor, store.removeGoogle("g1"));
  executor.runUntilIdle();
  EXPECT_THROW(failed.result(), VornClientError);
  // A refused delete leaves the account in the list.
  EXPECT_EQ(store.google->size(), 1u);
}

}  // namespace
}  // namespace vorn::state
