/*
 * Checks a toast queue that shows one toast at a time and decides which displaced ones may come
 * back. A displaced toast waits only if it has an undo and enough time left; its expiry keeps
 * running, and dismissing the current toast brings back the newest one still worth showing. Ids
 * count up from 1 in the order of the `show` calls, so the tests name toasts by number. Undo and
 * choice actions are tasks, so the tests spawn them and run the executor before looking at the
 * result.
 */
#include "state/root/toast_queue.h"

#include <gtest/gtest.h>

#include "runtime/testing/manual_clock.h"

namespace vorn::state {
namespace {

using namespace std::chrono_literals;
using Tone = ToastQueue::Tone;

Task<void> nothing() { co_return; }

class ToastQueueTest : public ::testing::Test {
 protected:
  // Gives a toast a working undo that counts its runs. Whether a toast has one at all also decides
  // if it can wait, so many tests pass it without ever running it.
  ToastQueue::Action undoable() {
    return [this] {
      ++undone;
      return nothing();
    };
  }
  std::optional<std::int64_t> currentID() const {
    return toasts.current.get() ? std::optional(toasts.current.get()->id) : std::nullopt;
  }
  std::vector<std::int64_t> waitingIDs() const {
    std::vector<std::int64_t> out;
    for (const auto& t : toasts.waiting.get()) out.push_back(t.id);
    return out;
  }

