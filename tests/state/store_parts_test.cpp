#include "state/store_parts.h"

#include <gtest/gtest.h>

#include "demo/demo_client.h"
#include "design/calendar_source.h"
#include "platform/user_defaults.h"
#include "runtime/testing/manual_clock.h"
#include "runtime/testing/manual_executor.h"
#include "runtime/thread_pool.h"
#include "state/proposals/proposals_parts.h"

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
  ProposalBook& proposals() { return dynamic_cast<ProposalBookSlot&>(*model->proposals).book(); }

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

TEST_F(SampleRoot, TheProposalBookTakesEveryListTheDeskFetches) {
  ASSERT_NE(model->proposals, nullptr);
  model->start();
  clock.advance(1s);
  ASSERT_TRUE(model->desk().assistant.get().has_value());
  const auto listed = model->desk().assistant.get()->proposals;
  ASSERT_FALSE(listed.empty());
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
  model->proposals->onChanged();
  clock.advance(1s);
  EXPECT_GT(calendar().state(clock.wallNow()).loadedAt, loadedAt);
}

// The shell's toast slot as it stands: the raw fields of its queue.
struct FakeToasts final : ToastsSlot {
  int next = 0;
  std::optional<Toast> shown;
  std::vector<Toast> queued;
  int rescheduled = 0;
  int& nextID() override { return next; }
  std::optional<Toast>& current() override { return shown; }
  std::vector<Toast>& waiting() override { return queued; }
  void reschedule() override { ++rescheduled; }
};

TEST_F(SampleRoot, AnnouncementsReachTheShellsToastSlot) {
  FakeToasts toasts;
  model->proposals->setToasts(&toasts);
  Toast undoable;
  undoable.id = 4;
  undoable.undo = [] {};
  undoable.expiresAt = clock.wallNow() + 750ms;
  toasts.shown = undoable;
  toasts.next = 4;
  proposals().showAnnouncement({actions::ToastQueue::Tone::done, "Booked", "Lunch with Ana", 2.6});
  ASSERT_TRUE(toasts.shown.has_value());
  EXPECT_EQ(toasts.shown->id, 5);
  EXPECT_EQ(toasts.shown->tone, Toast::Tone::done);
  EXPECT_EQ(toasts.shown->title, "Booked");
  EXPECT_EQ(toasts.shown->detail, "Lunch with Ana");
  EXPECT_EQ(toasts.shown->expiresAt, clock.wallNow() + 2600ms);
  ASSERT_EQ(toasts.queued.size(), 1u);  // still undoable for 0.75 s: it waits
  EXPECT_EQ(toasts.queued[0].id, 4);
  EXPECT_EQ(toasts.rescheduled, 1);
  // A toast without an undo is dropped.
  proposals().showAnnouncement({actions::ToastQueue::Tone::error, "Not changed", "Look", 7.0});
  EXPECT_EQ(toasts.shown->id, 6);
  EXPECT_EQ(toasts.queued.size(), 1u);
  model->proposals->setToasts(nullptr);
  EXPECT_FALSE(static_cast<bool>(proposals().showAnnouncement));
}

}  // namespace
}  // namespace vorn::state
