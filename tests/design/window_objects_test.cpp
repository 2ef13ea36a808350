/*
 * Checks three window helpers: a flag that reports changes, a set of open editors that reports
 * when it empties, and a stack of Escape handlers asked from the newest down until one takes the
 * key.
 */
#include "design/window_objects.h"

#include <gtest/gtest.h>

#include <vector>

namespace vorn::design {
namespace {

TEST(OnScreenFlagTest, NotifiesOnlyOnChange) {
  OnScreenFlag flag;
  EXPECT_FALSE(flag.isOnScreen());
  int calls = 0;
  auto c = flag.observe([&](const bool&) { ++calls; });
  // The flag starts false, so setting false again is no change and the observer stays silent.
  flag.set(false);
  EXPECT_EQ(calls, 0);
  flag.set(true);
  flag.set(true);
  EXPECT_EQ(calls, 1);
}

TEST(EditingSetTest, SettlesOnceWhenTheLastEditorCloses) {
  EditingSet set;
  int settled = 0;
  set.onSettled = [&] { ++settled; };
  EditorId a = EditingSet::newId(), b = EditingSet::newId();
  set.mark(a, true);
  // Marking an editor twice counts once: the single unmark of a below is enough to drop it.
  set.mark(a, true);
  set.mark(b, true);
  set.mark(a, false);
  EXPECT_EQ(settled, 0);
  set.mark(b, false);
  EXPECT_EQ(settled, 1);
  set.mark(b, false);  // not present: nothing
  set.mark(EditingSet::newId(), false);
  EXPECT_EQ(settled, 1);
  EXPECT_FALSE(set.isEditing());
}

TEST(EscapeStackTest, NewestFirstUntilOneTakesIt) {
  EscapeStack stack;
  EXPECT_FALSE(stack.handle());
  std::vector<char> calls;
  stack.push([&] { calls.push_back('a'); return false; });
  stack.push([&] { calls.push_back('b'); return true; });
  stack.push([&] { calls.push_back('c'); return false; });
  EXPECT_TRUE(stack.handle());
  EXPECT_EQ(calls, (std::vector<char>{'c', 'b'}));
}

TEST(EscapeStackTest, RemovedHandlersNoLongerAnswerAndTheWalkUsesASnapshot) {
  EscapeStack stack;
  std::vector<char> calls;
  stack.push([&] { calls.push_back('a'); return true; });
  EscapeToken middle = stack.push([&] { calls.push_back('b'); return true; });
  EscapeToken newest = 0;
  // newest is captured by reference because the token exists only once push has returned. The
  // handler removes itself and pushes another while the walk is running.
  newest = stack.push([&] {
    calls.push_back('c');
    stack.remove(newest);
    stack.push([&] { calls.push_back('d'); return true; });
    return false;
  });
  stack.remove(middle);
  EXPECT_TRUE(stack.handle());
  // d joined during this walk, so it is first asked in the next one.
  EXPECT_EQ(calls, (std::vector<char>{'c', 'a'}));
  calls.clear();
  EXPECT_TRUE(stack.handle());
  EXPECT_EQ(calls, (std::vector<char>{'d'}));
  // Four were pushed; b and c were removed, leaving a and d.
  EXPECT_EQ(stack.size(), 2u);
}

}  // namespace
}  // namespace vorn::design
