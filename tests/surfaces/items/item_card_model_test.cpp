/*
 * Exercises the item card, the compact row, the free-time chip colours and the report sheet
 * against a scripted client and hand-driven time. The fixture's rows are what the service would
 * list; reload() brings them into the store, and card() shows a layer and builds a model from the
 * shared context. Models post through the actions object, and the client notes the route of a post
 * for tests to compare. Work waits on the executor, so a test can look at the state before an
 * answer, run until idle, and look again.
 */
#include "surfaces/items/item_card_model.h"

#include <gtest/gtest.h>

#include "actions/item_actions.h"
#include "platform/user_defaults.h"
#include "runtime/testing/manual_clock.h"
#include "state/items/loop_rows.h"
#include "support/client_scripted_api.h"
#include "surfaces/loops/loop_later_model.h"

namespace vorn::surfaces::items {
namespace {

using namespace std::chrono_literals;
using Scripted = vorn::testing::ScriptedAPIClient;
using Kind = ItemCardAction::Kind;
using ActionKind = api::LoopAction::Kind;
using state::CardIntent;
using state::ItemRef;
using state::Layer;

api::LoopAction action(ActionKind::Case kind, std::string label, std::optional<std::string> text = std::nullopt) {
  api::LoopAction a;
  a.kind = ActionKind(kind);
  a.label = std::move(label);
  a.text = std::move(text);
  if (kind == ActionKind::Case::reply) a.proposalId = "p1";
  return a;
}

std::string outboxJSON(std::string status, std::string text) {
  api::WhatsAppOutboxItem item;
  item.id = "o1";
  item.status = api::OutboxStatus(std::move(status));
  item.text = std::move(text);
  item.recipient = "Ana";
  return api::encode(item);
}

// slots is spliced in as it stands and must already be JSON text, such as [] for no free times.
std::string slotsBody(const std::string& slots) {
  return R"({"channel":"whatsapp","note":"","recipient":"Ana","slots":)" + slots +
         R"(,"timezone":"UTC","timing":{"age_days":0,"state":"fresh"}})";
}

// Holds one full set of collaborators per test. Members are built in the order written and
// destroyed in reverse, and later ones are made from earlier ones (items needs client, executor,
// clock and calendars; actions needs items, reminders and toasts), so moving a declaration up can
// hand out something not yet built.
struct CardFixture : ::testing::Test {
  ManualExecutor executor;
  ManualClock clock{executor};
  design::FixedCalendarSource calendars{design::Calendar("UTC"), "en_US"};
  Scripted client;
  std::vector<std::string> posts;
  std::map<std::string, std::string> answers;  // route -> body, "!code" fails
  std::vector<api::CommitmentRow> rows;
  std::unique_ptr<state::ItemsStore> items = std::make_unique<state::ItemsStore>(client, executor, clock, calendars);
  state::RemindersStore reminders{client, executor, clock, calendars};
  state::ToastQueue toasts{executor, clock};
  std::unique_ptr<actions::ItemActions> actions = std::make_unique<actions::ItemActions>(
      client, *items, reminders, toasts, executor, clock, calendars, [] { return false; });
  state::ItemDraftBook book;
  state::ItemReads reads;
  state::Navigator navigator{clock, [](bool) {}};
  // Stands for the lifetime of the root model. Contexts hold a weak reference to it, and resetting
  // it is how a test says the root is gone.
  std::unique_ptr<OwnerGuard> model = std::make_unique<OwnerGuard>();
  std::vector<state::AskVornRequest> asked;
  // Read when context() runs, so it has to be set before the card that should have it is made.
  bool withAsk = false;

  CardFixture() {
    // Answers are tried in a fixed order: the overview from rows, then what the test put in
    // answers, then the defaults by route. A test can therefore override a default, but not the
    // overview.
    client.onSend = [this](client::APIRequest request) -> Task<std::string> {
      const std::string route = std::string(client::rawValue(request.method)) + " " + request.path;
      if (route == "GET /commitments/overview") return Scripted::answer(testing::overviewBody(rows));
      // Noted before the answer is chosen, so a post that is made to fail still shows up in posts.
      if (request.method == client::HTTPMethod::post) posts.push_back(route);
      if (auto found = answers.find(route); found != answers.end()) {
        // A leading ! turns the entry into a failure: !500 gives stoi("500") and an HTTP 500
        // error. Text that doesn't start with a number after it would make stoi throw.
        if (found->second.starts_with("!")) {
          return Scripted::failWith(client::VornClientError::http(std::stoi(found->second.substr(1))));
        }
        return Scripted::answer(found->second);
      }
      if (route.starts_with("GET /loops/") && route.ends_with("/messages")) {
        return Scripted::answer(R"({"id":"x","is_group":false,"messages":[]})");
      }
      if (route.starts_with("GET /whatsapp/outbox/")) return Scripted::answer(outboxJSON("pending", "x"));
      // Matched by ending alone, whatever the method, so reading a proposal's free times also gets
      // an outbox item unless answers holds a slots body.
      if (route.ends_with("/reply") || route.ends_with("/proposal") || route.ends_with("/accept") ||
          route.ends_with("/confirm")) {
        return Scripted::answer(outboxJSON("pending", "x"));
      }
      return Scripted::answer("{}");
    };
    actions->timeZone = [] { return std::string("UTC"); };
    auto a = testing::loopRow("A");
    a.chatName = "Ana Lima";
    auto b = testing::loopRow("B", "them");
    b.chatName = "Bo";
    b.allowedActions = {action(ActionKind::Case::reply, "Reply", "Prepared words")};
    // A is rows[0], open and yours; B belongs to them and has a prepared reply. The tests lean on
    // this order and these owners.
    rows = {a, b};
    reload();
  }

