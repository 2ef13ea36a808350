#pragma once
// The constant look values of the loops column and its cards, typed for QML.

#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace vorn::ui {

// A loop card's layout measures in points.
class LoopCardMetrics : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("given by a view model")
  Q_PROPERTY(qreal spacing READ spacing CONSTANT)
  Q_PROPERTY(qreal leadingInset READ leadingInset CONSTANT)
  Q_PROPERTY(qreal trailingInset READ trailingInset CONSTANT)
  Q_PROPERTY(qreal verticalInset READ verticalInset CONSTANT)
  Q_PROPERTY(qreal radius READ radius CONSTANT)
  Q_PROPERTY(qreal faceSize READ faceSize CONSTANT)
  Q_PROPERTY(qreal lineSpacing READ lineSpacing CONSTANT)
  Q_PROPERTY(qreal dueRowSpacing READ dueRowSpacing CONSTANT)
  Q_PROPERTY(qreal dueSpacing READ dueSpacing CONSTANT)
  Q_PROPERTY(qreal tagSize READ tagSize CONSTANT)
  Q_PROPERTY(qreal controlSize READ controlSize CONSTANT)
  Q_PROPERTY(qreal dismissInset READ dismissInset CONSTANT)
  Q_PROPERTY(qreal titleLines READ titleLines CONSTANT)

 public:
  using QObject::QObject;
  qreal spacing() const;
  qreal leadingInset() const;
  qreal trailingInset() const;
  qreal verticalInset() const;
  qreal radius() const;
  qreal faceSize() const;
  qreal lineSpacing() const;
  qreal dueRowSpacing() const;
  qreal dueSpacing() const;
  qreal tagSize() const;
  qreal controlSize() const;
  qreal dismissInset() const;
  qreal titleLines() const;
};

