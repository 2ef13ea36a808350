// Draws the kit's gallery on an X server (run under xvfb-run) into VORN_GALLERY_PNG and probes it.

#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "ui/design/design_test_kit.h"
#include "vorn_qml_plugins.h"
#include "ui/support/window_rest.h"

namespace vorn::ui::testing {
namespace {

QColor pixel(const QImage& image, double x, double y) {
  const double ratio = image.devicePixelRatio();
  return image.pixelColor(int(x * ratio), int(y * ratio));
}

TEST(DesignGalleryRenderTest, DrawsEveryControl) {
  const char* output = std::getenv("VORN_GALLERY_PNG");
  ASSERT_TRUE(output && *output) << "VORN_GALLERY_PNG is not set";
  ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run me under xvfb-run";

  DesignTestKit kit;
  QQmlEngine engine;
  engine.addImportPath(QStringLiteral(":/qt/qml"));
  QQmlComponent component(&engine, QUrl::fromLocalFile(QStringLiteral(VORN_GALLERY_QML)));
  ASSERT_EQ(component.status(), QQmlComponent::Ready) << component.errorString().toStdString();
  std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow*>(component.create()));
  ASSERT_TRUE(window);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  ASSERT_TRUE(waitForRest(*window));
  kit.clock.advance(std::chrono::seconds(1));
  ASSERT_TRUE(waitForRest(*window));

  const QImage image = window->grabWindow();
  ASSERT_FALSE(image.isNull());
  ASSERT_TRUE(image.save(QString::fromUtf8(output), "PNG"));
  EXPECT_GT(QFileInfo(QString::fromUtf8(output)).size(), 0);

  // The first primary button is coral, the second gold (over the veil).
  const QColor coral = pixel(image, 30, 35);
  EXPECT_GT(coral.red(), 200);
  EXPECT_LT(coral.blue(), 160);
  // Much of the page is drawn on.
  QSet<QRgb> colours;
  for (int y = 0; y < image.height(); y += 3) {
    for (int x = 0; x < image.width(); x += 3) colours.insert(image.pixel(x, y));
  }
  EXPECT_GT(colours.size(), 500);
}

}  // namespace
}  // namespace vorn::ui::testing
