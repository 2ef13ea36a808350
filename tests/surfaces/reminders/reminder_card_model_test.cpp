/*
 * Drives ReminderCardModel through its public calls, with stores, actions and a navigator built on
 * one manual executor and clock, and a scripted client in place of the service. The fixture
 * answers requests from `stored` and `fail` and logs the writes; a test runs a model task to its
 * end, then compares the logged requests with the model's and the navigator's state. Reading the
 * log empties it, so where a test calls writes() decides which requests a later check sees.
 */
#include "surfaces/reminders/reminder_card_model.h"

#include <gtest/gtest.h>

#include "runtime/testing/manual_clock.h"
#include "support/client_scripted_api.h"
#include "surfaces/reminders/reminder_fixtures.h"

namespace vorn::surfaces::reminders {
namespace {

using namespace std::chrono_literals;
using Scripted = vorn::testing::ScriptedAPIClient;
using Mode = ReminderCardModel::Mode;
using state::CardIntent;
using state::ItemRef;
using state::Layer;

struct CardModelTest : ::testing::Test {
  // Members are constructed in this order and hold references to earlier ones: the clock needs the
  // executor, the stores need client, executor, clock and calendars, and the actions need both
  // stores and the toasts. Moving one above something it refers to would hand out an object that
  // is not yet constructed.
  ManualExecutor executor;
  ManualClock clock{executor};
  design::FixedCalendarSource calendars{design::Calendar("UTC"), "en_US"};
  Scripted client;
  std::vector<std::string> log;  // writes and previews
  // Keyed by the exact request path. A request found here fails before it is logged, so it does
  // not show up in writes().
  std::map<std::string, client::VornClientError> fail;
  std::vector<api::ReminderItem> stored;
  state::ItemsStore items{client, executor, clock, calendars};
  state::RemindersStore reminders{client, executor, clock, calendars};
  state::ToastQueue toasts{executor, clock};
  actions::ItemActions actions{client, items, reminders, toasts, executor, clock, calendars, [] { return false; }};
  state::Navigator navigator{clock, [](bool) {}};
  RemindersContext context;
  // Read once at construction: advancing the clock later does not move it, so scripted times and
  // expected bodies keep the same base.
  const std::int64_t now = epochMilliseconds(clock.wallNow());

  CardModelTest() {
    // Due one hour ahead. The draft has blanks and a line break around it so that trimming can be
    // seen, and the flag, thread and name together make the reminder one that can be messaged.
    auto r = testing::reminder("r", now + 3600000);
    r.draft = "  On my way \n";
    r.canMessage = true;
    r.messageThread = "t1";
    r.who.name = "Ana Lima";
    stored = {r};
    // The handler and `stored` have to be set before reload() at the end, which already runs
    // against them.
    client.onSend = [this](client::APIRequest request) { return answer(std::move(request)); };
    actions.timeZone = [] { return std::string("UTC"); };
    context.client = &client;
    context.reminders = &reminders;
    context.actions = &actions;
    context.toasts = &toasts;
    context.navigator = &navigator;
    context.clock = &clock;
    context.executor = &executor;
    context.timeZone = [] { return std::string("UTC"); };
    reload();
  }

  // The order of the checks matters: scripted failures first, then the list, then 404 for every
  // other GET, and only then the log. An entry is the path, a space and the body, so a write
  // without a body ends in a space.
  Task<std::string> answer(client::APIRequest request) {
    const std::string& path = request.path;
    if (auto found = fail.find(path); found != fail.end()) return Scripted::failWith(found->second);
    if (path == "/reminders") {
      std::string list;
      for (const auto& r : stored) list += (list.empty() ? "" : ",") + api::encode(r);
      return Scripted::answer(R"({"generated_at":1,"groups":{"today":[)" + list +
                              R"(]},"holding":{"closed_this_week":0,"later":0}})");
    }
    if (request.method == client::HTTPMethod::get) return Scripted::failWith(client::VornClientError::http(404));
    log.push_back(path + " " + request.body.value_or(""));
    if (path == "/reminders/preview") return preview(request.body.value_or(""));
    if (path.ends_with("/later")) return Scripted::answer(R"({"changed":true,"fire_at":1,"id":"r","ok":true})");
    if (path.ends_with("/message") || path.ends_with("/confirm")) {
      api::WhatsAppOutboxItem item;
      item.id = "o1";
      item.status = api::OutboxStatus(path.ends_with("/confirm") ? "pending" : "draft");
      item.text = "x";
      item.recipient = "Ana";
      return Scripted::answer(api::encode(item));
    }
    return Scripted::answer(R"({"changed":true,"id":"r","ok":true})");
  }