  void reload() {
    items->reload();
    executor.runUntilIdle();
  }

  // Hands out plain pointers into the fixture, so a model built from it must go before the fixture
  // does. Models held in a test's locals do, since the body ends first.
  ItemCardContext context() {
    ItemCardContext c;
    c.client = &client;
    c.items = items.get();
    c.actions = actions.get();
    c.book = &book;
    c.reads = &reads;
    c.navigator = &navigator;
    c.clock = &clock;
    c.executor = &executor;
    c.modelOwner = model->weak();
    if (withAsk) c.askVorn = [this](const state::AskVornRequest& r) { asked.push_back(r); };
    c.laterPicker = [this](const std::string& id, std::function<void(Instant)> onChoose) {
      loops::LoopLaterModel::Deps deps{client, clock, executor, reminders, *actions, calendars,
                                       [] { return std::string("UTC"); }};
      return std::shared_ptr<reminders::LaterPicker>(loops::LoopLaterModel::make(deps, id, std::move(onChoose)));
    };
    return c;
  }

  // The layer is shown before the model is made, because closing a card means removing its layer,
  // and the tests watch that layer.
  std::unique_ptr<ItemCardModel> card(std::string id, CardIntent intent = CardIntent::view,
                                      std::optional<api::CommitmentRow> fallback = std::nullopt,
                                      ItemCardOpening opening = {}) {
    navigator.show(Layer::itemCard(ItemRef::loop(id), intent));
    auto made = std::make_unique<ItemCardModel>(context(), id, intent, std::move(fallback), opening);
    made->shown();
    return made;
  }

