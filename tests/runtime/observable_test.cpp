/*
 * Checks how changed values and emitted signals reach subscribers. The tests subscribe callbacks
 * that record into a local, cause assignments or emissions, then compare the record. The
 * Connection returned by observe or connect carries the subscription's life, so it is kept, moved
 * or dropped on purpose.
 */
#include "runtime/observable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/signal.h"

namespace vorn {
namespace {

TEST(ObservableTest, NotifiesOnlyWhenAnAssignmentChangesTheValue) {
  Observable<std::string> phase{"idle"};
  std::vector<std::string> seen;
  // The callback reads phase again beside its argument: "loading/loading" shows that the new value
  // is already stored when observers are called.
  Connection connection = phase.observe([&](const std::string& value) { seen.push_back(value + "/" + *phase); });
  phase = "loading";
  phase = "loading";
  EXPECT_FALSE(phase.set("loading"));
  EXPECT_TRUE(phase.set("loaded"));
  phase = "idle";
  EXPECT_EQ(seen, (std::vector<std::string>{"loading/loading", "loaded/loaded", "idle/idle"}));
}

TEST(SignalTest, CallsInConnectionOrderAndHonoursChangesMadeDuringAnEmission) {
  Signal<int> signal;
  std::vector<std::string> calls;
  Connection second;
  Connection late;
  Connection first = signal.connect([&](const int& v) {
    calls.push_back("first " + std::to_string(v));
    second.disconnect();
    if (!late.connected()) late = signal.connect([&](const int& w) { calls.push_back("late " + std::to_string(w)); });
  });
  second = signal.connect([&](const int& v) { calls.push_back("second " + std::to_string(v)); });
  // In emission 1 second is disconnected before its turn, and late, connected midway, is first
  // called in emission 2.
  signal.emit(1);
  signal.emit(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "first 2", "late 2"}));
  EXPECT_EQ(signal.connectionCount(), 2u);
  {
    Connection scoped = std::move(late);
  }
  EXPECT_FALSE(late.connected());  // NOLINT(bugprone-use-after-move): a moved-from connection is empty
  first.disconnect();
  EXPECT_EQ(signal.connectionCount(), 0u);
}

TEST(SignalTest, DroppingTheConnectionDisconnects) {
  Signal<int> signal;
  int calls = 0;
  {
    Connection kept = signal.connect([&](const int&) { ++calls; });
    signal.emit(1);
    Connection moved = std::move(kept);  // the subscription follows the move
    signal.emit(2);
  }
  signal.emit(3);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(signal.connectionCount(), 0u);

  Observable<int> value{0};
  { auto dropped = value.observe([&](const int&) { ++calls; }); }
  // The value does change here, but the block above has already dropped its connection, so calls
  // stays at 2.
  value = 1;
  EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace vorn
