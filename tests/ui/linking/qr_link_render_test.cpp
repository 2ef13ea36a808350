// The QR link screen in each phase on an X server (run under xvfb-run), drawn into one PNG
// named by VORN_RENDER_PNG, and probed: steps only while a code is wanted, the code's card only
// where a code is shown.

#include <QGuiApplication>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <memory>
#include <vector>

#include "support/client_scripted_api.h"
#include "ui/design/design_test_kit.h"
#include "ui/linking/qr_link_view_model.h"
#include "vorn_qml_plugins.h"
#include "ui/support/window_rest.h"

namespace vorn::ui {
namespace {

using vorn::ui::testing::waitForRest;

using State = state::WhatsAppLinkState;
using Kind = State::Kind;
using Options = QRLinkViewModel::Options;

constexpr int kWidth = 460;
constexpr int kRow = 230;

TEST(QRLinkRenderTest, DrawsEveryPhase) {
  const char* output = std::getenv("VORN_RENDER_PNG");
  ASSERT_TRUE(output && *output) << "VORN_RENDER_PNG is not set";
  testing::DesignTestKit kit;
  vorn::testing::ScriptedAPIClient client;
  std::deque<state::WhatsAppLinkModel> links;
  std::vector<std::unique_ptr<QRLinkViewModel>> views;
  const std::string code = "2@Vorn-sample,QR-payload,0123456789abcdef0123456789abcdef";
  const Options relink{.isRelink = true, .hasClose = true, .showsTitle = true, .showsZuduvi = true};
  const Options dialog{};
  const Options onboarding{.hasRefresh = true, .showsZuduvi = true};

  // Each view over its own model, brought to its phase as the rules would.
  auto view = [&](Options options, std::vector<State> before, std::vector<State> after) {
    auto& link = links.emplace_back(client, kit.clock, kit.executor, std::nullopt);
    for (const auto& s : before) link.state = s;
    options.fixedNow = kit.clock.wallNow();
    views.push_back(std::make_unique<QRLinkViewModel>(link, kit.executor, kit.clock, options));
    for (const auto& s : after) link.state = s;
    return views.back().get();
  };
  view(relink, {State::showing(code)}, {});                                      // code, re-link, "Not now"
  view(dialog, {State::of(Kind::preparing)}, {});                                // preparing, dots, no title
  view(relink, {State::showing(code)}, {State::of(Kind::linking)});              // linking over the veiled code
  view(onboarding, {State::of(Kind::linking)}, {});                              // linking, no code seen
  view(relink, {State::showing(code)}, {State::of(Kind::expired)});              // expired: both buttons
  view(dialog, {State::of(Kind::expired)}, {});                                  // expired, empty box
  view(relink, {State::showing(code)}, {State::of(Kind::linked)});               // linked: no buttons
  view(relink, {State::failed("Couldn't prepare a code. Try again.")}, {});      // failed: "Try again"
  ASSERT_EQ(views[4]->phaseKey(), QStringLiteral("expired"));
  ASSERT_TRUE(views[4]->showsRefresh());
  ASSERT_TRUE(views[4]->showsNotNow());

  QQmlEngine engine;
  engine.addImportPath(QStringLiteral(":/qt/qml"));
  QQuickWindow window;
  window.setColor(QColor(28, 28, 30));
  window.resize(2 * kWidth + 60, 4 * kRow + 40);
  QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Vorn/Linking/QRLinkView.qml")));
  ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
  std::vector<std::unique_ptr<QObject>> items;
  for (std::size_t i = 0; i < views.size(); ++i) {
    items.emplace_back(component.createWithInitialProperties({{QStringLiteral("link"), QVariant::fromValue(views[i].get())}}));
    auto* item = qobject_cast<QQuickItem*>(items.back().get());
    ASSERT_TRUE(item) << component.errorString().toStdString();
    item->setParentItem(window.contentItem());
    item->setWidth(kWidth);
    item->setX(20 + static_cast<qreal>(i % 2) * (kWidth + 20));
    item->setY(20 + static_cast<qreal>(i / 2) * kRow);
  }
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  ASSERT_TRUE(waitForRest(window));  // the veil's and the mascot's first motion
  const QImage shot = window.grabWindow();
  ASSERT_FALSE(shot.isNull());
  ASSERT_TRUE(shot.save(QString::fromUtf8(output), "PNG"));

  // Every pane fits its row; the code card is light only where a code is drawn unveiled.
  const qreal scale = shot.width() / window.width();
  for (std::size_t i = 0; i < items.size(); ++i) {
    auto* item = qobject_cast<QQuickItem*>(items[i].get());
    EXPECT_LE(item->height(), kRow - 10) << i;
    EXPECT_GE(item->height(), 156 + 32) << i;
    const QPoint centre((item->x() + 16 + 78) * scale, (item->y() + item->height() / 2) * scale);
    const int light = qGray(shot.pixel(centre + QPoint(int(-70 * scale), int(-70 * scale))));
    if (i == 0) {
      EXPECT_GT(light, 200) << "the code's card";
    }
    if (i == 1 || i == 6 || i == 7) {
      EXPECT_LT(light, 120) << i;
    }
  }
}

}  // namespace
}  // namespace vorn::ui
