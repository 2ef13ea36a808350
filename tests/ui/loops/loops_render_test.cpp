// The loops column on the sample service drawn on an X server (run under xvfb-run): the
// "Up to you" cards, the "Waiting" tab, and the all-clear board with its done list open, side by
// side in the PNG named by VORN_RENDER_PNG.

#include <QAccessible>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QQuickView>
#include <QPointer>
#include <QQuickItem>
#include <QVariantAnimation>
#include <QTest>

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include <cstdlib>

#include "state/root/navigator.h"
#include "ui/design/design_context.h"
#include "ui/design/design_environment.h"
#include "ui/design/design_test_kit.h"
#include "ui/loops/loops_column_view_model.h"
#include "ui/loops/loops_sample_home.h"
#include "vorn_qml_plugins.h"
#include "ui/support/window_rest.h"

namespace vorn::ui {
namespace {

using vorn::ui::testing::waitForRest;
using namespace std::chrono_literals;

// The first item of that name under an item, through the visual children (delegates have no
// object parent).
QQuickItem* findItem(QQuickItem* item, const QString& name) {
  if (item->objectName() == name && item->isVisible()) return item;
  for (QQuickItem* child : item->childItems()) {
    if (QQuickItem* found = findItem(child, name)) return found;
  }
  return nullptr;
}

QImage shot(QQuickView& view, testing::SampleHome& sample) {
  sample.settle();
  EXPECT_TRUE(waitForRest(view));
  return view.grabWindow();
}

TEST(LoopsRenderTest, DrawsCardsTabsAndTheBoard) {
  const char* output = std::getenv("VORN_RENDER_PNG");
  ASSERT_TRUE(output && *output) << "VORN_RENDER_PNG is not set";
  testing::DesignTestKit kit;
  testing::SampleHome sample;
  LoopsColumnViewModel column(surfaces::loops::LoopsSources::from(*sample.home), sample.executor, sample.clock);
  ASSERT_FALSE(column.cardIds().empty());

  QQuickView view;
  view.engine()->addImportPath(QStringLiteral(":/qt/qml"));
  view.setColor(QColor(QStringLiteral("#141418")));
  view.setResizeMode(QQuickView::SizeRootObjectToView);
  view.setInitialProperties({{QStringLiteral("column"), QVariant::fromValue(&column)}});
  view.setSource(QUrl(QStringLiteral("qrc:/qt/qml/Vorn/Loops/LoopsColumn.qml")));
  ASSERT_EQ(view.status(), QQuickView::Ready);
  view.resize(620, 760);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));

  std::vector<QImage> shots;
  shots.push_back(shot(view, sample));

  // Each card is one accessibility element: the loop's sentence, its press opening the card and
  // the loop's named actions, which run as the buttons do.
  auto& navigator = sample.model->navigator();
  {
    QQuickItem* cards = findItem(view.rootObject(), QStringLiteral("loopCards"));
    ASSERT_TRUE(cards);
    QQuickItem* card = nullptr;
    std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
      if (!card && item->inherits("vorn::ui::RowItem") && item->isVisible()) card = item;
      for (QQuickItem* child : item->childItems()) walk(child);
    };
    walk(cards);
    ASSERT_TRUE(card);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(card);
    ASSERT_NE(face, nullptr);
    EXPECT_FALSE(face->text(QAccessible::Name).isEmpty());
    QAccessibleActionInterface* actions = face->actionInterface();
    ASSERT_NE(actions, nullptr);
    const QStringList names = actions->actionNames();
    for (const char* name : {"Done", "Later", "Dismiss"}) EXPECT_TRUE(names.contains(QString::fromLatin1(name))) << name;
    const std::size_t before = navigator.layers.get().size();
    actions->doAction(QStringLiteral("Later"));
    sample.executor.runUntilIdle();
    ASSERT_EQ(navigator.layers.get().size(), before + 1) << "Later opens the loop's card";
    navigator.close(navigator.layers.get().back());
    sample.executor.runUntilIdle();
    EXPECT_EQ(navigator.layers.get().size(), before);
  }

  // The panel's focus on the list gives the first card the keyboard; Down moves it on.
  navigator.focus = state::Focus::listOf(state::ListKind::upToYou);
  sample.executor.runUntilIdle();
  ASSERT_TRUE(waitForRest(view));
  const QString first = QString::fromStdString(column.cardIds().at(0));
  const QString second = QString::fromStdString(column.cardIds().at(1));
  EXPECT_TRUE(column.card(first)->focused());
  QTest::keyClick(&view, Qt::Key_Down);
  EXPECT_TRUE(column.card(second)->focused());
  EXPECT_FALSE(column.card(first)->focused());
  navigator.focus = state::Focus::askBar();
  view.contentItem()->forceActiveFocus();

  // A click on a card's done check marks it done and opens nothing; a click beside it opens it.
  auto* check = findItem(view.rootObject(), QStringLiteral("doneCheck"));
  ASSERT_TRUE(check);
  const QPointF centre = check->mapToScene(QPointF(check->width() / 2, check->height() / 2));
  const std::size_t layersBefore = navigator.layers.get().size();
  QTest::mouseClick(&view, Qt::LeftButton, {}, centre.toPoint());
  EXPECT_EQ(navigator.layers.get().size(), layersBefore);
  const auto leaving = std::count_if(column.cardIds().begin(), column.cardIds().end(), [&](const auto& id) {
    return column.card(QString::fromStdString(id))->leavingDone();
  });
  EXPECT_EQ(leaving, 1);
  QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(300, int(centre.y())));
  ASSERT_EQ(navigator.layers.get().size(), layersBefore + 1);
  EXPECT_EQ(navigator.layers.get().back().kind, state::Layer::Kind::itemCard);
  sample.settle();
  column.chooseTab(QStringLiteral("waiting"));
  shots.push_back(shot(view, sample));
  column.chooseTab(QStringLiteral("yours"));
  for (int round = 0; round < 20 && !column.cardIds().empty(); ++round) {
    for (const auto& id : std::vector(column.cardIds())) column.card(QString::fromStdString(id))->done();
    sample.settle();
  }
  ASSERT_TRUE(column.showsBoard());
  column.pressTile(QStringLiteral("done"));
  shots.push_back(shot(view, sample));
  for (const auto& image : shots) ASSERT_FALSE(image.isNull());
  EXPECT_NE(shots[0], shots[1]);
  EXPECT_NE(shots[1], shots[2]);

  QImage sheet(shots[0].width() * 3, shots[0].height(), QImage::Format_ARGB32);
  sheet.fill(Qt::black);
  QPainter painter(&sheet);
  for (int i = 0; i < 3; ++i) painter.drawImage(i * shots[0].width(), 0, shots[static_cast<std::size_t>(i)]);
  painter.end();
  ASSERT_TRUE(sheet.save(QString::fromUtf8(output), "PNG"));
}

