// What the panel runs while it waits: shown and idle, only the ambient marks move, on their shared
// step; hidden, nothing is drawn and the views' clocks stop; under reduce motion nothing moves
// without end.

#include <QGuiApplication>
#include <QQmlContext>
#include <QSet>
#include <QSignalSpy>

#include "app/harness/app_harness.h"
#include "design/system_appearance.h"
#include "surfaces/shell/panel_controller.h"
#include "ui/design/design_context.h"
#include "ui/calendar/calendar_entry.h"
#include "ui/design/kit_items.h"
#include "app/panel_graph.h"
#include "design/day_clock_reader.h"

namespace vorn::app::testing {
namespace {

// The motion under the window that never ends by itself: animations that loop forever, frame
// animations and repeating timers that run, one "Type (object name) in Type" a line.
QStringList endless(QQuickWindow& window) {
  QStringList out;
  QSet<QObject*> seen;
  std::function<void(QObject*)> walk = [&](QObject* object) {
    if (!object || seen.contains(object)) return;
    seen.insert(object);
    const bool running = object->property("running").toBool();
    const bool forever = (object->inherits("QQuickAbstractAnimation") && object->property("loops").toInt() == -1) ||
                         object->inherits("QQuickFrameAnimation") ||
                         (object->inherits("QQmlTimer") && object->property("repeat").toBool());
    if (running && forever) {
      QStringList owners;
      for (const QObject* o = object->parent(); o && owners.size() < 12; o = o->parent()) {
        auto* item = qobject_cast<const QQuickItem*>(o);
        owners << QStringLiteral("%1%2%3").arg(QString::fromLatin1(o->metaObject()->className()).section(QLatin1Char('_'), 0, 0),
                                            o->objectName().isEmpty() ? QString() : QStringLiteral(" ") + o->objectName(),
                                            item && !item->isVisible() ? QStringLiteral(" (hidden)") : QString());
      }
      out << QStringLiteral("%1 in %2").arg(QString::fromLatin1(object->metaObject()->className()), owners.join(QStringLiteral(" < ")));
    }
    for (QObject* child : object->children()) walk(child);
    if (auto* item = qobject_cast<QQuickItem*>(object))
      for (QQuickItem* child : item->childItems()) walk(child);
  };
  walk(window.contentItem());
  return out;
}

class PanelIdle : public AppTest {
 protected:
  // Waits as the app's own event loop runs: what a loader let go is deleted on the way.
  bool waitFor(const std::function<bool()>& done) {
    return app->waitFor([&] {
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      return done();
    });
  }
  design::AmbientTicker& ambient() { return ui::DesignContext::current().ambient(); }
  design::DayClockReader& dayClock() { return app->root().panelGraph()->calendar().clockReader(); }
  // The loop cards' reader: none of its own, or one that stops with the window's.
  bool cardsClockTicking() {
    design::DayClockReader* cards = app->root().panelGraph()->items().dayClock();
    return cards && cards->ticking();
  }
  ui::MinuteClockBinding* minuteClock() {
    QQuickItem* home = app->home();
    return home ? home->findChild<ui::MinuteClockBinding*>() : nullptr;
  }
  // A wall-time exception, and the point of the check: frames drawn over a while of waiting.
  int framesOver(std::chrono::milliseconds span) {
    QSignalSpy frames(&app->window(), &QQuickWindow::frameSwapped);
    app->idle(span);
    return static_cast<int>(frames.count());
  }
};

TEST_F(PanelIdle, ShownAndIdleOnlyTheAmbientStepRuns) {
  ASSERT_TRUE(app->waitForStill());
  ASSERT_TRUE(minuteClock());
  EXPECT_TRUE(minuteClock()->ticking());
  EXPECT_TRUE(dayClock().ticking());
  EXPECT_TRUE(ambient().running()) << "the star field twinkles on the shown home";
  EXPECT_EQ(endless(app->window()).join(QLatin1Char('\n')).toStdString(), "") << "something asks for a frame in every frame";
}

TEST_F(PanelIdle, HiddenNothingIsDrawnAndTheViewsClocksStopUntilItIsShownAgain) {
  ASSERT_TRUE(app->waitForStill());
  ASSERT_TRUE(minuteClock());
  app->root().panel()->hide();
  ASSERT_TRUE(app->waitFor([&] { return !app->window().isVisible(); }));
  EXPECT_TRUE(waitFor([&] {
    return !ambient().running() && !minuteClock()->ticking() && !dayClock().ticking() && !cardsClockTicking();
  })) << "ambient " << ambient().running() << ", minute clock " << minuteClock()->ticking() << ", day clock "
      << dayClock().ticking() << ", cards' clock " << cardsClockTicking();
  EXPECT_EQ(endless(app->window()).join(QLatin1Char('\n')).toStdString(), "");
  EXPECT_EQ(framesOver(1500ms), 0);

  app->root().panel()->present();
  ASSERT_TRUE(app->waitFor([&] { return app->window().isVisible(); }));
  EXPECT_TRUE(waitFor([&] { return ambient().running() && minuteClock()->ticking() && dayClock().ticking(); }))
      << "ambient " << ambient().running() << ", minute clock " << minuteClock()->ticking() << ", day clock "
      << dayClock().ticking();
}

TEST_F(PanelIdle, UnderReduceMotionNothingMovesWithoutEnd) {
  ASSERT_TRUE(app->waitForStill());
  // The kit's appearance is the desktop's, fixed at launch and followed on change.
  auto& appearance = static_cast<design::FixedAppearance&>(ui::DesignContext::current().appearance());
  auto settings = appearance.settings();
  settings.reduceMotion = true;
  appearance.set(settings);
  ASSERT_TRUE(app->waitForStill());
  EXPECT_TRUE(waitFor([&] { return !ambient().running(); })) << ambient().listeners() << " still listen";
  EXPECT_EQ(endless(app->window()).join(QLatin1Char('\n')).toStdString(), "");
  EXPECT_TRUE(minuteClock() && minuteClock()->ticking()) << "relative times still follow the minute";
}

}  // namespace
}  // namespace vorn::app::testing
