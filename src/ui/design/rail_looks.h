#pragma once
// Look objects of the rail views: the fading backdrop's gradient stops and the mask's bands.
//
//   RailSurfaceLook { id: look; height: surface.height; fill: surface.fill }
//   GradientStop { position: look.fadeStart; color: look.solid }

#include <QColor>
#include <QObject>
#include <QQmlEngine>

#include <algorithm>
#include <cmath>
#include <limits>

#include "design/rail.h"
#include "ui/design/look_property.h"

namespace vorn::ui {

// The colour without its alpha, so a fade to it never passes through black.
inline QColor clearOf(QColor color) {
  color.setAlphaF(0);
  return color;
}

// `top` drawn over the opaque `bottom`.
inline QColor colourOver(const QColor& top, const QColor& bottom) {
  const double a = top.alphaF();
  return QColor::fromRgbF(static_cast<float>(top.redF() * a + bottom.redF() * (1 - a)),
                          static_cast<float>(top.greenF() * a + bottom.greenF() * (1 - a)),
                          static_cast<float>(top.blueF() * a + bottom.blueF() * (1 - a)), 1.0F);
}

class RailSurfaceLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  VORN_MEMBER(qreal, height, changed, 0)
  VORN_MEMBER(QColor, fill, changed)
  VORN_VALUE(qreal, fadeStart, changed, design::railSurfaceFade(height_).fadeStart)
  VORN_VALUE(qreal, fadeEnd, changed, design::railSurfaceFade(height_).fadeEnd)
  VORN_VALUE(QColor, solid, changed, fill_)
  VORN_VALUE(QColor, clear, changed, clearOf(fill_))
  VORN_CONSTANT(qreal, radius, design::kRailSurfaceRadius)
 public:
  using QObject::QObject;
 Q_SIGNALS:
  void changed();
};

class RailFadeLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  VORN_MEMBER(qreal, top, changed, 0)
  VORN_MEMBER(qreal, bottom, changed, 0)
  VORN_MEMBER(qreal, height, changed, 0)
  // How much of the column's content is scrolled out past its top and past its bottom: each fade
  // is only as long (`design::railEndFade`); unknown, whole.
  VORN_MEMBER(qreal, hiddenTop, changed, std::numeric_limits<qreal>::infinity())
  VORN_MEMBER(qreal, hiddenBottom, changed, std::numeric_limits<qreal>::infinity())
  VORN_VALUE(qreal, topBand, changed, bands().top)
  VORN_VALUE(qreal, middleBand, changed, bands().middle)
  VORN_VALUE(qreal, bottomBand, changed, bands().bottom)
  // As a cover (drawn over the column where no mask can be): the colour behind the column, full
  // where the mask is clear and clear where it is opaque.
  VORN_MEMBER(bool, covers, changed, false)
  VORN_MEMBER(QColor, behind, changed)
  // A fill the column stands on, between it and the panel (clear where it stands on the panel).
  VORN_MEMBER(QColor, surface, changed, QColor(0, 0, 0, 0))
  // The opaque ground under the surface where it is not the panel (another window, a card).
  VORN_MEMBER(QColor, ground, changed, QColor(0, 0, 0, 0))
  // How much of the fade is drawn, 0 to 1: at 0 the mask is opaque throughout and the cover clear.
  VORN_MEMBER(qreal, strength, changed, 1)
  VORN_VALUE(QColor, opaque, changed, covers_ ? clearOf(cover()) : QColor(0, 0, 0, 255))
  VORN_VALUE(QColor, clear, changed, covers_ ? withAlpha(cover(), share()) : withAlpha(QColor(0, 0, 0), 1 - share()))
 public:
  using QObject::QObject;
 Q_SIGNALS:
  void changed();

 private:
  design::RailFadeBands bands() const {
    return design::railFadeBands(design::railEndFade(top_, hiddenTop_), design::railEndFade(bottom_, hiddenBottom_), height_);
  }
  double share() const { return std::isfinite(strength_) ? std::clamp(static_cast<double>(strength_), 0.0, 1.0) : 1.0; }
  static QColor withAlpha(QColor colour, double alpha) {
    colour.setAlphaF(static_cast<float>(alpha));
    return colour;
  }
  QColor cover() const {
    const QColor under = ground_.alpha() == 0 ? behind_ : colourOver(ground_, behind_);
    return surface_.alpha() == 0 ? under : colourOver(surface_, under);
  }
};

}  // namespace vorn::ui
