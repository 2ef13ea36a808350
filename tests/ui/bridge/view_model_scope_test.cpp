#include "ui/bridge/view_model_scope.h"

#include <QObject>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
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
  QSignalSpy spy(&probe, &Probe::changed);
  auto scope = std::make_unique<ViewModelScope>();
  {
    Observable<int> shortLived{0};
    scope->forward(shortLived, &probe, &Probe::changed);
    shortLived = 1;
  }
  EXPECT_EQ(spy.count(), 1);
  scope->reset();  // drops a connection to a signal that is gone (ASan: no access to it)
  Observable<int> later{0};
  scope->forward(later, &probe, &Probe::changed);
  later = 1;
  EXPECT_EQ(spy.count(), 2);  // still usable after the reset
  {
    Observable<int> another{0};
    scope->forward(another, &probe, &Probe::changed);
  }
  scope.reset();  // and destroyed with one connection of each kind
  later = 2;
  EXPECT_EQ(spy.count(), 2);
}

// A view model whose load resets its flag when cancelled, destroyed mid-load: the load is never
// resumed into the freed object (this was a heap-use-after-free under ASan), its handle fails.
class LoadingViewModel : public QObject {
  Q_OBJECT
 public:
  LoadingViewModel(Executor& executor, VornClock& clock, int& catches) : clock_(clock), catches_(catches) {
    handle = scope_.spawn(executor, [this]() -> Task<void> { co_await load(); });
  }
  Task<void> load() {
    loading = true;
    try {
      for (;;) {
        co_await clock_.sleep(30s);
        ++polls;
      }
    } catch (CancelledError&) {
      loading = false;  // safe: runs only while the view model lives
      ++catches_;
      throw;
    }
  }
  TaskHandle<void> handle;
  bool loading = false;
  int polls = 0;

 private:
  VornClock& clock_;
  int& catches_;
  ViewModelScope scope_;
};

TEST(ViewModelScopeTest, ItsTasksEndWithoutTouchingItWhenItGoes) {
  ManualExecutor executor;
  ManualClock clock(executor);
  int catches = 0;
  auto viewModel = std::make_unique<LoadingViewModel>(executor, clock, catches);
  clock.advance(65s);
  EXPECT_EQ(viewModel->polls, 2);
  EXPECT_TRUE(viewModel->loading);
  auto handle = viewModel->handle;
  viewModel.reset();
  executor.runUntilIdle();
  ASSERT_TRUE(handle.isDone());
  EXPECT_THROW(handle.result(), CancelledError);
  EXPECT_EQ(catches, 0);
  clock.advance(60s);
  EXPECT_EQ(executor.tasks().size(), 0u);
  EXPECT_EQ(executor.pendingTimers(), 0u);
}

TEST(ViewModelScopeTest, CancellingItsTaskRunsTheCatchBlockWhileItLives) {
  ManualExecutor executor;
  ManualClock clock(executor);
  int catches = 0;
  LoadingViewModel viewModel(executor, clock, catches);
  clock.advance(31s);
  viewModel.handle.cancel();
  executor.runUntilIdle();
  EXPECT_EQ(catches, 1);
  EXPECT_FALSE(viewModel.loading);
  EXPECT_THROW(viewModel.handle.result(), CancelledError);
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

// An input handed out as Followed<T> has no getter of its own: only the scope reads it.
template <class Input>
concept ReadableWithoutScope = requires(const Input& input) { input.get(); } || requires(const Input& input) { *input; };
static_assert(!ReadableWithoutScope<Followed<int>>);

TEST(ViewModelScopeTest, ReadingFollowsEachInputOnceFromTheFirstReadOn) {
  Observable<int> count{1};
  Observable<std::string> name{"a"};
  Signal<> edited;
  struct Inputs {
    Followed<int> count;
    Followed<std::string> name;
  } inputs{count, name};
  int follows = 0;
  auto scope = std::make_unique<ViewModelScope>();
  scope->followWith([&] { ++follows; });

  name = "b";  // not read yet: not followed
  EXPECT_EQ(follows, 0);
  EXPECT_EQ(scope->read(inputs.count), 1);
  EXPECT_EQ(scope->read(inputs.count), 1);
  EXPECT_EQ(scope->read(name), "b");
  scope->follow(edited);
  scope->follow(edited);
  EXPECT_EQ(scope->followedCount(), 3u);

  count = 2;
  name = "c";
  edited.emit();
  EXPECT_EQ(follows, 3);
  EXPECT_EQ(scope->read(inputs.count), 2);

  scope->reset();
  count = 3;
  EXPECT_EQ(follows, 3);
  scope->read(count);
  count = 4;
  EXPECT_EQ(follows, 4);
  scope.reset();
  count = 5;
  edited.emit();
  EXPECT_EQ(follows, 4);
}

// A model made on use and dropped again (a number's link model): one made later in its place is
// followed from its first read, not taken for the one that went.
TEST(ViewModelScopeTest, AnInputMadeWhereAGoneOneWasIsFollowed) {
  std::optional<Observable<int>> made;
  made.emplace(1);
  int follows = 0;
  ViewModelScope scope;
  scope.followWith([&] { ++follows; });
  EXPECT_EQ(scope.read(*made), 1);
  made.reset();
  EXPECT_EQ(scope.followedCount(), 0u);
  made.emplace(2);  // the same storage
  EXPECT_EQ(scope.read(*made), 2);
  *made = 3;
  EXPECT_EQ(follows, 1);
  EXPECT_EQ(scope.followedCount(), 1u);
}

// A rule shared with benchmarks reads through a Reads: the scope follows what it read, a change
// hook with no observable once by its address; PlainReads only reads.
TEST(ViewModelScopeTest, ARuleReadingThroughReadsIsFollowedByTheScope) {
  Observable<int> count{1};
  Signal<> days;
  auto rule = [&](const Reads& reads) {
    reads.followBy(&days, [&](std::function<void()> changed) { return days.connect(std::move(changed)); });
    return reads.read(count) * 10;
  };
  EXPECT_EQ(rule(PlainReads{}), 10);
  count = 2;
  int follows = 0;
  ViewModelScope scope;
  scope.followWith([&] { ++follows; });
  EXPECT_EQ(rule(scope), 20);
  EXPECT_EQ(rule(scope), 20);
  EXPECT_EQ(scope.followedCount(), 2u);
  count = 3;
  days.emit();
  EXPECT_EQ(follows, 2);
  EXPECT_EQ(rule(PlainReads{}), 30);
}

TEST(ViewModelScopeTest, AReadWithoutAFollowerFails) {
  Observable<int> count{1};
  const ViewModelScope scope;
  EXPECT_THROW((void)scope.read(count), std::logic_error);
  EXPECT_EQ(scope.followedCount(), 0u);
}

}  // namespace
}  // namespace vorn::ui

#include "view_model_scope_test.moc"
