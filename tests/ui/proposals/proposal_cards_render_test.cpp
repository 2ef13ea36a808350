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

#include <algorithm>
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

// Renders the samples once, saves the picture, then measures the live item tree. The ASSERT lines
// guard values that later lines dereference, while the EXPECT lines let the other measurements go
// on after a miss.
TEST(ProposalCardsRenderTest, DrawsEachCardState) {
  const char* output = std::getenv("VORN_RENDER_PNG");
  ASSERT_TRUE(output && *output) << "VORN_RENDER_PNG is not set";
  // Declared before the lists, the engine and the window, so it is destroyed after all of them.
  testing::ProposalSamples samples;
  ProposalCardList first(samples.proposals);
  ProposalCardList second(samples.proposals);
  ProposalCardList third(samples.proposals);
  // The split is 3 + 2 + 2, which gives the seven cards counted below. The sample book also holds
  // "followup", which is left out here.
  first.setIDs({"reply", "review", "unsure"});
  second.setIDs({"meeting", "verified"});
  third.setIDs({"patch", "evidence"});

  QQmlEngine engine;
  engine.addImportPath(QStringLiteral(":/qt/qml"));
  QQmlComponent component(&engine, QUrl::fromLocalFile(QStringLiteral(VORN_PAGE_QML)));
  std::unique_ptr<QObject> made(component.createWithInitialProperties({{QStringLiteral("first"), QVariant::fromValue(&first)},
                                                                       {QStringLiteral("second"), QVariant::fromValue(&second)},
                                                                       {QStringLiteral("third"), QVariant::fromValue(&third)}}));
  // The cast gives null both when the component fails to load and when its root isn't a window;
  // the error string tells the two apart.
  auto* window = qobject_cast<QQuickWindow*>(made.get());
  ASSERT_TRUE(window) << component.errorString().toStdString();
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  // Positions and heights are read below, so the layout must have settled before the grab and the
  // measuring.
  ASSERT_TRUE(waitForRest(*window));
  const QImage shot = window->grabWindow();
  ASSERT_FALSE(shot.isNull());
  ASSERT_TRUE(shot.save(QString::fromUtf8(output), "PNG"));

  // Seven cards, none of them empty.
  int drawn = 0;
  // An explicit stack walks every visual child, including those that delegates create. The order
  // of visits doesn't matter for a count.
  std::vector<QQuickItem*> pending{window->contentItem()};
  while (!pending.empty()) {
    QQuickItem* item = pending.back();
    pending.pop_back();
    for (auto* child : item->childItems()) pending.push_back(child);
    // A card is known by declaring both properties; indexOfProperty gives -1 for a name that is
    // absent.
    if (item->metaObject()->indexOfProperty("header") >= 0 && item->metaObject()->indexOfProperty("evidence") >= 0) {
      EXPECT_GT(item->height(), 100) << item->property("proposalId").toString().toStdString();
      ++drawn;
    }
  }
  EXPECT_EQ(drawn, 7);

  // The agreed meeting's body: its rows 8 pt apart, each fact's text after a 16 pt symbol column
  // and 6 pt, the address field 34 pt high, and the field and its sentence 6 pt apart.
  QQuickItem* meeting = nullptr;
  pending = {window->contentItem()};
  while (!pending.empty() && !meeting) {
    QQuickItem* item = pending.back();
    pending.pop_back();
    for (auto* child : item->childItems()) pending.push_back(child);
    if (item->metaObject()->indexOfProperty("evidence") >= 0 && item->property("proposalId").toString() == "meeting") {
      meeting = item;
    }
  }
  ASSERT_TRUE(meeting);
  // Found by objectName, so renaming "meetingBody" in the QML breaks this lookup.
  auto* body = meeting->findChild<QQuickItem*>(QStringLiteral("meetingBody"));
  ASSERT_TRUE(body);
  std::vector<QQuickItem*> rows;
  for (QQuickItem* child : body->childItems()) {
    // Hidden or zero-height children would count as rows and upset both the total and the gaps.
    if (child->isVisible() && child->height() > 0) rows.push_back(child);
  }
  // childItems doesn't promise top-to-bottom order, and the checks below pick rows by index.
  std::sort(rows.begin(), rows.end(), [](QQuickItem* a, QQuickItem* b) { return a->y() < b->y(); });
  // The time line, "With Ana", the address block, the calendar and the closing line.
  ASSERT_EQ(rows.size(), 5u);
  for (std::size_t i = 1; i < rows.size(); ++i) {
    // The gap runs from one row's bottom edge to the next one's top: a row at y 0 with height 20
    // needs the next at y 28.
    EXPECT_DOUBLE_EQ(rows[i]->y() - (rows[i - 1]->y() + rows[i - 1]->height()), 8) << "row " << i;
  }
  // Rows 0, 1 and 3 are the facts with a symbol. Row 2 is the address block, measured separately,
  // and row 4 is plain closing text.
  for (QQuickItem* row : {rows[0], rows[1], rows[3]}) {
    ASSERT_GE(row->childItems().size(), 2);
    QQuickItem* lead = row->childItems().at(0);
    EXPECT_DOUBLE_EQ(lead->width(), 16);
    EXPECT_DOUBLE_EQ(row->property("spacing").toDouble(), 6);
  }
  QQuickItem* block = nullptr;
  for (QQuickItem* child : rows[2]->childItems()) {
    // The block is picked by its proposalId property, as the row may hold other children.
    if (child->isVisible() && child->metaObject()->indexOfProperty("proposalId") >= 0) block = child;
  }
  ASSERT_TRUE(block);
  ASSERT_GE(block->childItems().size(), 2);
  QQuickItem* field = block->childItems().at(0);
  QQuickItem* sentence = block->childItems().at(1);
  EXPECT_DOUBLE_EQ(field->height(), 34);
  EXPECT_LE(field->width(), 360);
  // With the field at y 0 and 34 high, the sentence has to start at y 40.
  EXPECT_DOUBLE_EQ(sentence->y() - (field->y() + field->height()), 6);
}

}  // namespace
}  // namespace vorn::ui
