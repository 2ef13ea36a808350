#pragma once
// The whole application as `vorn --demo` runs it, driven as a user drives it: the composition
// root over a World of the Qt event loop, the system clock, memory defaults and a private home,
// on the X server, window manager and session bus the test command gives it (in_session.sh).
// Input is real: pointer and key events delivered to the panel window at the centre of items
// found by object name, shown text or the tour's target names, so every handler and layer the
// app has sees them. Checks read what the user's action did: the sample service's request log,
// the navigator's layers, the focus and the geometry of what is shown. Every Qt warning and
// every error of the app's log during the run is a problem (`problems()`); a fixture fails on
// any in its tear-down.
//
//   AppHarness app;                                   // launched, the panel shown and faded in
//   app.tap(app.find("loopCard", app.find("loopsColumn")));
//   ASSERT_TRUE(app.waitForTop(state::Layer::Kind::itemCard));
//   const auto mark = app.requestMark();
//   app.key(Qt::Key_Return, Qt::ControlModifier);
//   EXPECT_TRUE(app.waitFor([&] { return !app.requestsSince(mark, "/send").empty(); }));

#include <QElapsedTimer>
#include <QPointF>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "client/api_request.h"
#include "demo/demo_client.h"
#include "platform/user_defaults.h"
#include "runtime/clock.h"
#include "runtime/log.h"
#include "state/root/native_vorn.h"
#include "state/root/navigator.h"
#include "ui/bridge/qt_main_executor.h"
#include "ui/support/qt_messages.h"

namespace vorn::app {
class CompositionRoot;
}
namespace vorn::testing {
class ScriptedAPIClient;
}
namespace vorn::ui {
class OnboardingWindow;
}
namespace vorn::surfaces {
class OnboardingModel;
}

namespace vorn::app::testing {

using namespace std::chrono_literals;

// The application's clock, but its wall time starts on a fixed weekday morning and moves on
// with real time: what the sample service shows (done today, due tonight, the day's meetings)
// does not depend on the hour the tests run at.
class MorningClock final : public VornClock {
 public:
  explicit MorningClock(Executor& mainExecutor);
  std::chrono::system_clock::time_point wallNow() const override;
  std::chrono::steady_clock::time_point monotonicNow() const override { return system_.monotonicNow(); }
  TimerHandle schedule(std::chrono::nanoseconds delay, std::function<void()> fn) override {
    return system_.schedule(delay, std::move(fn));
  }
  std::chrono::nanoseconds continuousNow() const override { return system_.continuousNow(); }
  TimerHandle scheduleContinuous(std::chrono::nanoseconds delay, std::function<void()> fn) override {
    return system_.scheduleContinuous(delay, std::move(fn));
  }

 private:
  SystemClock system_;
  std::chrono::steady_clock::time_point start_;
  std::chrono::system_clock::time_point morning_;
};

class AppHarness {
 public:
  struct Options {
    // Defaults written before the app reads them (the tour already seen by default, so it does
    // not offer itself over the first minute of every test).
    std::function<void(platform::UserDefaults&)> stored = {};
    bool tourSeen = true;
    // The sample service down from the start: nothing it holds is ever loaded.
    bool serviceDown = false;
  };

  AppHarness() : AppHarness(Options{}) {}
  explicit AppHarness(Options options);
  ~AppHarness();
  AppHarness(const AppHarness&) = delete;
  AppHarness& operator=(const AppHarness&) = delete;

  // The root's header is heavy: a test that reaches into the root includes it itself.
  CompositionRoot& root() { return *root_; }
  QQuickWindow& window();
  state::NativeVorn& model();
  state::Navigator& navigator();
  demo::DemoClient& service();
  QQuickItem* home() const;

