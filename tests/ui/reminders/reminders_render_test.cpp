// The reminder surfaces drawn on an X server (run under xvfb-run) into PNGs in the folder named
// by VORN_RENDER_DIR: the later menu in both faces.

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "api/epoch_milliseconds.h"
#include "design/calendar_source.h"
#include "design/day_clock_reader.h"
#include "platform/clock_format.h"
#include "ui/design/design_test_kit.h"
#include "ui/reminders/fake_picker.h"
#include "ui/reminders/later_menu_model.h"
#include "vorn_qml_plugins.h"

namespace vorn::ui::testing {
namespace {

using namespace std::chrono_literals;

QString outputPath(const char* name) {
  const char* folder = std::getenv("VORN_RENDER_DIR");
  return folder && *folder ? QString::fromUtf8(folder) + QLatin1Char('/') + QString::fromLatin1(name) : QString();
}

// Puts shots side by side on a dark sheet.
QImage sideBySide(const std::vector<QImage>& shots) {
  int width = 0;
  int height = 0;
  for (const auto& shot : shots) {
    width += shot.width();
    height = std::max(height, shot.height());
  }
  QImage sheet(width, height, QImage::Format_ARGB32);
  sheet.fill(Qt::black);
  QPainter painter(&sheet);
  int x = 0;
  for (const auto& shot : shots) {
    painter.drawImage(x, 0, shot);
    x += shot.width();
  }
  return sheet;
}

TEST(RemindersRenderTest, LaterMenuChoosingAndPicking) {
  const QString output = outputPath("reminders_later_menu.png");
  ASSERT_FALSE(output.isEmpty()) << "VORN_RENDER_DIR is not set";
  DesignTestKit kit;
  const design::Calendar berlin("Europe/Berlin");
  design::FixedCalendarSource calendars{berlin, "en_US"};
  platform::NoClockFormatDefaults desktop;
  const auto now = *berlin.date(2026, 1, 5, 12, 0, 0);
  design::DayClockReader reader(kit.clock, calendars, desktop, pinnedAt(now, berlin));
  auto picker = std::make_shared<FakePicker>(kit.clock, kit.executor);
  picker->client.on("POST /reminders/preview",
                    "{\"defaulted\":false,\"fire_at\":" + std::to_string(epochMilliseconds(*berlin.date(2026, 1, 9, 16, 0, 0))) +
                        ",\"label\":\"x\",\"title\":\"x\",\"why\":\"x\"}");
  picker->setPresets({{epochMilliseconds(*berlin.date(2026, 1, 5, 18, 0, 0)), "evening", "This evening"},
                      {epochMilliseconds(*berlin.date(2026, 1, 6, 9, 0, 0)), "tomorrow", "Tomorrow morning"},
                      {epochMilliseconds(*berlin.date(2026, 1, 8, 9, 0, 0)), "thursday", "Thursday"},
                      {epochMilliseconds(*berlin.date(2026, 1, 12, 9, 0, 0)), "next_week", "Next week"}});
  LaterMenuModel menu(picker, reader, kit.executor, std::string("Pay rent"));

  QQmlEngine engine;
  engine.addImportPath(QStringLiteral(":/qt/qml"));
  QQmlComponent component(&engine);
  component.setData(R"(
    import QtQuick
    import Vorn.Design
    import Vorn.Reminders
    Window {
      id: window
      required property LaterMenuModel later
      width: 540; height: 220; visible: true; color: "#1c1c22"
      Item {
        anchors.fill: parent
        DesignEnvironment.escapeStack: stack
        EscapeStack { id: stack }
        LaterMenu { x: 24; y: 24; width: 492; later: window.later }
      }
    })",
                    QUrl(QStringLiteral("qrc:/test/LaterMenuRender.qml")));
  ASSERT_EQ(component.status(), QQmlComponent::Ready) << component.errorString().toStdString();
  std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow*>(
      component.createWithInitialProperties({{QStringLiteral("later"), QVariant::fromValue(&menu)}})));
  ASSERT_TRUE(window);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  kit.executor.runUntilIdle();
  QTest::qWait(200);
  std::vector<QImage> shots{window->grabWindow()};

  menu.choose(QStringLiteral("pick"));
  kit.executor.runUntilIdle();
  menu.setWords(QStringLiteral("friday 4 pm"));
  kit.clock.advance(400ms);
  kit.executor.runUntilIdle();
  picker->setRefusal(std::string("Choose a time in the future."));
  QTest::qWait(400);
  kit.executor.runUntilIdle();
  shots.push_back(window->grabWindow());
  EXPECT_NE(shots[0], shots[1]);
  ASSERT_TRUE(sideBySide(shots).save(output, "PNG"));
}

}  // namespace
}  // namespace vorn::ui::testing
