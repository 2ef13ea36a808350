/*
 * Checks how the app asks for notification access, sends the user to the settings and notices when
 * access comes on. A fake permission supplies the status and counts reads, requests and opened
 * settings, while a manual clock and executor make each step run on demand. A changed fake status
 * reaches ReminderNotices or NotificationGuide only at their next read, so the tests set it first
 * and then refresh, advance the clock or signal an activation. The last test covers ChangeLatch,
 * which wakes a waiting task from another thread.
 */
#include "surfaces/reminders/reminder_notices.h"

#include <gtest/gtest.h>

#include <thread>

#include "runtime/testing/manual_clock.h"
#include "runtime/testing/manual_executor.h"
#include "surfaces/reminders/change_latch.h"
#include "support/fake_notification_permission.h"

namespace vorn::surfaces::reminders {
namespace {

using namespace std::chrono_literals;
using Auth = platform::NotificationAuthorization;
using Permission = ReminderNotices::Permission;
using State = NotificationGuide::State;

// Members are built in the order written, and the later ones take references or pointers to the
// earlier ones, so the executor and clock must stay first and notices last. Notices starts out as
// allowed whatever the fake says, so tests of other states call refresh() before turnOn().
struct NoticesTest : ::testing::Test {
  ManualExecutor executor;
  ManualClock clock{executor};
  platform::AppActivation activation;
  vorn::testing::FakeNotificationPermission permission;
  NotificationGuide guide{executor, clock, &permission, activation};
  ReminderNotices notices{executor, clock, Permission::allowed, ReminderNotices::from(&permission, &guide)};

