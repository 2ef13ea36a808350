#pragma once
// What a user would see as broken layout in a shown part of the panel: siblings stacked in a
// column or a list that overlap, a text that does not fit its box without being elided, and a
// text drawn past the card or sheet it stands in.
//
//   const QStringList broken = layoutProblems(app->topLayerArea());
//   EXPECT_TRUE(broken.isEmpty()) << broken.join('\n').toStdString();

#include <QQuickItem>
#include <QStringList>

namespace vorn::app::testing {

// Every problem under `within` (shown items only; one line each, naming the items).
QStringList layoutProblems(QQuickItem* within);

}  // namespace vorn::app::testing
