// Renders the main window on a real X server (run under xvfb-run) and saves it as a PNG.
// VORN_RENDER_PNG names the file.

#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QQuickWindow>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>

#include "app/composition_root.h"
#include "surfaces/app/counter.h"

namespace vorn::app {
namespace {

TEST(MainWindowRenderTest, DrawsTheWindowIntoAPng) {
  const char* output = std::getenv("VORN_RENDER_PNG");
  ASSERT_TRUE(output && *output) << "VORN_RENDER_PNG is not set";
  ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run me under xvfb-run";

  CompositionRoot root(CommandLine{.demo = true});
  root.counterState() = surfaces::Counter::at(3);
  ASSERT_TRUE(root.loadMainWindow());
  QQuickWindow* window = root.mainWindow();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));

  const QImage image = window->grabWindow();
  ASSERT_FALSE(image.isNull());
  ASSERT_TRUE(image.save(QString::fromUtf8(output), "PNG"));
  EXPECT_GT(QFileInfo(QString::fromUtf8(output)).size(), 0);

  // Mostly the background, with the label and the button drawn on it.
  const QRgb background = QColor(QStringLiteral("#1e1f24")).rgb();
  EXPECT_EQ(image.pixel(2, 2), background);
  QSet<QRgb> colours;
  qint64 backgroundPixels = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = image.pixel(x, y);
      colours.insert(pixel);
      if (pixel == background) ++backgroundPixels;
    }
  }
  const double share = static_cast<double>(backgroundPixels) / (static_cast<double>(image.width()) * image.height());
  EXPECT_GT(colours.size(), 2);
  EXPECT_GT(share, 0.5);
  EXPECT_LT(share, 0.99);
}

}  // namespace
}  // namespace vorn::app