  // Drains the executor but leaves the clock alone, so a task that sleeps on the clock would fail
  // the isDone() check here.
  template <class T>
  T run(Task<T> task) {
    auto handle = spawn(executor, std::move(task));
    executor.runUntilIdle();
    EXPECT_TRUE(handle.isDone());
    return handle.result();
  }
};

TEST(ReminderNoticesMapping, StatusesAndLine) {
  EXPECT_EQ(ReminderNotices::permissionOf(Auth::denied), Permission::refused);
  EXPECT_EQ(ReminderNotices::permissionOf(Auth::notDetermined), Permission::notAsked);
  for (auto status : {Auth::authorized, Auth::provisional, Auth::ephemeral}) {
    EXPECT_EQ(ReminderNotices::permissionOf(status), Permission::allowed);
  }
  EXPECT_EQ(NotificationGuide::line(false), "Turn on Allow notifications for Vorn.");
  EXPECT_EQ(NotificationGuide::line(true), "Notifications are on.");
}

TEST_F(NoticesTest, TurnOnWhileAllowedDoesNothing) {
  EXPECT_FALSE(run(notices.turnOn()));
  EXPECT_EQ(permission.requests, 0);
  EXPECT_EQ(permission.settingsOpened, 0);
  // Access is allowed here but turnedOn is false, and line() still gives the off words.
  EXPECT_EQ(notices.line(), "Notifications are off for Vorn.");
}

TEST_F(NoticesTest, AnAllowingAnswerSaysOnForFourSeconds) {
  permission.current = Auth::notDetermined;
  run(notices.refresh());
  ASSERT_EQ(notices.permission.get(), Permission::notAsked);
  // False although access was just granted: turnOn() returns true in the refused case below, where
  // it opens the settings.
  EXPECT_FALSE(run(notices.turnOn()));
  EXPECT_EQ(permission.requests, 1);
  EXPECT_EQ(notices.permission.get(), Permission::allowed);
  EXPECT_TRUE(notices.turnedOn.get());
  EXPECT_EQ(notices.line(), "Notifications are on.");
  // The notice lasts 4000 ms: it still holds at 3999 ms and ends with the next millisecond.
  clock.advance(3999ms);
  EXPECT_TRUE(notices.turnedOn.get());
  clock.advance(1ms);
  EXPECT_FALSE(notices.turnedOn.get());
  EXPECT_EQ(notices.line(), "Notifications are off for Vorn.");
}

TEST_F(NoticesTest, ARefusingAnswerStaysOff) {
  permission.current = Auth::notDetermined;
  permission.afterRequest = Auth::denied;
  run(notices.refresh());
  EXPECT_FALSE(run(notices.turnOn()));
  EXPECT_EQ(notices.permission.get(), Permission::refused);
  EXPECT_FALSE(notices.turnedOn.get());
}

TEST_F(NoticesTest, RefusedOpensTheSettingsWithTheGuide) {
  permission.current = Auth::denied;
  run(notices.refresh());
  // A refused user isn't asked again; the settings open once and the guide starts waiting.
  EXPECT_TRUE(run(notices.turnOn()));
  EXPECT_EQ(permission.settingsOpened, 1);
  EXPECT_EQ(guide.state.get(), State::waiting);
  // Switched on in the settings: the next read (here an activation) says so.
  guide.close();
  permission.current = Auth::authorized;
  run(notices.refresh());
  EXPECT_TRUE(notices.turnedOn.get());
}

// One read comes at the start, one per change of summons and one per activation, which makes 3.
// After the cancel both signals fire again and the count must stay at 3.
TEST_F(NoticesTest, KeepCurrentReadsOnSummonsAndActivationsUntilCancelled) {
  Observable<int> summons{0};
  auto handle = spawn(executor, notices.keepCurrent(summons, activation));
  executor.runUntilIdle();
  EXPECT_EQ(permission.reads, 1);
  summons = 1;
  executor.runUntilIdle();
  EXPECT_EQ(permission.reads, 2);
  activation.activated();
  executor.runUntilIdle();
  EXPECT_EQ(permission.reads, 3);
  EXPECT_EQ(notices.permission.get(), Permission::notAsked);
  handle.cancel();
  executor.runUntilIdle();
  EXPECT_TRUE(handle.isDone());
  summons = 2;
  activation.activated();
  executor.runUntilIdle();
  EXPECT_EQ(permission.reads, 3);
}

TEST_F(NoticesTest, GuidePollsAndClosesAfterItWorked) {
  permission.current = Auth::denied;
  guide.openVornsSettings();
  executor.runUntilIdle();
  // The first read comes one second after opening, not at once, so the counts are 1 at 1 s and 2
  // at 2 s. The poll at 3 s finds access on, and the worked state then holds for 2500 ms.
  clock.advance(1s);
  EXPECT_EQ(permission.reads, 1);
  clock.advance(1s);
  EXPECT_EQ(permission.reads, 2);
  permission.current = Auth::authorized;
  clock.advance(1s);
  EXPECT_EQ(guide.state.get(), State::worked);
  clock.advance(2499ms);
  EXPECT_EQ(guide.state.get(), State::worked);
  clock.advance(1ms);
  EXPECT_EQ(guide.state.get(), State::hidden);
  // Neither the poll nor the closing timer may outlive the guide's hidden state.
  EXPECT_EQ(executor.pendingTimers(), 0u);
}

TEST_F(NoticesTest, GuideClosesAtTheDeadline) {
  permission.current = Auth::denied;
  guide.openVornsSettings();
  // The window is 180 s from the latest opening. Without the restart at 100 s, the guide would
  // have closed 80 s into the next advance.
  clock.advance(100s);
  guide.openVornsSettings();  // again while showing: a fresh window
  clock.advance(179s);
  EXPECT_EQ(guide.state.get(), State::waiting);
  clock.advance(1s);
  EXPECT_EQ(guide.state.get(), State::hidden);
  guide.close();
  guide.close();
  EXPECT_EQ(guide.state.get(), State::hidden);
}

TEST_F(NoticesTest, ComingBackBetweenPollsClosesForGood) {
  permission.current = Auth::denied;
  guide.openVornsSettings();
  clock.advance(1500ms);
  permission.current = Auth::authorized;
  // Lands halfway between the polls at 1 s and 2 s, and the guide goes straight to hidden without
  // passing a visible worked state.
  activation.activated();
  EXPECT_EQ(guide.state.get(), State::hidden);
  // Taken after the activation, so whatever that read is already counted and only a leftover poll
  // could change it.
  const int reads = permission.reads;
  clock.advance(5s);
  EXPECT_EQ(guide.state.get(), State::hidden);
  EXPECT_EQ(permission.reads, reads);
}

TEST(ChangeLatchTest, OpensFromAnotherThreadAndOnCancel) {
  ManualExecutor executor;
  auto latch = std::make_shared<ChangeLatch>();
  auto waiting = spawn(executor, [latch]() -> Task<void> { co_await latch->wait(); });
  executor.runUntilIdle();
  EXPECT_FALSE(waiting.isDone());
  // The join makes sure open() has finished before the executor is drained, so the outcome doesn't
  // depend on thread timing.
  std::thread([latch] { latch->open(); }).join();
  executor.runUntilIdle();
  EXPECT_TRUE(waiting.isDone());

  auto other = std::make_shared<ChangeLatch>();
  auto cancelled = spawn(executor, [other]() -> Task<void> { co_await other->wait(); });
  executor.runUntilIdle();
  cancelled.cancel();
  executor.runUntilIdle();
  EXPECT_TRUE(cancelled.isDone());
  // Cancelling the waiting task opens the latch itself, which is how the wait gets released.
  EXPECT_TRUE(other->isOpen());
}

}  // namespace
}  // namespace vorn::surfaces::reminders