  ManualExecutor executor;
  ManualClock clock{executor};
  ToastQueue toasts{executor, clock};
  int undone = 0;
};

// One table of steps on the manual clock: what is shown, what waits.
TEST_F(ToastQueueTest, DisplacedToastsWaitOnlyWhileTheyCanBeUndone) {
  // Steps build on each other: ids, clock and queue carry over from one to the next. A `show`
  // added in the middle shifts the ids of all later steps.
  struct Step {
    const char* what;
    std::function<void()> act;
    std::optional<std::int64_t> current;
    std::vector<std::int64_t> waiting;
  };
  std::vector<Step> steps = {
      {"undo with 5 s", [&] { toasts.show(Tone::done, "one", {.seconds = 5.0, .undo = undoable()}); }, 1, {}},
      {"newer keeps it waiting", [&] { toasts.show(Tone::info, "two", {.seconds = 2.0}); }, 2, {1}},
      {"dismissing the newer brings it back", [&] { toasts.dismiss(2); }, 1, {}},
      {"1 s later", [&] { clock.advance(1s); }, 1, {}},
      {"4 s in: 0.7 s left when displaced", [&] {
         // The toast had 5 s and 4.3 s have now passed. The 0.7 s left are under the 0.75 s needed
         // to wait, so it is dropped.
         clock.advance(3300ms);
         toasts.show(Tone::info, "three");
       }, 3, {}},
      {"no expiry and undo always waits", [&] {
         toasts.show(Tone::sending, "four", {.undo = undoable()});
         toasts.show(Tone::error, "five", {.seconds = 7.0});
       }, 5, {4}},
      {"error toasts never wait", [&] { toasts.show(Tone::info, "six", {.seconds = 1.0}); }, 6, {4}},
      {"choices without undo are dropped", [&] {
         // Dismissing 6 brings 4 back, so 4 has to be dismissed as well to clear the queue.
         toasts.dismiss(6);
         toasts.dismiss(4);
         toasts.show(Tone::done, "seven", {.choices = {{0, "a", {}}}});
         toasts.show(Tone::info, "eight");
       }, 8, {}},
      {"exactly 0.75 s left waits", [&] {
         toasts.show(Tone::done, "nine", {.seconds = 0.75, .undo = undoable()});
         toasts.show(Tone::info, "ten");
       }, 10, {9}},
      {"three undoable in a row", [&] {
         // The waiting toast goes first; otherwise dismissing 10 would bring 9 back.
         toasts.dismiss(9);
         toasts.dismiss(10);
         // These become 11, 12 and 13. The newest waits in front, hence {12, 11}, and as all three
         // start at the same moment, one step of 5 s ends them together.
         toasts.show(Tone::done, "a", {.seconds = 5.0, .undo = undoable()});
         toasts.show(Tone::done, "b", {.seconds = 5.0, .undo = undoable()});
         toasts.show(Tone::done, "c", {.seconds = 5.0, .undo = undoable()});
       }, 13, {12, 11}},
      {"dismissing the third brings back the second", [&] { toasts.dismiss(13); }, 12, {11}},
      {"all expire by the timer", [&] { clock.advance(5s); }, std::nullopt, {}},
  };
  for (const auto& step : steps) {
    step.act();
    executor.runUntilIdle();
    EXPECT_EQ(currentID(), step.current) << step.what;
    EXPECT_EQ(waitingIDs(), step.waiting) << step.what;
  }
  EXPECT_FALSE(toasts.timerPending());
}

TEST_F(ToastQueueTest, DismissSkipsWaitingToastsAboutToExpire) {
  toasts.show(Tone::done, "long", {.seconds = 10.0, .undo = undoable()});
  clock.advance(1s);
  toasts.show(Tone::done, "short", {.seconds = 1.5, .undo = undoable()});
  toasts.show(Tone::info, "top");
  clock.advance(1s);  // short has 0.5 s left
  // "short" expires at 2.5 s and it is now 2 s, so its 0.5 s are too few and it is passed over and
  // dropped. "long" still has 8 s and comes back.
  toasts.dismiss(3);
  EXPECT_EQ(currentID(), 1);
  EXPECT_TRUE(toasts.waiting->empty());
}

TEST_F(ToastQueueTest, UpdateUndoChooseAndReceipt) {
  auto sending = toasts.show(Tone::sending, "Sending to Ana", {.undo = undoable(), .holdEndsAt = clock.wallNow()});
  EXPECT_EQ(toasts.receipt(), std::nullopt);
  auto other = toasts.show(Tone::done, "Marked done", {.seconds = 5.0});
  EXPECT_EQ(toasts.receipt(), other);
  EXPECT_TRUE(toasts.update(sending, Tone::sending, "Still", std::nullopt, 5.0, undoable()));
  EXPECT_EQ(waitingIDs(), std::vector<std::int64_t>{sending});
  // This update passes no undo, so the waiting toast loses its right to wait and leaves the queue.
  // The call still returns true, because the id was found.
  EXPECT_TRUE(toasts.update(sending, Tone::sending, "Still"));
  EXPECT_TRUE(toasts.waiting->empty());
  EXPECT_FALSE(toasts.update(99, Tone::info, "x"));

  // undo on a toast without an undo does not dismiss it
  spawn(executor, toasts.undo(other));
  executor.runUntilIdle();
  EXPECT_EQ(currentID(), other);

  int picked = 0;
  auto reasons = toasts.show(Tone::done, "Not needed",
                             {.seconds = 8.0, .undo = undoable(), .choices = {{0, "No longer needed", [&] {
                                                                                ++picked;
                                                                                return nothing();
                                                                              }}}});
  // The toast has no choice with id 5, so nothing is picked.
  spawn(executor, toasts.choose(reasons, 5));
  executor.runUntilIdle();
  EXPECT_EQ(picked, 0);
  spawn(executor, toasts.choose(reasons, 0));
  executor.runUntilIdle();
  EXPECT_EQ(picked, 1);
  EXPECT_EQ(toasts.current.get()->title, "Noted");
  EXPECT_EQ(toasts.current.get()->expiresAt, clock.wallNow() + 5s);
  // The undo can still be reached by the first id after a choice was made, and running it takes
  // the toast away.
  spawn(executor, toasts.undo(reasons));
  executor.runUntilIdle();
  EXPECT_EQ(undone, 1);
  EXPECT_NE(currentID(), reasons);
}

TEST_F(ToastQueueTest, PromptIsTriState) {
  // With no prompt given, a done toast asks "Why?"; `none()` turns the prompt off, and `text`
  // replaces it.
  toasts.show(Tone::done, "a");
  EXPECT_EQ(toasts.current.get()->prompt, "Why?");
  toasts.show(Tone::done, "b", {.prompt = ToastQueue::Prompt::none()});
  EXPECT_EQ(toasts.current.get()->prompt, std::nullopt);
  toasts.show(Tone::done, "c", {.prompt = ToastQueue::Prompt::text("Open?")});
  EXPECT_EQ(toasts.current.get()->prompt, "Open?");
}

}  // namespace
}  // namespace vorn::state
