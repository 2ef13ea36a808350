// The settings layer on the sample service, drawn on an X server (run under xvfb-run): every tab,
// the notes page and an account's calendars page, each saved as a PNG in VORN_RENDER_DIR.

#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "ui/settings/settings_test_root.h"
#include "ui/settings/settings_view_model.h"
#include "vorn_qml_plugins.h"

namespace vorn::ui {
namespace {

struct Shot {
  const char* name;
  const char* section;
  bool calendars = false;
};

TEST(SettingsRenderTest, DrawsEveryTabAndPage) {
  const char* dir = std::getenv("VORN_RENDER_DIR");
  ASSERT_TRUE(dir && *dir) << "VORN_RENDER_DIR is not set";
  const Shot shots[] = {{"settings_general.png", "general"},
                        {"settings_notifications.png", "notifications"},
                        {"settings_connections.png", "connections"},
                        {"settings_calendars.png", "connections", true}};
  for (const auto& shot : shots) {
    testing::SettingsTestRoot root;
    root.load();
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral(":/qt/qml"));
    QQuickWindow window;
    window.setColor(QColor(28, 28, 30));
    window.resize(600, 700);
    QObject owner;
    auto* settings = root.entry.settingsFor(&owner, QString::fromUtf8(shot.section));
    ASSERT_TRUE(settings);
    if (shot.calendars) {
      const auto& google = root.stores.accounts->google.get();
      ASSERT_FALSE(google.empty());
      settings->showCalendars(QString::fromStdString(google.front().id));
    }
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Vorn/Settings/SettingsView.qml")));
    ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
    std::unique_ptr<QObject> object(
        component.createWithInitialProperties({{QStringLiteral("settings"), QVariant::fromValue(settings)}}));
    auto* item = qobject_cast<QQuickItem*>(object.get());
    ASSERT_TRUE(item) << component.errorString().toStdString();
    item->setParentItem(window.contentItem());
    item->setX(20);
    item->setY(20);
    item->setWidth(560);
    item->setHeight(660);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    root.settle();
    QTest::qWait(400);
    root.settle();
    QTest::qWait(300);
    const QImage image = window.grabWindow();
    ASSERT_FALSE(image.isNull());
    const std::string path = std::string(dir) + "/" + shot.name;
    ASSERT_TRUE(image.save(QString::fromStdString(path), "PNG")) << path;
  }
}

}  // namespace
}  // namespace vorn::ui
