/*
 * Tests AccountsStore as a whole: loading the WhatsApp and Google lists, reacting to events,
 * keeping the number filter, and the operations on a number. A load asks for both lists at once
 * and applies them together, after which the filter is checked against the numbers that remain.
 * Events and resyncs lead to further loads, but not before the first one. Operations talk to the
 * server first and change the store once it agrees; cancelling an addition is the exception and
 * drops its link model even on failure.
 */
#include "state/accounts/accounts_store.h"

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

using client::VornClientError;
using client::VornEvent;
using client::VornTopic;

// Builds the reply for the numbers list from pairs of id and default flag. The ids are pasted in
// unescaped, so they must not hold quotes or backslashes.
std::string numbersBody(const std::vector<std::pair<std::string, bool>>& entries, int max = 3) {
  std::string body = R"({"accounts":[)";
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (i) body += ",";
    body += R"({"id":")" + entries[i].first + R"(","is_default":)" + (entries[i].second ? "true" : "false") +
            R"(,"label":"","status":"connected"})";
  }
  return body + R"(],"max":)" + std::to_string(max) + "}";
}

const std::string googleBody =
    R"({"accounts":[{"calendars":[],"color":1,"email":"ana@example.com","id":"g1","status":"connected"}],"multi":true})";

std::vector<std::string> ids(const std::vector<api::WhatsAppAccount>& list) {
  std::vector<std::string> out;
  for (const auto& entry : list) out.push_back(entry.id);
  return out;
}

struct AccountsStoreTest : ::testing::Test {
  ManualExecutor executor;
  ManualClock clock{executor};
  testing::ScriptedAPIClient client;
  platform::MemoryUserDefaults defaults;
  FeedbackLog feedback{clock};
  // Held by pointer so that a test can fill the defaults first and then build the store again with
  // make.
  std::unique_ptr<AccountsStore> store;
  std::vector<std::optional<std::string>> told;

  void make() {
    store = std::make_unique<AccountsStore>(client, clock, executor, defaults, feedback);
    // Attached after construction, so told misses anything the constructor does and records later
    // changes.
    store->onFilterChanged = [this](const std::optional<std::string>& id) { told.push_back(id); };
  }
  void SetUp() override { make(); }
  void run(Task<void> task) {
    auto handle = spawn(executor, std::move(task));
    executor.runUntilIdle();
    ASSERT_TRUE(handle.isDone());
    handle.result();
  }
  void load() { run(store->reloader().run()); }
  int fetches() const {
    int n = 0;
    // The method matters as well as the path: adding a number posts to the same path and is not a
    // fetch.
    for (const auto& r : client.sent()) n += r.path == "/whatsapp/accounts" && r.method == client::HTTPMethod::get;
    return n;
  }
};

TEST_F(AccountsStoreTest, RepliesInReverseOrderAreAppliedNumbersFirst) {
  // Keeps the requests in the order sent, numbers at 0 and Google at 1, each with the sender that
  // answers it.
  std::vector<std::pair<std::string, Sender<std::string>>> held;
  client.onSend = [&](client::APIRequest request) -> Task<std::string> {
    auto channel = makeChannel<std::string>();
    held.emplace_back(request.path, channel.sender);
    // Takes the receiver as a parameter because this lambda is gone before the coroutine resumes.
    return [](Receiver<std::string> r) -> Task<std::string> {
      auto body = co_await r.next();
      if (!body) throw VornClientError::unreachable();
      co_return *body;
    }(std::move(channel.receiver));
  };
  std::vector<std::string> order;
  auto a = store->numbers.observe([&](const auto&) { order.push_back("numbers"); });
  auto b = store->google.observe([&](const auto&) { order.push_back("google"); });
  auto handle = spawn(executor, store->reloader().run());
  executor.runUntilIdle();
  ASSERT_EQ(held.size(), 2u);  // both asked at once
  EXPECT_EQ(store->phase->kind, LoadPhase::Kind::loading);
  // The Google reply comes first but is not applied until the numbers are in, so observers cannot
  // see one new list beside an old one.
  held[1].second.send(googleBody);
  executor.runUntilIdle();
  EXPECT_TRUE(order.empty());
  held[0].second.send(numbersBody({{"w2", false}, {"w1", true}, {"w3", true}}));
  executor.runUntilIdle();
  ASSERT_TRUE(handle.isDone());
  EXPECT_EQ(order, (std::vector<std::string>{"numbers", "google"}));
  // Defaults move to the front and the order is otherwise kept: w2, w1, w3 with w1 and w3 marked
  // becomes w1, w3, w2.
  EXPECT_EQ(ids(store->numbers.get()), (std::vector<std::string>{"w1", "w3", "w2"}));
  EXPECT_EQ(store->firstNumberID(), "w1");
  EXPECT_EQ(store->maxNumbers.get(), 3);
  EXPECT_TRUE(store->canAddGoogle.get());
  EXPECT_EQ(store->phase->kind, LoadPhase::Kind::loaded);
}

