// Renders the panel of "vorn --demo" on a real X server (run under xvfb-run) and saves it as a
// PNG: the home on the sample data. VORN_RENDER_PNG names the file.

#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>

#include "app/composition_root.h"
#include "platform/user_defaults.h"
#include "runtime/clock.h"
#include "ui/bridge/qt_main_executor.h"
#include "ui/design/design_context.h"
#include "ui/support/window_rest.h"

namespace vorn::app {
namespace {

using vorn::ui::testing::waitForRest;

// The first shown item under root (the visual tree) with that object name.
QQuickItem* itemNamed(QQuickItem* root, const QString& name) {
  if (!root->isVisible()) return nullptr;
  if (root->objectName() == name) return root;
  for (auto* child : root->childItems())
    if (auto* found = itemNamed(child, name)) return found;
  return nullptr;
}

TEST(PanelRenderTest, DrawsTheHomeOnTheSampleDataIntoAPng) {
  const char* output = std::getenv("VORN_RENDER_PNG");
  ASSERT_TRUE(output && *output) << "VORN_RENDER_PNG is not set";
  ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run me under xvfb-run";

  ui::QtMainExecutor executor;
  SystemClock clock(executor);
  platform::MemoryUserDefaults defaults;
  CompositionRoot root(World{.executor = executor,
                             .clock = clock,
                             .commandLine = CommandLine{.demo = true},
                             .environment = platform::fixedEnvironment({{"HOME", "/nonexistent"}}),
                             .executable = "",
                             .defaults = defaults});
  ASSERT_EQ(root.launch(), std::nullopt);
  QQuickWindow* window = root.panelWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->opacity() > 0.99; }, 15000));
  EXPECT_EQ(window->geometry(), QGuiApplication::primaryScreen()->geometry());

  ASSERT_TRUE(QTest::qWaitFor([&] { return itemNamed(window->contentItem(), QStringLiteral("homeView")); }, 15000));
  auto* headline = itemNamed(window->contentItem(), QStringLiteral("headline"));
  ASSERT_NE(headline, nullptr);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !headline->property("text").toString().isEmpty(); }, 15000));
  ASSERT_TRUE(waitForRest(*window));

  const QImage image = window->grabWindow();
  ASSERT_FALSE(image.isNull());
  ASSERT_TRUE(image.save(QString::fromUtf8(output), "PNG"));
  EXPECT_GT(QFileInfo(QString::fromUtf8(output)).size(), 0);
  EXPECT_EQ(image.size(), window->size() * window->devicePixelRatio());
  // The dark backdrop covers the whole screen; the home is drawn on it.
  const QColor corner = image.pixelColor(2, 2);
  EXPECT_LT(corner.lightness(), 40);
  const int row = static_cast<int>(headline->mapToScene({0, headline->height() / 2}).y() * window->devicePixelRatio());
  int inked = 0;
  for (int x = 0; x < image.width(); ++x)
    if (image.pixelColor(x, row) != corner) ++inked;
  EXPECT_GT(inked, 20) << "the headline's row is blank";
  // Xvfb runs no compositing manager, so the kit draws with transparency reduced.
  EXPECT_TRUE(ui::DesignContext::current().appearance().settings().reduceTransparency);
}

}  // namespace
}  // namespace vorn::app
