// What the panel runs while it waits: shown and idle, only the ambient marks move, on their shared
// step; hidden, nothing is drawn and the views' clocks stop; under reduce motion nothing moves
// without end.

#include <QGuiApplication>
#include <QImage>
#include <QQmlContext>
#include <QQmlProperty>
#include <QSGRendererInterface>
#include <QSet>
#include <QSignalSpy>

#include "app/composition_root.h"
#include "app/harness/app_harness.h"
#include "design/system_appearance.h"
#include "surfaces/shell/panel_controller.h"
#include "ui/design/design_context.h"
#include "ui/calendar/calendar_entry.h"
#include "ui/design/kit_items.h"
#include "app/panel_graph.h"
#include "ui/panel/qt_panel_window.h"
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

// What the window draws in each frame, as "Type (object name) w×h": the shown items with content
// of their own that cover the whole window, the shader passes drawn anew in each frame (an
// effect whose output is not held in its cache) and the items drawn through a layer.
struct FramePasses {
  QStringList fullWindow;
  QStringList uncachedEffects;
  QStringList layered;
};

QString named(const QQuickItem* item) {
  return QStringLiteral("%1%2 %3x%4")
      .arg(QString::fromLatin1(item->metaObject()->className()).section(QLatin1Char('_'), 0, 0),
           item->objectName().isEmpty() ? QString() : QStringLiteral(" ") + item->objectName())
      .arg(item->width())
      .arg(item->height());
}

FramePasses framePasses(QQuickWindow& window) {
  FramePasses out;
  const QRectF whole(0, 0, window.width(), window.height());
  std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
    if (!item->isVisible() || item->opacity() <= 0) return;
    if (item->flags().testFlag(QQuickItem::ItemHasContents) &&
        item->mapRectToScene(item->boundingRect()).contains(whole))
      out.fullWindow << named(item);
    // An effect's shader item is drawn from its effect's cache when that effect caches.
    if (item->inherits("QQuickShaderEffect") &&
        !(item->parentItem() && item->parentItem()->property("cached").toBool()))
      out.uncachedEffects << QStringLiteral("%1 in %2").arg(named(item), item->parentItem() ? named(item->parentItem()) : QString());
    if (QQmlProperty(item, QStringLiteral("layer.enabled")).read().toBool()) out.layered << item->objectName();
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
  // What showed while the loops loaded (a skeleton's sweep) stops once they are in, however late
  // they come on a busy machine: the check waits for the settled home, not for a time.
  QStringList running;
  EXPECT_TRUE(waitFor([&] {
    running = endless(app->window());
    return running.isEmpty();
  })) << "something asks for a frame in every frame:\n"
      << running.join(QLatin1Char('\n')).toStdString();
}

// On GL every ambient step redraws the whole window, so what each frame draws is what idling
// costs: the window's clear holds the backdrop, one veil covers the window, every shader pass
// of the columns' fades and the glass shadows is drawn once into its cache, not anew, and only
// a column whose content is longer than it draws through its fade's layer: at this window's
// size the sample loops and agenda are, the sample day fits its column.
TEST_F(PanelIdle, AnAmbientStepDrawsOneFullWindowFillAndNoShaderPassAnew) {
  ASSERT_TRUE(app->waitForStill());
  const FramePasses passes = framePasses(app->window());
  EXPECT_EQ(passes.fullWindow.join(QLatin1Char('\n')).toStdString(),
            QStringLiteral("PanelVeil %1x%2").arg(app->window().width()).arg(app->window().height()).toStdString());
  // The software renderer (the sanitized run's) draws no shader pass, so nothing is cached there.
  const bool software = app->window().rendererInterface()->graphicsApi() == QSGRendererInterface::Software;
  if (!software) {
    EXPECT_EQ(passes.uncachedEffects.join(QLatin1Char('\n')).toStdString(), "");
  }
  // Without shader passes no column draws through a layer: each draws its fades over itself.
  EXPECT_EQ(passes.layered.join(QLatin1Char('\n')).toStdString(), software ? "" : "loopCards\nagendaList");
}