  // --- finding what is shown ---------------------------------------------------------------
  // Items under `within` (the window's content when null), depth first in paint order.
  std::vector<QQuickItem*> findAll(const QString& objectName, QQuickItem* within = nullptr) const;
  // The one shown item of that name (visible, not transparent); null when none or several.
  QQuickItem* find(const QString& objectName, QQuickItem* within = nullptr) const;
  // The visible items of a QML type ("LoopCard"), in paint order.
  std::vector<QQuickItem*> findType(const QString& type, QQuickItem* within = nullptr) const;
  // The nearest ancestor of `item` (itself included) of a QML type.
  static QQuickItem* ancestorOfType(QQuickItem* item, const QString& type);
  static bool isType(const QQuickItem* item, const QString& type);
  // `object` is `area` or an item under it (false for null or a non-item).
  static bool isWithin(const QObject* object, const QQuickItem* area);
  // The one shown item whose `text` or `title` is `text`.
  QQuickItem* findText(const QString& text, QQuickItem* within = nullptr) const;
  // The visible item marked for the tour's target of that name (GuideMark.target, its `when`
  // holding); null when none or several.
  QQuickItem* target(const QString& name) const;
  QQuickItem* waitForTarget(const QString& name, std::chrono::milliseconds timeout = 10s);
  // Waits until find(...) gives an item, and gives it (null after the time-out).
  QQuickItem* waitForItem(const QString& objectName, QQuickItem* within = nullptr, std::chrono::milliseconds timeout = 10s);
  QQuickItem* waitForText(const QString& text, QQuickItem* within = nullptr, std::chrono::milliseconds timeout = 10s);
  // Visible with every ancestor, fully opaque and at scale 1 (no transition running on it).
  static bool shown(const QQuickItem* item);
  static QRectF sceneRect(const QQuickItem* item);
  // An item's named ancestors and type, for messages.
  QString describe(const QQuickItem* item) const;
  // The visible tree under `within`, one item a line: type, name, words, scene rectangle and
  // opacity (for finding what a test should aim at).
  QString tree(QQuickItem* within = nullptr) const;

  // --- input ------------------------------------------------------------------------------
  // Waits until the item is shown and still, then presses and releases at its centre.
  void tap(QQuickItem* item);
  // Taps the one shown item with these words, found again if its row is replaced meanwhile.
  void tapText(const QString& text, QQuickItem* within = nullptr);
  // The same without a failure: false when the words were not shown (the miss is in lastMiss()).
  bool tapTextIfShown(const QString& text, QQuickItem* within = nullptr);
  const QString& lastMiss() const { return lastMiss_; }
  // What the last tap aimed at and what took it, for messages.
  const QString& lastTap() const { return lastTap_; }
  void tapAt(QPointF scenePoint);
  // The topmost items at a scene point that take a press, for messages.
  QString describeAt(QPointF scenePoint) const;
  // Whether the panel is open and its window shown and active, for messages.
  QString panelState() const;
  // Taps the item marked for the tour's target of that name, once it is shown.
  void tapTarget(const QString& name);
  // A turn of the mouse wheel over the item's centre (upwards for a positive step).
  void wheel(QQuickItem* item, int step);
  void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  // One step of a walk by the keyboard, Tab (Backtab backwards), from where the focus is once the
  // app has settled (the settled wait may hand the keyboard on, as a toast that goes does): with
  // Ctrl in an ask field, where Tab alone picks the ask mode.
  void tabOn(bool forward = true);
  // The key delivered and handled at once, the app settled or not, with no event loop turn after
  // it: no frame is drawn and no animation steps between two such keys, however loaded the machine.
  void keyAtOnce(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  void type(const QString& text);
  // Opens the loop card titled `title` from the home and its More menu; the menu's button, or null.
  QPointer<QQuickItem> openCardMenu(const QString& title);
  // Shows the card of the loop titled `title` as its row opens it, wherever the row is (below the
  // column's fold, on another tab); false when no such card comes up.
  bool openCard(const QString& title);
  // Asks from the home's ask bar: a tap on its field, once it holds the keyboard the question
  // typed, Return. False when the field is not shown or never takes the keyboard.
  bool askFromTheHome(const QString& question);
  // The first show says in a toast what Vorn learned from the sample's corrections, over the foot
  // of the loops column for its seconds: waits for it and dismisses it as its Dismiss does (the
  // keyboard stays where it is), until no toast shows.
  bool dismissLearnedToast();
  // Runs the event loop until `done` holds; false after the time-out.
  bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout = 10s);
  // Every bound the harness waits with, `times` as long: for a case whose animations step one
  // frame at a time, which a loaded machine draws far more slowly.
  void stretchBounds(int times) { stretch_ = times; }
  // Runs the event loop for a while (only to let a wrong thing happen before checking it did not).
  void idle(std::chrono::milliseconds span);
  QQuickItem* focusItem() const;
  // Settled: no part of the home fades in or out, no layer comes or leaves and no focus request
  // has yet to ask (the focus is where the last action put it). `unsettled()` names what moves.
  bool still() const { return unsettled().isEmpty(); }
  QStringList unsettled() const;
  // Waits until the app is settled. Every tap, key, typing and wheel turn waits for it first.
  bool waitForStill(std::chrono::milliseconds timeout = 10s);
  // Inside its scope the harness acts without waiting for the app to settle (a case about what
  // an action does during a transition).
  class AtOnce {
   public:
    explicit AtOnce(AppHarness& app) : app_(app), was_(app.atOnce_) { app.atOnce_ = true; }
    ~AtOnce() { app_.atOnce_ = was_; }
    AtOnce(const AtOnce&) = delete;
    AtOnce& operator=(const AtOnce&) = delete;

