// Renders the design components' gallery on an X server (run under xvfb-run) into a PNG.
// VORN_RENDER_PNG names the file.

#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "ui/design/components_test_kit.h"
#include "vorn_qml_plugins.h"

namespace vorn::ui {
namespace {

TEST(ComponentsRenderTest, DrawsTheGalleryIntoAPng) {
  const char* output = std::getenv("VORN_RENDER_PNG");
  ASSERT_TRUE(output && *output) << "VORN_RENDER_PNG is not set";

  testing::ComponentsTestKit kit;

  QQmlEngine engine;
  engine.addImportPath(QStringLiteral(":/qt/qml"));
  QQmlComponent component(&engine, QUrl::fromLocalFile(QStringLiteral(VORN_GALLERY_QML)));
  std::unique_ptr<QObject> object(component.create());
  ASSERT_TRUE(object) << component.errorString().toStdString();
  auto* page = qobject_cast<QQuickItem*>(object.get());
  ASSERT_TRUE(page);

  QQuickWindow window;
  window.resize(int(page->width()), int(page->height()));
  page->setParentItem(window.contentItem());
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QTest::qWait(200);

  const QImage image = window.grabWindow();
  ASSERT_FALSE(image.isNull());
  ASSERT_TRUE(image.save(QString::fromUtf8(output), "PNG"));
  EXPECT_GT(QFileInfo(QString::fromUtf8(output)).size(), 0);
  QSet<QRgb> colours;
  for (int y = 0; y < image.height(); y += 3)
    for (int x = 0; x < image.width(); x += 3) colours.insert(image.pixel(x, y));
  EXPECT_GT(colours.size(), 50);
  object.reset();
}

}  // namespace
}  // namespace vorn::ui
