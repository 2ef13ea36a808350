// A reminder card built from the root model acts on the sample service.
#include <gtest/gtest.h>

#include "support/sample_root_model.h"
#include "api/epoch_milliseconds.h"
#include "demo/demo_client.h"
#include "design/calendar_source.h"
#include "platform/user_defaults.h"
#include "runtime/testing/manual_clock.h"
#include "runtime/thread_pool.h"
#include "state/root/store_parts.h"
#include "state/conversation/conversation_parts.h"
#include "surfaces/reminders/reminder_card_model.h"
#include "surfaces/reminders/reminder_later_menu.h"

namespace vorn::surfaces::reminders {
namespace {

using namespace std::chrono_literals;

// GoogleTest builds a new fixture object for each test, so the reminder moved in one test isn't
// seen by the other through these members. The executor, clock and model used below come from the
// SampleRootModel base.
struct RemindersOnTheSampleService : ::testing::Test, vorn::testing::SampleRootModel {
  template <class T>
  T run(Task<T> task) {
    // The task is driven on the test's own thread: spawning hands it to the executor, and
    // runUntilIdle works the queue before the result is read. The manual clock isn't moved here,
    // which is why the tests call clock.advance themselves afterwards.
    auto handle = spawn(executor, std::move(task));
    executor.runUntilIdle();
    return handle.result();
  }
  std::optional<api::ReminderItem> firstScheduled(const state::RemindersStore& store) const {
    // The groups are held in a local because the loop takes pointers into them. The reminder is
    // returned by value, so the caller's copy outlives them.
    const auto groups = store.shown();
    // The groups for today, soon and later are tried before now, which serves only as a last
    // resort. If today is empty and soon holds two items, the first of soon is returned.
    for (const auto* group : {&groups.today, &groups.soon, &groups.later, &groups.now}) {
      if (!group->empty()) return group->front();
    }
    return std::nullopt;
  }
};

TEST_F(RemindersOnTheSampleService, ACardInLaterModeMovesASampleReminderByPresetAndByTypedWords) {
  model->start();
  // Loading ends only after the clock has moved, so without this step the loaded phase asserted
  // below isn't assured.
  clock.advance(1s);
  auto context = RemindersContext::from(*model, executor);
  ASSERT_TRUE(context);
  auto& store = *context->reminders;
  ASSERT_EQ(store.phase.get(), state::LoadPhase::loaded());
  auto target = firstScheduled(store);
  ASSERT_TRUE(target);
  EXPECT_EQ(context->timeZone(), "Europe/Berlin");

  auto card = ReminderCardModel::make(target->id, *context, ReminderCardModel::Mode::later);
  int finished = 0;
  card->onFinished = [&] { ++finished; };
  run(card->load());
  EXPECT_FALSE(card->loadFailed.get());

  // By the first choice the menu offers.
  auto choices = ReminderRules::laterChoices(card->presets(), clock.wallNow(), design::Calendar("Europe/Berlin"), card->sleep());
  ASSERT_FALSE(choices.empty());
  run(card->later(choices.front()));
  clock.advance(1s);
  EXPECT_EQ(finished, 1);
  ASSERT_TRUE(store.reminder(target->id));
  // The stored time must equal the offered choice exactly, in epoch milliseconds.
  EXPECT_EQ(store.reminder(target->id)->fireAt, epochMilliseconds(choices.front().at));

  // Words that name no time are refused.
  card->startPicking();
  card->pickTime().words = "call the dentist";
  run(card->commitPickedTime());
  EXPECT_EQ(card->pickRefusal(), "Vorn couldn't find a time in that.");
  // The count stays at 1 because refused words don't finish the card. It also stays open for
  // picking: the next words are typed without another startPicking.
  EXPECT_EQ(finished, 1);

  // By typed words.
  card->pickTime().words = "tomorrow at 5pm";
  run(card->commitPickedTime());
  clock.advance(1s);
  EXPECT_EQ(finished, 2);
  const design::Calendar berlin("Europe/Berlin");
  const auto moved = store.reminder(target->id);
  ASSERT_TRUE(moved);
  ASSERT_TRUE(moved->fireAt);
  const auto at = *timeFromEpochMilliseconds(*moved->fireAt);
  // The hour is read in Berlin time, since 17:00 there is 16:00 or 15:00 in UTC, depending on the
  // season.
  EXPECT_EQ(berlin.components(at).hour, 17);
  EXPECT_EQ(berlin.dayDifference(clock.wallNow(), at), 1);
}

TEST_F(RemindersOnTheSampleService, TheConversationsTimePickersAreReminderCardsInTheirLaterStep) {
  model->start();
  clock.advance(1s);
  auto maker = reminderLaterMenus(*model, executor);
  ASSERT_TRUE(maker);
  auto conversation = state::RootConversation::from(*model, maker);
  ASSERT_TRUE(conversation);
  auto context = RemindersContext::from(*model, executor);
  auto target = firstScheduled(*context->reminders);
  ASSERT_TRUE(target);

  conversation->model.toggleChangeTime(*target);
  const auto& menus = conversation->model.laterMenus();
  ASSERT_EQ(menus.count(target->id), 1u);
  // The map hands out the menu through a base type, so the cast is needed to reach the card. The
  // pointer doesn't own the menu.
  auto* menu = dynamic_cast<ReminderLaterMenu*>(menus.at(target->id).get());
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->card->mode.get(), ReminderCardModel::Mode::later);
  EXPECT_EQ(menu->card->id, target->id);

  // A move through the picker ends the conversation card's picking.
  auto choices = ReminderRules::laterChoices(menu->card->presets(), clock.wallNow(), design::Calendar("Europe/Berlin"),
                                             menu->card->sleep());
  ASSERT_FALSE(choices.empty());
  // The card is copied out first because the move removes the menu's entry from laterMenus, and
  // the bare menu pointer shouldn't be used after that.
  auto card = menu->card;
  run(card->later(choices.front()));
  clock.advance(1s);
  EXPECT_FALSE(conversation->model.reminderCard(*target).picking);
  EXPECT_EQ(conversation->model.laterMenus().count(target->id), 0u);
}

}  // namespace
}  // namespace vorn::surfaces::reminders
