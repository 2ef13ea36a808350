// A loop card's small controls drawn in a window: the done check, the dismiss cross, a known
// contact's face and the done-today count are kit buttons under their spoken names; the round
// ones take the pointer only inside their circle or capsule; a stranger's face is no button; the
// stacked face sits at the trailing edge of its square; a disabled check dims, a cross does not.

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "state/root/navigator.h"
#include "ui/design/design_test_kit.h"
#include "ui/loops/loop_control_look.h"
#include "ui/loops/loops_column_view_model.h"
#include "ui/loops/loops_sample_home.h"
#include "ui/support/kit_press.h"
#include "ui/support/qml_window.h"

namespace vorn::ui {
namespace {

constexpr const char* kControls = R"(
import QtQuick
import Vorn.Design
import Vorn.Loops
Window {
    id: window
    required property LoopsColumnViewModel column
    width: 480; height: 200; visible: true
    Row {
        x: 20; y: 40; spacing: 12
        DoneCheck { objectName: "check"; label: "Done: Send the deck" }
        DismissCross { objectName: "cross"; label: "Dismiss: Send the deck" }
        FaceButton {
            objectName: "contactFace"; size: 36; inner: 27; name: "Ana"
            isButton: true; spoken: "Open Ana's profile"
        }
        FaceButton {
            objectName: "strangerFace"; size: 36; inner: 27; name: "Bo"; group: "Climbing"
            isAvatar: false; isStack: true
        }
        DoneTodayButton { objectName: "doneToday"; column: window.column }
        DoneCheck { objectName: "offCheck"; label: "Done: off"; enabled: false }
        DismissCross { objectName: "offCross"; label: "Dismiss: off"; enabled: false }
        DoneCheck { objectName: "offDone"; label: "Done: off"; enabled: false; isDone: true }
    }
}
)";

struct LoopControlsTest : ::testing::Test {
  testing::DesignTestKit kit;
  testing::SampleHome sample;
  std::unique_ptr<LoopsColumnViewModel> column =
      std::make_unique<LoopsColumnViewModel>(surfaces::loops::LoopsSources::from(*sample.home), sample.executor,
                                             sample.clock);
  QQmlEngine engine;
  std::unique_ptr<QQuickWindow> window;

  void SetUp() override {
    // One loop done today, so the column offers its count.
    const std::string id = column->cardIds().front();
    column->card(QString::fromStdString(id))->done();
    sample.settle();
    ASSERT_GE(column->doneCount(), 1);
    std::string error;
    window = testing::qmlWindow(engine, kControls, {{QStringLiteral("column"), QVariant::fromValue(column.get())}},
                                &error);
    ASSERT_TRUE(window) << error;
    ASSERT_TRUE(testing::showWindow(*window));
  }
  ~LoopControlsTest() override {
    window.reset();
    column.reset();
    sample.executor.runUntilIdle();
  }
  QQuickItem* find(const char* name) {
    auto* item = window->findChild<QQuickItem*>(QString::fromLatin1(name));
    EXPECT_TRUE(item) << name;
    return item;
  }
  QPoint at(QQuickItem* item, qreal x, qreal y) { return item->mapToScene(QPointF(x, y)).toPoint(); }
};

TEST_F(LoopControlsTest, EachControlIsAKitButtonUnderItsSpokenName) {
  struct Case {
    const char* name;
    QString spoken;
    const char* pressed;  // the signal the owner hears
  };
  const QString doneToday = QStringLiteral("Done today, %1").arg(column->doneCount());
  for (const Case& c : {Case{"check", "Done: Send the deck", SIGNAL(activated())},
                        Case{"cross", "Dismiss: Send the deck", SIGNAL(activated())},
                        Case{"contactFace", "Open Ana's profile", SIGNAL(activated())},
                        Case{"doneToday", doneToday, SIGNAL(clicked())}}) {
    SCOPED_TRACE(c.name);
    QQuickItem* item = find(c.name);
    ASSERT_TRUE(item);
    QSignalSpy pressed(item, c.pressed);
    testing::expectKitButton(*window, item, c.spoken);
    EXPECT_EQ(pressed.count(), 3);
  }
  // The count's press opens the list of loops done today.
  auto& layers = sample.model->navigator().layers.get();
  ASSERT_FALSE(layers.empty());
  EXPECT_EQ(layers.back(), state::Layer::listSheet(state::ListKind::done));
}

TEST_F(LoopControlsTest, RoundControlsTakeThePointerOnlyInsideTheirShape) {
  for (const char* name : {"check", "cross", "doneToday"}) {
    SCOPED_TRACE(name);
    QQuickItem* item = find(name);
    ASSERT_TRUE(item);
    ASSERT_GT(item->width(), 0);
    QSignalSpy clicked(item, SIGNAL(clicked()));
    // The corner of the bounding box lies outside the circle or the capsule's round end.
    QTest::mouseMove(window.get(), at(item, 1.5, 1.5));
    EXPECT_FALSE(item->property("hovering").toBool());
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, at(item, 1.5, 1.5));
    EXPECT_EQ(clicked.count(), 0);
    const QPoint middle = at(item, item->width() / 2, item->height() / 2);
    QTest::mouseMove(window.get(), middle);
    QTRY_VERIFY(item->property("hovering").toBool());
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, middle);
    EXPECT_EQ(clicked.count(), 1);
    QTest::mouseMove(window.get(), QPoint(470, 190));
    QTRY_VERIFY(!item->property("hovering").toBool());
  }
}

