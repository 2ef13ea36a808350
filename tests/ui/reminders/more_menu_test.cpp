// The kit's More menu as the reminder card uses it: a click opens the popup of titled items and
// dividers, choosing an item emits its id and closes the popup, and a disabled button opens
// nothing.

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "ui/design/design_test_kit.h"
#include "ui/reminders/fake_picker.h"
#include "ui/support/window_rest.h"
#include "vorn_qml_plugins.h"

namespace vorn::ui::testing {
namespace {

// One window serves both halves: the menu is first shown to open and close by clicks, so the
// disabled click at the end is known to hit a spot that works.
TEST(MoreMenuTest, OpensChoosesAndClosesAndStaysShutWhileDisabled) {
  DesignTestKit kit;
  QQmlEngine engine;
  engine.addImportPath(QStringLiteral(":/qt/qml"));
  QQmlComponent component(&engine);
  component.setData(R"(
    import QtQuick
    import Vorn.Design
    Window {
      width: 400; height: 300; visible: true; color: "#101014"
      MoreMenu {
        objectName: "more"; x: 20; y: 20
        tooltip: "More"; accessibilityLabel: "More actions"
        items: [{ id: "edit", title: "Edit", systemImage: "pencil", divider: false },
                { id: "", title: "", systemImage: "", divider: true },
                { id: "notNeeded", title: "Not needed", systemImage: "xmark", divider: false }]
      }
    })",
                    QUrl(QStringLiteral("qrc:/test/MoreMenuSample.qml")));
  // Broken QML shows up here with its error text, instead of as a null window further down.
  ASSERT_EQ(component.status(), QQmlComponent::Ready) << component.errorString().toStdString();
  // create() gives the object to the caller, so the unique_ptr owns the window.
  std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow*>(component.create()));
  ASSERT_TRUE(window);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  auto* more = findItem(window->contentItem(), QStringLiteral("more"));
  ASSERT_TRUE(more);
  // The button sits at (20, 20), so with a size of 30 by 28 its centre is (35, 34), the point
  // clicked below.
  EXPECT_DOUBLE_EQ(more->width(), 30);
  EXPECT_DOUBLE_EQ(more->height(), 28);
  // The button is held as a plain QQuickItem, so its signal is named by string.
  QSignalSpy chosen(more, SIGNAL(chosen(QString)));

  QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(35, 34));
  ASSERT_TRUE(QTest::qWaitFor([&] { return more->property("opened").toBool(); }, 20000));
  // The popup has to stop moving before an item's position is mapped, or the click could miss.
  ASSERT_TRUE(waitForRest(*window));
  // A menu item's object name is its id.
  auto* item = findItem(window->contentItem(), QStringLiteral("notNeeded"));
  ASSERT_TRUE(item);
  ASSERT_TRUE(item->isVisible());
  QTest::mouseClick(window.get(), Qt::LeftButton, {}, item->mapToScene(QPointF(20, 10)).toPoint());
  ASSERT_TRUE(QTest::qWaitFor([&] { return chosen.count() == 1; }, 20000));
  EXPECT_EQ(chosen.front().front().toString(), QStringLiteral("notNeeded"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !more->property("opened").toBool(); }, 20000));
  // The closing must be over before the button is disabled, so that nothing left of it mixes with
  // the last click.
  ASSERT_TRUE(waitForRest(*window));

  more->setEnabled(false);
  QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(35, 34));
  // Gives a popup time to appear if the click had opened one; checking at once would prove little.
  ASSERT_TRUE(waitForRest(*window));
  EXPECT_FALSE(more->property("opened").toBool());
}

}  // namespace
}  // namespace vorn::ui::testing
