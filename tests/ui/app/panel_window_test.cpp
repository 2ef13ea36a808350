// The panel window as the composition root builds it, offscreen: shown and faded in by the
// controller, Escape and Ctrl+Q, a close from the window manager, and the tray menu's rows.

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "app/composition_root.h"
#include "platform/user_defaults.h"
#include "ui/panel/panel_entry.h"
#include "ui/shell/tray_icon.h"
#include "runtime/clock.h"
#include "ui/bridge/qt_main_executor.h"

namespace vorn::app {
namespace {

struct PanelWindowFixture : ::testing::Test {
  std::map<std::string, std::string, std::less<>> variables{{"VORN_TEST_CONFIGURATION", "1"}, {"HOME", "/nonexistent"}};
  ui::QtMainExecutor executor;
  SystemClock clock{executor};
  platform::MemoryUserDefaults defaults;
  std::unique_ptr<CompositionRoot> root;

  void make(CommandLine line) {
    root = std::make_unique<CompositionRoot>(World{.executor = executor,
                                                   .clock = clock,
                                                   .commandLine = line,
                                                   .environment = platform::fixedEnvironment(variables),
                                                   .executable = "",
                                                   .defaults = defaults});
  }
  ~PanelWindowFixture() override { root.reset(); }
  static void key(QWindow* window, int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, code, modifiers);
    QCoreApplication::sendEvent(window, &press);
  }
};

TEST_F(PanelWindowFixture, UnderTheTestMarkerOnlyTheTrayIsInstalled) {
  make(CommandLine{.demo = true});
  EXPECT_EQ(root->launch(), std::nullopt);
  EXPECT_TRUE(root->menu().installed());
  EXPECT_FALSE(root->coordinator().started());
  EXPECT_EQ(root->panelWindow(), nullptr);
}

TEST_F(PanelWindowFixture, DemoPanelFadesInAndEscapeOrAWindowManagerClosePutsItAway) {
  variables.erase("VORN_TEST_CONFIGURATION");
  make(CommandLine{.demo = true});
  ASSERT_EQ(root->launch(), std::nullopt);
  QQuickWindow* window = root->panelWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(window->flags().testFlag(Qt::FramelessWindowHint));
  EXPECT_TRUE(window->flags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(QTest::qWaitFor([&] { return window->opacity() > 0.99; }, 15000));
  ASSERT_NE(root->panel(), nullptr);
  EXPECT_TRUE(root->panel()->isOpen());

  key(window, Qt::Key_Escape);
  EXPECT_FALSE(root->panel()->isOpen());
  EXPECT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, 15000));
  EXPECT_DOUBLE_EQ(window->opacity(), 1.0);

  root->coordinator().requestInterface(surfaces::InterfacePresentation::toggle);
  EXPECT_TRUE(window->isVisible());
  window->close();
  EXPECT_FALSE(root->panel()->isOpen());

  root->coordinator().requestInterface(surfaces::InterfacePresentation::bringUp);
  QSignalSpy quit(qApp, &QCoreApplication::aboutToQuit);
  key(window, Qt::Key_Q, Qt::ControlModifier);
  EXPECT_TRUE(root->menu().reallyQuit);
  EXPECT_TRUE(root->menu().stopAgentsOnQuit);
}

TEST_F(PanelWindowFixture, TrayMenuShowsTheRowsBeforeItOpens) {
  make(CommandLine{});
  root->launch();
  root->menu().menuWillOpen();
  std::vector<std::string> visible;
  for (const auto& row : root->menu().rows()) {
    if (row.visible && row.id != surfaces::MenuRow::Id::separator) visible.push_back(row.title);
  }
  // Under the test marker nothing runs in the background, so there is no update check to offer.
  EXPECT_EQ(visible, (std::vector<std::string>{"Open Vorn", "Vorn 0.1.0", "Quit Vorn"}));
}

// Where the window system cannot fade a window, the panel's fade runs on its content and backdrop:
// the window's own opacity is never touched, so nothing is logged about it.
QStringList* opacityWarnings = nullptr;
void keepOpacityWarnings(QtMsgType, const QMessageLogContext&, const QString& message) {
  if (opacityWarnings && message.contains(QStringLiteral("opacity"))) opacityWarnings->append(message);
}

