/*
 * Runs the root model against the sample service with its store slots filled, and checks loading,
 * item actions, proposals, chat and the home's adapters end to end. `storeParts` supplies the
 * makers, the model fills its slots from them, and the typed accessors hand back the very stores
 * the slots hold, which is why many checks compare addresses. The clock moves only by hand:
 * `start` begins the loads, and advancing the clock lets them finish. Stream events are handed to
 * `route` as if the service had sent them.
 */
#include "state/root/store_parts.h"

#include <gtest/gtest.h>

#include "actions/actions_parts.h"
#include "demo/demo_client.h"
#include "design/calendar_source.h"
#include "platform/user_defaults.h"
#include "runtime/testing/manual_clock.h"
#include "runtime/testing/manual_executor.h"
#include "runtime/thread_pool.h"
#include "state/conversation/chat_parts.h"
#include "state/conversation/conversation_parts.h"
#include "state/home/home_adapters.h"
#include "state/items/item_rules.h"
#include "state/items/items_parts.h"
#include "state/proposals/proposal_rules.h"
#include "state/proposals/proposals_parts.h"
#include "state/root/root_stores.h"
#include "state/status/status_parts.h"
#include "support/test_wiring.h"
#include "surfaces/home/home_model.h"
#include "surfaces/home/home_parts.h"

namespace vorn::state {
namespace {

using namespace std::chrono_literals;

// The root model on the sample service, with the stores that fill its slots.
struct SampleRoot : ::testing::Test {
  // Members are initialised in the order they are declared, and `model` is built from the ones
  // above it, so it has to stay last.
  ManualExecutor executor;
  ManualClock clock{executor};
  ThreadPool pool{1};
  platform::MemoryUserDefaults defaults;
  FeedbackLog feedback{clock};
  // The time zone and locale are fixed, and the item actions below get the same pair, so both
  // sides agree on what counts as today whatever the machine is set to.
  std::shared_ptr<demo::DemoClient> sample = demo::makeSampleClient(
      clock, executor, std::make_shared<design::FixedCalendarSource>(design::Calendar("Europe/Berlin"), "en_US"));
  // With `services` null the model falls back to inert machine services, which record their calls;
  // the sign-in test reads that record.
  std::unique_ptr<NativeVorn> model = std::make_unique<NativeVorn>(
      NativeVorn::Context{.client = *sample,
                          .clock = clock,
                          .executor = executor,
                          .pool = pool,
                          .defaults = defaults,
                          .isDemo = true,
                          .services = nullptr,
                          .visibilitySink = {},
                          .isDisplayAwake = ::vorn::testing::none(Slot::sessionEvents)},
      storeParts(actions::withItemActions(
          {*sample, executor, clock, feedback, design::Calendar("Europe/Berlin"), nullptr, {}, &defaults, &pool, "en_US"})));

  CalendarStore& calendar() { return model->stores().calendar(); }
  ContactsStore& contacts() { return model->stores().contacts(); }
  ItemsStore& items() { return model->stores().items(); }
  RemindersStore& reminders() { return model->stores().reminders(); }
  actions::ItemActions& actions() { return model->stores().actions(); }
  ProposalBook& proposals() { return model->stores().proposals(); }

  // Runs a task to its end on the manual executor and returns its result. The clock stays still
  // meanwhile, so pass only tasks that can finish without time going by; a task that sleeps needs
  // `spawn` and `clock.advance`, as in the quit wait test.
  template <class T>
  T run(Task<T> task) {
    auto handle = spawn(executor, std::move(task));
    executor.runUntilIdle();
    return handle.result();
  }
  // Returns a copy of the first WhatsApp loop, which stays valid when the list changes later.
  // Before the loops are loaded there is none, so callers advance the clock first and assert the
  // result.
  std::optional<api::CommitmentRow> whatsappLoop() {
    for (const auto& row : items().yours.get()) {
      if (row.source == "whatsapp") return row;
    }
    return std::nullopt;
  }
  ChatStore& chat() { return model->stores().chat(); }
  ReadinessStore& readiness() { return model->stores().readiness(); }
  StatusStore& status() { return model->stores().status(); }
  SettingsStore& settings() { return model->stores().settings(); }
  ConnectionsStore& connections() { return model->stores().connections(); }
  AccountsStore& accounts() { return model->stores().accounts(); }
  LearnedRulesStore& learned() { return model->stores().learned(); }
  OAuthFlow& oauth() { return model->stores().oauth(); }
  // Counts the logged requests whose path equals `path` exactly. The log covers the whole life of
  // the sample client, so to prove a reload, take the count before and compare it after.
  std::size_t asked(std::string_view path) const {
    std::size_t n = 0;
    for (const auto& r : sample->requestLog()) n += r.path == path;
    return n;
  }

