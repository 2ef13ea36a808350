#pragma once
// The calendar widget's look: its lengths, and each row's lift with the animation of its cause.
//
//   AgendaRowLook { id: look; hovering: hover.hovered; focused: row.activeFocus; forceHover: ... }
//   color: look.fill

#include <QColor>
#include <QEasingCurve>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace vorn::ui {

class AgendaLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(qreal timeWidth READ timeWidth CONSTANT)
  Q_PROPERTY(qreal dotSize READ dotSize CONSTANT)
  Q_PROPERTY(qreal spacing READ spacing CONSTANT)
  Q_PROPERTY(qreal titleGap READ titleGap CONSTANT)
  Q_PROPERTY(qreal minimumSpace READ minimumSpace CONSTANT)
  Q_PROPERTY(qreal rowHeight READ rowHeight CONSTANT)
  Q_PROPERTY(qreal padding READ padding CONSTANT)
  Q_PROPERTY(qreal radius READ radius CONSTANT)
  Q_PROPERTY(qreal nowHeight READ nowHeight CONSTANT)
  Q_PROPERTY(qreal nowDot READ nowDot CONSTANT)
  Q_PROPERTY(qreal nowLineOpacity READ nowLineOpacity CONSTANT)
  Q_PROPERTY(qreal listTop READ listTop CONSTANT)
  Q_PROPERTY(qreal listBottom READ listBottom CONSTANT)
  Q_PROPERTY(qreal fadeTop READ fadeTop CONSTANT)
  Q_PROPERTY(qreal fadeBottom READ fadeBottom CONSTANT)
  Q_PROPERTY(qreal headerSpacing READ headerSpacing CONSTANT)
  Q_PROPERTY(qreal stackSpacing READ stackSpacing CONSTANT)
  Q_PROPERTY(qreal titleSpacing READ titleSpacing CONSTANT)
  Q_PROPERTY(qreal agendaOutset READ agendaOutset CONSTANT)
  Q_PROPERTY(qreal sidePadding READ sidePadding CONSTANT)
  Q_PROPERTY(qreal skeletonTop READ skeletonTop CONSTANT)
  Q_PROPERTY(qreal todayPadding READ todayPadding CONSTANT)
  Q_PROPERTY(qreal stepDiameter READ stepDiameter CONSTANT)
  Q_PROPERTY(QString joinSymbol READ joinSymbol CONSTANT)
  Q_PROPERTY(QString previousSymbol READ previousSymbol CONSTANT)
  Q_PROPERTY(QString nextSymbol READ nextSymbol CONSTANT)
  Q_PROPERTY(QString emptySymbol READ emptySymbol CONSTANT)
  Q_PROPERTY(QString joinTitle READ joinTitle CONSTANT)
  Q_PROPERTY(QString joinVariant READ joinVariant CONSTANT)
  Q_PROPERTY(QString joinMeaning READ joinMeaning CONSTANT)
  Q_PROPERTY(QString stepVariant READ stepVariant CONSTANT)
  Q_PROPERTY(QString skeletonKind READ skeletonKind CONSTANT)
  Q_PROPERTY(QColor strikeColor READ strikeColor CONSTANT)
  Q_PROPERTY(qreal strikeAt READ strikeAt CONSTANT)
  Q_PROPERTY(int fadeHalf READ fadeHalf CONSTANT)
 public:
  using QObject::QObject;
  qreal timeWidth() const { return 58; }
  qreal dotSize() const { return 7; }
  qreal spacing() const { return 8; }
  qreal titleGap() const { return 6; }
  qreal minimumSpace() const { return 4; }
  qreal rowHeight() const { return 36; }
  qreal padding() const { return 10; }
  qreal radius() const { return 12; }
  qreal nowHeight() const { return 18; }
  qreal nowDot() const { return 5; }
  qreal nowLineOpacity() const { return 0.6; }
  qreal listTop() const { return 10; }
  qreal listBottom() const { return 48; }
  qreal fadeTop() const { return 10; }
  qreal fadeBottom() const { return 28; }
  qreal headerSpacing() const { return 4; }
  qreal stackSpacing() const { return 12; }
  qreal titleSpacing() const { return 1; }
  qreal agendaOutset() const { return 10; }
  qreal sidePadding() const { return 4; }
  qreal skeletonTop() const { return 8; }
  qreal todayPadding() const { return 4; }
  qreal stepDiameter() const { return 28; }
  QString joinSymbol() const { return QStringLiteral("video"); }
  QString previousSymbol() const { return QStringLiteral("chevron.left"); }
  QString nextSymbol() const { return QStringLiteral("chevron.right"); }
  QString emptySymbol() const { return QStringLiteral("calendar"); }
  QString joinTitle() const { return QStringLiteral("Join"); }
  QString joinVariant() const { return QStringLiteral("primary"); }
  QString joinMeaning() const { return QStringLiteral("dueNow"); }
  QString stepVariant() const { return QStringLiteral("icon"); }
  QString skeletonKind() const { return QStringLiteral("timedRows"); }
  QColor strikeColor() const;
  // Where the strike crosses the title, as a fraction of its height.
  qreal strikeAt() const { return 0.55; }
  // Each half of the heading's cross-fade: half of the kit's reduced 0.18 s.
  int fadeHalf() const { return 90; }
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
  Q_PROPERTY(bool hovering MEMBER hovering_ NOTIFY inputChanged)
  Q_PROPERTY(bool focused MEMBER focused_ NOTIFY inputChanged)
  Q_PROPERTY(bool forceHover MEMBER forceHover_ NOTIFY inputChanged)
  Q_PROPERTY(bool reduceMotion MEMBER reduceMotion_ NOTIFY inputChanged)
  Q_PROPERTY(bool lifted READ lifted NOTIFY inputChanged)
  Q_PROPERTY(QColor fill READ fill NOTIFY inputChanged)
  Q_PROPERTY(int duration READ duration NOTIFY inputChanged)
  Q_PROPERTY(QEasingCurve easing READ easing NOTIFY inputChanged)
 public:
  using QObject::QObject;
  bool lifted() const { return hovering_ || focused_ || forceHover_; }
  QColor fill() const;
  int duration() const;
  QEasingCurve easing() const;
 Q_SIGNALS:
  void inputChanged();

 private:
  bool hovering_ = false;
  bool focused_ = false;
  bool forceHover_ = false;
  bool reduceMotion_ = false;
};

}  // namespace vorn::ui
