// The QR link view model on the manual clock over a real link model and a scripted service.

#include "ui/linking/qr_link_view_model.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "state/accounts/connections_store.h"
#include "ui/linking/link_world.h"
#include "vorn_qml_plugins.h"

namespace vorn::ui {
namespace {

using namespace std::chrono_literals;
using State = state::WhatsAppLinkState;
using Kind = State::Kind;
using Phase = surfaces::QRPhase;

struct QRLinkViewModelTest : ::testing::Test {
  testing::LinkWorld world;
  std::unique_ptr<QRLinkViewModel> view;

  void show(QRLinkViewModel::Options options = {}) {
    view = std::make_unique<QRLinkViewModel>(world.link, world.kit.executor, world.kit.clock, options);
  }
  void wait(std::chrono::nanoseconds delay) {
    world.kit.clock.advance(delay);
    world.kit.executor.runUntilIdle();
  }
  Phase phase() const { return view->content().phase; }
};

TEST_F(QRLinkViewModelTest, TheWindowCountsDownFromTheFirstCodeAndTheRunOutStopsTheAttempt) {
  world.reach(State::showing("A"));
  show();
  EXPECT_EQ(phase(), Phase::showing("A", 160));
  EXPECT_EQ(view->statusLine(), QStringLiteral("Waiting for your phone. 2:40 left to scan."));
  EXPECT_TRUE(view->countsDown());  // its digits roll
  EXPECT_EQ(view->phaseMotion(), QStringLiteral("gentle"));
  QSignalSpy changed(view.get(), &QRLinkViewModel::contentChanged);
  wait(100s);
  world.link.apply("pending", "B");  // a new code keeps the window
  EXPECT_EQ(phase(), Phase::showing("B", 60));
  EXPECT_EQ(view->statusLine(), QStringLiteral("Waiting for your phone. 1:00 left to scan."));
  wait(59s);
  wait(200ms);  // 159.2 s: the tick at 159 s showed 0:01, so nothing changed
  EXPECT_EQ(phase(), Phase::showing("B", 1));
  EXPECT_EQ(view->statusLine(), QStringLiteral("Waiting for your phone. 0:01 left to scan."));
  EXPECT_GE(changed.count(), 60);
  wait(800ms);  // 160 s
  EXPECT_EQ(phase(), Phase::withLast(Phase::Kind::expired, "B"));
  EXPECT_FALSE(view->countsDown());
  // A restart (preparing) clears the window; the next code opens a fresh one at 2:40.
  world.link.state = State::of(Kind::preparing);
  EXPECT_EQ(phase(), Phase::of(Phase::Kind::preparing));
  EXPECT_FALSE(view->window().firstCodeAt());
  wait(3s);
  world.link.apply("pending", "C");
  EXPECT_EQ(phase(), Phase::showing("C", 160));
}

TEST_F(QRLinkViewModelTest, AFixedTimeDrawsOnceAndRunsNoClock) {
  world.reach(State::showing("A"));
  const auto fixed = world.kit.clock.wallNow() + 1h;
  show({.fixedNow = fixed});
  EXPECT_EQ(phase(), Phase::showing("A", 160));
  wait(200s);
  EXPECT_EQ(phase(), Phase::showing("A", 160));
  EXPECT_EQ(world.link.state.get(), State::showing("A"));
}

TEST_F(QRLinkViewModelTest, RunningOutStopsThePollOnceAndTheModelReadsExpired) {
  world.answer("pending", "A");
  show({.startsOnAppear = true});  // idle: the view starts it
  world.kit.executor.runUntilIdle();
  ASSERT_EQ(world.link.state.get(), State::showing("A"));
  ASSERT_TRUE(world.link.polling());
  EXPECT_EQ(phase(), Phase::showing("A", 160));
  const auto generation = world.link.generation();
  wait(159s);
  EXPECT_EQ(phase(), Phase::showing("A", 1));
  EXPECT_TRUE(world.link.polling());
  wait(1s);
  EXPECT_EQ(phase(), Phase::withLast(Phase::Kind::expired, "A"));
  EXPECT_FALSE(world.link.polling());
  EXPECT_EQ(world.link.state->kind, Kind::expired);  // no longer "linking" for the rows
  EXPECT_EQ(world.link.generation(), generation + 1);
  const auto sent = world.client.sent().size();
  wait(30s);
  EXPECT_EQ(world.client.sent().size(), sent);
  EXPECT_EQ(world.link.generation(), generation + 1);  // stopped once

  // Refresh restarts the model itself; the next code opens a fresh window.
  world.answer("pending", "NEW");
  view->refresh();
  world.kit.executor.runUntilIdle();
  EXPECT_EQ(phase(), Phase::showing("NEW", 160));
  world.link.stopPolling();
}

TEST_F(QRLinkViewModelTest, AViewShownExpiredLeavesThePollAlone) {
  world.reach(State::showing("A"));
  world.link.apply("pending", "");
  ASSERT_EQ(world.link.state->kind, Kind::expired);
  const auto generation = world.link.generation();
  show({.startsOnAppear = true});  // not idle: not restarted
  world.kit.executor.runUntilIdle();
  EXPECT_EQ(phase(), Phase::withLast(Phase::Kind::expired, std::nullopt));
  wait(5s);
  EXPECT_EQ(world.link.generation(), generation);
  EXPECT_EQ(world.link.state->kind, Kind::expired);
}

TEST_F(QRLinkViewModelTest, NotNowStopsTheModelSoTheAttemptEnds) {
  // The mend: the model leaves showing, preparing and linking, so no row keeps "Linking".
  for (const auto& from : {State::showing("A"), State::of(Kind::preparing), State::of(Kind::linking)}) {
    world.reach(from);
    world.answer("pending", "A");
    show({.hasClose = true});
    ASSERT_TRUE(view->showsNotNow());
    QSignalSpy closed(view.get(), &QRLinkViewModel::closed);
    const auto generation = world.link.generation();
    view->notNow();
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(world.link.state->kind, Kind::expired);
    EXPECT_GT(world.link.generation(), generation);
    EXPECT_FALSE(world.link.polling());
    // An extra number's row offers its link again instead of reading "Linking with your phone".
    api::WhatsAppAccount account;
    account.id = "w2";
    account.status = "pending";
    const auto row = state::ConnectionsStore::numberRow(account, world.link.state.get());
    EXPECT_NE(row.text, "Linking with your phone");
    EXPECT_TRUE(row.action.has_value());
    view.reset();
  }
}

TEST_F(QRLinkViewModelTest, ALeavingViewKeepsWhatItShowedAndIgnoresItsButtons) {
  // "Not now": the model stops, but the view fades out with the code it showed.
  world.reach(State::showing("A"));
  show({.hasClose = true});
  view->notNow();
  EXPECT_EQ(world.link.state->kind, Kind::expired);
  EXPECT_EQ(phase(), Phase::showing("A", 160));
  EXPECT_FALSE(view->following());
  QSignalSpy closed(view.get(), &QRLinkViewModel::closed);
  view->notNow();  // a second press on the fading button
  EXPECT_EQ(closed.count(), 0);

  // Left by its area: no tick, no model change, no restart, and no stop at the run-out.
  world.reach(State::showing("B"));
  show({.hasClose = true});
  QSignalSpy changed(view.get(), &QRLinkViewModel::contentChanged);
  view->leave();
  world.link.apply("pending", "C");
  wait(200s);
  EXPECT_EQ(changed.count(), 0);
  EXPECT_EQ(phase(), Phase::showing("B", 160));
  EXPECT_EQ(world.link.state.get(), State::showing("C"));  // the window's run-out was the view's
  const auto generation = world.link.generation();
  view->refresh();
  world.kit.executor.runUntilIdle();
  EXPECT_EQ(world.link.generation(), generation);
  world.link.stopPolling();
}

TEST_F(QRLinkViewModelTest, LinkedOnlyOnAChangeAndRefreshGoesToTheEmbedderWhenAsked) {
  world.reach(State::of(Kind::linked));
  show({.hasClose = true});
  QSignalSpy linked(view.get(), &QRLinkViewModel::linked);
  EXPECT_EQ(phase(), Phase::of(Phase::Kind::linked));
  EXPECT_EQ(linked.count(), 0);  // already linked when shown
  EXPECT_FALSE(view->showsNotNow());  // never a button once linked
  EXPECT_FALSE(view->showsRefresh());
  view.reset();

  world.reach(State::showing("A"));
  show({.hasClose = true, .hasRefresh = true});
  QSignalSpy laterLinked(view.get(), &QRLinkViewModel::linked);
  world.link.apply("connecting", std::nullopt);
  EXPECT_EQ(phase(), Phase::withLast(Phase::Kind::linking, "A"));
  world.link.apply("connected", std::nullopt);
  EXPECT_EQ(laterLinked.count(), 1);

  world.reach(State::failed("Couldn't prepare a code. Try again."));
  EXPECT_TRUE(view->showsRefresh());
  EXPECT_EQ(view->refreshTitle(), QStringLiteral("Try again"));
  QSignalSpy asked(view.get(), &QRLinkViewModel::refreshRequested);
  const auto generation = world.link.generation();
  view->refresh();
  world.kit.executor.runUntilIdle();
  EXPECT_EQ(asked.count(), 1);
  EXPECT_EQ(world.link.generation(), generation);  // the embedder restarts, not the view
}

TEST_F(QRLinkViewModelTest, TheViewsButtonsReachTheModel) {
  world.reach(State::showing("A"));
  world.link.apply("pending", "");  // expired: "Refresh" and "Not now"
  show({.hasClose = true});
  QQmlEngine engine;
  engine.addImportPath(QStringLiteral(":/qt/qml"));
  QQuickWindow window;
  window.resize(520, 240);
  QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Vorn/Linking/QRLinkView.qml")));
  std::unique_ptr<QObject> made(
      component.createWithInitialProperties({{QStringLiteral("link"), QVariant::fromValue(view.get())}}));
  auto* item = qobject_cast<QQuickItem*>(made.get());
  ASSERT_TRUE(item) << component.errorString().toStdString();
  item->setParentItem(window.contentItem());
  item->setWidth(480);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  auto click = [&](const char* name) {
    auto* button = item->findChild<QQuickItem*>(QString::fromLatin1(name));
    ASSERT_TRUE(button && button->isVisible()) << name;
    QTest::mouseClick(&window, Qt::LeftButton, {},
                      button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
    world.kit.executor.runUntilIdle();
  };
  world.answer("pending", "B");
  click("refreshButton");
  EXPECT_EQ(world.link.state.get(), State::showing("B"));
  EXPECT_EQ(phase(), Phase::showing("B", 160));
  QSignalSpy closed(view.get(), &QRLinkViewModel::closed);
  click("notNowButton");
  EXPECT_EQ(closed.count(), 1);
  EXPECT_EQ(world.link.state->kind, Kind::expired);
  EXPECT_FALSE(world.link.polling());
}

}  // namespace
}  // namespace vorn::ui
