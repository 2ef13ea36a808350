/*
 * Tests how loop cards leave and come back, how a lead move is carried out, and how a later time
 * for a loop is typed or picked. The stores and actions run against a scripted client on a manual
 * executor and clock, so work moves on when a test advances the clock or drains the executor. The
 * client notes POST routes in posts, and most checks on an action look at what arrived there. A
 * second fixture builds on the first and collects the times the later model hands back.
 */
#include <gtest/gtest.h>

#include "actions/item_actions.h"
#include "api/epoch_milliseconds.h"
#include "runtime/testing/manual_clock.h"
#include "state/home/home_inputs.h"
#include "state/items/loop_rows.h"
#include "state/root/navigator.h"
#include "support/client_scripted_api.h"
#include "surfaces/loops/lead_move.h"
#include "surfaces/loops/loop_card.h"
#include "surfaces/loops/loop_later_model.h"

namespace vorn::surfaces::loops {
namespace {

using namespace std::chrono_literals;
using Scripted = vorn::testing::ScriptedAPIClient;
using Instant = std::chrono::system_clock::time_point;

// Members stand in order of dependence: the clock takes the executor, the stores take the client
// and clock, the actions take the stores. C++ builds them in this order and destroys them in
// reverse, so a member moved above one it uses would be handed an object not yet built.
struct LoopsFixture : ::testing::Test {
  ManualExecutor executor;
  ManualClock clock{executor};
  design::FixedCalendarSource calendars{design::Calendar("UTC"), "en_US"};
  Scripted client;
  std::vector<std::string> posts;
  // Keyed by method and path, as in "POST /loops/a/dismiss". A value starting with "!" is a
  // failure, so "!500" becomes HTTP status 500; another value is the body itself, and a route
  // without an entry gets "{}".
  std::map<std::string, std::string> answers;
  std::string overview;
  state::ItemsStore items{client, executor, clock, calendars};
  state::RemindersStore reminders{client, executor, clock, calendars};
  state::ToastQueue toasts{executor, clock};
  actions::ItemActions actions{client, items, reminders, toasts, executor, clock, calendars, [] { return false; }};
  OwnerGuard modelGuard;

