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

#include <QColor>
#include <QTemporaryDir>

#include "ui/settings/add_account_view_model.h"
#include "ui/settings/feedback_view_model.h"
#include "ui/settings/settings_test_root.h"
#include "ui/settings/settings_view_model.h"
#include "vorn_qml_plugins.h"
#include "ui/support/window_rest.h"

namespace vorn::ui {
namespace {

using vorn::ui::testing::waitForRest;

// One row is one image of the settings view: the file to write, the section to open and what to
// change before the grab. The flags default to false, so a row spells out only what differs, but
// they are filled by position: {"settings_general_sign_out.png", "general", false, true} skips
// calendars to set signingOut. Reordering these fields would still compile and would change what
// the rows mean.
struct Shot {
  const char* name;
  const char* section;
  bool calendars = false;
  bool signingOut = false;
  bool tidied = false;
};

TEST(SettingsRenderTest, DrawsEveryTabAndPage) {
  const char* dir = std::getenv("VORN_RENDER_DIR");
  // Rejects an unset and an empty variable alike, and fails the test rather than skipping it. The
  // paths below build a std::string from dir, which must not be null.
  ASSERT_TRUE(dir && *dir) << "VORN_RENDER_DIR is not set";
  const Shot shots[] = {{"settings_general.png", "general"},
                        {"settings_notifications.png", "notifications"},
                        {"settings_connections.png", "connections"},
                        {"settings_calendars.png", "connections", true},
                        {"settings_general_sign_out.png", "general", false, true},
                        {"settings_general_tidied.png", "general", false, false, true}};
  for (const auto& shot : shots) {
    // Each shot gets its own root, engine and window, so a tidied count or an open sign-out
    // question can't carry over into the next image.
    testing::SettingsTestRoot root;
    root.load();
    if (shot.tidied) {
      api::TidiedResponse tidied;
      tidied.count = 3;
      tidied.visible = true;
      root.stores.tidied->tidied = tidied;
    }
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral(":/qt/qml"));
    QQuickWindow window;
    window.setColor(QColor(28, 28, 30));
    window.resize(600, 700);
    // Declared before the component and the created object, so it is destroyed after them: the
    // view goes away while owner still exists.
    QObject owner;
    auto* settings = root.entry.settingsFor(&owner, QString::fromUtf8(shot.section));
    ASSERT_TRUE(settings);
    if (shot.calendars) {
      const auto& google = root.stores.accounts->google.get();
      // front() on an empty list is undefined, so the sample service has to supply at least one
      // Google account for this shot.
      ASSERT_FALSE(google.empty());
      settings->showCalendars(QString::fromStdString(google.front().id));
    }
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Vorn/Settings/SettingsView.qml")));
    ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
    // Initial properties are set before creation completes, so the view's bindings can already
    // read settings the first time they run. The caller owns the returned object, hence the
    // unique_ptr.
    std::unique_ptr<QObject> object(
        component.createWithInitialProperties({{QStringLiteral("settings"), QVariant::fromValue(settings)}}));
    // The cast of a null object gives null, so the next check covers both a failed creation and a
    // root that is not an item.
    auto* item = qobject_cast<QQuickItem*>(object.get());
    ASSERT_TRUE(item) << component.errorString().toStdString();
    // This sets only the visual parent, which puts the item in the window's scene; the unique_ptr
    // still owns it. The item is sized to leave an even margin of 20: 20 + 560 + 20 = 600 across
    // and 20 + 660 + 20 = 700 down.
    item->setParentItem(window.contentItem());
    item->setX(20);
    item->setY(20);
    item->setWidth(560);
    item->setHeight(660);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    root.settle();
    ASSERT_TRUE(waitForRest(window));
    root.settle();
    // Asked only once the view has been drawn and come to rest, so the question appears over a
    // finished page. The wait that follows lets that change finish before the grab.
    if (shot.signingOut) root.stores.settings->askToSignOut();
    ASSERT_TRUE(waitForRest(window));
    const QImage image = window.grabWindow();
    ASSERT_FALSE(image.isNull());
    const std::string path = std::string(dir) + "/" + shot.name;
    ASSERT_TRUE(image.save(QString::fromStdString(path), "PNG")) << path;
  }
}

// Draws one view of a module file with its properties into dir/name.
void draw(testing::SettingsTestRoot& root, const char* file, const QVariantMap& properties, const std::string& path,
          QSize size) {
  // Unlike the settings shots, the item's width and height are not set here, so the view keeps the
  // size it gives itself and size applies to the window alone. A failed ASSERT returns from draw
  // only, not from the calling test, so a loop over pages goes on to the next one.
  QQmlEngine engine;
  engine.addImportPath(QStringLiteral(":/qt/qml"));
  QQuickWindow window;
  window.setColor(QColor(28, 28, 30));
  window.resize(size);
  QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Vorn/Settings/") + QString::fromUtf8(file)));
  ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
  std::unique_ptr<QObject> object(component.createWithInitialProperties(properties));
  auto* item = qobject_cast<QQuickItem*>(object.get());
  ASSERT_TRUE(item) << component.errorString().toStdString();
  item->setParentItem(window.contentItem());
  item->setX(20);
  item->setY(20);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  root.settle();
  ASSERT_TRUE(waitForRest(window));
  root.settle();
  ASSERT_TRUE(waitForRest(window));
  // No separate null check is needed: saving a null image returns false, which the next line
  // reports. Saving doesn't create directories, so the target one must exist.
  const QImage image = window.grabWindow();
  ASSERT_TRUE(image.save(QString::fromStdString(path), "PNG")) << path;
}

TEST(SettingsRenderTest, DrawsTheFeedbackSheetWithFourShots) {
  const char* dir = std::getenv("VORN_RENDER_DIR");
  ASSERT_TRUE(dir && *dir);
  testing::SettingsTestRoot root;
  root.load();
  // Lives until the end of the test, because its destructor deletes the image files and the sheet
  // is drawn from their paths.
  QTemporaryDir files;
  std::vector<std::string> paths;
  // Makes five files, one more than the sheet is expected to keep, so the limit of four is tested
  // too. The colours differ to tell the shots apart and stay in range: i = 0 gives (60, 110, 190),
  // i = 4 gives (200, 110, 90).
  for (int i = 0; i < 5; ++i) {
    QImage image(480, 320, QImage::Format_RGB32);
    image.fill(QColor(60 + 35 * i, 110, 190 - 25 * i));
    const QString path = files.filePath(QStringLiteral("screen%1.png").arg(i));
    ASSERT_TRUE(image.save(path));
    paths.push_back(path.toStdString());
  }
  root.stores.settings->startFeedback("The list jumped to the top after I closed a loop.");
  root.stores.settings->attachScreenshots(paths);
  QObject owner;
  auto* feedback = root.entry.feedbackFor(&owner);
  ASSERT_EQ(feedback->shots().size(), 4);
  draw(root, "FeedbackSheet.qml", {{QStringLiteral("feedback"), QVariant::fromValue(feedback)}},
       std::string(dir) + "/settings_feedback.png", {560, 420});
}

TEST(SettingsRenderTest, DrawsEachAddAccountPage) {
  const char* dir = std::getenv("VORN_RENDER_DIR");
  ASSERT_TRUE(dir && *dir);
  using Phase = state::OAuthPhase;
  using state::OAuthService;
  // A page is reached by replaying steps from start. Rows with step 3 must carry a phase, since it
  // is dereferenced there without a check; the other rows leave it empty and it is not read.
  struct Page {
    const char* name;
    const char* start;
    int step;  // 0 as opened, 1 scanning, 2 naming, 3 google pressed
    std::optional<Phase> phase;
  };
  const Page pages[] = {
      {"add_account_choose.png", "choose", 0, std::nullopt},
      {"add_account_making.png", "whatsApp", 0, std::nullopt},
      {"add_account_scanning.png", "whatsApp", 1, std::nullopt},
      {"add_account_naming.png", "whatsApp", 2, std::nullopt},
      {"add_account_google.png", "google", 0, std::nullopt},
      {"add_account_google_waiting.png", "google", 3, Phase::waiting(OAuthService::gcalAccount)},
      {"add_account_google_confirming.png", "google", 3, Phase::confirming(OAuthService::gcalAccount)},
      {"add_account_google_added.png", "google", 3, Phase::connected(OAuthService::gcalAccount)},
      {"add_account_google_already.png", "google", 3, Phase::already(OAuthService::gcalAccount, std::nullopt)},
      {"add_account_google_failed.png", "google", 3,
       Phase::failed(OAuthService::gcalAccount, "Sign-in finished, but the connection isn't confirmed yet.")},
  };
  for (const auto& page : pages) {
    testing::SettingsTestRoot root;
    root.load();
    root.stores.accounts->canAddGoogle = true;
    QObject owner;
    auto* add = root.entry.addAccountFor(&owner, QString::fromUtf8(page.start));
    if (page.step >= 1) root.settle();
    // Declared outside the branch so that it outlives the draw call below, as the scanning model
    // is asked for with it as owner.
    QObject scan;
    if (page.step == 2) {
      ASSERT_TRUE(add->showsScanning()) << page.name;
      // Emitting the signal by hand takes the place of a phone scanning the code, and moves the
      // flow on to naming.
      Q_EMIT add->scanningFor(&scan)->linked();
    }
    if (page.step == 3) {
      add->googleAction();
      // Set after googleAction, so the image shows the row's phase whatever phase the press itself
      // left behind.
      root.stores.oauth->phase = *page.phase;
    }
    draw(root, "AddAccountView.qml", {{QStringLiteral("add"), QVariant::fromValue(add)}},
         std::string(dir) + "/" + page.name, {600, 400});
  }
}

}  // namespace
}  // namespace vorn::ui
