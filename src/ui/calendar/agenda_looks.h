#pragma once
// The calendar widget's look: its lengths, and each row's lift with the animation of its cause.
//
//   AgendaRowLook { id: look; hovering: hover.hovered; focused: row.activeFocus; forceHover: ... }
//   color: look.fill

#include <QColor>
#include <QEasingCurve>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "ui/design/look_property.h"

namespace vorn::ui {

class AgendaLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  VORN_CONSTANT(qreal, timeWidth, 58)
  VORN_CONSTANT(qreal, dotSize, 7)
  VORN_CONSTANT(qreal, spacing, 8)
  VORN_CONSTANT(qreal, titleGap, 6)
  VORN_CONSTANT(qreal, minimumSpace, 4)
  VORN_CONSTANT(qreal, rowHeight, 36)
  VORN_CONSTANT(qreal, padding, 10)
  VORN_CONSTANT(qreal, radius, 12)
  VORN_CONSTANT(qreal, nowHeight, 18)
  VORN_CONSTANT(qreal, nowDot, 5)
  VORN_CONSTANT(qreal, nowLineOpacity, 0.6)
  VORN_CONSTANT(qreal, listTop, 10)
  VORN_CONSTANT(qreal, listBottom, 48)
  VORN_CONSTANT(qreal, fadeTop, 10)
  VORN_CONSTANT(qreal, fadeBottom, 28)
  VORN_CONSTANT(qreal, headerSpacing, 4)
  VORN_CONSTANT(qreal, stackSpacing, 12)
  VORN_CONSTANT(qreal, titleSpacing, 1)
  VORN_CONSTANT(qreal, agendaOutset, 10)
  VORN_CONSTANT(qreal, sidePadding, 4)
  VORN_CONSTANT(qreal, skeletonTop, 8)
  VORN_CONSTANT(qreal, todayPadding, 4)
  VORN_CONSTANT(qreal, stepDiameter, 28)
  VORN_CONSTANT(QString, joinSymbol, QStringLiteral("video"))
  VORN_CONSTANT(QString, previousSymbol, QStringLiteral("chevron.left"))
  VORN_CONSTANT(QString, nextSymbol, QStringLiteral("chevron.right"))
  VORN_CONSTANT(QString, emptySymbol, QStringLiteral("calendar"))
  VORN_CONSTANT(QString, joinTitle, QStringLiteral("Join"))
  VORN_CONSTANT(QString, joinVariant, QStringLiteral("primary"))
  VORN_CONSTANT(QString, joinMeaning, QStringLiteral("dueNow"))
  VORN_CONSTANT(QString, stepVariant, QStringLiteral("icon"))
  VORN_CONSTANT(QString, skeletonKind, QStringLiteral("timedRows"))
  VORN_CONSTANT_DEFINED(QColor, strikeColor)
  // Where the strike crosses the title, as a fraction of its height.
  VORN_CONSTANT(qreal, strikeAt, 0.55)
  // Each half of the heading's cross-fade: half of the kit's reduced 0.18 s.
  VORN_CONSTANT(int, fadeHalf, 90)
 public:
  using QObject::QObject;
  // The width left to the title and detail in a row of the given width: the padding, the time
  // column, the account dot when shown, the flexible space and Join when shown are taken off.
  Q_INVOKABLE qreal titleRoom(qreal rowWidth, bool hasAccount, qreal joinWidth, bool joinable) const;
  // The first of the two forms that fits: title and detail side by side, else the title alone.
  Q_INVOKABLE bool sideBySide(qreal titleWidth, qreal detailWidth, qreal available) const;
};

// One row's lift: hover, focus or the forced hover, animated with the snappy spring (reduced
// under reduce motion).
class AgendaRowLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  VORN_MEMBER(bool, hovering, inputChanged, false)
  VORN_MEMBER(bool, focused, inputChanged, false)
  VORN_MEMBER(bool, forceHover, inputChanged, false)
  VORN_MEMBER(bool, reduceMotion, inputChanged, false)
  VORN_VALUE(bool, lifted, inputChanged, hovering_ || focused_ || forceHover_)
  VORN_VALUE_DEFINED(QColor, fill, inputChanged)
  VORN_VALUE_DEFINED(int, duration, inputChanged)
  VORN_VALUE_DEFINED(QEasingCurve, easing, inputChanged)
 public:
  using QObject::QObject;
 Q_SIGNALS:
  void inputChanged();

 private:
};

}  // namespace vorn::ui
