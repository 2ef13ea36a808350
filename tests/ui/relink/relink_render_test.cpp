// The relink window in its three states on an X server (run under xvfb-run), side by side in
// one PNG named by VORN_RENDER_PNG; the code is drawn with hard module edges, and a code that
// cannot be drawn has no card.

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QHash>
#include <QList>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "design/qr_code.h"
#include "ui/design/design_test_kit.h"
#include "ui/relink/relink_view_model.h"
#include "ui/relink/relink_window.h"
#include "vorn_qml_plugins.h"
#include "ui/support/window_rest.h"

namespace vorn::ui {
namespace {

using vorn::ui::testing::waitForRest;

using Kind = services::WhatsAppLinkState::Kind;

// The relink window over a view model the test moves.
struct RelinkScene {
  RelinkScene() {
    engine.addImportPath(QStringLiteral(":/qt/qml"));
    QQmlComponent component(&engine, RelinkWindowController::windowUrl());
    made.reset(component.createWithInitialProperties({{QStringLiteral("relink"), QVariant::fromValue(&model)}}));
    window = qobject_cast<QQuickWindow*>(made.get());
    error = component.errorString().toStdString();
  }

  testing::DesignTestKit kit;
  QQmlEngine engine;
  RelinkViewModel model;
  std::unique_ptr<QObject> made;
  QQuickWindow* window = nullptr;
  std::string error;
};

TEST(RelinkRenderTest, DrawsWaitingCodeAndSuccess) {
  const char* output = std::getenv("VORN_RENDER_PNG");
  ASSERT_TRUE(output && *output) << "VORN_RENDER_PNG is not set";
  RelinkScene scene;
  RelinkViewModel& model = scene.model;
  QQuickWindow* window = scene.window;
  ASSERT_TRUE(window) << scene.error;
  EXPECT_EQ(window->title(), QStringLiteral("Re-link WhatsApp"));
  EXPECT_EQ(window->width(), 360);
  EXPECT_EQ(window->height(), 440);
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));

  std::vector<QImage> shots;
  for (auto state : {services::WhatsAppLinkState::of(Kind::loggedOut),
                     services::WhatsAppLinkState::code("2@Vorn-relink-sample,QR-payload,0123456789abcdef"),
                     services::WhatsAppLinkState::of(Kind::linked)}) {
    model.apply(state);
    ASSERT_TRUE(waitForRest(*window));
    // While a code is on its way: the large spinner turning, and no waiting dots.
    auto* spinner = window->findChild<QQuickItem*>(QStringLiteral("relinkSpinner"));
    ASSERT_TRUE(spinner);
    EXPECT_EQ(spinner->isVisible(), model.showsWaiting());
    for (auto* item : window->contentItem()->findChildren<QQuickItem*>())
      EXPECT_FALSE(item->isVisible() && QByteArray(item->metaObject()->className()).startsWith("WaitingDots"));
    if (model.showsWaiting()) {
      EXPECT_EQ(spinner->width(), 32);
      auto* ring = spinner->findChild<QQuickItem*>(QStringLiteral("spinnerRing"));
      ASSERT_TRUE(ring);
      const qreal at = ring->rotation();
      EXPECT_TRUE(QTest::qWaitFor([&] { return ring->rotation() != at; })) << "the spinner turns";
    }
    if (model.showsCode()) {
      // The modules fill the 240 pt card; the code's own light margin is its quiet zone.
      auto* code = window->findChild<QQuickItem*>(QStringLiteral("relinkCode"));
      ASSERT_TRUE(code);
      EXPECT_EQ(code->width(), 240);
      EXPECT_EQ(code->height(), 240);
      EXPECT_EQ(code->mapRectToItem(code->parentItem(), QRectF(0, 0, code->width(), code->height())),
                QRectF(0, 0, code->parentItem()->width(), code->parentItem()->height()));
      // Inside the card's rounded corners: the corner's pixel is the window's, not the code's.
      const QImage drawn = window->grabWindow();
      const qreal scale = drawn.width() / qreal(window->width());
      const QPointF corner = code->mapToScene(QPointF(1, 1)) * scale;
      const QPointF outside = code->mapToScene(QPointF(-6, -6)) * scale;
      const QPointF inside = code->mapToScene(QPointF(code->width() / 2, 3)) * scale;
      EXPECT_EQ(drawn.pixel(corner.toPoint()), drawn.pixel(outside.toPoint()));
      EXPECT_NE(drawn.pixel(inside.toPoint()), drawn.pixel(outside.toPoint()));
    }
    shots.push_back(window->grabWindow());
    ASSERT_FALSE(shots.back().isNull());
  }
  EXPECT_TRUE(model.showsLinked());
  QImage sheet(shots[0].width() * 3, shots[0].height(), QImage::Format_ARGB32);
  sheet.fill(Qt::black);
  QPainter painter(&sheet);
  for (int i = 0; i < 3; ++i) painter.drawImage(i * shots[0].width(), 0, shots[static_cast<std::size_t>(i)]);
  painter.end();
  ASSERT_TRUE(sheet.save(QString::fromUtf8(output), "PNG"));