  // Lets pending work finish first, then empties the list, so two calls in one test see separate
  // batches.
  std::vector<std::string> takePosts() {
    executor.runUntilIdle();
    return std::exchange(posts, {});
  }
  bool cardLayerOpen(const std::string& id = {}) const {
    for (const auto& layer : navigator.layers.get()) {
      if (layer.kind == Layer::Kind::itemCard && (id.empty() || layer.item.id == id)) return true;
    }
    return false;
  }
};

TEST_F(CardFixture, OpensFromTheStoreTheFallbackTheKnownRowOrShowsTheGoneCard) {
  EXPECT_EQ(card("A")->loop().chatName, "Ana Lima");

  auto fallback = testing::loopRow("Z");
  fallback.title = "From the answer";
  EXPECT_EQ(card("Z", CardIntent::view, fallback)->title(), "From the answer");

  auto known = testing::loopRow("K");
  known.title = "Known row";
  book.known["K"] = known;
  EXPECT_EQ(card("K")->title(), "Known row");

  auto gone = card("nowhere");
  EXPECT_TRUE(gone->gone());
  EXPECT_FALSE(gone->showsActionRow());
  EXPECT_TRUE(cardLayerOpen("nowhere"));
  gone->close();
  EXPECT_FALSE(cardLayerOpen("nowhere")) << "the gone card closes its own layer";
}

TEST_F(CardFixture, StartingTextPrefersTheFailedMessageThenTheDraftThenTheAssistant) {
  EXPECT_EQ(card("B")->text(), "Prepared words");
  EXPECT_TRUE(card("B")->quote());
  EXPECT_FALSE(card("B")->recovered());

  // Saved with quoting off and with the assistant's words it started from beside it. Both matter
  // on return: quote() is false, and the difference from Prepared words is what makes going back
  // to them worth offering.
  book.save("B", "My own words", false, "Prepared words");
  {
    auto c = card("B");
    EXPECT_EQ(c->text(), "My own words");
    EXPECT_FALSE(c->quote());
    EXPECT_TRUE(c->recovered());
    EXPECT_TRUE(c->showsUseVornsDraft());
  }

  // A failed message wins over both; a loop owned by them opens composing, one of yours stays.
  auto outgoing = actions->outgoing.get();
  outgoing["B"] = {actions::ItemActions::Outgoing::Phase::failed, "Not sent", "Failed words", {}, false};
  outgoing["A"] = {actions::ItemActions::Outgoing::Phase::failed, "Not sent", "Failed A", {}, false};
  actions->outgoing = outgoing;
  auto b = card("B");
  EXPECT_EQ(b->text(), "Failed words");
  EXPECT_EQ(b->mode(), ItemCardMode::composing()) << "owned by them";
  auto a = card("A");
  EXPECT_EQ(a->text(), "Failed A");
  EXPECT_EQ(a->mode(), ItemCardMode::normal());

  // Ownership decides the opening mode after a failure: with the same failed message, A opened
  // normally while it was yours and opens composing once it is theirs.
  rows[0].owner = api::LoopOwner("them");
  reload();
  EXPECT_EQ(card("A")->mode(), ItemCardMode::composing());
  EXPECT_EQ(card("A")->status().text, "Couldn't send. Your draft is saved.");
}

TEST_F(CardFixture, BookingOpensOnlyOnAnOpenLoopAndLaterOnlyWhenOpen) {
  EXPECT_EQ(card("A", CardIntent::view, std::nullopt, {"prop-1", false})->mode(), ItemCardMode::booking());
  EXPECT_TRUE(card("A", CardIntent::later)->choosingLater());

  // Both fields mark the loop as over. The booking id and the later intent that worked on the open
  // loop are then ignored, and the card opens at rest with its action row but without a report.
  rows[0].status = "closed";
  rows[0].lifecycleState = "completed";
  reload();
  auto closed = card("A", CardIntent::later, std::nullopt, {"prop-1", false});
  EXPECT_EQ(closed->mode(), ItemCardMode::normal());
  EXPECT_EQ(closed->bookingID(), std::nullopt);
  EXPECT_FALSE(closed->choosingLater());
  EXPECT_TRUE(closed->showsActionRow());
  EXPECT_FALSE(closed->showsReport());
}

TEST_F(CardFixture, ADraftOutlivesTheCardAndUseVornsDraftForgetsIt) {
  {
    auto c = card("B");
    c->setText("Prepared words, and more");
  }
  ASSERT_TRUE(book.draft("B"));
  EXPECT_EQ(book.draft("B")->vornDraft, "Prepared words");
  EXPECT_FALSE(navigator.isWriting()) << "going away clears the draft flag";

  auto c = card("B");
  EXPECT_EQ(c->text(), "Prepared words, and more");
  EXPECT_TRUE(c->showsUseVornsDraft());
  c->useVornsDraft();
  EXPECT_EQ(c->text(), "Prepared words");
  EXPECT_TRUE(c->quote());
  EXPECT_FALSE(c->showsUseVornsDraft());
  EXPECT_FALSE(book.draft("B")) << "the assistant's words with quoting on are no draft";

  // A draft means a departure from what the card would offer by itself, and that covers the quote
  // switch as well as the words. Turning quoting off saves the unchanged text again.
  c->setQuote(false);
  EXPECT_TRUE(book.draft("B")) << "the same words without quoting are";
}

TEST_F(CardFixture, AClosingActionDropsTheDraftClosesFirstAndStillSendsAfterTheCardIsGone) {
  auto c = card("B");
  c->setText("Half written");
  ASSERT_TRUE(book.draft("B"));
  // No executor run comes between this and the checks, so the closing and the dropped draft can't
  // depend on the service's answer.
  c->perform(ItemCardAction::of(Kind::done));
  EXPECT_FALSE(cardLayerOpen()) << "closed before the service answers";
  EXPECT_FALSE(book.draft("B"));
  // Destroying a card normally keeps its draft, as the test above shows. After a closing action it
  // must not write one back, and the post still waiting must go out without the card.
  c.reset();  // the view goes with its layer
  EXPECT_FALSE(book.draft("B")) << "going away after a closing action saves nothing";
  EXPECT_EQ(takePosts(), std::vector<std::string>{"POST /loops/B/done"});
}

TEST_F(CardFixture, CancelComposeSavesAndDoneAfterItDropsWithoutSaving) {
  auto c = card("A", CardIntent::compose);
  EXPECT_EQ(c->mode(), ItemCardMode::composing());
  EXPECT_EQ(c->focus(), CardFocus::draft);
  EXPECT_TRUE(navigator.isWriting()) << "focus in the editor sets the flag even while empty";
  c->setText("Typed");
  // Cancelling leaves the editor but keeps the words, unlike the snooze below, which drops them.
  c->perform(ItemCardAction::of(Kind::cancelCompose));
  EXPECT_EQ(c->mode(), ItemCardMode::normal());
  EXPECT_EQ(c->focus(), CardFocus::card);
  EXPECT_EQ(book.draft("A")->text, "Typed");
  c->perform(ItemCardAction::of(Kind::later));
  EXPECT_TRUE(c->choosingLater());
  // With the picker already open, l snoozes at once instead of waiting for a chosen time; the
  // draft goes with it and a single snooze is posted.
  EXPECT_EQ(c->key("l", {}), ItemCardModel::KeyResult::handled);
  EXPECT_FALSE(book.draft("A"));
  c.reset();
  EXPECT_EQ(takePosts(), std::vector<std::string>{"POST /loops/A/snooze"});
}

TEST_F(CardFixture, WithoutALaterPickerLaterSnoozesAtOnce) {
  // this-> is needed: the new local is already in scope in its own initialiser and hides the
  // method.
  auto context = this->context();
  context.laterPicker = nullptr;
  navigator.show(Layer::itemCard(ItemRef::loop("A"), CardIntent::later));
  auto c = std::make_unique<ItemCardModel>(context, "A", CardIntent::later);
  c->shown();
  EXPECT_FALSE(c->choosingLater()) << "no menu to show";
  EXPECT_TRUE(c->showsActionRow());
  c->perform(ItemCardAction::of(Kind::later));
  EXPECT_FALSE(cardLayerOpen("A"));
  c.reset();
  EXPECT_EQ(takePosts(), std::vector<std::string>{"POST /loops/A/snooze"});
}

TEST_F(CardFixture, TheKeyTable) {
  struct Case {
    const char* name;
    std::string keys;
    // The flags are Ctrl, Alt and Super in that order, as the named cases use them. Shift has no
    // flag and shows up as a capital letter, so D works like d.
    ItemCardModel::KeyModifiers modifiers;
    std::function<void(ItemCardModel&)> before;
    bool handled;
  };
  const std::vector<Case> cases = {
      {"d", "d", {}, nullptr, true},
      {"Shift+D", "D", {}, nullptr, true},
      {"Ctrl+d", "d", {true, false, false}, nullptr, false},
      {"Alt+l", "l", {false, true, false}, nullptr, false},
      {"Super+L", "L", {false, false, true}, nullptr, false},
      {"x", "x", {}, nullptr, false},
      {"focus in the editor", "d", {}, [](ItemCardModel& c) { c.setFocus(CardFocus::draft); }, false},
      {"composing", "d", {},
       [](ItemCardModel& c) {
         c.perform(ItemCardAction::of(Kind::write, "Reply"));
         // Focus goes back to the card, so that composing alone, not focus in the editor, is what
         // makes the key be ignored.
         c.setFocus(CardFocus::card);
       },
       false},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    auto c = card("A");
    if (test.before) test.before(*c);
    const bool handled = c->key(test.keys, test.modifiers) == ItemCardModel::KeyResult::handled;
    EXPECT_EQ(handled, test.handled);
    // d closes the card at once when it is taken, so an open layer tells that the key did nothing.
    EXPECT_EQ(cardLayerOpen(), !test.handled);
    c.reset();
    // Clears the layers, sends what the key queued and reloads the rows, so that the next case
    // starts with A open again.
    navigator.goHome();
    executor.runUntilIdle();
    reload();
  }
  // A message in flight and a closed loop ignore the keys too.
  auto outgoing = actions->outgoing.get();
  outgoing["A"] = {actions::ItemActions::Outgoing::Phase::sending, "", "Hi", {}, false};
  actions->outgoing = outgoing;
  EXPECT_EQ(card("A")->key("d", {}), ItemCardModel::KeyResult::ignored);
  EXPECT_FALSE(card("A")->showsActionRow()) << "nothing to act on while a message is under way";
  EXPECT_EQ(card("A")->status().sent, SentState::sending);
}

// Ctrl+Return presses Send from anywhere in the card, only while Send is shown and can go.
TEST_F(CardFixture, CtrlReturnPressesTheShownSendOnly) {
  auto c = card("A");
  EXPECT_EQ(c->ctrlReturn(), ItemCardModel::KeyResult::ignored) << "no Send on the card at rest";
  auto composing = card("A", CardIntent::compose);
  EXPECT_EQ(composing->ctrlReturn(), ItemCardModel::KeyResult::ignored) << "a blank reply has a disabled Send";
  composing->setText("On my way");
  posts.clear();
  EXPECT_EQ(composing->ctrlReturn(), ItemCardModel::KeyResult::handled);
  executor.runUntilIdle();
  ASSERT_FALSE(posts.empty());
  EXPECT_EQ(posts.front(), "POST /loops/A/reply");
}

TEST_F(CardFixture, AFailedSendSaysSoTryAgainSendsTheCurrentTextAndEditingClearsIt) {
  answers["POST /loops/A/reply"] = "!500";
  auto c = card("A", CardIntent::compose);
  EXPECT_TRUE(c->isDisabled(ItemCardAction::of(Kind::send))) << "a blank reply is never sent";
  c->setText("  First try ");
  c->send();
  executor.runUntilIdle();
  ASSERT_TRUE(c->localFailure());
  EXPECT_EQ(c->title(ItemCardAction::of(Kind::send)), "Try again");
  EXPECT_EQ(c->status().text, "Couldn't send. Your draft is saved.");
  EXPECT_FALSE(c->status().tryAgain) << "the editor's own button retries";
  EXPECT_EQ(book.draft("A")->text, "  First try ");
  // One added character clears the failure and its status line, since the text on screen is no
  // longer the one that failed.
  c->setText("  First try!");
  EXPECT_FALSE(c->localFailure());
  EXPECT_EQ(c->status().kind, CardStatusLine::Kind::none);

  // Without the scripted failure the route falls back to a pending outbox item, so the retry is
  // accepted and counts as in flight while the action row hides.
  answers.erase("POST /loops/A/reply");
  posts.clear();
  c->retry();
  executor.runUntilIdle();
  ASSERT_FALSE(posts.empty());
  EXPECT_EQ(posts.front(), "POST /loops/A/reply");
  EXPECT_TRUE(c->inFlight());
  EXPECT_FALSE(c->showsActionRow());
}

TEST_F(CardFixture, CachedSlotsShowAtOnceAndStayWhenTheirReloadFails) {
  rows[0].allowedActions = {action(ActionKind::Case::suggestTime, "Suggest a time")};
  reload();
  answers["GET /loops/A/proposal"] = slotsBody(R"([{"end":2,"label":"x","start":1000},{"end":4,"label":"y","start":3000}])");
  {
    auto c = card("A");
    EXPECT_EQ(c->mode(), ItemCardMode::pickingSlot(false));
    EXPECT_EQ(c->slotsPhase(), SlotsPhase::loading);
    EXPECT_EQ(c->chosenStart(), std::nullopt);
    EXPECT_EQ(c->title(ItemCardAction::of(Kind::offer)), "Offer this time");
    executor.runUntilIdle();
    ASSERT_EQ(c->chips().size(), 2u);
    // The first slot is preselected. Choosing goes by start time and not by index, so 3000 picks
    // the second chip.
    EXPECT_TRUE(c->chips()[0].chosen);
    EXPECT_EQ(c->chosenStart(), wireTime(1000));
    c->chooseSlot(3000);
    EXPECT_FALSE(c->chips()[0].chosen);
    EXPECT_TRUE(c->chips()[1].chosen);
  }
  // The first card is gone by the end of its block, so the chips shown here were kept outside it.
  // The failed reload leaves them in place and the phase stays loaded.
  answers["GET /loops/A/proposal"] = "!500";
  auto c = card("A");
  EXPECT_EQ(c->slotsPhase(), SlotsPhase::loaded) << "cached, shown while loading again";
  executor.runUntilIdle();
  EXPECT_EQ(c->slotsPhase(), SlotsPhase::loaded);
  EXPECT_EQ(c->chips().size(), 2u);

  // Q isn't in the store and has no cached times. The lambda is called on the spot to pass a copy
  // of A's row under the new id, keeping its suggestTime action.
  auto fresh = card("Q", CardIntent::view, [&] {
    auto q = rows[0];
    q.id = "Q";
    return q;
  }());
  answers["GET /loops/Q/proposal"] = "!500";
  executor.runUntilIdle();
  EXPECT_EQ(fresh->slotsPhase(), SlotsPhase::failed);
  // An empty list is a good answer: the phase is loaded with no chips, as opposed to failed.
  answers["GET /loops/Q/proposal"] = slotsBody(R"([])");
  fresh->retrySlots();
  EXPECT_EQ(fresh->slotsPhase(), SlotsPhase::idle);
  executor.runUntilIdle();
  EXPECT_EQ(fresh->slotsPhase(), SlotsPhase::loaded);
  EXPECT_TRUE(fresh->chips().empty());
}

TEST_F(CardFixture, RetryOfAnOfferRepeatsTheStoredStart) {
  rows[0].allowedActions = {action(ActionKind::Case::suggestTime, "Suggest a time")};
  reload();
  answers["GET /loops/A/proposal"] = slotsBody(R"([{"end":2,"label":"x","start":1000},{"end":4,"label":"y","start":3000}])");
  answers["POST /loops/A/proposal"] = "!500";
  auto c = card("A");
  executor.runUntilIdle();
  c->perform(ItemCardAction::of(Kind::offer));
  executor.runUntilIdle();
  ASSERT_TRUE(c->localFailure());
  EXPECT_EQ(c->status().text, "Couldn't send.");
  EXPECT_TRUE(c->status().tryAgain);
  // Moves the choice to 3000 after the offer of 1000 failed. The retry must repeat what was
  // offered, so the body still has to carry 1000.
  c->chooseSlot(3000);
  std::vector<std::string> bodies;
  // send keeps a copy of the old handler, taken before the assignment, and the wrapper passes on
  // to it. Calling client.onSend inside would call the wrapper itself without end.
  client.onSend = [this, &bodies, send = client.onSend](client::APIRequest request) {
    if (request.path == "/loops/A/proposal" && request.method == client::HTTPMethod::post) {
      bodies.push_back(request.body.value_or(""));
    }
    return send(std::move(request));
  };
  c->retry();
  executor.runUntilIdle();
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_NE(bodies[0].find("1000"), std::string::npos) << bodies[0];
}

TEST_F(CardFixture, ABusyLoopDisablesEveryActionAndTheReport) {
  auto c = card("A");
  auto busy = actions->busy.get();
  busy.insert("A");
  actions->busy = busy;
  for (const auto& button : c->leadButtons()) EXPECT_TRUE(button.disabled) << button.title;
  for (const auto& entry : c->menuButtons()) EXPECT_TRUE(entry.disabled) << entry.title;
  EXPECT_TRUE(c->reportDisabled());
  c->report();
  EXPECT_EQ(navigator.layers->back().kind, Layer::Kind::itemCard);
}

TEST_F(CardFixture, AskHandsTheRequestOverAndClosesAndNeedsAnAskAction) {
  auto without = card("A");
  auto has = [](const ItemCardPlan& plan) {
    for (const auto& a : plan.rest) {
      if (a.kind == Kind::ask) return true;
    }
    return false;
  };
  // This card was made before withAsk was set, so its context has no ask action and the plan
  // leaves it out.
  EXPECT_FALSE(has(without->plan()));
  withAsk = true;
  auto c = card("A");
  EXPECT_TRUE(has(c->plan()));
  c->perform(ItemCardAction::of(Kind::ask));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].loopID, "A");
  EXPECT_FALSE(cardLayerOpen());
}

