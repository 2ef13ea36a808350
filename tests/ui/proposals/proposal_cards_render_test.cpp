// The proposal card page on an X server (run under xvfb-run): one card of each state, saved to
// the PNG named by VORN_RENDER_PNG.

#include <QGuiApplication>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "ui/proposals/proposal_samples.h"
#include "ui/support/qt_messages.h"
#include "vorn_qml_plugins.h"
#include "ui/support/window_rest.h"

namespace vorn::ui {
namespace {

using vorn::ui::testing::waitForRest;

TEST(ProposalCardsRenderTest, DrawsEachCardState) {
  const char* output = std::getenv("VORN_RENDER_PNG");
  ASSERT_TRUE(output && *output) << "VORN_RENDER_PNG is not set";
  testing::ProposalSamples samples;
  ProposalCardList first(samples.proposals);
  ProposalCardList second(samples.proposals);
  ProposalCardList third(samples.proposals);
  first.setIDs({"reply", "review", "unsure"});
  second.setIDs({"meeting", "verified"});
  third.setIDs({"patch", "evidence"});

  QQmlEngine engine;
  engine.addImportPath(QStringLiteral(":/qt/qml"));
  QQmlComponent component(&engine, QUrl::fromLocalFile(QStringLiteral(VORN_PAGE_QML)));
  std::unique_ptr<QObject> made(component.createWithInitialProperties({{QStringLiteral("first"), QVariant::fromValue(&first)},
                                                                       {QStringLiteral("second"), QVariant::fromValue(&second)},
                                                                       {QStringLiteral("third"), QVariant::fromValue(&third)}}));
  auto* window = qobject_cast<QQuickWindow*>(made.get());
  ASSERT_TRUE(window) << component.errorString().toStdString();
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  ASSERT_TRUE(waitForRest(*window));
  const QImage shot = window->grabWindow();
  ASSERT_FALSE(shot.isNull());
  ASSERT_TRUE(shot.save(QString::fromUtf8(output), "PNG"));

  // Seven cards, none of them empty.
  int drawn = 0;
  std::vector<QQuickItem*> pending{window->contentItem()};
  while (!pending.empty()) {
    QQuickItem* item = pending.back();
    pending.pop_back();
    for (auto* child : item->childItems()) pending.push_back(child);
    if (item->metaObject()->indexOfProperty("header") >= 0 && item->metaObject()->indexOfProperty("evidence") >= 0) {
      EXPECT_GT(item->height(), 100) << item->property("proposalId").toString().toStdString();
      ++drawn;
    }
  }
  EXPECT_EQ(drawn, 7);
}

}  // namespace
}  // namespace vorn::ui