  // Words inside the body choose the reading: "garble" fails with 500, "dentist" gives a defaulted
  // time, "yesterday" a time one day back, and other words a time two hours ahead. The request is
  // logged before this is called, so even a garbled preview counts as sent.
  Task<std::string> preview(const std::string& body) {
    api::ReminderPreviewResponse reading;
    reading.label = "x";
    reading.title = "t";
    reading.why = "w";
    reading.fireAt = now + 7200000;
    if (body.find("garble") != std::string::npos) return Scripted::failWith(client::VornClientError::http(500));
    if (body.find("dentist") != std::string::npos) reading.defaulted = true;
    if (body.find("yesterday") != std::string::npos) reading.fireAt = now - 86400000;
    return Scripted::answer(api::encode(reading));
  }

  void reload() { run(reminders.reloader().run()); }

  template <class T>
  T run(Task<T> task) {
    auto handle = spawn(executor, std::move(task));
    executor.runUntilIdle();
    return handle.result();
  }

  std::shared_ptr<ReminderCardModel> card(Mode mode, std::string id = "r") {
    return ReminderCardModel::make(std::move(id), context, mode);
  }
  // Hands over the log and leaves it empty, so each call returns only what was written since the
  // one before; a bare call discards earlier entries.
  std::vector<std::string> writes() { return std::exchange(log, {}); }
};

TEST_F(CardModelTest, ComposeMarksTheDraftOpenFillsTheMessageAndReleasesIt) {
  navigator.show(Layer::itemCard(ItemRef::reminder("r"), CardIntent::compose));
  auto model = card(Mode::compose);
  run(model->load());
  EXPECT_EQ(navigator.draftOwner.get(), Layer::itemCard(ItemRef::reminder("r"), CardIntent::compose));
  EXPECT_EQ(model->draft.get(), "On my way");
  EXPECT_EQ(model->message.get(), "On my way");
  EXPECT_TRUE(model->canSend.get());

  // Leaving compose gives up the writing mark but keeps the text, and coming back sets the mark
  // again without another load.
  model->show(Mode::actions);
  EXPECT_FALSE(navigator.isWriting());
  model->message = "Changed";
  model->show(Mode::compose);
  EXPECT_TRUE(navigator.isWriting());
  EXPECT_EQ(model->message.get(), "Changed");  // kept: not empty
}

TEST_F(CardModelTest, AReminderNeitherStoredNorFetchableFailsToLoadAndActionsDoNothing) {
  // "gone" is not in `stored`, and a GET for a single reminder is answered with 404, so both ways
  // to find it fail.
  auto model = card(Mode::compose, "gone");
  run(model->load());
  EXPECT_TRUE(model->loadFailed.get());
  EXPECT_TRUE(model->message->empty());
  int finished = 0;
  model->onFinished = [&] { ++finished; };
  run(model->close(ReminderRules::Close::done));
  run(model->later(ReminderRules::fallbackChoices(clock.wallNow(), design::Calendar("UTC")).front()));
  // Given a text so that an empty message cannot be the reason why nothing is sent.
  model->message = "hi";
  run(model->send());
  run(model->saveEdit());
  EXPECT_TRUE(writes().empty());
  EXPECT_EQ(finished, 0);
}

TEST_F(CardModelTest, TypedTimesAreRefusedUnlessTheyLieAhead) {
  auto model = card(Mode::later);
  int finished = 0;
  model->onFinished = [&] { ++finished; };
  int changes = 0;
  auto watch = model->changed.connect([&] { ++changes; });
  model->startPicking();
  EXPECT_TRUE(model->isPicking());
  EXPECT_GT(changes, 0);

  struct Case {
    std::string words;
    std::optional<std::string> refusal;
    bool posted;
  };
  // Each row's words steer preview() to one kind of reading. Blank words send nothing and set no
  // refusal; the others send one request, the preview, and a refused time is never followed by a
  // move.
  const std::vector<Case> cases{
      {"  ", std::nullopt, false},
      {"garble", ReminderCardModel::unreadable, true},
      {"call the dentist", ReminderCardModel::noTimeFound, true},
      {"yesterday at 5", ReminderCardModel::notAhead, true},
  };
  for (const auto& c : cases) {
    model->pickTime().words = c.words;
    run(model->commitPickedTime());
    EXPECT_EQ(model->pickRefusal(), c.refusal) << c.words;
    auto sent = writes();
    EXPECT_EQ(sent.size(), c.posted ? 1u : 0u) << c.words;
  }
  EXPECT_EQ(finished, 0);

  // Entering the field again empties it and clears the refusal.
  model->startPicking();
  EXPECT_TRUE(model->pickTime().words->empty());
  EXPECT_EQ(model->pickRefusal(), std::nullopt);
  model->pickTime().words = "yesterday";
  run(model->commitPickedTime());
  model->startPicking();
  EXPECT_TRUE(model->pickTime().words->empty());
  EXPECT_EQ(model->pickRefusal(), std::nullopt);
  writes();

  // No special word, so the reading lies 7200000 ms ahead and is accepted: the preview goes out
  // first, then the move with that same instant as `until`.
  model->pickTime().words = "in two hours";
  run(model->commitPickedTime());
  auto sent = writes();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1], "/reminders/r/later {\"until\":" + std::to_string(now + 7200000) + "}");
  EXPECT_EQ(finished, 1);
  model->stopPicking();
  EXPECT_FALSE(model->isPicking());
}