TEST_F(CardFixture, NoActionStartsOnceTheRootModelIsGone) {
  auto c = card("A");
  c->perform(ItemCardAction::of(Kind::done));
  // The request for done has not gone out yet. With the owner gone it is dropped, whereas losing
  // only the card, as tested earlier, lets it through.
  model.reset();
  c.reset();
  EXPECT_TRUE(takePosts().empty());
}

TEST_F(CardFixture, TheSentPhaseDropsTheDraftAndAFailedOneBringsTheWordsBack) {
  auto c = card("B");
  c->setText("Edited words");
  ASSERT_TRUE(book.draft("B"));
  using Phase = actions::ItemActions::Outgoing::Phase;
  auto outgoing = actions->outgoing.get();
  outgoing["B"] = {Phase::sending, "", "Edited words", {}, false};
  actions->outgoing = outgoing;
  // Typed while the message is still going out. When it fails, the unsent words replace these, so
  // text() gives Edited words.
  c->setText("Other words");
  outgoing["B"] = {Phase::failed, "Nope", "Edited words", {}, false};
  actions->outgoing = outgoing;
  EXPECT_EQ(c->text(), "Edited words") << "the words that did not go out return";
  outgoing["B"] = {Phase::sent, "", "Edited words", {}, true};
  actions->outgoing = outgoing;
  EXPECT_FALSE(book.draft("B"));
  EXPECT_EQ(c->status().sent, SentState::delivered);
  EXPECT_EQ(c->status().text, "Delivered on WhatsApp");
}

