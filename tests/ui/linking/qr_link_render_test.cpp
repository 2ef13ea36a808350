// The QR link screen in each phase on an X server (run under xvfb-run), drawn into one PNG
// named by VORN_RENDER_PNG, and probed: steps only while a code is wanted, the code's card only
// where a code is shown, its background drawn without a code and fading out with the code area.

#include <QGuiApplication>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QEasingCurve>

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <memory>
#include <vector>

#include "support/client_scripted_api.h"
#include "design/motion.h"
#include "ui/design/component_looks.h"
#include "ui/design/design_context.h"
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

// The card without a code: an empty payload and one too long to encode (4,000 characters) draw the
// card's rounded background alone, a code draws its modules on it; past the rounded corner, the
// window.
TEST(QRLinkRenderTest, TheCardShowsItsBackgroundWithoutACode) {
  testing::DesignTestKit kit;
  QQmlEngine engine;
  engine.addImportPath(QStringLiteral(":/qt/qml"));
  QQuickWindow window;
  window.setColor(QColor(28, 28, 30));
  window.resize(200, 200);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  struct Case {
    const char* name;
    std::string payload;
    bool code;
  };
  for (const Case& c : {Case{"empty", "", false}, Case{"too long to encode", std::string(4000, 'x'), false},
                        Case{"a code", "2@Vorn-sample,QR-payload", true}}) {
    SCOPED_TRACE(c.name);
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport Vorn.Design\nQRCodeImage { x: 20; y: 20; size: 156 }", QUrl(QStringLiteral("file:///card.qml")));
    std::unique_ptr<QObject> made(component.createWithInitialProperties(
        {{QStringLiteral("payload"), QString::fromStdString(c.payload)}}));
    auto* card = qobject_cast<QQuickItem*>(made.get());
    ASSERT_TRUE(card) << component.errorString().toStdString();
    card->setParentItem(window.contentItem());
    ASSERT_TRUE(waitForRest(window));
    const QImage shot = window.grabWindow();
    const qreal scale = shot.width() / qreal(window.width());
    const auto at = [&](qreal x, qreal y) { return shot.pixelColor(int((20 + x) * scale), int((20 + y) * scale)); };
    const QColor background = kitColor(design::VornColor::primary);
    // Inside the card: its background at the middle of its top edge and beside the corner's arc.
    for (const QPointF p : {QPointF(78, 4), QPointF(8, 8), QPointF(148, 148)})
      EXPECT_EQ(at(p.x(), p.y()).rgb(), background.rgb()) << "at " << p.x() << "," << p.y();
    // Past the rounded corner: the window.
    EXPECT_EQ(at(1, 1).rgb(), window.color().rgb());
    // The middle: dark modules only with a code.
    int dark = 0;
    for (int y = 40; y < 116; ++y)
      for (int x = 40; x < 116; ++x) dark += qGray(at(x, y).rgb()) < 60;
    EXPECT_EQ(dark > 500, c.code) << dark << " dark pixels";
  }
}

// One QR link view on its own window, over a model the test moves.
class QRLinkViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.addImportPath(QStringLiteral(":/qt/qml"));
    window.setColor(QColor(28, 28, 30));
    window.resize(kWidth + 40, kRow);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }
  QQuickItem* show(const State& state, qreal width) {
    item.reset();  // the pane lets go of the view it drew before the view goes
    link.state = state;
    view = std::make_unique<QRLinkViewModel>(link, kit.executor, kit.clock, Options{.hasClose = true});
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Vorn/Linking/QRLinkView.qml")));
    item.reset(component.createWithInitialProperties({{QStringLiteral("link"), QVariant::fromValue(view.get())}}));
    auto* shown = qobject_cast<QQuickItem*>(item.get());
    EXPECT_TRUE(shown) << component.errorString().toStdString();
    if (!shown) return nullptr;
    shown->setParentItem(window.contentItem());
    shown->setWidth(width);
    shown->setX(20);
    EXPECT_TRUE(waitForRest(window));
    return shown;
  }

  testing::DesignTestKit kit;
  vorn::testing::ScriptedAPIClient client;
  state::WhatsAppLinkModel link{client, kit.clock, kit.executor, std::nullopt};
  std::unique_ptr<QRLinkViewModel> view;
  QQmlEngine engine;
  QQuickWindow window;
  std::unique_ptr<QObject> item;
};

// The countdown's digits roll on one line where the status line would take one; where it would
// wrap, the countdown wraps with it and nothing stands past the column's edge.
TEST_F(QRLinkViewTest, TheCountdownWrapsOnlyWhereTheStatusLineWould) {
  for (qreal width : {qreal(kWidth), qreal(340)}) {
    SCOPED_TRACE(width);
    QQuickItem* pane = show(State::showing("2@Vorn-sample,QR-payload"), width);
    ASSERT_TRUE(pane);
    auto* countdown = pane->findChild<QQuickItem*>(QStringLiteral("countdown"));
    auto* status = pane->findChild<QQuickItem*>(QStringLiteral("statusLine"));
    ASSERT_TRUE(countdown && status);
    ASSERT_TRUE(view->countsDown());
    EXPECT_EQ(status->property("text").toString(), countdown->property("text").toString());
    const int lines = status->property("lineCount").toInt();
    const qreal column = status->width();
    EXPECT_NE(countdown->isVisible(), status->isVisible()) << "one status line shows";
    if (lines == 1) {
      EXPECT_TRUE(countdown->isVisible()) << "one line: the digits roll";
    } else {
      EXPECT_TRUE(status->isVisible()) << "the countdown wraps onto " << lines << " lines";
    }
    QQuickItem* shown = countdown->isVisible() ? countdown : status;
    EXPECT_LE(shown->width(), column + 0.5) << "the line stands inside its column";
    EXPECT_GE(shown->height(), status->implicitHeight() - 0.5) << "every line of it is laid out";
  }
  QQuickItem* pane = show(State::showing("2@Vorn-sample,QR-payload"), kWidth);
  ASSERT_TRUE(pane);
  EXPECT_EQ(pane->findChild<QQuickItem*>(QStringLiteral("statusLine"))->property("lineCount").toInt(), 1)
      << "the wide pane's countdown fits one line, so it rolls";
}

