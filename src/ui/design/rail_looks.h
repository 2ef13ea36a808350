#pragma once
// Look objects of the rail views: the fading backdrop's gradient stops and the mask's bands.
//
//   RailSurfaceLook { id: look; height: surface.height; fill: surface.fill }
//   GradientStop { position: look.fadeStart; color: look.solid }

#include <QColor>
#include <QObject>
#include <QQmlEngine>

#include "design/rail.h"

namespace vorn::ui {

class RailSurfaceLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(qreal height MEMBER height_ NOTIFY changed)
  Q_PROPERTY(QColor fill MEMBER fill_ NOTIFY changed)
  Q_PROPERTY(qreal fadeStart READ fadeStart NOTIFY changed)
  Q_PROPERTY(qreal fadeEnd READ fadeEnd NOTIFY changed)
  Q_PROPERTY(QColor solid READ solid NOTIFY changed)
  Q_PROPERTY(QColor clear READ clear NOTIFY changed)
  Q_PROPERTY(qreal radius READ radius CONSTANT)
 public:
  using QObject::QObject;
  qreal fadeStart() const { return design::railSurfaceFade(height_).fadeStart; }
  qreal fadeEnd() const { return design::railSurfaceFade(height_).fadeEnd; }
  QColor solid() const { return fill_; }
  // The fill without its alpha, so the fade never passes through black.
  QColor clear() const {
    QColor c = fill_;
    c.setAlphaF(0);
    return c;
  }
  qreal radius() const { return design::kRailSurfaceRadius; }
 Q_SIGNALS:
  void changed();

 private:
  qreal height_ = 0;
  QColor fill_;
};

class RailFadeLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(qreal top MEMBER top_ NOTIFY changed)
  Q_PROPERTY(qreal bottom MEMBER bottom_ NOTIFY changed)
  Q_PROPERTY(qreal height MEMBER height_ NOTIFY changed)
  Q_PROPERTY(qreal topBand READ topBand NOTIFY changed)
  Q_PROPERTY(qreal middleBand READ middleBand NOTIFY changed)
  Q_PROPERTY(qreal bottomBand READ bottomBand NOTIFY changed)
  Q_PROPERTY(QColor opaque READ opaque CONSTANT)
  Q_PROPERTY(QColor clear READ clear CONSTANT)
 public:
  using QObject::QObject;
  qreal topBand() const { return bands().top; }
  qreal middleBand() const { return bands().middle; }
  qreal bottomBand() const { return bands().bottom; }
  QColor opaque() const { return QColor(0, 0, 0, 255); }
  QColor clear() const { return QColor(0, 0, 0, 0); }
 Q_SIGNALS:
  void changed();

 private:
  design::RailFadeBands bands() const { return design::railFadeBands(top_, bottom_, height_); }
  qreal top_ = 0;
  qreal bottom_ = 0;
  qreal height_ = 0;
};

}  // namespace vorn::ui
