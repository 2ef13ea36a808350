// Draws the calendar widget on an X server (run under xvfb-run) in its states, side by side:
// today with meetings around now, another week's day with its "Today" button, the skeleton, the
// empty day, the failed day, and today over the sample service of "--demo". VORN_RENDER_PNG
// names the file.

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "demo/demo_client.h"
#include "ui/calendar/calendar_test_kit.h"
#include "vorn_qml_plugins.h"
#include "ui/support/qml_window.h"
#include "ui/support/top_fade_check.h"
#include "ui/support/window_rest.h"

namespace vorn::ui {
namespace {

using vorn::ui::testing::expectTopFadeOnlyOverRowsScrolledAway;
using vorn::ui::testing::showPage;
using vorn::ui::testing::waitForRest;

// The widget over the kit's model on a 380 pt wide ground `height` high; null, with `error` set,
// when it does not load.
std::unique_ptr<QObject> calendarPage(QQmlEngine& engine, testing::CalendarTestKit& kit, int height, std::string* error) {
  engine.addImportPath(QStringLiteral(":/qt/qml"));
  QQmlComponent component(&engine);
  const QString source = QStringLiteral(
                             "import QtQuick\nimport Vorn.Calendar\n"
                             "Rectangle { width: 380; height: %1; color: '#1e1f24'\n"
                             "  required property CalendarWidgetViewModel model\n"
                             "  CalendarWidget { x: 16; y: 16; width: 348; height: %2; model: parent.model } }")
                             .arg(height)
                             .arg(height - 32);
  component.setData(source.toUtf8(), QUrl(QStringLiteral("file:///calendar.qml")));
  std::unique_ptr<QObject> object(
      component.createWithInitialProperties({{QStringLiteral("model"), QVariant::fromValue(kit.widget())}}));
  if (!object) *error = component.errorString().toStdString();
  return object;
}

TEST(CalendarRenderTest, DrawsTheWidgetInItsStates) {
  const char* output = std::getenv("VORN_RENDER_PNG");
  ASSERT_TRUE(output && *output) << "VORN_RENDER_PNG is not set";

  testing::CalendarTestKit kit;
  kit.sampleToday();
  kit.run(kit.store.refresh());

  QQmlEngine engine;
  std::string error;
  std::unique_ptr<QObject> object = calendarPage(engine, kit, 460, &error);
  auto* page = qobject_cast<QQuickItem*>(object.get());
  ASSERT_TRUE(page) << error;

  QQuickWindow window;
  ASSERT_TRUE(showPage(window, *page));

  auto settle = [&] {
    for (int i = 0; i < 10; ++i) {
      kit.executor.runUntilIdle();
      EXPECT_TRUE(waitForRest(window));
    }
  };
  std::vector<QImage> shots;
  auto shoot = [&] {
    settle();
    shots.push_back(window.grabWindow());
  };
  auto select = [&](int day) {
    kit.run(kit.store.select(kit.at(day)));
  };

  shoot();  // today, 9:00
  select(14);
  shoot();  // another week: the "Today" button
  kit.holding = true;
  select(20);
  shoot();  // never loaded: the skeleton
  for (auto& held : kit.held) held.send(testing::CalendarTestKit::envelope({}));
  kit.held.clear();
  kit.holding = false;
  shoot();  // loaded, nothing on it
  kit.failing = true;
  select(22);
  shoot();  // failed after start-up

  // Today over the sample service, as "--demo" shows it.
  auto calendars = std::make_shared<design::FixedCalendarSource>(kit.calendar, "en_US");
  auto sample = demo::makeSampleClient(kit.clock, kit.executor, calendars);
  state::CalendarStore sampleStore(*sample, kit.clock, kit.executor, kit.calendar);
  CalendarEntry sampleEntry({kit.executor, kit.clock, *calendars, kit.components.defaults});
  sampleEntry.attach({&sampleStore, &kit.navigator, nullptr, nullptr, {}});
  kit.failing = false;
  kit.run(sampleStore.refresh());
  QObject samplePage;
  object->setProperty("model", QVariant::fromValue(sampleEntry.widget(&samplePage)));
  shoot();

  ASSERT_EQ(shots.size(), 6u);
  QImage sheet(shots[0].width() * 6, shots[0].height(), QImage::Format_RGB32);
  sheet.fill(Qt::black);
  QPainter painter(&sheet);
  for (int i = 0; i < 6; ++i) painter.drawImage(i * shots[0].width(), 0, shots[i]);
  painter.end();
  ASSERT_TRUE(sheet.save(QString::fromUtf8(output), "PNG"));
  object.reset();
  kit.executor.runUntilIdle();
}

// A day longer than its column fades its top only over rows scrolled away: at the list's top the
// first row's focus ring is drawn whole, and scrolled so a row's ring lies under the top fade,
// that side is dimmed. VORN_RENDER_DIR keeps the two pictures.
TEST(CalendarRenderTest, TheDaysTopFadeLiesOnlyOverRowsScrolledAway) {
  testing::CalendarTestKit kit;
  kit.sampleToday();
  kit.run(kit.store.refresh());

  QQmlEngine engine;
  std::string error;
  std::unique_ptr<QObject> object = calendarPage(engine, kit, 260, &error);
  auto* page = qobject_cast<QQuickItem*>(object.get());
  ASSERT_TRUE(page) << error;
  QQuickWindow window;
  ASSERT_TRUE(showPage(window, *page));
  ASSERT_EQ(window.devicePixelRatio(), 1.0);
  const auto settle = [&] {
    for (int i = 0; i < 5; ++i) {
      kit.executor.runUntilIdle();
      EXPECT_TRUE(waitForRest(window));
    }
  };
  settle();

  QQuickItem* list = nullptr;
  std::vector<QQuickItem*> rows;
  std::function<void(QQuickItem*)> walk = [&](QQuickItem* i) {
    if (i->inherits("QQuickListView")) list = i;
    if (QByteArray(i->metaObject()->className()).startsWith("AgendaEventRow") && i->isVisible()) rows.push_back(i);
    for (QQuickItem* c : i->childItems()) walk(c);
  };
  walk(page);
  std::sort(rows.begin(), rows.end(), [](QQuickItem* a, QQuickItem* b) { return a->property("y").toDouble() < b->property("y").toDouble(); });
  expectTopFadeOnlyOverRowsScrolledAway(window, list, rows, settle, "calendar");

  object.reset();
  kit.executor.runUntilIdle();
}

}  // namespace
}  // namespace vorn::ui
