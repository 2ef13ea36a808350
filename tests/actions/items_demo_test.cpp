// The items store, the actions and the outbox watch end to end on the sample service.
#include <gtest/gtest.h>

#include "actions/item_actions.h"
#include "demo/demo_fixture.h"
#include "state/items/item_rules.h"

namespace vorn::actions {
namespace {

using namespace std::chrono_literals;
using Result = ItemActions::Result;
using Phase = ItemActions::Outgoing::Phase;

// The stores and the actions share the fixture's client, executor and clock. calendars comes first
// because the initialisers below dereference it, and the watch precedes the actions, which are
// given its address.
struct ItemsOnTheSampleService : demo::testing::DemoFixture {
  std::shared_ptr<design::FixedCalendarSource> calendars = demo::testing::fixedSource();
  state::ItemsStore items{*client, executor, clock, *calendars};
  state::RemindersStore reminders{*client, executor, clock, *calendars};
  state::ToastQueue toasts{executor, clock};
  state::OutboxWatch watch{executor, clock};
  ItemActions actions{*client, items, reminders, toasts, executor, clock, *calendars, [] { return false; }, &watch};

  // Returns a copy, so the caller's row survives later changes to the list; empty when no listed
  // row comes from WhatsApp.
  std::optional<api::CommitmentRow> whatsappLoop() const {
    for (const auto& row : items.yours.get()) {
      if (row.source == "whatsapp") return row;
    }
    return std::nullopt;
  }
};

// The steps build on each other: both stores must be loaded before a row can be closed, and the
// undo acts on the toast which that close left behind.
TEST_F(ItemsOnTheSampleService, LoadCloseUndoAndReplyToDelivered) {
  run(items.reloader().run());
  run(reminders.reloader().run());
  ASSERT_EQ(items.phase->kind, state::LoadPhase::Kind::loaded);
  ASSERT_FALSE(items.yours->empty());
  EXPECT_EQ(reminders.phase->kind, state::LoadPhase::Kind::loaded);

  auto first = items.yours->front();
  EXPECT_EQ(run(actions.done(items.parts(first), first.title)), Result::done());
  settle();
  // Passes whether the store dropped the row or still holds it in a state that is not open.
  EXPECT_FALSE(items.item(first.id) && state::ItemRules::isOpen(*items.item(first.id)));
  EXPECT_EQ(toasts.current.get()->title, "Marked done");
  run(toasts.undo(toasts.current.get()->id));
  settle();
  ASSERT_TRUE(items.item(first.id));
  EXPECT_TRUE(state::ItemRules::isOpen(*items.item(first.id)));
  EXPECT_FALSE(items.hidden->contains(first.id));

  auto loop = whatsappLoop();
  ASSERT_TRUE(loop);
  EXPECT_EQ(run(actions.send(*loop, "On my way", true)), Result::done());
  ASSERT_TRUE(actions.outgoing->contains(loop->id));
  EXPECT_EQ(actions.outgoing->at(loop->id).phase, Phase::holding);
  // The reply is held back at first and goes out once the clock has moved. Sent is not yet
  // delivered: the message stays in awaitingDelivery(), keyed by its outbox id.
  clock.advance(10s);
  EXPECT_EQ(actions.outgoing->at(loop->id).phase, Phase::sent);
  ASSERT_EQ(actions.awaitingDelivery().size(), 1u);
  std::string outboxID = actions.awaitingDelivery().begin()->first;

  // The sample service publishes no outbox events: hand one to the routing by hand.
  client::VornEvent event{client::VornTopic(client::VornTopic::Case::outbox), "updated",
                          api::JSONValue::Object{{"id", api::JSONValue(outboxID)}}};
  // The watch and the actions each get the event. Only after settle() is the reply marked
  // delivered with nothing left pending.
  watch.handle(event);
  actions.outboxChanged(event);
  settle();
  EXPECT_TRUE(actions.outgoing->at(loop->id).delivered);
  EXPECT_FALSE(actions.holdsPending());
}

}  // namespace
}  // namespace vorn::actions
