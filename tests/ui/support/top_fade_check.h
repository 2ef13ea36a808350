#pragma once
// Whether a scrolling column's top fade lies only over rows scrolled away, seen in the window's
// pixels: at the column's top its first row's focus ring is drawn whole (its top side as strong
// as its left side), and scrolled so another row's ring lies 4 points into the fade, that side is
// dimmed. `rows` are the column's focusable rows in order, at least three; `settle` lets the
// focus and the scroll reach the window. VORN_RENDER_DIR keeps the two pictures as
// `<name>_fade_top.png` and `<name>_fade_scrolled.png`.
//
//   expectTopFadeOnlyOverRowsScrolledAway(window, list, rows, settle, "calendar");

#include <QByteArray>
#include <QImage>
#include <QPointF>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRectF>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace vorn::ui::testing {

namespace detail {

// The control's own ring: the nearest FocusRing under it.
inline QQuickItem* focusRingOf(QQuickItem* control) {
  std::vector<QQuickItem*> level{control};
  while (!level.empty()) {
    std::vector<QQuickItem*> next;
    for (QQuickItem* item : level) {
      for (QQuickItem* c : item->childItems()) {
        if (QByteArray(c->metaObject()->className()).startsWith("FocusRing")) return c;
        next.push_back(c);
      }
    }
    level = std::move(next);
  }
  return nullptr;
}

}  // namespace detail

inline void expectTopFadeOnlyOverRowsScrolledAway(QQuickWindow& window, QQuickItem* list, const std::vector<QQuickItem*>& rows,
                                                  const std::function<void()>& settle, const std::string& name) {
  ASSERT_TRUE(list);
  ASSERT_GE(rows.size(), 3u) << name;
  ASSERT_GT(list->property("contentHeight").toDouble(), list->height() + 40) << name << ": the content fits its column";
  // How much weaker the ring's top side is drawn than its left side, at the middle of each, as the
  // largest difference of a colour channel (0: as strong).
  const auto topShortfall = [&](QQuickItem* row, const char* shot) {
    row->forceActiveFocus(Qt::TabFocusReason);
    settle();
    QQuickItem* ring = detail::focusRingOf(row);
    EXPECT_TRUE(ring && ring->isVisible()) << name << ", " << shot << ": no ring";
    if (!ring) return -1;
    const QImage image = window.grabWindow();
    if (const char* dir = std::getenv("VORN_RENDER_DIR"))
      image.save(QString::fromUtf8(dir) + QStringLiteral("/%1_fade_%2.png").arg(QString::fromStdString(name), QString::fromUtf8(shot)));
    const QRectF r = ring->mapRectToScene(QRectF(0, 0, ring->width(), ring->height()));
    const qreal corner = ring->property("radius").toReal();
    const QRgb top = image.pixel(int(r.center().x()), int(std::ceil(r.top())));
    const QRgb side = image.pixel(int(std::ceil(r.left())), int(std::min(r.center().y(), r.top() + corner + 6)));
    return std::max({qRed(side) - qRed(top), qGreen(side) - qGreen(top), qBlue(side) - qBlue(top)});
  };
  // At the top: the first row's ring is whole.
  list->setProperty("contentY", list->property("originY").toDouble() - list->property("topMargin").toDouble());
  const double rest = list->property("contentY").toDouble();
  EXPECT_LE(topShortfall(rows[0], "top"), 12) << name << ": at the column's top the first row's ring is dimmed by the top fade";
  EXPECT_DOUBLE_EQ(list->property("contentY").toDouble(), rest) << name << ": the focus scrolled the column";
  // Scrolled: the third row's ring lies 4 points into the top fade, which dims it.
  QQuickItem* third = rows[2];
  third->forceActiveFocus(Qt::TabFocusReason);
  settle();
  QQuickItem* ring = detail::focusRingOf(third);
  ASSERT_TRUE(ring) << name;
  const qreal ringTop = list->mapFromItem(ring, QPointF(0, 0)).y();
  list->setProperty("contentY", list->property("contentY").toDouble() + ringTop - 4);
  settle();
  ASSERT_NEAR(list->mapFromItem(ring, QPointF(0, 0)).y(), 4, 0.5) << name;
  EXPECT_GE(topShortfall(third, "scrolled"), 40) << name << ": the top fade does not show over a row scrolled under it";
}

}  // namespace vorn::ui::testing
