// Renders the panel of "vorn --demo" on a real X server (run under xvfb-run) and saves it as a
// PNG. VORN_RENDER_PNG names the file.

#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QQuickWindow>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>

#include "app/composition_root.h"
#include "platform/user_defaults.h"
#include "ui/design/design_context.h"

namespace vorn::app {
namespace {

TEST(PanelRenderTest, DrawsTheFullScreenBackdropIntoAPng) {
  const char* output = std::getenv("VORN_RENDER_PNG");
  ASSERT_TRUE(output && *output) << "VORN_RENDER_PNG is not set";
  ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run me under xvfb-run";

  CompositionRoot root({CommandLine{.demo = true}, platform::fixedEnvironment({{"HOME", "/nonexistent"}}), "",
                        std::make_unique<platform::MemoryUserDefaults>()});
  ASSERT_EQ(root.launch(), std::nullopt);
  QQuickWindow* window = root.panelWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->opacity() > 0.99; }, 15000));
  EXPECT_EQ(window->geometry(), QGuiApplication::primaryScreen()->geometry());

  const QImage image = window->grabWindow();
  ASSERT_FALSE(image.isNull());
  ASSERT_TRUE(image.save(QString::fromUtf8(output), "PNG"));
  EXPECT_GT(QFileInfo(QString::fromUtf8(output)).size(), 0);
  EXPECT_EQ(image.size(), window->size() * window->devicePixelRatio());
  // The dark translucent backdrop covers the whole screen.
  const QColor corner = image.pixelColor(2, 2);
  const QColor centre = image.pixelColor(image.width() / 2, image.height() / 2);
  EXPECT_EQ(corner, centre);
  EXPECT_LT(corner.lightness(), 40);
  // Xvfb runs no compositing manager, so the kit draws with transparency reduced.
  EXPECT_TRUE(ui::DesignContext::current().appearance().settings().reduceTransparency);
}

}  // namespace
}  // namespace vorn::app
