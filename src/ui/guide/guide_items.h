#pragma once
// The tour's painted items: the shade with its one hole, the tip's callout surface, and the
// application's icon (the ring on a dark tile).
//
//   GuideShade { anchors.fill: parent; holeX: ...; holeY: ...; holeWidth: ...; holeHeight: ...; holeRadius: ... }
//   GuideTipSurface { edge: "bottom"; arrow: 120; base: look.surfaceBase; veil: look.surfaceVeil }
//   AppIcon { width: 88; height: 88 }

#include <QColor>
#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace vorn::ui {

class GuideShade : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(double holeX MEMBER holeX_ NOTIFY changed)
  Q_PROPERTY(double holeY MEMBER holeY_ NOTIFY changed)
  Q_PROPERTY(double holeWidth MEMBER holeWidth_ NOTIFY changed)
  Q_PROPERTY(double holeHeight MEMBER holeHeight_ NOTIFY changed)
  Q_PROPERTY(double holeRadius MEMBER holeRadius_ NOTIFY changed)
 public:
  static constexpr double opacity = 0.55;
  explicit GuideShade(QQuickItem* parent = nullptr);
  void paint(QPainter* painter) override;
 Q_SIGNALS:
  void changed();

 protected:
  // Hidden, the shade asks for a one-pixel picture, so one made while the tour is down holds no
  // window-sized picture (the scene graph leaves hidden items as they were, so a shade hidden
  // after the tour keeps its last); shown, the picture is the item's size again.
  void itemChange(ItemChange change, const ItemChangeData& value) override;

 private:
  double holeX_ = 0;
  double holeY_ = 0;
  double holeWidth_ = 0;
  double holeHeight_ = 0;
  double holeRadius_ = 0;
};

class GuideTipSurface : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString edge MEMBER edge_ NOTIFY changed)
  Q_PROPERTY(double arrow MEMBER arrow_ NOTIFY changed)
  Q_PROPERTY(QColor base MEMBER base_ NOTIFY changed)
  Q_PROPERTY(QColor veil MEMBER veil_ NOTIFY changed)
 public:
  explicit GuideTipSurface(QQuickItem* parent = nullptr);
  void paint(QPainter* painter) override;
 Q_SIGNALS:
  void changed();

 private:
  QString edge_ = QStringLiteral("bottom");
  double arrow_ = 0;
  QColor base_;
  QColor veil_;
};

// The tip surface's shadow painted once per size: the shape blurred by `radius` (as a drop
// shadow's radius) and moved down by `offset`, in an item grown by `radius` on every side.
class GuideTipShadow : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString edge MEMBER edge_ NOTIFY changed)
  Q_PROPERTY(double arrow MEMBER arrow_ NOTIFY changed)
  Q_PROPERTY(double radius MEMBER radius_ NOTIFY changed)
  Q_PROPERTY(double offset MEMBER offset_ NOTIFY changed)
  Q_PROPERTY(QColor color MEMBER color_ NOTIFY changed)
 public:
  explicit GuideTipShadow(QQuickItem* parent = nullptr);
  void paint(QPainter* painter) override;
 Q_SIGNALS:
  void changed();

 private:
  QString edge_ = QStringLiteral("bottom");
  double arrow_ = 0;
  double radius_ = 0;
  double offset_ = 0;
  QColor color_;
};

class AppIcon : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
 public:
  explicit AppIcon(QQuickItem* parent = nullptr);
  void paint(QPainter* painter) override;
};

}  // namespace vorn::ui