TEST_F(LoopControlsTest, AStrangersFaceIsNoButtonAndItsStackSitsTrailing) {
  QQuickItem* face = find("strangerFace");
  ASSERT_TRUE(face);
  PressableLook* look = testing::pressableLook(face);
  ASSERT_TRUE(look);
  EXPECT_NE(look->cursor(), Qt::PointingHandCursor);
  EXPECT_FALSE(face->activeFocusOnTab());
  QSignalSpy clicked(face, SIGNAL(clicked()));
  QTest::mouseClick(window.get(), Qt::LeftButton, {}, at(face, face->width() / 2, face->height() / 2));
  // No element of its own for a screen reader, so nothing to press.
  QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(face);
  if (spoken) {
    EXPECT_TRUE(spoken->text(QAccessible::Name).isEmpty());
    if (QAccessibleActionInterface* actions = spoken->actionInterface()) {
      actions->doAction(QAccessibleActionInterface::pressAction());
    }
  }
  EXPECT_EQ(clicked.count(), 0);

  // The person on the group's mark: a 27 pt face in the 36 pt square, at its trailing edge.
  EXPECT_DOUBLE_EQ(face->width(), 36);
  EXPECT_DOUBLE_EQ(face->height(), 36);
  auto* stack = face->findChild<QQuickItem*>(QStringLiteral("faceStack"));
  ASSERT_TRUE(stack);
  EXPECT_TRUE(stack->isVisible());
  EXPECT_DOUBLE_EQ(stack->mapToItem(face, QPointF(stack->width(), 0)).x(), face->width());
  EXPECT_DOUBLE_EQ(stack->property("size").toDouble(), 27);
}

TEST_F(LoopControlsTest, ADisabledCheckDimsUnlessDoneAndACrossNeverDims) {
  struct Case {
    const char* name;
    qreal opacity;
  };
  for (const Case& c : {Case{"check", 1}, Case{"offCheck", 0.38}, Case{"offCross", 1}, Case{"offDone", 1}}) {
    SCOPED_TRACE(c.name);
    QQuickItem* item = find(c.name);
    ASSERT_TRUE(item);
    EXPECT_DOUBLE_EQ(item->opacity(), c.opacity);
  }
  // Hovering a disabled check leaves its colours.
  QQuickItem* off = find("offCheck");
  auto* look = off->findChild<LoopControlLook*>();
  ASSERT_TRUE(look);
  const QColor before = look->symbolColor();
  QTest::mouseMove(window.get(), at(off, off->width() / 2, off->height() / 2));
  EXPECT_EQ(look->symbolColor(), before);
}

}  // namespace
}  // namespace vorn::ui