TEST_F(CardFixture, ABundleShowsItsNextOpenPartAndActsOnEveryOpenPart) {
  api::LoopPart p1{std::nullopt, false, "P1", std::nullopt, "First"};
  api::LoopPart p2{std::nullopt, false, "P2", std::string(" soon \n"), "Second"};
  // P3 is flagged done here while its own row below is still open in the store; the flag is enough
  // for it to count as done, which gives 2 of 3 left.
  api::LoopPart p3{std::nullopt, true, "P3", std::nullopt, "Third"};
  auto lead = testing::loopRow("P1");
  lead.bundleLead = true;
  lead.bundleTitle = "Trip";
  lead.subItems = std::vector<api::LoopPart>{p1, p2, p3};
  auto second = testing::loopRow("P2");
  auto third = testing::loopRow("P3");
  rows = {lead, second, third};
  reload();
  auto c = card("P1");
  ASSERT_TRUE(c->bundle());
  EXPECT_EQ(c->title(), "Trip");
  auto lines = c->parts();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1].statusLine, "soon");
  EXPECT_TRUE(lines[2].done) << "marked done by the service";
  EXPECT_EQ(BundleParts::label(lines), "2 of 3 still to do");

  c->tick("P2");
  EXPECT_EQ(takePosts(), std::vector<std::string>{"POST /loops/P2/done"});
  EXPECT_TRUE(cardLayerOpen()) << "a part is still open";

  c->perform(ItemCardAction::of(Kind::notNeeded));
  EXPECT_EQ(takePosts().front(), "POST /loops/P1/dismiss");
}

}  // namespace
}  // namespace vorn::surfaces::items

