#include "state/store_parts.h"

#include <gtest/gtest.h>

#include "demo/demo_client.h"
#include "design/calendar_source.h"
#include "platform/user_defaults.h"
#include "runtime/testing/manual_clock.h"
#include "runtime/testing/manual_executor.h"
#include "runtime/thread_pool.h"
#include "state/conversation/chat_parts.h"

namespace vorn::state {
namespace {

using namespace std::chrono_literals;

// The root model on the sample service, with the stores that fill its slots.
struct SampleRoot : ::testing::Test {
  ManualExecutor executor;
  ManualClock clock{executor};
  ThreadPool pool{1};
  platform::MemoryUserDefaults defaults;
  FeedbackLog feedback{clock};
  std::shared_ptr<demo::DemoClient> sample = demo::makeSampleClient(
      clock, executor, std::make_shared<design::FixedCalendarSource>(design::Calendar("Europe/Berlin"), "en_US"));
  std::unique_ptr<NativeVorn> model = std::make_unique<NativeVorn>(
      NativeVorn::Context{*sample, clock, executor, pool, defaults, true, nullptr, {}, {}},
      storeParts({*sample, executor, clock, feedback, design::Calendar("Europe/Berlin")}));

  CalendarStore& calendar() { return dynamic_cast<CalendarStoreSlot&>(*model->calendar).store(); }
  ContactsStore& contacts() { return dynamic_cast<ContactsStoreSlot&>(*model->contacts).store(); }
  ChatStore& chat() { return dynamic_cast<ChatStoreSlot&>(*model->chat).store(); }

  ~SampleRoot() override {
    model.reset();
    executor.runUntilIdle();
  }
};

TEST_F(SampleRoot, StartLoadsTodaysMeetingsAndThePeople) {
  ASSERT_NE(model->calendar, nullptr);
  ASSERT_NE(model->contacts, nullptr);
  model->start();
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
  clock.advance(2s);
  model->route(client::StreamSignal{client::ResyncReason::reconnected});
  clock.advance(1s);
  EXPECT_GT(calendar().state(clock.wallNow()).loadedAt, loadedAt);
  EXPECT_EQ(contacts().phase.get(), LoadPhase::loaded());
}

TEST_F(SampleRoot, AQuestionThroughTheChatSlotStreamsTheSampleAnswer) {
  ASSERT_NE(model->chat, nullptr);
  EXPECT_EQ(chat().pollInterval(), std::chrono::milliseconds(500));
  EXPECT_EQ(chat().pollLimit(), 40);
  model->start();
  ASSERT_EQ(chat().ask("Tick off what is already done"), ChatStore::AskOutcome::asked);
  for (int i = 0; i < 100 && chat().turns->back().isAnswering; ++i) clock.advance(120ms);
  const ChatStore::Turn& answered = chat().turns->back();
  EXPECT_FALSE(answered.isAnswering);
  EXPECT_FALSE(answered.error);
  EXPECT_EQ(answered.text, "Four of those were already handled, so Vorn ticked them off.");
}

}  // namespace
}  // namespace vorn::state
