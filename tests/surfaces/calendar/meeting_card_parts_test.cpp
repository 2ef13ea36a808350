// A meeting card built from the root model's stores reads and answers on the sample service.
#include <gtest/gtest.h>

#include "support/sample_root_model.h"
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
  EXPECT_EQ(deps->toasts, &stores.toasts());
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

}  // namespace
}  // namespace vorn::surfaces::calendar