TEST_F(CardModelTest, TheQuoteFlagIsOnlyTheUsersChoiceInTheQuotedChat) {
  struct Case {
    std::optional<std::string> quote, thread;
    bool choice;
    const char* sent;
  };
  // The reminder is sent to "t1". Only a quote from that same chat leaves the flag to the user;
  // with a quote from "t2", or none, "true" is sent although the choice is false.
  const std::vector<Case> cases{
      {"Can you call?", "t2", false, "true"},  // quoted message in another chat
      {"Can you call?", "t1", false, "false"},
      {"Can you call?", "t1", true, "true"},
      {std::nullopt, "t1", false, "true"},
  };
  for (const auto& c : cases) {
    stored.front().source.quote = c.quote;
    stored.front().source.threadId = c.thread;
    reload();
    // The rounds share the id "r", so the outgoing message of the round before is cleared before
    // the next card is made.
    actions.clearOutgoing("r");
    auto model = card(Mode::compose);
    int finished = 0;
    model->onFinished = [&] { ++finished; };
    run(model->load());
    model->quote = c.choice;
    run(model->send());
    auto sent = writes();
    ASSERT_FALSE(sent.empty());
    // The flag is looked for in the first write only; the number of writes a send makes is left
    // open.
    EXPECT_NE(sent.front().find(std::string("\"quote\":") + c.sent), std::string::npos) << sent.front();
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(navigator.isWriting());
    clock.advance(30s);
  }
}

