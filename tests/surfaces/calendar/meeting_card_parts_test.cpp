// A meeting card built from the root model's slots reads and answers on the sample service.
#include <gtest/gtest.h>

#include "support/sample_root_model.h"
#include "demo/demo_client.h"
#include "design/calendar_source.h"
#include "platform/user_defaults.h"
#include "runtime/testing/manual_clock.h"
#include "runtime/thread_pool.h"
#include "state/feedback_log.h"
#include "state/store_parts.h"
#include "surfaces/calendar/meeting_card_parts.h"

namespace vorn::surfaces::calendar {
namespace {

using namespace std::chrono_literals;

struct MeetingCardFromTheRootModel : ::testing::Test, vorn::testing::SampleRootModel {};

TEST_F(MeetingCardFromTheRootModel, ReadsTheStoredMeetingAndCopiesThroughThePasteboard) {
  model->start();
  clock.advance(1s);
  std::vector<std::string> copied;
  auto deps = meetingCardDeps(*model, executor, [&copied](std::string text) { copied.push_back(std::move(text)); });
  ASSERT_TRUE(deps);
  EXPECT_EQ(deps->toasts, model->toasts.get());
  ASSERT_TRUE(deps->calendarPlace);
  auto card = MeetingCardModel::make("mtg-partner", *deps);
  ASSERT_TRUE(card->detail.get());  // held by the calendar store already
  spawn(executor, card->load());
  executor.runUntilIdle();
  ASSERT_TRUE(card->detail.get());
  EXPECT_EQ(card->detail.get()->id, "mtg-partner");
  card->copyLink("https://meet.example.com/abc");
  executor.runUntilIdle();
  EXPECT_EQ(copied, std::vector<std::string>{"https://meet.example.com/abc"});
  card.reset();
  clock.advance(2s);
}

TEST(MeetingCardDeps, NoneWithoutACalendarStore) {
  ManualExecutor executor;
  ManualClock clock{executor};
  ThreadPool pool{1};
  platform::MemoryUserDefaults defaults;
  auto sample = demo::makeSampleClient(
      clock, executor, std::make_shared<design::FixedCalendarSource>(design::Calendar("Europe/Berlin"), "en_US"));
  state::NativeVorn bare(state::NativeVorn::Context{*sample, clock, executor, pool, defaults, true, nullptr, {}, {}});
  EXPECT_FALSE(meetingCardDeps(bare, executor, {}));
}

}  // namespace
}  // namespace vorn::surfaces::calendar
