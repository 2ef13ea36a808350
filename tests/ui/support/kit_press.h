#pragma once
// What a kit pressable must offer, checked on an item drawn in a window: the pointing hand while
// enabled, a place in the Tab chain with the focus ring while it holds keyboard focus, Space and
// Return pressing it, and a screen reader's press action under its name.
//
//   QSignalSpy clicked(item, SIGNAL(clicked()));
//   testing::expectKitButton(window, item, "Good answer");
//   EXPECT_EQ(clicked.count(), 3);  // Space, Return and the press action

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

#include "ui/design/control_looks.h"

namespace vorn::ui::testing {

// The kit's look of a pressable: its direct child.
inline PressableLook* pressableLook(QQuickItem* item) {
  return item ? item->findChild<PressableLook*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

// The hand while enabled, a Tab stop, and the focus ring once it holds the keyboard focus from
// Tab, which it is then left holding.
inline void expectFocusStop(QQuickItem* item) {
  ASSERT_TRUE(item);
  PressableLook* look = pressableLook(item);
  ASSERT_TRUE(look) << qPrintable(item->objectName()) << " is no kit pressable";
  EXPECT_EQ(look->cursor(), Qt::PointingHandCursor);
  EXPECT_TRUE(item->activeFocusOnTab());
  item->forceActiveFocus(Qt::TabFocusReason);
  EXPECT_TRUE(item->hasActiveFocus());
  EXPECT_TRUE(look->ringShown());
}

// Presses the item `find` gives with Space, then Return (keyboard focus from Tab), then through
// the press action, three presses in all, looking it up again before each (a view drawn anew by
// its press is pressed again in its new form). `name` is the spoken name it must carry.
inline void expectKitButton(QQuickWindow& window, const std::function<QQuickItem*()>& find, const QString& name) {
  auto focused = [&]() -> QQuickItem* {
    QQuickItem* item = find();
    if (!item) return nullptr;
    item->forceActiveFocus(Qt::TabFocusReason);
    return item;
  };
  QQuickItem* item = find();
  ASSERT_NO_FATAL_FAILURE(expectFocusStop(item));
  QTest::keyClick(&window, Qt::Key_Space);
  ASSERT_TRUE(focused());
  QTest::keyClick(&window, Qt::Key_Return);
  item = find();
  ASSERT_TRUE(item);
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(item);
  ASSERT_TRUE(face);
  EXPECT_EQ(face->text(QAccessible::Name), name);
  ASSERT_TRUE(face->actionInterface());
  EXPECT_TRUE(face->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
  face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

inline void expectKitButton(QQuickWindow& window, QQuickItem* item, const QString& name) {
  QPointer<QQuickItem> kept(item);
  expectKitButton(window, [kept] { return kept.data(); }, name);
}

}  // namespace vorn::ui::testing