#include "surfaces/items/compact_item_row.h"

namespace vorn::surfaces::items {
namespace {

// CardFixture can be used here because reopening an unnamed namespace in the same source file
// continues the same one.
TEST_F(CardFixture, TheCompactRowShowsTheStoresNewerCopyAndRecordsTheAnswersOwn) {
  const Instant now = clock.wallNow();
  const design::Calendar utc("UTC");
  auto answer = testing::loopRow("A");
  answer.title = "Old title";
  answer.chatName = "  Ana Lima ";
  auto look = CompactItemRow::of(answer, items.get(), std::nullopt, now, utc);
  EXPECT_EQ(look.title, "Loop A") << "the store's newer copy";
  EXPECT_FALSE(look.closed);
  EXPECT_EQ(look.avatarName, "Ana Lima");

  CompactItemRow::open(answer, book);
  ASSERT_TRUE(book.knownLoop("A"));
  EXPECT_EQ(book.knownLoop("A")->title, "Old title") << "the answer's copy, not the store's";

  rows[0].lifecycleState = "completed";
  reload();
  EXPECT_TRUE(CompactItemRow::of(answer, items.get(), std::nullopt, now, utc).closed);
  rows[0].lifecycleState = "open";
  // Snoozed counts as closed for the row too: lifecycleState is open again, so status alone
  // decides.
  rows[0].status = "snoozed";
  reload();
  EXPECT_TRUE(CompactItemRow::of(answer, items.get(), std::nullopt, now, utc).closed);
}

// A free time's capsule: violet with white semibold words while chosen (hovered or not), else
// white at 14 % under the pointer and 10 % at rest, with the primary words in the regular weight.
TEST(SlotChipColoursTest, FillsByChosenAndHovered) {
  struct Case {
    bool chosen;
    bool hovered;
    design::Rgba fill;
    design::Rgba text;
    bool semibold;
  };
  const Case cases[] = {
      {false, false, design::Rgba::white(0.10), design::VornColor::primary, false},
      {false, true, design::Rgba::white(0.14), design::VornColor::primary, false},
      {true, false, design::VornColor::violet, design::Rgba::white(1), true},
      {true, true, design::VornColor::violet, design::Rgba::white(1), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.chosen ? "chosen" : "not chosen") + (c.hovered ? ", hovered" : ""));
    const auto look = slotChipColours(c.chosen, c.hovered);
    EXPECT_EQ(look.fill, c.fill);
    EXPECT_EQ(look.text, c.text);
    EXPECT_EQ(look.semibold, c.semibold);
  }
}

TEST(CompactItemRowTest, AvatarAndDetailLine) {
  const design::Calendar utc("UTC");
  const Instant now{};
  auto row = testing::loopRow("X");
  row.title = "Pay the deposit";
  struct Case {
    const char* name;
    std::optional<std::string> chat;
    std::optional<state::LoopFace> face;
    std::string avatar;
    std::string detail;
  };
  state::LoopFace group;
  group.name = "Ana Lima";
  group.group = "Family";
  state::LoopFace person;
  person.name = "Bo Chen";
  const std::vector<Case> cases = {
      {"no face, a chat name", std::string("Ana Lima"), std::nullopt, "Ana Lima", "Ana \u00b7 Your move"},
      {"no face, no chat name", std::nullopt, std::nullopt, "Pay the deposit", "Your move"},
      {"a face in a group", std::string("Family"), group, "Ana Lima", "Ana in Family \u00b7 Your move"},
      {"a face outside a group", std::string("Bo Chen"), person, "Bo Chen", "Bo \u00b7 Your move"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    auto loop = row;
    loop.chatName = test.chat;
    // No store is given, so the row itself is shown. Details use the first name only, as Ana for
    // Ana Lima, and the face wins over the chat name: with the chat called Family, the avatar is
    // still Ana Lima.
    auto look = CompactItemRow::of(loop, nullptr, test.face, now, utc);
    EXPECT_EQ(look.avatarName, test.avatar);
    EXPECT_EQ(look.detail, test.detail);
  }
}

}  // namespace
}  // namespace vorn::surfaces::items

