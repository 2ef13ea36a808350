#pragma once
// Whether a text item lays its digits out monospaced, whatever kind of item it is: given "1:11"
// and then "8:08" it takes one width. The item's own text is put back after.
//
//   EXPECT_TRUE(testing::digitsTakeOneWidth(rowTime));

#include <QQuickItem>
#include <QString>
#include <QVariant>
#include <QtQuickTest/quicktest.h>

#include <gtest/gtest.h>

namespace vorn::ui::testing {

inline ::testing::AssertionResult digitsTakeOneWidth(QQuickItem* item) {
  if (!item) return ::testing::AssertionFailure() << "no item";
  const QVariant before = item->property("text");
  if (!before.isValid()) return ::testing::AssertionFailure() << "the item has no text";
  auto widthOf = [item](const char* text) {
    item->setProperty("text", QString::fromLatin1(text));
    // A row of cells lays out on its next polish.
    if (item->window()) (void)QQuickTest::qWaitForPolish(item);
    return item->implicitWidth();
  };
  const double ones = widthOf("1:11");
  const double eights = widthOf("8:08");
  item->setProperty("text", before);
  if (item->window()) (void)QQuickTest::qWaitForPolish(item);
  if (ones <= 0) return ::testing::AssertionFailure() << "\"1:11\" takes no width";
  if (ones != eights) return ::testing::AssertionFailure() << "\"1:11\" takes " << ones << ", \"8:08\" " << eights;
  return ::testing::AssertionSuccess();
}

}  // namespace vorn::ui::testing