   private:
    AppHarness& app_;
    bool was_;
  };

  // --- quitting ----------------------------------------------------------------------------
  // Runs the application's event loop as main does, does `quit` from inside it, and gives the
  // loop's exit status (nothing when the loop was still running after the time-out).
  std::optional<int> quitBy(const std::function<void()>& quit, std::chrono::milliseconds timeout = 60s);

  // --- layers -----------------------------------------------------------------------------
  std::vector<state::Layer> layers() const;
  std::optional<state::Layer::Kind> topKind() const;
  // Waits until the top layer is of that kind and its view is shown; the test fails when the
  // view, once still, has items over one another or a text cut (layoutProblems).
  bool waitForTop(state::Layer::Kind kind, std::chrono::milliseconds timeout = 10s);
  // Waits until no layer is open and every leaving layer's view has gone.
  // Escape once for each layer open, each after the last one's leave (one more would put the
  // panel away), then waits for the home, still.
  bool escapeToHome(int most = 4);
  bool waitForHome(std::chrono::milliseconds timeout = 10s);
  // The view area of the top layer (the layer host's shown "layerArea" of the top layer).
  QQuickItem* topLayerArea() const;

  // --- the sample service ------------------------------------------------------------------
  // Gives the sample service a history of `count` earlier messages for the loop titled `title`,
  // some long, some reactions, four an hour ending a day before the sample ones.
  void holdLongHistory(const std::string& title, int count);
  // The app's own first-run window, not shown yet, over `service` scripted to answer as for a
  // new user, its times at the app's clock's now.
  std::unique_ptr<ui::OnboardingWindow> makeFirstRun(vorn::testing::ScriptedAPIClient& service);
  // The same shown, once its profile has been answered, its model stopped so a test sets each
  // step itself; null, with a failure, when it does not come up.
  std::unique_ptr<ui::OnboardingWindow> showFirstRunAtRest(vorn::testing::ScriptedAPIClient& service);
  // The first run's people as the service lists `names` (each handle the first name in lower
  // case), ranked in that order, those of `important` marked.
  static void listFirstRunPeople(surfaces::OnboardingModel& model, const std::vector<std::string>& names,
                                 std::set<std::string> important);

  // --- the sample service's request log ---------------------------------------------------
  std::size_t requestMark() const;
  // The requests sent after the mark whose path contains `path` (every one when empty).
  std::vector<client::APIRequest> requestsSince(std::size_t mark, const std::string& path = {}) const;

  // --- problems ---------------------------------------------------------------------------
  // Qt warnings, criticals and fatals, and the app log's errors and faults, so far.
  QStringList problems() const;
  void clearProblems();

 private:
  void collect(QQuickItem* item, const std::function<bool(QQuickItem*)>& take, std::vector<QQuickItem*>& out) const;
  enum class TapResult { tapped, deleted, notShown };
  // Waits until the item is shown and still, then taps its centre.
  TapResult tapWhenStill(QQuickItem* item);
  // Before an action: waits for the app to settle (not inside AtOnce), a failure when it does not.
  void settle();
  void pressAt(QPointF scenePoint);
  // The topmost items at a scene point that would take a press, in the order delivery tries them.
  std::vector<QQuickItem*> takersAt(QPointF scenePoint, std::size_t most) const;

  QTemporaryDir home_;
  ui::testing::QtMessageCapture messages_{true};
  std::shared_ptr<log::MemorySink> log_ = std::make_shared<log::MemorySink>();
  std::shared_ptr<log::Sink> previousLog_;
  ui::QtMainExecutor executor_;
  MorningClock clock_{executor_};
  platform::MemoryUserDefaults defaults_;
  std::unique_ptr<CompositionRoot> root_;
  std::size_t logOffset_ = 0;
  QStringList engineWarnings_;
  QElapsedTimer sinceStart_;
  quint64 wheelTime_ = 0;
  std::atomic<quint64> frames_{0};
  QString lastTap_;
  QString lastMiss_;
  int deactivations_ = 0;
  bool atOnce_ = false;
  int stretch_ = 1;  // stretchBounds
};

// A test fixture over one launched app; it fails on any problem left at its end.
class AppTest : public ::testing::Test {
 protected:
  void SetUp() override { app = std::make_unique<AppHarness>(options()); }
  void TearDown() override;
  virtual AppHarness::Options options() { return {}; }

  std::unique_ptr<AppHarness> app;
};

}  // namespace vorn::app::testing