#include "surfaces/items/item_report.h"

namespace vorn::surfaces::items {
namespace {

// Adds a scripted report sender and its own defaults to the card fixture. An empty outcomes list
// answers with a default ReportOutcome, which the sheet treats as gone through; closed counts
// calls of the callback the sheet is given, not layers closed by the navigator.
struct ReportFixture : CardFixture {
  platform::MemoryUserDefaults defaults;
  std::vector<ReportOutcome> outcomes;  // answered in order
  std::vector<std::string> reports;     // "id|words|include"
  int closed = 0;

  ReportContext reportContext() {
    ReportContext c;
    c.items = items.get();
    c.reminders = &reminders;
    c.actions = actions.get();
    c.toasts = &toasts;
    c.navigator = &navigator;
    c.defaults = &defaults;
    c.executor = &executor;
    c.modelOwner = model->weak();
    // The strings are taken by value because this is a coroutine: its frame keeps copies of them,
    // while references could outlive what they point to.
    c.sendReport = [this](std::string id, std::string words, bool include) -> Task<ReportOutcome> {
      reports.push_back(id + "|" + words + "|" + (include ? "on" : "off"));
      ReportOutcome outcome = outcomes.empty() ? ReportOutcome{} : outcomes.front();
      if (!outcomes.empty()) outcomes.erase(outcomes.begin());
      co_return outcome;
    };
    return c;
  }
  std::unique_ptr<ReportSheetModel> sheet(state::ItemRef subject) {
    navigator.show(Layer::report(subject));
    return std::make_unique<ReportSheetModel>(reportContext(), subject, [this] { ++closed; });
  }
};

TEST_F(ReportFixture, BlankWordsNeverSendAndTheSwitchIsRemembered) {
  auto s = sheet(ItemRef::loop("A"));
  EXPECT_EQ(s->sendTitle(), "Send");
  EXPECT_TRUE(s->includeMessages()) << "on while never chosen";
  s->setWords(" \n  ");
  EXPECT_FALSE(s->canSend());
  s->send();
  executor.runUntilIdle();
  EXPECT_TRUE(reports.empty());
  s->setIncludeMessages(false);
  // A second sheet shares nothing with the first but the fixture, so the switch must have been
  // stored outside the sheet.
  EXPECT_FALSE(sheet(ItemRef::loop("A"))->includeMessages());
  ASSERT_TRUE(s->attached());
  EXPECT_EQ(s->attached()->label, "Reporting: Loop A");
}

TEST_F(ReportFixture, ATimeoutMaySendSoItOffersSendAgainButNoClosing) {
  // maybeSent is neither success nor failure: the words can go again, but closing the loop as a
  // mistake isn't offered and no second report goes out by itself.
  outcomes = {{ReportOutcome::Kind::maybeSent, ""}};
  auto s = sheet(ItemRef::loop("A"));
  s->setWords("Not mine");
  s->send();
  EXPECT_EQ(s->sendTitle(), "Sending");
  EXPECT_FALSE(s->canSend()) << "a second submit while sending does nothing";
  executor.runUntilIdle();
  EXPECT_EQ(s->phase(), ReportSheetModel::Phase::maybeSent);
  EXPECT_EQ(s->sendTitle(), "Send again");
  EXPECT_EQ(s->note(), std::string(ReportSheetModel::maybeSentNote));
  EXPECT_FALSE(s->offersCloseAsMistake());
  EXPECT_EQ(reports, std::vector<std::string>{"A|Not mine|on"});
}

TEST_F(ReportFixture, AFailureOffersClosingAsAMistakeWhileTheLoopIsKnown) {
  outcomes = {{ReportOutcome::Kind::failed, "Vorn couldn't send that."}};
  navigator.show(Layer::itemCard(ItemRef::loop("A"), CardIntent::view));
  auto s = sheet(ItemRef::loop("A"));
  s->setWords("Wrong person");
  s->send();
  executor.runUntilIdle();
  EXPECT_EQ(s->sendTitle(), "Try again");
  EXPECT_EQ(s->note(), "Vorn couldn't send that.");
  EXPECT_TRUE(s->offersCloseAsMistake());
  posts.clear();
  s->closeAsMistake();
  executor.runUntilIdle();
  EXPECT_FALSE(posts.empty());
  EXPECT_EQ(posts.front(), "POST /loops/A/dismiss");
  EXPECT_FALSE(cardLayerOpen("A")) << "the loop's card closes, and the sheet above it";
  // The loop's card and the sheet went by way of their layers, so the sheet's own close callback
  // must not run as well.
  EXPECT_EQ(closed, 0);
  EXPECT_FALSE(toasts.current.get() && toasts.current.get()->title == ReportSheetModel::thanks);

  auto gone = sheet(ItemRef::loop("nowhere"));
  outcomes = {{ReportOutcome::Kind::failed, "No."}};
  gone->setWords("x");
  gone->send();
  executor.runUntilIdle();
  EXPECT_FALSE(gone->offersCloseAsMistake());
}

TEST_F(ReportFixture, WithoutAStoreToSendThroughTheReportFailsAndCanBeTriedAgain) {
  auto context = reportContext();
  // An empty function is handled as a failed send, with built-in wording for the note; the user's
  // words stay and can be sent again.
  context.sendReport = nullptr;
  navigator.show(Layer::report(ItemRef::loop("A")));
  ReportSheetModel s(context, ItemRef::loop("A"), [this] { ++closed; });
  s.setWords("Wrong person");
  s.send();
  executor.runUntilIdle();
  EXPECT_EQ(s.phase(), ReportSheetModel::Phase::failed);
  EXPECT_EQ(s.note(), "Vorn's service isn't answering, so that didn't go. Try again in a moment.");
  EXPECT_EQ(s.sendTitle(), "Try again");
  EXPECT_TRUE(s.canSend());
  EXPECT_TRUE(s.offersCloseAsMistake());
  EXPECT_EQ(closed, 0);
}

TEST_F(ReportFixture, AReportThatWentThroughClosesAsWrongThanksAndClosesTheCard) {
  navigator.show(Layer::itemCard(ItemRef::loop("A"), CardIntent::view));
  // outcomes is empty, so the default outcome counts as success. The loop is dismissed, its card
  // closes and the thanks toast lasts 4 seconds; the manual clock has not moved, which allows the
  // exact comparison.
  auto s = sheet(ItemRef::loop("A"));
  s->setWords("Already done");
  posts.clear();
  s->send();
  executor.runUntilIdle();
  ASSERT_FALSE(posts.empty());
  EXPECT_EQ(posts.front(), "POST /loops/A/dismiss");
  EXPECT_FALSE(cardLayerOpen("A"));
  auto toast = toasts.current.get();
  ASSERT_TRUE(toast);
  EXPECT_EQ(toast->title, ReportSheetModel::thanks);
  EXPECT_EQ(toast->detail, std::string(ReportSheetModel::thanksDetail));
  ASSERT_TRUE(toast->expiresAt);
  EXPECT_EQ(*toast->expiresAt - clock.wallNow(), std::chrono::seconds(4));

  // Without a card the sheet closes itself; a reminder's id goes in the loop-id field.
  auto other = sheet(ItemRef::reminder("r-9"));
  other->setWords("Wrong day");
  other->send();
  executor.runUntilIdle();
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(reports.back(), "r-9|Wrong day|on");
}

}  // namespace
}  // namespace vorn::surfaces::items

