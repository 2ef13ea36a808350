// The tour's marks on QML items: a marked rectangle reports its frame in the board's space
// while its target is wanted and it is shown, and withdraws it when hidden or unwanted.

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "ui/bridge/guide_mark.h"
#include "vorn_qml_plugins.h"

namespace vorn::ui {
namespace {

using state::GuideTarget;

TEST(GuideMarkTest, ReportsWhileWantedAndShownAndWithdrawsOtherwise) {
  state::GuideAnchorBoard anchors;
  GuideBoard board(anchors);
  QQmlEngine engine;
  engine.addImportPath(QStringLiteral(":/qt/qml"));
  QQmlComponent component(&engine);
  component.setData(R"(
import QtQuick
import Vorn.Bridge
Item {
  id: root
  required property GuideBoard guide
  property bool cut: true
  width: 400; height: 300
  Flickable {
    objectName: "list"
    x: 10; y: 20; width: 300; height: 200
    contentHeight: 1000
    Rectangle {
      objectName: "mark"
      x: 5; y: 40; width: 100; height: 30
      GuideMark.target: "askBar"
      GuideMark.when: root.cut
      GuideMark.board: root.guide
    }
  }
}
)",
                    QUrl(QStringLiteral("file:///guide_mark_test.qml")));
  std::unique_ptr<QObject> object(
      component.createWithInitialProperties({{QStringLiteral("guide"), QVariant::fromValue(&board)}}));
  ASSERT_TRUE(object) << component.errorString().toStdString();
  auto* root = qobject_cast<QQuickItem*>(object.get());
  board.setSpace(root);
  auto* mark = root->findChild<QQuickItem*>(QStringLiteral("mark"));
  auto* list = root->findChild<QObject*>(QStringLiteral("list"));
  ASSERT_TRUE(mark && list);

  EXPECT_TRUE(anchors.frames->empty());  // not wanted yet
  anchors.setWanted({GuideTarget::askBar});
  EXPECT_EQ(anchors.frames.get(), (state::GuideAnchorBoard::Frames{{GuideTarget::askBar, {15, 60, 100, 30}}}));

  list->setProperty("contentY", 25);  // a scroll moves the frame
  EXPECT_EQ(anchors.frames->at(GuideTarget::askBar), (design::Rect{15, 35, 100, 30}));
  mark->setWidth(120);
  EXPECT_EQ(anchors.frames->at(GuideTarget::askBar).width, 120);

  mark->setVisible(false);
  EXPECT_TRUE(anchors.frames->empty());
  mark->setVisible(true);
  EXPECT_EQ(anchors.frames->size(), 1u);

  root->setProperty("cut", false);  // `when` false: nothing, even while wanted
  EXPECT_TRUE(anchors.frames->empty());
  root->setProperty("cut", true);
  EXPECT_EQ(anchors.frames->size(), 1u);

  anchors.setWanted({GuideTarget::loops});
  EXPECT_TRUE(anchors.frames->empty());
  anchors.setWanted({GuideTarget::askBar});
  EXPECT_EQ(anchors.frames->size(), 1u);

  object.reset();  // the marked view goes: its frame goes with it
  EXPECT_TRUE(anchors.frames->empty());
}

}  // namespace
}  // namespace vorn::ui