  // The code: 240 points square at the centre, only the card's and the modules' colours.
  const QImage& code = shots[1];
  const qreal scale = code.width() / 360.0;
  QHash<QRgb, int> colours;
  int pixels = 0;
  const int centre = code.width() / 2;
  for (int y = code.height() / 2 - int(60 * scale); y < code.height() / 2 - int(20 * scale); ++y)
    for (int x = centre - int(80 * scale); x < centre + int(80 * scale); ++x, ++pixels) ++colours[code.pixel(x, y)];
  QList<int> counts = colours.values();
  std::sort(counts.begin(), counts.end(), std::greater<>());
  ASSERT_GE(counts.size(), 2);
  // Dark modules on the light card: all but a sliver of seams are one of the two.
  EXPECT_GE(counts[0] + counts[1], pixels * 97 / 100) << "module edges are blurred";
  EXPECT_NE(shots[0], shots[1]);
  EXPECT_NE(shots[1], shots[2]);

}

// A code the generator cannot turn into an image (4,000 characters: more than a code holds) leaves
// the two lines of the code view without its card; a code that can be drawn stands on the card.
TEST(RelinkRenderTest, ACodeThatCannotBeDrawnLeavesTheTwoLinesWithoutACard) {
  RelinkScene scene;
  RelinkViewModel& model = scene.model;
  QQuickWindow* window = scene.window;
  ASSERT_TRUE(window) << scene.error;
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  struct Case {
    const char* name;
    std::string code;
    bool card;
  };
  for (const Case& c : {Case{"too long to encode", std::string(4000, 'x'), false},
                        Case{"a code", "2@Vorn-relink-sample,QR-payload,0123456789abcdef", true}}) {
    SCOPED_TRACE(c.name);
    model.apply(services::WhatsAppLinkState::code(c.code));
    ASSERT_TRUE(waitForRest(*window));
    ASSERT_TRUE(model.showsCode());
    for (const QString& words : {model.codeTitle(), model.codeDetail()}) {
      bool shown = false;
      for (auto* item : window->findChildren<QQuickItem*>())
        shown = shown || (item->isVisible() && item->property("text").toString() == words);
      EXPECT_TRUE(shown) << words.toStdString();
    }
    auto* card = window->findChild<QQuickItem*>(QStringLiteral("relinkCard"));
    ASSERT_TRUE(card);
    EXPECT_EQ(card->isVisible(), c.card);
    // In the picture: the white card is drawn under the modules' light margin only where a code is.
    const QImage drawn = window->grabWindow();
    int white = 0;
    int dark = 0;
    for (int y = 0; y < drawn.height(); ++y)
      for (int x = 0; x < drawn.width(); ++x) {
        const QRgb p = drawn.pixel(x, y) & 0xFFFFFF;
        white += p == 0xFFFFFF;
        dark += p == (design::qrDark & 0xFFFFFF);
      }
    EXPECT_LT(white, 1000) << "an empty white card";
    EXPECT_EQ(dark > 10000, c.card) << dark << " pixels of modules";
  }
}

}  // namespace
}  // namespace vorn::ui