// Every column shows its rows with either renderer: a mask the renderer cannot draw leaves the
// column drawn without it, not blank. A blank column is the veil's colour all over; a card or a
// line is lighter. The rows may still be fading in.
TEST_F(PanelIdle, EveryColumnShowsItsRowsWithEitherRenderer) {
  ASSERT_TRUE(app->waitForStill());
  for (const auto* name : {"loopCards", "agendaList"}) {
    QQuickItem* column = app->find(QString::fromLatin1(name));
    ASSERT_TRUE(column) << name;
    // Inside the column, clear of the toast that may lie over its foot.
    const QRect area = column->mapRectToScene(QRectF(0, 0, column->width(), column->height() / 3)).toAlignedRect();
    int lightest = 0;
    const bool shown = app->waitFor([&] {
      const QImage window = app->window().grabWindow();
      lightest = 0;
      for (int y = area.top(); y <= area.bottom(); y += 2) {
        for (int x = area.left(); x <= area.right(); x += 2) {
          if (window.rect().contains(x, y)) lightest = std::max(lightest, qGray(window.pixel(x, y)));
        }
      }
      return lightest > 160;
    });
    EXPECT_TRUE(shown) << name << " is drawn blank (lightest grey " << lightest << ")";
  }
}

// A cached fade still follows its column: a scrolled list of loops shows its new cards.
TEST_F(PanelIdle, ACachedColumnFadeFollowsTheListUnderIt) {
  ASSERT_TRUE(app->waitForStill());
  QQuickItem* cards = app->find(QStringLiteral("loopCards"));
  ASSERT_TRUE(cards);
  const QRectF area = cards->mapRectToScene(cards->boundingRect());
  const auto grabArea = [&] { return app->window().grabWindow().copy(area.toAlignedRect()); };
  const QImage before = grabArea();
  const qreal room = cards->property("contentHeight").toReal() - cards->height();
  ASSERT_GT(room, 40) << "the sample loops overflow their column";
  cards->setProperty("contentY", cards->property("contentY").toReal() + 40);
  EXPECT_TRUE(app->waitFor([&] { return grabArea() != before; })) << "the faded column still shows the cards before the scroll";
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

// What the hidden window gave back (its scene graph, graphics and caches) is made again on the
// next show: the home draws its columns as before.
TEST_F(PanelIdle, AHiddenPanelThatGaveBackItsResourcesDrawsAgainWhenShown) {
  ASSERT_TRUE(app->waitForStill());
  QQuickItem* cards = app->find(QStringLiteral("loopCards"));
  ASSERT_TRUE(cards);
  const QRect area = cards->mapRectToScene(QRectF(0, 0, cards->width(), cards->height() / 3)).toAlignedRect();
  const auto lightest = [&] {
    const QImage window = app->window().grabWindow();
    int out = 0;
    for (int y = area.top(); y <= area.bottom(); y += 2)
      for (int x = area.left(); x <= area.right(); x += 2)
        if (window.rect().contains(x, y)) out = std::max(out, qGray(window.pixel(x, y)));
    return out;
  };
  ASSERT_TRUE(waitFor([&] { return lightest() > 160; }));
  app->root().panel()->hide();
  ASSERT_TRUE(app->waitFor([&] { return !app->window().isVisible(); }));
  ASSERT_TRUE(app->root().panelHost());
  app->root().panelHost()->releaseResources();
  EXPECT_FALSE(app->window().isPersistentSceneGraph());
  EXPECT_FALSE(app->window().isPersistentGraphics());

  QSignalSpy frames(&app->window(), &QQuickWindow::frameSwapped);
  app->root().panel()->present();
  ASSERT_TRUE(app->waitFor([&] { return app->window().isVisible(); }));
  EXPECT_TRUE(app->waitFor([&] { return !frames.isEmpty(); })) << "no frame after the show";
  EXPECT_TRUE(app->window().isPersistentSceneGraph()) << "the shown window holds its scene graph again";
  EXPECT_TRUE(app->window().isPersistentGraphics());
  int seen = 0;
  EXPECT_TRUE(waitFor([&] { return (seen = lightest()) > 160; })) << "the cards are drawn blank (lightest grey " << seen << ")";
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