namespace vorn::surfaces::items {
namespace {

TEST_F(CardFixture, SubtitleHeaderAndDetailLines) {
  const std::int64_t now = nowMilliseconds(clock.wallNow());
  // A reference into rows: edits show up at the next reload(), and it stays valid as long as rows
  // isn't resized.
  auto& a = rows[0];
  // 7200000 ms is two hours ahead, near enough for a due line. High importance with priority 0
  // gives the flag word Urgent.
  a.timing.targetAt = now + 7200000;
  a.importance = api::Importance("high");
  a.priority = 0;
  reload();
  {
    auto c = card("A");
    auto s = c->subtitle();
    EXPECT_TRUE(s.dueLine);
    EXPECT_TRUE(s.flagged);
    EXPECT_EQ(s.flagWords, "Urgent");
    EXPECT_EQ(s.note, "Your move") << "no note: the status label";
    EXPECT_EQ(s.numberPlace, std::nullopt) << "a single linked number shows no place";
    ASSERT_TRUE(c->person());
    EXPECT_EQ(c->person()->name, "Ana Lima");
  }
  a.statusLine = "Due back before Friday";
  reload();
  EXPECT_FALSE(card("A")->subtitle().dueLine) << "the note already speaks of it";
  a.statusLine = "Loop A";
  reload();
  EXPECT_EQ(card("A")->subtitle().note, "Your move") << "a note equal to the title is no note";
  a.statusLine.reset();
  // 86400000 ms is one day. targetAt is still set, so it is the snooze that hides the due line and
  // puts a Back line first among the details.
  a.snoozedUntil = now + 86400000;
  reload();
  {
    auto c = card("A");
    EXPECT_FALSE(c->subtitle().dueLine) << "snoozed into the future";
    auto lines = c->detailLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().symbol, "moon.zzz");
    EXPECT_TRUE(lines.front().text.starts_with("Back ")) << lines.front().text;
  }
  a.snoozedUntil.reset();
  // unsure supplies the first detail line and replyTo the staged message, whose speaker them makes
  // mine false.
  a.unsure = true;
  api::LoopReplyTo reply;
  reply.eventId = "e1";
  reply.speaker = api::Speaker("them");
  reply.text = "Can you send it?";
  reply.sender = "Ana";
  a.replyTo = reply;
  reload();
  auto c = card("A");
  EXPECT_EQ(c->person(), std::nullopt) << "the quoted message shows who wrote it";
  ASSERT_FALSE(c->detailLines().empty());
  EXPECT_EQ(c->detailLines().front().text, "Not sure this one is yours.");
  EXPECT_EQ(c->whose(), "their");
  ASSERT_TRUE(c->staged());
  EXPECT_EQ(c->staged()->text, "Can you send it?");
  EXPECT_FALSE(c->staged()->mine);
}

}  // namespace
}  // namespace vorn::surfaces::items

namespace vorn::surfaces::items {
namespace {

TEST_F(CardFixture, ReportShowsTheReportLayerOnAnOpenLoopAndNotWhileComposing) {
  auto c = card("A");
  EXPECT_TRUE(c->showsReport());
  c->report();
  EXPECT_EQ(navigator.layers->back(), Layer::report(ItemRef::loop("A")));
  c->perform(ItemCardAction::of(Kind::write, "Reply"));
  EXPECT_FALSE(c->showsReport());
  c->perform(ItemCardAction::of(Kind::cancelCompose));
  c->perform(ItemCardAction::of(Kind::reopen));
  EXPECT_TRUE(c->showsActionRow()) << "reopen leaves the card open";
}

}  // namespace
}  // namespace vorn::surfaces::items