  LoopsFixture() {
    client.onSend = [this](client::APIRequest request) -> Task<std::string> {
      const std::string route = std::string(client::rawValue(request.method)) + " " + request.path;
      // Tested before answers is searched, so an entry there for this route has no effect.
      if (route == "GET /commitments/overview") return Scripted::answer(overview);
      // Noted before the answer is looked up, so a POST scripted to fail counts as sent too.
      if (request.method == client::HTTPMethod::post) posts.push_back(route);
      if (auto found = answers.find(route); found != answers.end()) {
        if (found->second.starts_with("!")) {
          return Scripted::failWith(client::VornClientError::http(std::stoi(found->second.substr(1))));
        }
        return Scripted::answer(found->second);
      }
      return Scripted::answer("{}");
    };
    // The body has to be in place before reload asks for it, and the drain lets the answer reach
    // the store; row depends on both.
    overview = testing::overviewBody({testing::loopRow("a"), testing::loopRow("b")});
    items.reload();
    executor.runUntilIdle();
  }
  // Dereferences the lookup unchecked, so the id must be one the store holds: "a" or "b" after the
  // constructor.
  api::CommitmentRow row(const std::string& id) { return *items.item(id); }
};

// The POST goes out 450 ms after the press: nothing at 449, one route a millisecond later. After a
// success the card stays marked as leaving with no request in flight, until shown is called for
// it.
TEST_F(LoopsFixture, ALeaveWaitsThenActsAndStaysGoneOnSuccess) {
  LoopLeaves leaves(executor, clock, actions, items, modelGuard.weak());
  std::vector<std::string> changes;
  auto connection = leaves.changed.connect([&](const std::string& id) { changes.push_back(id); });
  leaves.leave(row("a"), Leaving::done);
  leaves.leave(row("a"), Leaving::dismissed);  // a second press finds the card leaving
  EXPECT_EQ(leaves.leaving("a"), Leaving::done);
  EXPECT_TRUE(leaves.inFlight("a"));
  clock.advance(449ms);
  EXPECT_TRUE(posts.empty());
  clock.advance(1ms);
  executor.runUntilIdle();
  EXPECT_EQ(posts, std::vector<std::string>{"POST /loops/a/done"});
  EXPECT_EQ(leaves.leaving("a"), Leaving::done);
  EXPECT_FALSE(leaves.inFlight("a"));
  leaves.shown("a");
  EXPECT_EQ(leaves.leaving("a"), std::nullopt) << "shown again after the leave: forgotten";
  // Counted over the whole test, so an additional signal from the ignored second press would show
  // up here.
  EXPECT_EQ(changes.size(), 3u);
}

// Two ways back: the service answers 500 for a, and the actions ignore the leave of b because its
// id is already in busy. Both end at nullopt without a further call to shown.
TEST_F(LoopsFixture, AFailedOrIgnoredLeaveBringsTheCardBack) {
  LoopLeaves leaves(executor, clock, actions, items, modelGuard.weak());
  answers["POST /loops/a/dismiss"] = "!500";
  leaves.leave(row("a"), Leaving::dismissed);
  leaves.shown("a");
  EXPECT_EQ(leaves.leaving("a"), Leaving::dismissed) << "a leave in flight is kept";
  clock.advance(450ms);
  executor.runUntilIdle();
  EXPECT_EQ(leaves.leaving("a"), std::nullopt);
  EXPECT_FALSE(leaves.inFlight("a"));

  actions.busy = std::set<std::string>{"b"};
  leaves.leave(row("b"), Leaving::done);
  clock.advance(450ms);
  executor.runUntilIdle();
  EXPECT_EQ(leaves.leaving("b"), std::nullopt) << "ignored";
}

// The wait is not tied to the LoopLeaves object. That object goes before the 450 ms are over, yet
// the POST is sent, because modelGuard is still alive.
TEST_F(LoopsFixture, TheActionOutlivesTheCardsLeaves) {
  auto leaves = std::make_unique<LoopLeaves>(executor, clock, actions, items, modelGuard.weak());
  leaves->leave(row("a"), Leaving::done);
  leaves.reset();
  clock.advance(450ms);
  executor.runUntilIdle();
  EXPECT_EQ(posts, std::vector<std::string>{"POST /loops/a/done"});
}

// The reverse case: the LoopLeaves object lives on and the guard goes during the wait. The weak
// reference to the guard decides whether anything is sent.
TEST_F(LoopsFixture, NothingIsSentOnceTheActionsOwnerIsGone) {
  auto owner = std::make_unique<OwnerGuard>();
  LoopLeaves leaves(executor, clock, actions, items, owner->weak());
  leaves.leave(row("a"), Leaving::done);
  owner.reset();
  clock.advance(450ms);
  executor.runUntilIdle();
  EXPECT_TRUE(posts.empty());
}

TEST_F(LoopsFixture, AReopenAsksForTheActionsOwnerAsTheLeavesDo) {
  auto closed = row("a");
  closed.status = "done";
  closed.lifecycleState = "completed";
  answers["GET /loops/a"] = api::encode(api::makeLoopRow(closed));  // still closed on the service
  auto owner = std::make_unique<OwnerGuard>();
  LoopLeaves leaves(executor, clock, actions, items, owner->weak());
  leaves.reopen(closed);
  owner.reset();  // gone before the reopen's task ran
  executor.runUntilIdle();
  leaves.reopen(closed);
  executor.runUntilIdle();
  EXPECT_TRUE(posts.empty());

  // The same closed row does post under a living owner, so the empty list above comes from the
  // lost guard and not from the scripted answer.
  LoopLeaves live(executor, clock, actions, items, modelGuard.weak());
  live.reopen(closed);
  executor.runUntilIdle();
  EXPECT_EQ(posts, std::vector<std::string>{"POST /loops/a/reopen"});
}

// Logs calls in order so that a test can compare the sequence. ask returns whatever outcome was
// set beforehand, and a call without a loop id leaves an entry ending in a space.
struct ScriptedConversation final : state::HomeConversation {
  AskOutcome outcome = AskOutcome::asked;
  std::vector<std::string> calls;
  void loadIfNeeded() override { calls.push_back("load"); }
  void startAtLatest() override { calls.push_back("latest"); }
  AskOutcome ask(const std::string& text, std::optional<std::string> loopID) override {
    calls.push_back("ask " + text + " " + loopID.value_or(""));
    return outcome;
  }
};

TEST_F(LoopsFixture, LeadMovesOpenAskOrAccept) {
  state::Navigator navigator{clock, [](bool) {}};
  ScriptedConversation conversation;
  LeadMoves moves(actions, navigator, &conversation, executor);
  const api::CommitmentRow a = row("a");

  moves.perform({"Reply", LeadMove::Kind::compose}, a);
  EXPECT_EQ(navigator.layers.get().back(), state::Layer::itemCard(state::ItemRef::loop("a"), state::CardIntent::compose));
  moves.perform({"Offer times", LeadMove::Kind::open}, a);
  EXPECT_EQ(navigator.layers.get().back(), state::Layer::itemCard(state::ItemRef::loop("a"), state::CardIntent::view));

  moves.perform({"Help me with this", LeadMove::Kind::ask}, a);
  EXPECT_EQ(conversation.calls, std::vector<std::string>{"ask Help me with this a"});
  conversation.calls.clear();
  // An accepted question is a single ask call. With stillAnswering the move goes on to
  // loadIfNeeded, then startAtLatest, and puts the conversation layer on top.
  conversation.outcome = state::HomeConversation::AskOutcome::stillAnswering;
  moves.perform({"Help me with this", LeadMove::Kind::ask}, a);
  EXPECT_EQ(conversation.calls, (std::vector<std::string>{"ask Help me with this a", "load", "latest"}));
  EXPECT_EQ(navigator.layers.get().back(), state::Layer::conversation());

  moves.perform({"Accept 3 PM", LeadMove::Kind::accept}, a);
  executor.runUntilIdle();
  EXPECT_TRUE(actions.busy.get().empty()) << "the accept ran and ended";
}

// The tests vary fireAt and defaulted; the texts are filler. A defaulted answer is refused even
// when its time lies an hour ahead.
std::string preview(std::int64_t fireAt, bool defaulted = false) {
  api::ReminderPreviewResponse r;
  r.fireAt = fireAt;
  r.defaulted = defaulted;
  r.label = "x";
  r.title = "t";
  r.why = "w";
  return api::encode(r);
}

struct LaterFixture : LoopsFixture {
  std::vector<Instant> chosen;
  // The callback writes to chosen, which is declared first and therefore exists before the model
  // does. The id "a" is the one isBusy looks for in actions.busy.
  std::shared_ptr<LoopLaterModel> later = LoopLaterModel::make(
      {client, clock, executor, reminders, actions, calendars, [] { return std::string("UTC"); }}, "a",
      [this](Instant at) { chosen.push_back(at); });
  void commit(const std::string& words) {
    later->pickTime().words = words;
    auto handle = spawn(executor, later->commitPickedTime());
    executor.runUntilIdle();
    // A failed ASSERT leaves this helper, not the test that called it.
    ASSERT_TRUE(handle.isDone());
  }
  Instant today(int hour, int minute = 0) { return *design::Calendar("UTC").wallTime(clock.wallNow(), hour, minute, 0); }
};

TEST_F(LaterFixture, TypedTimesAreCheckedAndMovedOutOfTheNight) {
  // Hours are given as minutes of the day: 22 * 60 is 1320 for 22:00 and 7 * 60 is 420 for 07:00.
  // So 23:00 and 03:00 fall in the night, 15:00 does not.
  reminders.sleep = state::SleepHours{22 * 60, 7 * 60, 8 * 60};
  const Instant now = clock.wallNow();
  commit("   ");
  EXPECT_EQ(later->pickRefusal(), std::nullopt);
  EXPECT_TRUE(chosen.empty());

  answers["POST /reminders/preview"] = "!500";
  commit("whenever");
  EXPECT_EQ(later->pickRefusal(), std::string(LoopLaterModel::unreadable));

  answers["POST /reminders/preview"] = preview(epochMilliseconds(now + 1h), true);
  commit("soonish");
  EXPECT_EQ(later->pickRefusal(), std::string(LoopLaterModel::noTimeFound));

  // A time equal to now is refused, so it has to be strictly later.
  answers["POST /reminders/preview"] = preview(epochMilliseconds(now));
  commit("now");
  EXPECT_EQ(later->pickRefusal(), std::string(LoopLaterModel::notAhead));

  // A day is added so that the time lies ahead whatever hour the clock shows. The single entry in
  // chosen also proves that the refused words before it handed nothing over.
  const Instant night = design::Calendar("UTC").addingDays(today(23), 1);
  answers["POST /reminders/preview"] = preview(epochMilliseconds(night));
  commit("tomorrow at 11pm");
  ASSERT_EQ(chosen.size(), 1u);
  EXPECT_EQ(chosen[0], reminders.sleep.get().afterTheNight(night, design::Calendar("UTC")));
  EXPECT_NE(chosen[0], night);
  EXPECT_EQ(later->pickRefusal(), std::string(LoopLaterModel::notAhead)) << "kept until the creator closes the menu";
  later->startPicking();
  EXPECT_EQ(later->pickRefusal(), std::nullopt);
  EXPECT_TRUE(later->isPicking());
}

TEST_F(LaterFixture, ReadyMadeChoicesAndBusy) {
  reminders.sleep = state::SleepHours{22 * 60, 7 * 60, 8 * 60};
  const Instant inside = design::Calendar("UTC").addingDays(today(3), 1);
  const Instant outside = design::Calendar("UTC").addingDays(today(15), 1);
  int changes = 0;
  auto connection = later->changed.connect([&] { ++changes; });
  for (Instant at : {inside, outside}) {
    auto handle = spawn(executor, later->later({"x", "x", at, std::nullopt}));
    executor.runUntilIdle();
  }
  ASSERT_EQ(chosen.size(), 2u);
  EXPECT_EQ(chosen[0], reminders.sleep.get().afterTheNight(inside, design::Calendar("UTC")));
  EXPECT_EQ(chosen[1], outside);
  EXPECT_FALSE(later->isBusy());
  // Busy follows the shared set of the actions, so work on this loop started elsewhere counts as
  // well.
  actions.busy = std::set<std::string>{"a"};
  EXPECT_TRUE(later->isBusy());
  EXPECT_GE(changes, 1);
}

}  // namespace
}  // namespace vorn::surfaces::loops
