// A meeting card answers invitations on the sample service end to end.
#include <gtest/gtest.h>

#include "demo/demo_client.h"
#include "design/calendar_source.h"
#include "runtime/testing/manual_clock.h"
#include "surfaces/calendar/meeting_card_model.h"

namespace vorn::surfaces::calendar {
namespace {

using namespace std::chrono_literals;
using Kind = RsvpState::Kind;

// The members build on one another in declaration order: the clock needs the executor, the client
// needs the clock, and the store needs the client. The watch comes last, because its callback
// writes to the titles declared above it.
struct MeetingCardOnTheSampleService : ::testing::Test {
  ManualExecutor executor;
  ManualClock clock{executor};
  std::shared_ptr<demo::DemoClient> sample = demo::makeSampleClient(
      clock, executor, std::make_shared<design::FixedCalendarSource>(design::Calendar("Europe/Berlin"), "en_US"));
  state::CalendarStore calendar{*sample, clock, executor, design::Calendar("Europe/Berlin")};
  state::ToastQueue toasts{executor, clock};
  std::vector<std::string> titles;
  // Keeps each shown toast as one string, so a held answer reads "Maybe (undo)" while the final
  // one is plain "Answer sent".
  Connection watch = toasts.current.observe([this](const std::optional<state::ToastQueue::Toast>& toast) {
    if (toast) titles.push_back(toast->title + (toast->hasUndo() ? " (undo)" : ""));
  });

  // Fills the store before a test body runs, which is why a card has its event as soon as it is
  // made, without a load.
  MeetingCardOnTheSampleService() {
    spawn(executor, calendar.refresh());
    executor.runUntilIdle();
  }

  std::shared_ptr<MeetingCardModel> card(std::string id) {
    return MeetingCardModel::make(std::move(id), {&*sample, &calendar, &toasts, &clock, &executor, {}, {}});
  }

  // Gives nullopt in three cases: no event, no guest entry for the owner, or an entry without a
  // response.
  static std::optional<std::string> mine(const MeetingCardModel& card) {
    const auto* own = card.detail.get() ? me(*card.detail.get()) : nullptr;
    return own ? own->response : std::nullopt;
  }
};

TEST_F(MeetingCardOnTheSampleService, MaybeIsHeldConfirmedAndReadBack) {
  auto c = card("mtg-partner");
  ASSERT_TRUE(c->detail.get());
  EXPECT_EQ(mine(*c), "accepted");
  spawn(executor, c->load());
  executor.runUntilIdle();
  spawn(executor, c->rsvp(RsvpReply::tentative));
  executor.runUntilIdle();
  EXPECT_EQ(c->answer->kind, Kind::sending);
  EXPECT_EQ(mine(*c), "tentative");
  // Comparing the whole list proves that nothing but the held toast has been shown so far.
  ASSERT_EQ(titles, std::vector<std::string>{"Maybe (undo)"});
  // Five seconds is the length of the hold. Advancing the clock ends it, and the run that follows
  // lets the answer go out.
  clock.advance(5s);
  executor.runUntilIdle();
  EXPECT_EQ(c->answer->kind, Kind::idle);
  EXPECT_EQ(titles.back(), "Answer sent");
  EXPECT_EQ(mine(*c), "tentative");
  // The store resynced: its copy of the day shows the answer too.
  auto stored = MeetingCardModel::fromStore("mtg-partner", calendar);
  ASSERT_TRUE(stored);
  EXPECT_EQ(me(*stored)->response, "tentative");
}

TEST_F(MeetingCardOnTheSampleService, UndoSendsNothing) {
  auto c = card("mtg-partner");
  spawn(executor, c->rsvp(RsvpReply::declined));
  executor.runUntilIdle();
  spawn(executor, toasts.undo(toasts.current.get()->id));
  executor.runUntilIdle();
  // Six seconds goes past the five second hold, so an answer that undo had failed to stop would
  // have left by now. The load then asks the service itself.
  clock.advance(6s);
  executor.runUntilIdle();
  spawn(executor, c->load());
  executor.runUntilIdle();
  EXPECT_EQ(c->answer->kind, Kind::idle);
  EXPECT_EQ(mine(*c), "accepted");
}

TEST_F(MeetingCardOnTheSampleService, ARepeatingMeetingAsksForTheScope) {
  auto c = card("mtg-design");
  ASSERT_TRUE(c->detail.get());
  spawn(executor, c->rsvp(RsvpReply::declined));
  executor.runUntilIdle();
  ASSERT_EQ(c->answer->kind, Kind::choosingScope);
  spawn(executor, c->chooseScope(MeetingCardModel::Scope::Case::series));
  executor.runUntilIdle();
  // The first step ends the hold, and the further 30 seconds leave time for any checks after it.
  clock.advance(5s);
  executor.runUntilIdle();
  clock.advance(30s);
  executor.runUntilIdle();
  EXPECT_EQ(c->answer->kind, Kind::idle);
  EXPECT_EQ(c->chosenScope(), MeetingCardModel::Scope(MeetingCardModel::Scope::Case::series));
  EXPECT_EQ(titles.back(), "Answer sent");
  EXPECT_EQ(mine(*c), "declined");
}

}  // namespace
}  // namespace vorn::surfaces::calendar