TEST_F(CardModelTest, SavingAnEdit) {
  auto model = card(Mode::edit);
  run(model->load());
  EXPECT_EQ(model->editTitle.get(), "Pay rent");

  // No when words: no preview, and a saved edit returns to the actions.
  model->editTitle = "Pay the rent";
  run(model->saveEdit());
  auto sent = writes();
  ASSERT_EQ(sent.size(), 1u);
  // The body holds the title alone: with no words typed for the time, the edit leaves the time
  // out.
  EXPECT_EQ(sent[0], "/reminders/r/edit {\"title\":\"Pay the rent\"}");
  EXPECT_EQ(model->mode.get(), Mode::actions);
  EXPECT_FALSE(model->saving.get());

  // Busy with another action: the form stays without a refusal.
  model->show(Mode::edit);
  model->editTitle = "Pay it";
  // Busy is kept by reminder id in the shared actions, not in the card, so an action started
  // elsewhere blocks this card too.
  actions.busy = std::set<std::string>{"r"};
  EXPECT_TRUE(model->isBusy());
  EXPECT_FALSE(model->canSend.get());
  run(model->saveEdit());
  EXPECT_EQ(model->mode.get(), Mode::edit);
  EXPECT_EQ(model->refusal.get(), std::nullopt);
  actions.busy = std::set<std::string>{};
  EXPECT_FALSE(model->isBusy());

  // Refused by the service: its friendly message.
  fail.insert_or_assign("/reminders/r/edit", client::VornClientError::unreachable());
  run(model->saveEdit());
  EXPECT_EQ(model->mode.get(), Mode::edit);
  EXPECT_EQ(model->refusal.get(), client::VornClientError::unreachable().friendlyMessage());
  fail.clear();

  // Words the service reads as no time: the preview's refusal.
  model->editWhen.words = "call the dentist";
  // Lets a second pass after typing, then drops what was logged meanwhile, so the empty check
  // below covers saveEdit alone: it must refuse without sending the edit.
  clock.advance(1s);
  writes();
  run(model->saveEdit());
  EXPECT_EQ(model->refusal.get(), "Vorn couldn't find a time in that.");
  EXPECT_TRUE(writes().empty());

  // Entering the form again starts it over.
  model->show(Mode::edit);
  EXPECT_TRUE(model->editWhen.words->empty());
  EXPECT_EQ(model->refusal.get(), std::nullopt);
  // The scripted edit reply does not alter `stored`, so the title saved earlier leaves no trace in
  // the list.
  EXPECT_EQ(model->editTitle.get(), "Pay rent");  // the stored title: the service kept it
}

TEST_F(CardModelTest, CloseCardClosesTheUpperCardOfTheReminder) {
  // Copies the pointers, so closeCard on the copy still works on the fixture's navigator.
  RemindersContext only = context;
  navigator.layers = std::vector<Layer>{Layer::itemCard(ItemRef::reminder("r"), CardIntent::view), Layer::report(ItemRef::reminder("r")),
                                        Layer::itemCard(ItemRef::reminder("r"), CardIntent::later), Layer::feedback()};
  only.closeCard("x");
  EXPECT_EQ(navigator.layers->size(), 4u);
  // Cards of "r" lie at places 0 and 2. The one at 2 goes, along with the feedback layer above it;
  // the lower card and the report stay.
  only.closeCard("r");
  EXPECT_EQ(navigator.layers.get(), (std::vector<Layer>{Layer::itemCard(ItemRef::reminder("r"), CardIntent::view),
                                                        Layer::report(ItemRef::reminder("r"))}));
}

TEST_F(CardModelTest, AnOperationOutlivesTheLastReferenceDroppedInOnFinished) {
  auto model = card(Mode::actions);
  std::weak_ptr<ReminderCardModel> watched = model;
  auto holder = model;
  int finished = 0;
  model->onFinished = [&] {
    ++finished;
    holder.reset();
  };
  // Spawned and not run to the end, because the test's own reference has to go before the executor
  // starts. `holder` is then the last one outside and is dropped in the middle of the operation,
  // which must keep the model alive by itself until it is done. The callback captures `holder` by
  // reference, so it does not own the model.
  auto task = spawn(executor, model->close(ReminderRules::Close::done));
  model.reset();
  executor.runUntilIdle();
  EXPECT_TRUE(task.isDone());
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(watched.expired());
  EXPECT_EQ(writes(), (std::vector<std::string>{"/reminders/r/done "}));
}

}  // namespace
}  // namespace vorn::surfaces::reminders
