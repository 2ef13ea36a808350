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

namespace vorn::ui {

// Blurs a premultiplied ARGB picture in place with a Gaussian of `deviation` pixels (three box
// passes each way); the picture keeps its size, so leave a margin for what spreads out.
void blurPicture(QImage& picture, double deviation);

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

}  // namespace vorn::ui
