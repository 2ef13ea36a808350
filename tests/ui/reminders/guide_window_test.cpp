// The notification guide's window on a real X server: it comes up at the bottom centre of the
// screen without taking the focus, and a click at its centre reaches the window beneath it.

#include <QGuiApplication>
#include <QMouseEvent>
#include <QProcess>
#include <QQmlEngine>
#include <QQuickView>
#include <QRasterWindow>
#include <QPixmap>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/app_activation.h"
#include "support/fake_notification_permission.h"
#include "surfaces/reminders/reminder_notices.h"
#include "ui/design/design_test_kit.h"
#include "ui/reminders/notification_guide_window.h"
#include "ui/support/render_sheet.h"
#include "ui/support/window_rest.h"

namespace vorn::ui::testing {
namespace {

using Auth = platform::NotificationAuthorization;

// A window that counts the presses it gets.
class Beneath final : public QRasterWindow {
 public:
  // Counted in the press handler and read by the test to learn whether a click came through.
  int presses = 0;

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    ++presses;
    event->accept();
  }
};

TEST(NotificationGuideWindow, SitsAtTheBottomCentre) {
  // Centred across, with a gap of 28 below: x is (1280 - 300) / 2 = 490 and y is 800 - 60 - 28 =
  // 712.
  EXPECT_EQ(NotificationGuideWindow::frame(QRect(0, 0, 1280, 800), QSize(300, 60)), QRect(490, 712, 300, 60));
  // An area that does not start at zero shifts the result: x is 100 + (1000 - 200) / 2 = 500 and y
  // is 30 + 700 - 50 - 28 = 652.
  EXPECT_EQ(NotificationGuideWindow::frame(QRect(100, 30, 1000, 700), QSize(200, 50)), QRect(500, 652, 200, 50));
}

TEST(NotificationGuideWindow, LetsClicksThroughAndNeverTakesTheFocus) {
  DesignTestKit kit;
  vorn::testing::FakeNotificationPermission permission;
  permission.current = Auth::denied;
  platform::AppActivation activation;
  surfaces::reminders::NotificationGuide guide(kit.executor, kit.clock, &permission, activation);
  QQmlEngine engine;
  engine.addImportPath(QStringLiteral(":/qt/qml"));
  NotificationGuideWindow host(guide, engine);
  // The host has no window until the guide is shown.
  EXPECT_FALSE(host.window());

  Beneath beneath;
  // Covering the whole screen puts this window under the guide wherever the guide lands.
  beneath.setGeometry(QGuiApplication::primaryScreen()->geometry());
  beneath.show();
  beneath.requestActivate();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&beneath));

  guide.openVornsSettings();
  EXPECT_EQ(permission.settingsOpened, 1);
  ASSERT_TRUE(host.window());
  QQuickView& view = *host.window();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  const QRect frame = view.geometry();
  const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_EQ(frame.center().x(), available.center().x());
  // QRect::bottom() is top + height - 1, so one is added on both sides to compare the true edges.
  EXPECT_EQ(frame.bottom() + 1, available.bottom() + 1 - NotificationGuideWindow::bottomMargin);
  EXPECT_GT(frame.width(), frame.height());

  // The whole screen with the guide over the window beneath.
  if (const QString output = renderPath("notification_guide_window.png"); !output.isEmpty()) {
    // Runs just when renderPath() gives a path. The view has to be at rest with a frame drawn, or
    // the picture could catch it half painted.
    ASSERT_TRUE(waitForRest(view));
    ASSERT_TRUE(waitForFrame(view));
    EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(output, "PNG"));
  }

  const QPoint centre = frame.center();
  // The click goes through the X server, which itself picks the window under the pointer. QTest's
  // mouse events are handed to a named window and could not show a click passing through.
  const int status = QProcess::execute(QStringLiteral(VORN_XDOTOOL_PATH),
                                       {QStringLiteral("mousemove"), QString::number(centre.x()),
                                        QString::number(centre.y()), QStringLiteral("click"), QStringLiteral("1")});
  // QProcess::execute returns a negative status when the program cannot start or crashes, so this
  // also catches a missing tool.
  ASSERT_EQ(status, 0);
  // The press arrives through the event loop some time after the tool has exited, so the count is
  // polled.
  QTRY_COMPARE_WITH_TIMEOUT(beneath.presses, 1, 10000);
  EXPECT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() != &view && !view.isActive(); }, 20000));

  // Coming back to Vorn closes it.
  activation.activated();
  // The host reports no window after this, so `view` must not be used from here on.
  EXPECT_EQ(guide.state.get(), surfaces::reminders::NotificationGuide::State::hidden);
  EXPECT_FALSE(host.window());
}

}  // namespace
}  // namespace vorn::ui::testing