TEST_F(AccountsStoreTest, OneListFailingKeepsItsFieldsBothFailingRecordsOneLine) {
  // The numbers route is left unscripted and fails. One list is enough to count as loaded; the
  // maximum stays at 2 and the first number falls back to the local id.
  client.on("GET /calendar/accounts", googleBody);
  load();
  EXPECT_EQ(store->phase->kind, LoadPhase::Kind::loaded);
  EXPECT_EQ(store->maxNumbers.get(), 2);
  EXPECT_EQ(store->google->size(), 1u);
  EXPECT_TRUE(feedback.lines().empty());
  EXPECT_EQ(store->firstNumberID(), "whatsapp:local");

  // Now both lists fail: the phase turns to failed with a single feedback line for the two errors,
  // and the Google account loaded before stays.
  client.onSend = [](client::APIRequest) { return testing::ScriptedAPIClient::failWith(VornClientError::unreachable()); };
  load();
  EXPECT_EQ(store->phase->kind, LoadPhase::Kind::failed);
  EXPECT_TRUE(store->phase->error->is(VornClientError::Kind::unreachable));
  ASSERT_EQ(feedback.lines().size(), 1u);
  EXPECT_NE(feedback.lines()[0].find(" native accounts: "), std::string::npos);
  EXPECT_EQ(store->google->size(), 1u);
}

TEST_F(AccountsStoreTest, EventsAndResyncsWaitForTheFirstLoad) {
  client.on("GET /whatsapp/accounts", numbersBody({{"w1", true}}));
  client.on("GET /calendar/accounts", googleBody);
  store->resync();
  store->handle(VornEvent{VornTopic(VornTopic::Case::whatsapp), "state", {}});
  executor.runUntilIdle();
  // Both calls above came before the first load and must not start one.
  EXPECT_EQ(fetches(), 0);
  load();
  // The loop topic does not concern accounts, so the count stays at the one fetch made by load.
  store->handle(VornEvent{VornTopic(VornTopic::Case::loop), "changed", {}});
  executor.runUntilIdle();
  EXPECT_EQ(fetches(), 1);
  store->handle(VornEvent{VornTopic(VornTopic::Case::connection), "changed", {}});
  store->handle(VornEvent{VornTopic(VornTopic::Case::whatsapp), "state", {}});
  store->resync();
  executor.runUntilIdle();
  EXPECT_LE(fetches(), 3);  // a burst folds into at most two more fetches
  EXPECT_GE(fetches(), 2);
}

TEST_F(AccountsStoreTest, TheFilterIsRestoredToldAndClearedWhenItsNumberGoes) {
  // Saved before make, since the store reads the key when it is built.
  defaults.set(AccountsStore::filterKey, "w2");
  make();
  EXPECT_EQ(store->filter.get(), "w2");
  EXPECT_TRUE(told.empty());
  client.on("GET /calendar/accounts", googleBody);
  client.on("GET /whatsapp/accounts", numbersBody({{"w1", true}, {"w2", false}}));
  load();
  // The restored filter is told once the first load shows two numbers with w2 among them.
  EXPECT_EQ(told, (std::vector<std::optional<std::string>>{"w2"}));
  client.on("GET /whatsapp/accounts", numbersBody({{"w2", true}}));
  load();
  EXPECT_EQ(told.back(), std::nullopt);  // one number: no filter in effect
  // The choice stays saved while its number exists, even though it has no effect with just one
  // number.
  EXPECT_TRUE(defaults.contains(AccountsStore::filterKey));
  client.on("GET /whatsapp/accounts", numbersBody({{"w1", true}}));
  told.clear();
  load();
  // Now w2 itself is gone, so the saved key and the filter are cleared as well. The callback hears
  // nullopt twice during this load.
  EXPECT_EQ(told, (std::vector<std::optional<std::string>>{std::nullopt, std::nullopt}));
  EXPECT_FALSE(defaults.contains(AccountsStore::filterKey));
  EXPECT_EQ(store->filter.get(), std::nullopt);
}