// Each fade runs to its own end, in and then out again: on the window where its opacity can be
// set, else on the content and the backdrop, the window's own opacity then never touched.
TEST(PanelFadeTest, EachFadeRunsToItsEndOnTheWindowOrItsContent) {
  for (const bool content : {false, true}) {
    ui::PanelEntry entry;
    entry.setFadesContent(content);
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral(":/qt/qml"));
    QQmlComponent component(&engine, CompositionRoot::panelWindowUrl());
    std::unique_ptr<QObject> made(component.createWithInitialProperties(
        {{QStringLiteral("panel"), QVariant::fromValue(&entry)},
         {QStringLiteral("loops"), QVariant::fromValue(static_cast<QObject*>(nullptr))},
         {QStringLiteral("items"), QVariant::fromValue(static_cast<QObject*>(nullptr))},
         {QStringLiteral("calendar"), QVariant::fromValue(static_cast<QObject*>(nullptr))}}));
    auto* window = qobject_cast<QQuickWindow*>(made.get());
    ASSERT_TRUE(window) << component.errorString().toStdString();
    auto* home = window->findChild<QQuickItem*>(QStringLiteral("home"));
    ASSERT_TRUE(home);
    QStringList warnings;
    opacityWarnings = &warnings;
    const QtMessageHandler previous = qInstallMessageHandler(keepOpacityWarnings);
    if (content) {
      entry.setContentOpacity(0);
    } else {
      window->setOpacity(0);
    }
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    if (content) {
      EXPECT_DOUBLE_EQ(window->color().alphaF(), 0) << "the backdrop fades with the content";
    }
    const auto shown = [&] { return content ? home->opacity() : window->opacity(); };

    for (const double target : {1.0, 0.0}) {
      bool done = false;
      entry.fade(target, target > 0 ? 0.18 : 0.12, [&] { done = true; });
      EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 10000)) << content;
      EXPECT_DOUBLE_EQ(shown(), target) << (content ? "content" : "window") << " towards " << target;
      if (content) {
        EXPECT_DOUBLE_EQ(entry.contentOpacity(), target);
        EXPECT_DOUBLE_EQ(window->opacity(), 1) << "the window itself never fades";
        EXPECT_DOUBLE_EQ(window->color().alphaF(), entry.backdropColor().alphaF() * target);
      } else {
        EXPECT_DOUBLE_EQ(home->opacity(), 1);
      }
    }
    qInstallMessageHandler(previous);
    opacityWarnings = nullptr;
    if (content) {
      EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('\n')).toStdString();
    }
  }
}

// The tray's mark stands out on a light tray as on a dark one: at every size some of its pixels
// differ clearly from white and some from black.
TEST(TrayMarkTest, TheRingStandsOutOnLightAndDarkTrays) {
  const QIcon glyph = ui::TrayIcon::ringGlyph();
  for (int size : {16, 22, 32, 64}) {
    for (QColor tray : {QColor(Qt::white), QColor(Qt::black), QColor(0x3C, 0x3C, 0x3C), QColor(0xF2, 0xF2, 0xF2)}) {
      QImage drawn(size, size, QImage::Format_ARGB32);
      drawn.fill(tray);
      QPainter painter(&drawn);
      glyph.paint(&painter, QRect(0, 0, size, size));
      painter.end();
      int standing = 0;
      for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
          const QColor c = drawn.pixelColor(x, y);
          standing += std::abs(c.lightness() - tray.lightness()) > 120;
        }
      EXPECT_GE(standing, size) << size << " on " << tray.name().toStdString();
    }
  }
}

// Transparency is reduced when the desktop asks for high contrast or no compositing manager runs;
// the other settings do not depend on the compositor.
TEST(CompositionRootAppearanceTest, TransparencyIsReducedByHighContrastOrNoCompositor) {
  struct Case {
    std::optional<bool> highContrast;
    bool compositing;
    bool reduced;
  };
  const Case cases[] = {{std::nullopt, true, false}, {false, true, false}, {true, true, true},
                        {std::nullopt, false, true}, {false, false, true}, {true, false, true}};
  for (const auto& c : cases) {
    platform::DesktopAppearance desktop;
    desktop.highContrast = c.highContrast;
    desktop.enableAnimations = false;
    desktop.overlayScrolling = false;
    const auto settings = CompositionRoot::appearanceOf(desktop, c.compositing);
    EXPECT_EQ(settings.reduceTransparency, c.reduced) << c.highContrast.value_or(false) << c.compositing;
    EXPECT_TRUE(settings.reduceMotion);
    EXPECT_FALSE(settings.overlayScrollBars);
  }
}

}  // namespace
}  // namespace vorn::app
