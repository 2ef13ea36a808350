// What the panel runs while it waits: shown and idle, only the ambient marks move, on their shared
// step; hidden, or under reduce motion, nothing is drawn and the views' clocks stop.

#include <QGuiApplication>
#include <QQmlContext>
#include <QSet>
#include <QSignalSpy>

#include "app/harness/app_harness.h"
#include "design/system_appearance.h"
#include "surfaces/shell/panel_controller.h"
#include "ui/design/design_context.h"
#include "ui/design/kit_items.h"
#include "ui/design/working_looks.h"
#include "ui/ask/glimmer_items.h"

namespace vorn::app::testing {
namespace {

// The motion under the window that never ends by itself: animations that loop forever, frame
// animations and repeating timers that run, one "Type (object name) in Type" a line.
QStringList endless(QQuickWindow& window, bool all = false) {
  QStringList out;
  QSet<QObject*> seen;
  std::function<void(QObject*)> walk = [&](QObject* object) {
    if (!object || seen.contains(object)) return;
    seen.insert(object);
    const bool running = object->property("running").toBool();
    const bool forever = (object->inherits("QQuickAbstractAnimation") && object->property("loops").toInt() == -1) ||
                         object->inherits("QQuickFrameAnimation") ||
                         (object->inherits("QQmlTimer") && object->property("repeat").toBool());
    const bool motion = object->inherits("QQuickAbstractAnimation") || object->inherits("QQuickFrameAnimation") || object->inherits("QQmlTimer");
    if (running && (forever || (all && motion))) {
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
  std::string debugAmbient() {
    std::string out;
    std::vector<ui::StarFieldItem*> fields;
    QSet<QObject*> seen;
    std::function<void(QObject*)> walk = [&](QObject* o) {
      if (!o || seen.contains(o)) return;
      seen.insert(o);
      if (auto* f = qobject_cast<ui::StarFieldItem*>(o)) fields.push_back(f);
      for (QObject* c : o->children()) walk(c);
      if (auto* i = qobject_cast<QQuickItem*>(o)) for (auto* c : i->childItems()) walk(c);
    };
    for (auto* w : QGuiApplication::allWindows()) if (auto* q = qobject_cast<QQuickWindow*>(w)) { out += "window " + q->objectName().toStdString() + " visible " + std::to_string(q->isVisible()) + "; "; walk(q->contentItem()); }
    for (auto* f : fields)
      out += "star field twinkles " + std::to_string(f->twinkles()) + " ticking " + std::to_string(f->ticking()) + " override " + f->reduceMotionOverride().toString().toStdString() + " shown " + std::to_string(f->onScreen()) + "; ";
    out += "glimmers " + std::to_string(app->window().contentItem()->findChildren<ui::GlimmerLight*>().size());
    out += " reduce " + std::to_string(ui::DesignContext::current().appearance().settings().reduceMotion);
    return out;
  }
  design::AmbientTicker& ambient() { return ui::DesignContext::current().ambient(); }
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
  EXPECT_TRUE(ambient().running()) << "the star field twinkles on the shown home";
  EXPECT_EQ(endless(app->window()).join(QLatin1Char('\n')).toStdString(), "") << "something asks for a frame in every frame";
}

TEST_F(PanelIdle, HiddenNothingIsDrawnAndTheViewsClocksStopUntilItIsShownAgain) {
  ASSERT_TRUE(app->waitForStill());
  ASSERT_TRUE(minuteClock());
  app->root().panel()->hide();
  ASSERT_TRUE(app->waitFor([&] { return !app->window().isVisible(); }));
  EXPECT_TRUE(waitFor([&] { return !ambient().running() && !minuteClock()->ticking(); }))
      << "ambient " << ambient().running() << ", minute clock " << minuteClock()->ticking();
  EXPECT_EQ(endless(app->window()).join(QLatin1Char('\n')).toStdString(), "");
  EXPECT_EQ(framesOver(1500ms), 0);

  app->root().panel()->present();
  ASSERT_TRUE(app->waitFor([&] { return app->window().isVisible(); }));
  EXPECT_TRUE(waitFor([&] { return ambient().running() && minuteClock()->ticking(); }))
      << "ambient " << ambient().running() << ", minute clock " << minuteClock()->ticking();
}

TEST_F(PanelIdle, UnderReduceMotionTheShownPanelDrawsNoFrame) {
  ASSERT_TRUE(app->waitForStill());
  // The kit's appearance is the desktop's, fixed at launch and followed on change.
  auto& appearance = static_cast<design::FixedAppearance&>(ui::DesignContext::current().appearance());
  auto settings = appearance.settings();
  settings.reduceMotion = true;
  appearance.set(settings);
  ASSERT_TRUE(app->waitForStill());
  EXPECT_TRUE(waitFor([&] { return !ambient().running(); })) << ambient().listeners() << " listen; " << debugAmbient();
  EXPECT_EQ(endless(app->window()).join(QLatin1Char('\n')).toStdString(), "");
  EXPECT_EQ(framesOver(1500ms), 0) << endless(app->window(), true).join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(minuteClock() && minuteClock()->ticking()) << "relative times still follow the minute";
}

}  // namespace
}  // namespace vorn::app::testing