// A card that leaves the column without a tab change goes on the gentle spring: when an
// animation of the quick preset started with it has ended, the card is still drawn, fading.
TEST(LoopsRenderTest, ACardThatLeavesGoesOnTheGentleSpring) {
  testing::DesignTestKit kit;
  testing::SampleHome sample;
  LoopsColumnViewModel column(surfaces::loops::LoopsSources::from(*sample.home), sample.executor, sample.clock);
  ASSERT_GE(column.cardIds().size(), 2u);
  QQuickView view;
  view.engine()->addImportPath(QStringLiteral(":/qt/qml"));
  view.setResizeMode(QQuickView::SizeRootObjectToView);
  view.setInitialProperties({{QStringLiteral("column"), QVariant::fromValue(&column)}});
  view.setSource(QUrl(QStringLiteral("qrc:/qt/qml/Vorn/Loops/LoopsColumn.qml")));
  ASSERT_EQ(view.status(), QQuickView::Ready);
  view.resize(620, 760);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  sample.settle();
  ASSERT_TRUE(waitForRest(view));

  const QString id = QString::fromStdString(column.cardIds().front());
  QPointer<QQuickItem> card;
  std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
    if (!card && item->inherits("vorn::ui::RowItem") && item->isVisible()) card = item;
    for (QQuickItem* child : item->childItems()) walk(child);
  };
  walk(findItem(view.rootObject(), QStringLiteral("loopCards")));
  ASSERT_TRUE(card);
  QQuickItem* delegate = card;
  while (delegate->parentItem() && !delegate->parentItem()->parentItem()->inherits("QQuickListView")) delegate = delegate->parentItem();
  QPointer<QQuickItem> leaving = delegate;
  column.card(id)->done();
  for (int i = 0; i < 8 && column.card(id); ++i) {
    sample.clock.advance(100ms);
    sample.executor.runUntilIdle();
  }
  ASSERT_EQ(column.card(id), nullptr) << "the loop left the column's list";
  QVariantAnimation quick;
  quick.setDuration(toMilliseconds(design::animation(design::VornMotion::quick)));
  quick.setStartValue(0.0);
  quick.setEndValue(1.0);
  quick.start();
  ASSERT_TRUE(QTest::qWaitFor([&] { return quick.state() == QAbstractAnimation::Stopped; }));
  ASSERT_TRUE(leaving) << "the card went as fast as the quick preset";
  EXPECT_TRUE(leaving->isVisible());
  EXPECT_GT(leaving->opacity(), 0) << "still fading";
  EXPECT_TRUE(waitForRest(view));
  EXPECT_TRUE(!leaving || !leaving->isVisible());
}

}  // namespace
}  // namespace vorn::ui