// A phase change moves on the gentle preset as drawn: the code that arrives over the preparing
// box runs the gentle spring's fade and grow, and is seen part-way over several frames.
TEST_F(QRLinkViewTest, APhaseChangeMovesOnTheGentlePreset) {
  QQuickItem* pane = show(State::of(Kind::preparing), kWidth);
  ASSERT_TRUE(pane);
  QQuickItem* code = nullptr;
  for (auto* holder : pane->findChildren<QQuickItem*>(QStringLiteral("transitionContent")))
    if (holder->findChild<QObject*>() && !code) code = holder;
  ASSERT_TRUE(code);
  EXPECT_FALSE(code->isVisible());
  link.state = State::showing("2@Vorn-sample,QR-payload");
  QObject* fade = nullptr;
  ASSERT_TRUE(QTest::qWaitFor([&] {
    for (QObject* a : pane->findChildren<QObject*>()) {
      if (!QByteArray(a->metaObject()->className()).startsWith("QQuickNumberAnimation")) continue;
      if (a->property("target").value<QObject*>() == code && a->property("property").toString() == QStringLiteral("opacity") &&
          a->property("duration").toInt() > 0)
        fade = a;
    }
    return fade != nullptr;
  }));
  const design::Animation gentle = design::animation(design::VornMotion::gentle);
  EXPECT_EQ(fade->property("duration").toInt(), toMilliseconds(gentle));
  EXPECT_EQ(fade->property("easing").value<QEasingCurve>(), toEasing(gentle));
  // Drawn part-way: opacities between none and full on more than one frame.
  std::vector<double> partWay;
  QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [&] {
    const double o = code->opacity();
    if (o > 0 && o < 1 && (partWay.empty() || partWay.back() != o)) partWay.push_back(o);
  });
  EXPECT_TRUE(QTest::qWaitFor([&] { return code->opacity() >= 1; }));
  EXPECT_TRUE(waitForRest(window));
  EXPECT_GE(partWay.size(), 2u) << "the code came in at once";
}

// A link that succeeds clears the code as the code area fades out: its card goes with the fading
// content, drawn at the content's opacity until the end, not at once and not at full strength.
TEST_F(QRLinkViewTest, TheCardFadesOutWithItsContentWhenTheCodeClears) {
  const auto greyAt = [&](QQuickItem* card) {
    const QImage shot = window.grabWindow();
    const qreal scale = shot.width() / qreal(window.width());
    // The middle of the card's top margin, outside the code.
    return qGray(shot.pixel((card->mapToScene(QPointF(card->width() / 2, 4)) * scale).toPoint()));
  };
  bool sampled = false;
  // Under load the whole fade may pass before a frame is looked at: the case is run again.
  for (int attempt = 0; attempt < 5 && !sampled; ++attempt) {
    QQuickItem* pane = show(State::showing("2@Vorn-sample,QR-payload"), kWidth);
    ASSERT_TRUE(pane);
    auto* card = pane->findChild<QQuickItem*>(QStringLiteral("qrCard"));
    ASSERT_TRUE(card);
    QQuickItem* content = card;
    while (content && content->objectName() != QStringLiteral("transitionContent")) content = content->parentItem();
    ASSERT_TRUE(content);
    QObject* image = card->parentItem();
    ASSERT_TRUE(image);
    const int full = greyAt(card);
    link.state = State::of(Kind::linked);
    kit.executor.runUntilIdle();
    ASSERT_TRUE(image->property("payload").toString().isEmpty()) << "the code is not cleared";
    // The first frame after the code cleared: the card as it was.
    ASSERT_TRUE(content->isVisible());
    const double before = content->opacity();
    const int first = greyAt(card);
    // Part-way through the fade.
    ASSERT_TRUE(QTest::qWaitFor([&] { return content->opacity() < 0.7 || !content->isVisible(); }));
    const double partWay = content->opacity();
    const bool drawn = content->isVisible() && partWay > 0.2;
    const int middle = drawn ? greyAt(card) : 0;
    ASSERT_TRUE(waitForRest(window));
    EXPECT_FALSE(content->isVisible());
    const int end = greyAt(card);
    ASSERT_GT(full - end, 60) << "the card stands out of what is left";
    if (before > 0.9) {
      EXPECT_GE(first - end, (full - end) * 0.8) << "the card went before its content";
    }
    if (!drawn) continue;
    sampled = true;
    EXPECT_NEAR(middle - end, partWay * (full - end), 0.2 * (full - end))
        << "at opacity " << partWay << ": " << middle << " between " << end << " and " << full;
  }
  EXPECT_TRUE(sampled) << "no frame part-way through the fade";
}

}  // namespace
}  // namespace vorn::ui
