// The relink window under the main menu's keys: Ctrl+Q is the real quit and Ctrl+H hides, as on
// every Vorn window; the plain letters are not shortcuts.

#include <QQmlEngine>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/vorn_api.h"
#include "services/whatsapp_service.h"
#include "support/client_scripted_api.h"
#include "ui/design/design_test_kit.h"
#include "ui/relink/relink_window.h"
#include "vorn_qml_plugins.h"

namespace vorn::ui {
namespace {

// Handlers append to one list, so a single comparison shows both which keys fired and in what
// order.
TEST(RelinkWindowTest, TheMainMenusKeysWorkInTheWindow) {
  testing::DesignTestKit kit;
  vorn::testing::ScriptedAPIClient client;
  client::VornAPI api{client};
  services::WhatsAppService service{api};
  QQmlEngine engine;
  engine.addImportPath(QStringLiteral(":/qt/qml"));
  // Declared before the controller because its quit and hide handlers hold a reference to this
  // list and must not outlive it.
  std::vector<std::string> heard;
  RelinkWindowController relink(engine, kit.executor, kit.clock, api, service,
                                {.quit = [&] { heard.push_back("quit"); }, .hide = [&] { heard.push_back("hide"); }});
  relink.show();
  QQuickWindow* window = relink.window();
  ASSERT_TRUE(window);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  kit.executor.runUntilIdle();

  // The plain letters go first, while the list is still empty, so an entry here could come from
  // nothing but an unmodified key.
  QTest::keyClick(window, Qt::Key_Q);
  QTest::keyClick(window, Qt::Key_H);
  EXPECT_TRUE(heard.empty()) << "plain letters are no shortcut";
  QTest::keyClick(window, Qt::Key_H, Qt::ControlModifier);
  QTest::keyClick(window, Qt::Key_Q, Qt::ControlModifier);
  // The exact list also rules out a key firing twice.
  EXPECT_EQ(heard, (std::vector<std::string>{"hide", "quit"}));
  QTest::keyClick(window, Qt::Key_Q, Qt::ControlModifier | Qt::ShiftModifier);
  // Still the two entries from before: the extra Shift makes it a different key sequence.
  EXPECT_EQ(heard.size(), 2u) << "Ctrl+Shift+Q is not the quit";
}

}  // namespace
}  // namespace vorn::ui