  ~SampleRoot() override {
    // The model goes first, and the executor then runs what it left queued while the client, clock
    // and pool still exist. Left to the members' own destruction, those jobs would not get this
    // run.
    model.reset();
    executor.runUntilIdle();
  }
};

TEST_F(SampleRoot, StartLoadsTodaysMeetingsAndThePeople) {
  ASSERT_NE(model->calendar, nullptr);
  ASSERT_NE(model->contacts, nullptr);
  model->start();
  // `start` only sets the loads going; this second of manual time lets the sample service answer.
  clock.advance(1s);
  DayState today = calendar().state(clock.wallNow());
  EXPECT_EQ(today.phase, LoadPhase::loaded());
  EXPECT_FALSE(today.events.empty());
  EXPECT_EQ(contacts().phase.get(), LoadPhase::loaded());
  EXPECT_FALSE(contacts().contacts.get().empty());
}

TEST_F(SampleRoot, AResyncLoadsTheCalendarAndThePeopleAgain) {
  model->start();
  clock.advance(1s);
  auto loadedAt = calendar().state(clock.wallNow()).loadedAt;
  ASSERT_TRUE(loadedAt.has_value());
  // The gap puts the second load at a later time than the first, so that the comparison below can
  // tell them apart. An empty optional sorts below any value, so a load time that went missing
  // would fail the check as well.
  clock.advance(2s);
  model->route(client::StreamSignal{client::ResyncReason::reconnected});
  clock.advance(1s);
  EXPECT_GT(calendar().state(clock.wallNow()).loadedAt, loadedAt);
  EXPECT_EQ(contacts().phase.get(), LoadPhase::loaded());
}

TEST_F(SampleRoot, EveryItemsSlotIsFilledAndSharesOneQueueAndWatch) {
  ASSERT_NE(model->items, nullptr);
  ASSERT_NE(model->reminders, nullptr);
  ASSERT_NE(model->tidied, nullptr);
  ASSERT_NE(model->toasts, nullptr);
  ASSERT_NE(model->actions, nullptr);
  // The cast to a reference throws if the slot holds another type, so a wrong maker fails the test
  // here. The two checks below then reach the same watch by two ways, through the slot's outbox
  // and through the typed actions.
  auto& slot = dynamic_cast<actions::ItemActionsSlot&>(*model->actions);
  EXPECT_EQ(model->actions->outbox().watch(), &slot.watch());
  EXPECT_EQ(&actions().outbox(), &slot.watch());
}

TEST_F(SampleRoot, StartLoadsLoopsAndReminders) {
  model->start();
  clock.advance(1s);
  EXPECT_EQ(items().phase.get(), LoadPhase::loaded());
  EXPECT_FALSE(items().yours->empty());
  EXPECT_EQ(reminders().phase.get(), LoadPhase::loaded());
  EXPECT_TRUE(reminders().lastLoaded.get().has_value());
}

TEST_F(SampleRoot, ALoopClosedThroughTheActionsShowsItsToastAndComesBackOnUndo) {
  model->start();
  clock.advance(1s);
  // Taken as a copy, because closing the loop changes the list it comes from.
  auto first = items().yours->front();
  EXPECT_EQ(run(actions().done(items().parts(first), first.title)), actions::ItemActions::Result::done());
  clock.advance(1s);
  // A closed loop may have left the store or still be there in a closed state; both pass, and only
  // an open one fails.
  EXPECT_FALSE(items().item(first.id) && ItemRules::isOpen(*items().item(first.id)));
  ASSERT_TRUE(model->toasts->current.get());
  EXPECT_EQ(model->toasts->current.get()->title, "Marked done");

  // Undo goes by toast id, so the id is read from the toast now showing. The loop must then be
  // back in the store and open again.
  run(model->toasts->undo(model->toasts->current.get()->id));
  clock.advance(1s);
  ASSERT_TRUE(items().item(first.id));
  EXPECT_TRUE(ItemRules::isOpen(*items().item(first.id)));
}

TEST_F(SampleRoot, AReplyIsFollowedToSentAndARoutedOutboxEventMarksItDelivered) {
  model->start();
  model->panelOpened();
  clock.advance(1s);
  auto loop = whatsappLoop();
  ASSERT_TRUE(loop);
  // The send is accepted at once, but a hold stays on it until the outbox watch has read that it
  // went out.
  EXPECT_EQ(run(actions().send(*loop, "On my way", true)), actions::ItemActions::Result::done());
  EXPECT_TRUE(model->actions->hasSendHolds());
  // The stream is up, so the watch reads every 30 s (the sample service sends no outbox events).
  clock.advance(35s);
  EXPECT_EQ(actions().outgoing->at(loop->id).phase, actions::ItemActions::Outgoing::Phase::sent);
  EXPECT_FALSE(model->actions->hasSendHolds());
  // Sent is not yet delivered: the hold is gone, and the message now waits under its outbox id,
  // which is the key used for the event below.
  ASSERT_EQ(actions().awaitingDelivery().size(), 1u);
  const std::string outboxID = actions().awaitingDelivery().begin()->first;

  // The sample service publishes no outbox events: route one by hand.
  model->route(client::StreamSignal{client::VornEvent{client::VornTopic(client::VornTopic::Case::outbox), "updated",
                                                      api::JSONValue::Object{{"id", api::JSONValue(outboxID)}}}});
  clock.advance(1s);
  EXPECT_TRUE(actions().outgoing->at(loop->id).delivered);
}

TEST_F(SampleRoot, TheQuitWaitGivesUpAfterTwelveSeconds) {
  model->start();
  model->panelOpened();
  clock.advance(1s);
  auto loop = whatsappLoop();
  ASSERT_TRUE(loop);
  run(actions().send(*loop, "Running late", true));
  ASSERT_TRUE(model->actions->hasSendHolds());
  // Spawned rather than passed to `run`, because the wait needs clock time to end. At 3 s it is
  // still waiting; at 13 s its limit of 12 s has passed and it returns false.
  auto wait = spawn(executor, model->actions->waitForSends(12));
  clock.advance(3s);
  EXPECT_FALSE(wait.isDone());
  clock.advance(10s);
  ASSERT_TRUE(wait.isDone());
  EXPECT_FALSE(wait.result());  // 12 s passed before the watch's next read
  EXPECT_TRUE(model->actions->hasSendHolds());
  // Giving up ends only the wait, not the hold. By now 43 s have passed since the send, so the
  // watch has had its 30 s read and lets the hold go.
  clock.advance(30s);
  EXPECT_FALSE(model->actions->hasSendHolds());
}

TEST_F(SampleRoot, TheSweepDropsHiddenLoopsAfterTenMinutes) {
  model->start();
  clock.advance(1s);
  const auto first = items().yours->front();
  // Hidden at minute 0, the loop is still listed at minute 9 and gone at minute 11. As the sweep
  // runs once a minute, an entry can outlast its ten minutes by up to one more, so a check right
  // at ten would depend on when the sweep falls.
  items().hide(first.id);
  ASSERT_TRUE(items().hidden->contains(first.id));
  clock.advance(9min);
  EXPECT_TRUE(items().hidden->contains(first.id));
  clock.advance(2min);  // the sweep runs every minute
  EXPECT_FALSE(items().hidden->contains(first.id));
}

TEST_F(SampleRoot, TheProposalBookTakesEveryListTheDeskFetches) {
  ASSERT_NE(model->proposals, nullptr);
  model->start();
  clock.advance(1s);
  ASSERT_TRUE(model->desk().assistant.get().has_value());
  const auto listed = model->desk().assistant.get()->proposals;
  ASSERT_FALSE(listed.empty());
  // This copy is dated one step behind the listed proposal and given to the book. After the
  // assistant event makes the desk fetch again, the book has to show the listed version.
  auto older = listed.front();
  older.updatedAt -= 1;
  proposals().adopt(older);
  model->route({client::VornEvent{client::VornTopic(client::VornTopic::Case::assistant), "changed", {}}});
  clock.advance(1s);
  EXPECT_EQ(proposals().card(older.id)->proposal, listed.front());
  EXPECT_EQ(proposals().pollInterval(), 2.0);
}

TEST_F(SampleRoot, AProposalChangeReloadsTheDeskAndResyncsTheCalendar) {
  model->start();
  clock.advance(1s);
  auto loadedAt = calendar().state(clock.wallNow()).loadedAt;
  clock.advance(2s);
  // Called by hand in place of a real change in the book. The calendar's later load time shows
  // that the callback reached it, and the 2 s before it keep the two load times apart.
  model->proposals->onChanged();
  clock.advance(1s);
  EXPECT_GT(calendar().state(clock.wallNow()).loadedAt, loadedAt);
}

TEST_F(SampleRoot, TheProposalBookAnnouncesThroughTheSharedToastQueue) {
  ASSERT_NE(model->toasts, nullptr);
  // Compares addresses: with a queue of its own, the book's toasts would not take turns with those
  // of the item actions.
  EXPECT_EQ(proposals().toasts, model->toasts.get());
}

TEST_F(SampleRoot, AQuestionThroughTheChatSlotStreamsTheSampleAnswer) {
  ASSERT_NE(model->chat, nullptr);
  // Chat and item actions must share one outbox watch, so the same object is expected from both
  // slots.
  EXPECT_EQ(&chat().outbox(), &dynamic_cast<actions::ItemActionsSlot&>(*model->actions).watch());
  EXPECT_EQ(chat().pollInterval(), std::chrono::milliseconds(500));
  EXPECT_EQ(chat().pollLimit(), 40);
  model->start();
  ASSERT_EQ(chat().ask("Tick off what is already done"), ChatStore::AskOutcome::asked);
  // Moves on in steps of 120 ms until the answer is complete. The cap of 100 steps, 12 s in all,
  // turns an answer that never ends into a failed check instead of an endless loop.
  for (int i = 0; i < 100 && chat().turns->back().isAnswering; ++i) clock.advance(120ms);
  const ChatStore::Turn& answered = chat().turns->back();
  EXPECT_FALSE(answered.isAnswering);
  EXPECT_FALSE(answered.error);
  EXPECT_EQ(answered.text, "Four of those were already handled, so Vorn ticked them off.");
}

TEST_F(SampleRoot, TheHomeReadsEveryFilledSlotsStore) {
  // The model has not been started: the sources are wired when the slots are filled, so pointers
  // can be compared before anything has loaded.
  const HomeSources sources = surfaces::homeSources(*model);
  EXPECT_EQ(sources.calendar, &calendar());
  EXPECT_EQ(sources.contacts, &contacts());
  EXPECT_EQ(sources.items, &items());
  EXPECT_EQ(sources.reminders, &reminders());
  EXPECT_EQ(sources.toasts, model->toasts.get());
  EXPECT_EQ(sources.status, &status());
  EXPECT_EQ(sources.readiness, &readiness());
  EXPECT_EQ(sources.accounts, &accounts());
  EXPECT_EQ(sources.settings, &settings());
  EXPECT_TRUE(static_cast<bool>(sources.startFeedback));
}

TEST_F(SampleRoot, TheAccountAndStatusStoresLoadFromTheSampleService) {
  model->start();
  model->panelOpened();
  clock.advance(1s);
  EXPECT_EQ(readiness().currentPhase(), LoadPhase::loaded());
  EXPECT_TRUE(readiness().currentProgress().has_value());
  EXPECT_TRUE(status().everAnswered().get());
  EXPECT_EQ(settings().phase.get(), LoadPhase::loaded());
  EXPECT_FALSE(settings().ownerName().empty());
  EXPECT_TRUE(settings().consent.get().has_value());
  EXPECT_TRUE(settings().reminderSettings.get().has_value());
  EXPECT_TRUE(settings().notice.get().has_value());
  EXPECT_EQ(accounts().phase.get(), LoadPhase::loaded());
  EXPECT_FALSE(accounts().numbers.get().empty());
  EXPECT_FALSE(accounts().google.get().empty());
  EXPECT_GE(asked("/learned-rules"), 1u);

  // The settings page loads the connections; a resync reads everything once more.
  model->landed(Layer::settings(SettingsSection::connections));
  clock.advance(1s);
  EXPECT_EQ(connections().phase.get(), LoadPhase::loaded());
  EXPECT_FALSE(connections().connectors.get().empty());
  // Counts are taken just before the resync, so the checks below see only the requests that come
  // after it and not those of the first load.
  const auto profiles = asked("/profile");
  const auto numbers = asked("/whatsapp/accounts");
  const auto health = asked("/connectors/health");
  const auto progress = asked("/onboarding/progress");
  model->route(client::StreamSignal{client::ResyncReason::reconnected});
  clock.advance(1s);
  EXPECT_GT(asked("/profile"), profiles);
  EXPECT_GT(asked("/whatsapp/accounts"), numbers);
  EXPECT_GT(asked("/connectors/health"), health);
  EXPECT_GT(asked("/onboarding/progress"), progress);
}

TEST_F(SampleRoot, WhatsAppStatesReachTheDefaultNumbersModel) {
  EXPECT_EQ(accountColour(0), "#7986CB");
  EXPECT_EQ(accountColour(9), "#33B679");
  model->start();
  clock.advance(1s);
  // The slot is cast to its concrete type to reach the link model, which is the one that a routed
  // event has to change.
  auto& link = dynamic_cast<WhatsAppLinkModelSlot&>(*model->whatsAppLink).model();
  auto event = client::VornEvent::fromJSON(R"({"topic":"whatsapp","event_type":"state","data":{"state":"connected"}})");
  ASSERT_TRUE(event);
  // No clock step follows, so the event must reach the link model within this call. The service's
  // word "connected" becomes the kind `linked`.
  model->route(client::StreamSignal{*event});
  EXPECT_EQ(link.state->kind, WhatsAppLinkState::Kind::linked);
  // An unknown number and a known one with no flow under way both give null, so callers have to
  // check the pointer.
  EXPECT_EQ(model->accounts->flow("nobody"), nullptr);
  EXPECT_EQ(model->accounts->flow(model->accounts->firstNumberID()), nullptr);
}

TEST_F(SampleRoot, SignInWithSampleDataFailsWithItsSentence) {
  int connected = 0;
  model->oauth->onConnected = [&](OAuthSlot::Service) { ++connected; };
  // The request goes from the model through the OAuth slot to the machine services and fails
  // within this call. The last recorded call proves that it got that far, and `onConnected` must
  // stay silent.
  model->perform(StatusSlot::Fix::signIn);
  EXPECT_EQ(oauth().phase.get(), OAuthPhase::failed(OAuthService::google, "Sign-in isn't available with sample data."));
  EXPECT_EQ(oauth().failureCount.get(), 1);
  EXPECT_EQ(connected, 0);
  auto& inert = dynamic_cast<InertMachineServices&>(model->services());
  EXPECT_EQ(inert.calls().back(), "oauth(google)");
}

TEST_F(SampleRoot, TheConversationModelIsBuiltFromTheFilledSlots) {
  // The conversation model refers to the model's own stores, desk and navigator, so what it
  // changes shows up everywhere else. Only the proposals adapter belongs to the conversation
  // itself.
  auto conversation = RootConversation::from(*model);
  ASSERT_NE(conversation, nullptr);
  ConversationModel& m = conversation->model;
  EXPECT_EQ(&m.chat, &chat());
  EXPECT_EQ(&m.items, &items());
  EXPECT_EQ(&m.reminders, &reminders());
  EXPECT_EQ(&m.calendar, &calendar());
  EXPECT_EQ(&m.desk, &model->desk());
  EXPECT_EQ(&m.navigator, &model->navigator());
  EXPECT_EQ(&m.proposals, &conversation->proposals);
  // An id the book does not know comes back unchanged, so the caller still has an id to work with.
  EXPECT_EQ(m.proposals.newestID("p-none"), "p-none");
  EXPECT_EQ(m.proposals.copy(client::VornClientError::unreachable()),
            ProposalRules::copy(client::VornClientError::unreachable()));

  model->start();
  clock.advance(1s);
  ASSERT_EQ(m.ask("Tick off what is already done"), ChatStore::AskOutcome::asked);
  // The conversation layer opens with the question, before any part of the answer has arrived.
  EXPECT_EQ(model->navigator().top(), Layer::conversation());
  for (int i = 0; i < 100 && chat().turns->back().isAnswering; ++i) clock.advance(120ms);
  EXPECT_FALSE(chat().turns->back().isAnswering);
  EXPECT_EQ(chat().turns->back().text, "Four of those were already handled, so Vorn ticked them off.");
  // A question of blanks only is turned down as empty.
  EXPECT_EQ(m.ask("   "), ChatStore::AskOutcome::empty);
}

TEST_F(SampleRoot, TheTypedStoresAreTheOnesTheSlotsHold) {
  EXPECT_EQ(&items(), &dynamic_cast<ItemsStoreSlot&>(*model->items).store());
  EXPECT_EQ(&chat(), &dynamic_cast<ChatStoreSlot&>(*model->chat).store());
  EXPECT_EQ(&accounts(), &dynamic_cast<AccountsStoreSlot&>(*model->accounts).store);
  EXPECT_EQ(&model->stores().accountsSlot(), model->accounts.get());
  EXPECT_EQ(&model->stores().toasts(), model->toasts.get());
  EXPECT_EQ(&model->stores().whatsAppLink(), &dynamic_cast<WhatsAppLinkModelSlot&>(*model->whatsAppLink).model());
  EXPECT_EQ(model->stores().voice(), nullptr);  // no audio output

  // A model built from other makers has no typed stores; one whose makers left a store out
  // does not build.
  NativeVorn bare(NativeVorn::Context{.client = *sample, .clock = clock, .executor = executor, .pool = pool,
                                      .defaults = defaults, .isDemo = true, .services = nullptr, .visibilitySink = {},
                                      .isDisplayAwake = ::vorn::testing::none(Slot::sessionEvents)});
  // Building such a model works; it is asking for its typed stores that throws.
  EXPECT_THROW((void)bare.stores(), std::logic_error);
  auto parts = storeParts(actions::withItemActions({*sample, executor, clock, feedback, design::Calendar("Europe/Berlin"), nullptr,
                                                      {}, &defaults, &pool, "en_US"}));
  // One maker left out is enough: the constructor throws, so the gap shows up at once and not at
  // the first use of that store.
  parts.tidied = nullptr;
  EXPECT_THROW(NativeVorn(NativeVorn::Context{.client = *sample, .clock = clock, .executor = executor, .pool = pool,
                                              .defaults = defaults, .isDemo = true, .services = nullptr,
                                              .visibilitySink = {},
                                              .isDisplayAwake = ::vorn::testing::none(Slot::sessionEvents)},
                          std::move(parts)),
               std::logic_error);
}

TEST_F(SampleRoot, TypedHomePartsNameTheAdaptersTheyHold) {
  // The parts own the adapters, and the typed pointers beside them point at the same objects. They
  // give tests the concrete type without taking ownership.
  surfaces::TypedHomeParts typed = surfaces::typedHomeParts(*model);
  EXPECT_EQ(typed.parts.ask.get(), typed.ask);
  EXPECT_EQ(typed.parts.conversation.get(), typed.conversation);
  EXPECT_EQ(&typed.conversation->model().chat, &chat());
}

TEST_F(SampleRoot, AQuestionTypedThroughTheHomeStreamsTheSampleAnswer) {
  surfaces::TypedHomeParts typed = surfaces::typedHomeParts(*model);
  // Moving the parts into the home hands over ownership but leaves the adapters at their
  // addresses, so these pointers stay valid for as long as the home keeps them.
  ModelAsk* ask = typed.ask;
  ModelConversation* conversation = typed.conversation;
  surfaces::HomeModel home(*model, std::move(typed.parts));
  EXPECT_EQ(&conversation->model().chat, &chat());
  model->start();
  clock.advance(1s);

  // The mode is set through the home and read both from the ask model and back through the home,
  // which shows that neither keeps a copy of its own.
  ASSERT_TRUE(home.chooseMode(HomeAsk::Mode::find));
  EXPECT_EQ(ask->model().mode.get(), ChipMode(ChipMode::Case::find));
  EXPECT_EQ(home.ask().mode(), HomeAsk::Mode::find);
  home.ask().choose(std::nullopt);
  EXPECT_EQ(home.ask().mode(), std::nullopt);

  ASSERT_TRUE(home.typed("Tick off what is already done"));
  EXPECT_EQ(home.ask().text(), "Tick off what is already done");
  // Typing only fills the bar; Enter asks the question. The 120 ms after it give the turn time to
  // appear, and the bar is empty again by the end of the answer.
  ASSERT_TRUE(ask->model().handle(AskModel::Key::enter()));
  clock.advance(120ms);
  ASSERT_FALSE(chat().turns->empty());
  EXPECT_EQ(chat().turns->back().question, "Tick off what is already done");
  EXPECT_EQ(model->navigator().top(), Layer::conversation());
  for (int i = 0; i < 100 && chat().turns->back().isAnswering; ++i) clock.advance(120ms);
  EXPECT_FALSE(chat().turns->back().isAnswering);
  EXPECT_EQ(chat().turns->back().text, "Four of those were already handled, so Vorn ticked them off.");
  EXPECT_EQ(home.ask().text(), "");

  // The home's callbacks reach the models.
  conversation->model().onOpenMeeting("ev-1");
  EXPECT_EQ(model->navigator().top(), Layer::meetingCard("ev-1"));
}

TEST_F(SampleRoot, TheConversationOutlivesTheHomesConversationAdapter) {
  surfaces::TypedHomeParts typed = surfaces::typedHomeParts(*model);
  ModelAsk& ask = *typed.ask;
  // Drops the home's conversation adapter while the ask bar stays. Enter must still bring a full
  // answer, so the conversation cannot depend on that adapter to stay alive.
  typed.parts.conversation.reset();
  model->start();
  clock.advance(1s);
  ask.model().update("Tick off what is already done");
  ASSERT_TRUE(ask.model().handle(AskModel::Key::enter()));
  // The turn may not be there right after Enter, so `empty()` has to be tested first: `back()` on
  // an empty vector is undefined.
  for (int i = 0; i < 100 && (chat().turns->empty() || chat().turns->back().isAnswering); ++i) clock.advance(120ms);
  ASSERT_FALSE(chat().turns->empty());
  EXPECT_FALSE(chat().turns->back().isAnswering);
}

TEST_F(SampleRoot, TheConversationOutlivesTheHomesAskAdapter) {
  surfaces::TypedHomeParts typed = surfaces::typedHomeParts(*model);
  ModelConversation& conversation = *typed.conversation;
  // The reverse case: the ask bar is gone, and the conversation must take an edit request with no
  // bar to fill and still accept a question.
  typed.parts.ask.reset();
  conversation.model().onEditRequest("Tick off what is already done");  // the gone bar ignores it
  EXPECT_EQ(conversation.ask("Tick off what is already done", std::nullopt), HomeConversation::AskOutcome::asked);
}

}  // namespace
}  // namespace vorn::state