TEST_F(AccountsStoreTest, NumberOperations) {
  client.on("GET /calendar/accounts", googleBody);
  client.on("GET /whatsapp/accounts", numbersBody({{"w1", true}, {"w/2", false}}));
  load();
  WhatsAppLinkModel main(client, clock, executor, std::nullopt);
  // The first number and the local id share the main model. Another number gets a model of its
  // own, and asking again returns the same object.
  EXPECT_EQ(&store->flow("w1", main), &main);
  EXPECT_EQ(&store->flow("whatsapp:local", main), &main);
  WhatsAppLinkModel& extra = store->flow("w/2", main);
  EXPECT_EQ(&store->flow("w/2", main), &extra);
  EXPECT_EQ(extra.accountId(), "w/2");

  // Rename: trimmed, cut at 40 characters, the entry replaced by the reply, no reload.
  std::string sentBody;
  client.onSend = [&](client::APIRequest request) -> Task<std::string> {
    if (request.method == client::HTTPMethod::put) {
      // The id holds a slash, which must be encoded or it would split the path.
      EXPECT_EQ(request.path, "/whatsapp/accounts/w%2F2");
      sentBody = request.body.value_or("");
      return testing::ScriptedAPIClient::answer(
          R"({"id":"w/2","is_default":false,"label":"Shop","status":"connected"})");
    }
    return testing::ScriptedAPIClient::failWith(VornClientError::http(500));
  };
  int before = fetches();
  run(store->rename("w/2", "  " + std::string(50, 'x') + "  "));
  // The spaces go before the cut, so 50 letters inside blanks leave exactly 40 letters.
  EXPECT_EQ(sentBody, R"({"label":")" + std::string(40, 'x') + R"("})");
  // The label comes from the reply, not from the text that was sent.
  EXPECT_EQ(store->numbers.get()[1].label, "Shop");
  EXPECT_EQ(fetches(), before);

  // A failed unlink changes nothing; a successful one clears the filter and the link model.
  store->pick("w/2");
  // The handler above still answers anything but a put with 500, so this delete fails.
  auto failed = spawn(executor, store->unlink("w/2"));
  executor.runUntilIdle();
  EXPECT_THROW(failed.result(), VornClientError);
  EXPECT_EQ(store->filter.get(), "w/2");
  EXPECT_TRUE(store->holdsFlow("w/2"));
  EXPECT_EQ(store->numbers->size(), 2u);

  // Removes the handler so that the scripted routes answer again.
  client.onSend = nullptr;
  client.on("DELETE /whatsapp/accounts/w%2F2", "{}");
  client.on("GET /whatsapp/accounts", numbersBody({{"w1", true}}));
  std::vector<std::string> seen;
  // Notes how many numbers the store held when the filter changed, which reveals the order of the
  // two steps.
  auto c = store->filter.observe([&](const auto& f) { seen.push_back(f ? *f : "none:" + std::to_string(store->numbers->size())); });
  run(store->unlink("w/2"));
  EXPECT_EQ(seen, (std::vector<std::string>{"none:2"}));  // the filter goes before the entry
  EXPECT_FALSE(store->holdsFlow("w/2"));
  EXPECT_EQ(ids(store->numbers.get()), (std::vector<std::string>{"w1"}));

  // Add: reloads before returning; a failure reloads nothing.
  client.on("POST /whatsapp/accounts", R"({"id":"w9"})");
  client.on("GET /whatsapp/accounts", numbersBody({{"w1", true}, {"w9", false}}));
  auto added = spawn(executor, store->addNumber());
  executor.runUntilIdle();
  EXPECT_EQ(added.result(), "w9");
  // The new entry is already in the list when the id is returned, so a caller can look it up at
  // once.
  EXPECT_EQ(store->numbers->size(), 2u);
  before = fetches();
  client.onSend = [](client::APIRequest) { return testing::ScriptedAPIClient::failWith(VornClientError::http(409)); };
  auto refused = spawn(executor, store->addNumber());
  executor.runUntilIdle();
  EXPECT_THROW(refused.result(), VornClientError);
  EXPECT_EQ(fetches(), before);

  // Cancel adding: the model goes and a reload runs even when the delete fails.
  store->flow("w9", main);
  // All requests still fail with 409 here. Cancelling swallows that error, or run would rethrow
  // it, and the reload is counted by its request although it fails too.
  run(store->cancelAdding("w9"));
  EXPECT_FALSE(store->holdsFlow("w9"));
  EXPECT_EQ(fetches(), before + 1);
}

}  // namespace
}  // namespace vorn::state
