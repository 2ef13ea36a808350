#pragma once
// The constant look values of the loops column and its cards, typed for QML.

#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "ui/design/look_property.h"

namespace vorn::ui {

// A loop card's layout measures in points.
class LoopCardMetrics : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("given by a view model")
  VORN_CONSTANT_DEFINED(qreal, spacing)
  VORN_CONSTANT_DEFINED(qreal, leadingInset)
  VORN_CONSTANT_DEFINED(qreal, trailingInset)
  VORN_CONSTANT_DEFINED(qreal, verticalInset)
  VORN_CONSTANT_DEFINED(qreal, radius)
  VORN_CONSTANT_DEFINED(qreal, faceSize)
  VORN_CONSTANT_DEFINED(qreal, lineSpacing)
  VORN_CONSTANT_DEFINED(qreal, dueRowSpacing)
  VORN_CONSTANT_DEFINED(qreal, dueSpacing)
  VORN_CONSTANT_DEFINED(qreal, tagSize)
  VORN_CONSTANT_DEFINED(qreal, controlSize)
  VORN_CONSTANT_DEFINED(qreal, dismissInset)
  VORN_CONSTANT_DEFINED(qreal, titleLines)

 public:
  using QObject::QObject;
};

// The loops column's measures in points, colours, fonts and the kit names its views take.
class LoopsColumnLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("given by a view model")
  VORN_CONSTANT_DEFINED(qreal, stackSpacing)
  VORN_CONSTANT_DEFINED(qreal, headerSpacing)
  VORN_CONSTANT_DEFINED(qreal, headerInset)
  VORN_CONSTANT_DEFINED(qreal, tabsWidth)
  VORN_CONSTANT_DEFINED(qreal, sentenceInset)
  VORN_CONSTANT_DEFINED(qreal, sentenceTop)
  VORN_CONSTANT_DEFINED(qreal, listBottom)
  VORN_CONSTANT_DEFINED(qreal, fadeTop)
  VORN_CONSTANT_DEFINED(qreal, fadeBottom)
  VORN_CONSTANT_DEFINED(qreal, doneSpacing)
  VORN_CONSTANT_DEFINED(qreal, doneSymbol)
  VORN_CONSTANT_DEFINED(qreal, doneText)
  VORN_CONSTANT_DEFINED(qreal, doneInset)
  VORN_CONSTANT_DEFINED(qreal, doneHeight)
  VORN_CONSTANT_DEFINED(qreal, quietInset)
  VORN_CONSTANT_DEFINED(qreal, skeletonCount)
  VORN_CONSTANT_DEFINED(qreal, boardSpacing)
  VORN_CONSTANT_DEFINED(qreal, tileSpacing)
  VORN_CONSTANT_DEFINED(qreal, tileInner)
  VORN_CONSTANT_DEFINED(qreal, countSize)
  VORN_CONSTANT_DEFINED(qreal, countGap)
  VORN_CONSTANT_DEFINED(qreal, chevronSize)
  VORN_CONSTANT_DEFINED(qreal, footerHeight)
  VORN_CONSTANT_DEFINED(qreal, tileInsetX)
  VORN_CONSTANT_DEFINED(qreal, tileInsetY)
  VORN_CONSTANT_DEFINED(qreal, tileRadius)
  VORN_CONSTANT_DEFINED(qreal, markSize)
  VORN_CONSTANT_DEFINED(qreal, markSymbol)
  VORN_CONSTANT_DEFINED(qreal, markText)
  VORN_CONSTANT_DEFINED(qreal, markInset)
  VORN_CONSTANT_DEFINED(qreal, faceSize)
  VORN_CONSTANT_DEFINED(qreal, faceOverlap)
  VORN_CONSTANT_DEFINED(qreal, faceRing)
  VORN_CONSTANT_DEFINED(qreal, asideInset)
  VORN_CONSTANT_DEFINED(qreal, railRadius)
  VORN_CONSTANT_DEFINED(qreal, ringRadius)
  VORN_CONSTANT_DEFINED(qreal, markRadius)
  VORN_CONSTANT_DEFINED(QColor, primary)
  VORN_CONSTANT_DEFINED(QColor, secondary)
  VORN_CONSTANT_DEFINED(QColor, tertiary)
  VORN_CONSTANT_DEFINED(QColor, green)
  VORN_CONSTANT_DEFINED(QColor, markFill)
  VORN_CONSTANT_DEFINED(QColor, ring)
  VORN_CONSTANT_DEFINED(QColor, boardSurface)
  VORN_CONSTANT_DEFINED(QFont, calloutFont)
  VORN_CONSTANT_DEFINED(QFont, bodyFont)
  VORN_CONSTANT_DEFINED(QFont, captionFont)
  VORN_CONSTANT_DEFINED(QFont, doneCountFont)
  VORN_CONSTANT_DEFINED(QFont, countFont)
  VORN_CONSTANT_DEFINED(QFont, markFont)
  VORN_CONSTANT_DEFINED(QString, checkmarkName)
  VORN_CONSTANT_DEFINED(QString, calendarName)
  VORN_CONSTANT(QString, quickMotion, QStringLiteral("quick"))
  VORN_CONSTANT(QString, gentleMotion, QStringLiteral("gentle"))
  VORN_CONSTANT(QString, leaveKind, QStringLiteral("leave"))
  VORN_CONSTANT_DEFINED(QString, semiboldName)
  VORN_CONSTANT_DEFINED(QString, skeletonKindName)
  VORN_CONSTANT_DEFINED(QString, quietName)
  VORN_CONSTANT_DEFINED(QString, primaryToneName)

 public:
  using QObject::QObject;
};

}  // namespace vorn::ui