// The loops column's measures in points, colours, fonts and the kit names its views take.
class LoopsColumnLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("given by a view model")
  Q_PROPERTY(qreal stackSpacing READ stackSpacing CONSTANT)
  Q_PROPERTY(qreal headerSpacing READ headerSpacing CONSTANT)
  Q_PROPERTY(qreal headerInset READ headerInset CONSTANT)
  Q_PROPERTY(qreal tabsWidth READ tabsWidth CONSTANT)
  Q_PROPERTY(qreal sentenceInset READ sentenceInset CONSTANT)
  Q_PROPERTY(qreal sentenceTop READ sentenceTop CONSTANT)
  Q_PROPERTY(qreal listBottom READ listBottom CONSTANT)
  Q_PROPERTY(qreal fadeTop READ fadeTop CONSTANT)
  Q_PROPERTY(qreal fadeBottom READ fadeBottom CONSTANT)
  Q_PROPERTY(qreal doneSpacing READ doneSpacing CONSTANT)
  Q_PROPERTY(qreal doneSymbol READ doneSymbol CONSTANT)
  Q_PROPERTY(qreal doneText READ doneText CONSTANT)
  Q_PROPERTY(qreal doneInset READ doneInset CONSTANT)
  Q_PROPERTY(qreal doneHeight READ doneHeight CONSTANT)
  Q_PROPERTY(qreal quietInset READ quietInset CONSTANT)
  Q_PROPERTY(qreal skeletonCount READ skeletonCount CONSTANT)
  Q_PROPERTY(qreal boardSpacing READ boardSpacing CONSTANT)
  Q_PROPERTY(qreal tileSpacing READ tileSpacing CONSTANT)
  Q_PROPERTY(qreal tileInner READ tileInner CONSTANT)
  Q_PROPERTY(qreal countSize READ countSize CONSTANT)
  Q_PROPERTY(qreal countGap READ countGap CONSTANT)
  Q_PROPERTY(qreal chevronSize READ chevronSize CONSTANT)
  Q_PROPERTY(qreal footerHeight READ footerHeight CONSTANT)
  Q_PROPERTY(qreal tileInsetX READ tileInsetX CONSTANT)
  Q_PROPERTY(qreal tileInsetY READ tileInsetY CONSTANT)
  Q_PROPERTY(qreal tileRadius READ tileRadius CONSTANT)
  Q_PROPERTY(qreal markSize READ markSize CONSTANT)
  Q_PROPERTY(qreal markSymbol READ markSymbol CONSTANT)
  Q_PROPERTY(qreal markText READ markText CONSTANT)
  Q_PROPERTY(qreal markInset READ markInset CONSTANT)
  Q_PROPERTY(qreal faceSize READ faceSize CONSTANT)
  Q_PROPERTY(qreal faceOverlap READ faceOverlap CONSTANT)
  Q_PROPERTY(qreal faceRing READ faceRing CONSTANT)
  Q_PROPERTY(qreal asideInset READ asideInset CONSTANT)
  Q_PROPERTY(qreal railRadius READ railRadius CONSTANT)
  Q_PROPERTY(qreal ringRadius READ ringRadius CONSTANT)
  Q_PROPERTY(qreal markRadius READ markRadius CONSTANT)
  Q_PROPERTY(QColor primary READ primary CONSTANT)
  Q_PROPERTY(QColor secondary READ secondary CONSTANT)
  Q_PROPERTY(QColor tertiary READ tertiary CONSTANT)
  Q_PROPERTY(QColor green READ green CONSTANT)
  Q_PROPERTY(QColor markFill READ markFill CONSTANT)
  Q_PROPERTY(QColor ring READ ring CONSTANT)
  Q_PROPERTY(QColor boardSurface READ boardSurface CONSTANT)
  Q_PROPERTY(QFont calloutFont READ calloutFont CONSTANT)
  Q_PROPERTY(QFont bodyFont READ bodyFont CONSTANT)
  Q_PROPERTY(QFont captionFont READ captionFont CONSTANT)
  Q_PROPERTY(QFont doneCountFont READ doneCountFont CONSTANT)
  Q_PROPERTY(QFont countFont READ countFont CONSTANT)
  Q_PROPERTY(QFont markFont READ markFont CONSTANT)
  Q_PROPERTY(QString checkmarkName READ checkmarkName CONSTANT)
  Q_PROPERTY(QString calendarName READ calendarName CONSTANT)
  Q_PROPERTY(QString quickMotion READ quickMotion CONSTANT)
  Q_PROPERTY(QString gentleMotion READ gentleMotion CONSTANT)
  Q_PROPERTY(QString leaveKind READ leaveKind CONSTANT)
  Q_PROPERTY(QString semiboldName READ semiboldName CONSTANT)
  Q_PROPERTY(QString skeletonKindName READ skeletonKindName CONSTANT)
  Q_PROPERTY(QString quietName READ quietName CONSTANT)
  Q_PROPERTY(QString primaryToneName READ primaryToneName CONSTANT)

 public:
  using QObject::QObject;
  qreal stackSpacing() const;
  qreal headerSpacing() const;
  qreal headerInset() const;
  qreal tabsWidth() const;
  qreal sentenceInset() const;
  qreal sentenceTop() const;
  qreal listBottom() const;
  qreal fadeTop() const;
  qreal fadeBottom() const;
  qreal doneSpacing() const;
  qreal doneSymbol() const;
  qreal doneText() const;
  qreal doneInset() const;
  qreal doneHeight() const;
  qreal quietInset() const;
  qreal skeletonCount() const;
  qreal boardSpacing() const;
  qreal tileSpacing() const;
  qreal tileInner() const;
  qreal countSize() const;
  qreal countGap() const;
  qreal chevronSize() const;
  qreal footerHeight() const;
  qreal tileInsetX() const;
  qreal tileInsetY() const;
  qreal tileRadius() const;
  qreal markSize() const;
  qreal markSymbol() const;
  qreal markText() const;
  qreal markInset() const;
  qreal faceSize() const;
  qreal faceOverlap() const;
  qreal faceRing() const;
  qreal asideInset() const;
  qreal railRadius() const;
  qreal ringRadius() const;
  qreal markRadius() const;
  QColor primary() const;
  QColor secondary() const;
  QColor tertiary() const;
  QColor green() const;
  QColor markFill() const;
  QColor ring() const;
  QColor boardSurface() const;
  QFont calloutFont() const;
  QFont bodyFont() const;
  QFont captionFont() const;
  QFont doneCountFont() const;
  QFont countFont() const;
  QFont markFont() const;
  QString checkmarkName() const;
  QString calendarName() const;
  QString quickMotion() const { return QStringLiteral("quick"); }
  QString gentleMotion() const { return QStringLiteral("gentle"); }
  QString leaveKind() const { return QStringLiteral("leave"); }
  QString semiboldName() const;
  QString skeletonKindName() const;
  QString quietName() const;
  QString primaryToneName() const;
};

}  // namespace vorn::ui
