#include "ui/bridge/view_model_scope.h"

#include <QObject>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "runtime/testing/manual_clock.h"
#include "runtime/testing/manual_executor.h"

namespace vorn::ui {
namespace {

using namespace std::chrono_literals;

class Probe : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
 Q_SIGNALS:
  void changed();
  void valueChanged(const std::string& value);
};

TEST(ViewModelScopeTest, ForwardsChangesToSignalsUntilItGoes) {
  Observable<std::string> state{"idle"};
  Signal<int> events;
  Probe probe;
  QSignalSpy plain(&probe, &Probe::changed);
  QSignalSpy withValue(&probe, &Probe::valueChanged);
  int seen = 0;
  auto scope = std::make_unique<ViewModelScope>();
  scope->forward(state, &probe, &Probe::changed);
  scope->forward(state, &probe, &Probe::valueChanged);
  scope->observe(events, [&](const int& value) { seen += value; });

  state = "loading";
  state = "loading";  // equal: no change
  events.emit(2);
  ASSERT_EQ(plain.count(), 1);
  ASSERT_EQ(withValue.count(), 1);
  EXPECT_EQ(withValue[0][0].value<std::string>(), "loading");
  EXPECT_EQ(seen, 2);

  scope.reset();
  state = "done";
  events.emit(5);
  EXPECT_EQ(plain.count(), 1);
  EXPECT_EQ(seen, 2);
}

TEST(ViewModelScopeTest, OutlivingTheObservableIsSafe) {
  Probe probe;
  ViewModelScope scope;
  {
    Observable<int> shortLived{0};
    scope.forward(shortLived, &probe, &Probe::changed);
  }
  scope.reset();  // disconnects from a signal that is gone
}

TEST(ViewModelScopeTest, ItsTasksAreCancelledWhenItGoes) {
  ManualExecutor executor;
  ManualClock clock(executor);
  auto scope = std::make_unique<ViewModelScope>();
  int polls = 0;
  bool cleanedUp = false;
  auto task = scope->spawn(executor, [&]() -> Task<void> {
    try {
      for (;;) {
        co_await clock.sleep(30s);
        ++polls;
      }
    } catch (const CancelledError&) {
      cleanedUp = true;
      throw;
    }
  });
  executor.runUntilIdle();
  clock.advance(65s);
  EXPECT_EQ(polls, 2);

  scope.reset();
  executor.runUntilIdle();
  clock.advance(60s);
  EXPECT_EQ(polls, 2);
  EXPECT_TRUE(cleanedUp);
  EXPECT_TRUE(task.isDone());
}

TEST(ViewModelScopeTest, BoundCallbacksDoNothingOnceItIsReset) {
  ViewModelScope scope;
  int calls = 0;
  auto callback = scope.guard().bind([&] { ++calls; });
  callback();
  scope.reset();
  callback();
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace vorn::ui

#include "view_model_scope_test.moc"
