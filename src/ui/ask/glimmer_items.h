#pragma once
// The glimmer's parts: `GlimmerLook` gives the outline's path and the light's side for a size,
// `GlimmerLight` paints the wedge of light once (the view turns it; nothing repaints per frame).
//
//   GlimmerLook { id: look; width: edge.width; height: edge.height; cornerRadius: edge.cornerRadius }
//   GlimmerLight { width: look.side; height: look.side }

#include <QColor>
#include <QObject>
#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace vorn::ui {

class GlimmerLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(qreal width MEMBER width_ NOTIFY changed)
  Q_PROPERTY(qreal height MEMBER height_ NOTIFY changed)
  Q_PROPERTY(qreal cornerRadius MEMBER cornerRadius_ NOTIFY changed)
  Q_PROPERTY(QString path READ path NOTIFY changed)
  Q_PROPERTY(qreal side READ side NOTIFY changed)
  Q_PROPERTY(qreal line READ line CONSTANT)
  Q_PROPERTY(int turn READ turn CONSTANT)
  Q_PROPERTY(QColor maskColor READ maskColor CONSTANT)
  Q_PROPERTY(QColor clear READ clear CONSTANT)

 public:
  explicit GlimmerLook(QObject* parent = nullptr) : QObject(parent) {}
  QString path() const;
  qreal side() const;
  qreal line() const;
  int turn() const;
  QColor maskColor() const { return QColor(Qt::black); }
  QColor clear() const { return QColor(Qt::transparent); }

 Q_SIGNALS:
  void changed();

 private:
  qreal width_ = 0;
  qreal height_ = 0;
  qreal cornerRadius_ = 0;
};

class GlimmerLight : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT

 public:
  explicit GlimmerLight(QQuickItem* parent = nullptr);
  void paint(QPainter* painter) override;
};

}  // namespace vorn::ui
