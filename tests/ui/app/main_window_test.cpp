/*
 * Drives the demo main window in both directions: writing the counter state has to change the
 * label, and a synthetic click on the button has to change the counter state. The single test
 * takes one composition root from the unpressed state through 3, 4, 98 and 99, so each step starts
 * from what the one before left behind. Any Qt message captured along the way fails the test at
 * its end.
 */
#include <QPointF>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include "app/composition_root.h"
#include "surfaces/app/counter.h"
#include "ui/support/qt_messages.h"

namespace vorn::app {
namespace {

using surfaces::Counter;

QString textOf(QObject* item) { return item->property("text").toString(); }

void click(QQuickWindow* window, QQuickItem* item) {
  // mouseClick wants window coordinates, so the item's own centre, (50, 20) for an item of 100 by
  // 40, is first mapped through the scene.
  const auto center = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
  QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, center);
}

TEST(MainWindowTest, TheViewFollowsTheCounterAndItsButtonActs) {
  ui::testing::QtMessageCapture messages;
  CompositionRoot root(CommandLine{.demo = true});
  ASSERT_TRUE(root.loadMainWindow());
  QQuickWindow* window = root.mainWindow();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  auto* label = window->findChild<QQuickItem*>(QStringLiteral("counterLabel"));
  auto* button = window->findChild<QQuickItem*>(QStringLiteral("counterButton"));
  ASSERT_TRUE(label && button);

  EXPECT_EQ(window->property("app").value<QObject*>(), &root.appEntry());  // the window takes the entry objects
  EXPECT_EQ(window->title(), QStringLiteral("Vorn"));
  EXPECT_EQ(window->color(), QColor(QStringLiteral("#1e1f24")));
  EXPECT_EQ(textOf(label), QStringLiteral("Not pressed yet"));
  EXPECT_EQ(textOf(button), QStringLiteral("Press"));

  root.counterState() = Counter::at(3);  // the core changes: the view follows
  EXPECT_EQ(textOf(label), QStringLiteral("Pressed 3 times"));

  click(window, button);  // the view acts: the core changes
  EXPECT_EQ(root.counterState()->count(), 4);
  EXPECT_EQ(textOf(label), QStringLiteral("Pressed 4 times"));

  // One below the limit: the first click reaches 99 and disables the button, and the second must
  // leave the count there.
  root.counterState() = Counter::at(Counter::kMaximum - 1);
  click(window, button);
  EXPECT_EQ(textOf(label), QStringLiteral("Pressed 99 times"));
  EXPECT_FALSE(button->isEnabled());
  click(window, button);
  EXPECT_EQ(root.counterState()->count(), Counter::kMaximum);

  EXPECT_TRUE(messages.messages().isEmpty()) << messages.messages().join(QLatin1Char('\n')).toStdString();
}

}  // namespace
}  // namespace vorn::app
