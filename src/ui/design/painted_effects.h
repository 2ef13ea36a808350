#pragma once
// Soft shadows painted once per size into the item's picture: the same look with either
// renderer, where a blur pass would need shaders.
//
//   PaintedGlow { anchors.fill: card; anchors.margins: -8; glowRadius: 8; cornerRadius: 24; color: shadow }

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QQmlEngine>
#include <QQuickPaintedItem>
#include <QVariantList>

namespace vorn::ui {

// Blurs a premultiplied ARGB picture in place with a Gaussian of `deviation` pixels (three box
// passes each way); the picture keeps its size, so leave a margin for what spreads out. Beyond
// its edges the picture is clear, or, with `clampEdges`, its edge pixels go on.
void blurPicture(QImage& picture, double deviation, bool clampEdges = false);

// `shape` filled with `color` on a clear picture of `size`, blurred by `deviation`.
QImage blurredShape(const QPainterPath& shape, QSize size, const QColor& color, double deviation);

// The glow of a rounded rectangle: the rectangle is the item's own inset by `glowRadius` on each
// side, its corners `cornerRadius - glowRadius`, and the glow fades out over `glowRadius` beyond it.
class PaintedGlow : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(double glowRadius MEMBER glowRadius_ NOTIFY changed)
  Q_PROPERTY(double cornerRadius MEMBER cornerRadius_ NOTIFY changed)
  Q_PROPERTY(QColor color MEMBER color_ NOTIFY changed)
 public:
  explicit PaintedGlow(QQuickItem* parent = nullptr);
  void paint(QPainter* painter) override;
 Q_SIGNALS:
  void changed();

 private:
  double glowRadius_ = 0;
  double cornerRadius_ = 0;
  QColor color_ = Qt::black;
};

// A light band seen only through rounded shapes, painted: the band (clear at its ends, `light` at
// `middle` of its width) spans `bandWidth` points from `at`; `shapes` are maps of x, y, width,
// height and radius, in the item's points. The same picture with either renderer.
class PaintedBand : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QVariantList shapes MEMBER shapes_ NOTIFY changed)
  Q_PROPERTY(double at MEMBER at_ NOTIFY changed)
  Q_PROPERTY(double bandWidth MEMBER bandWidth_ NOTIFY changed)
  Q_PROPERTY(double middle MEMBER middle_ NOTIFY changed)
  Q_PROPERTY(QColor light MEMBER light_ NOTIFY changed)
 public:
  explicit PaintedBand(QQuickItem* parent = nullptr);
  void paint(QPainter* painter) override;
 Q_SIGNALS:
  void changed();

 private:
  QVariantList shapes_;
  double at_ = 0;
  double bandWidth_ = 0;
  double middle_ = 0.5;
  QColor light_ = Qt::white;
};

}  // namespace vorn::ui
