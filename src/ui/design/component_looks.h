#pragma once
// Look objects of the design components: each turns a component's inputs into every number,
// colour, font, word and decision its QML draws (the QML only lays out and binds).
//
//   RowLook { id: look; hovering: hover.hovered; actionCount: row.actions.length; subtitle: row.subtitle }
//   Rectangle { height: look.height; color: look.surface; opacity: look.rowOpacity }

#include <QColor>
#include <QDateTime>
#include <QEasingCurve>
#include <QFont>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QQmlEngine>
#include <QRectF>
#include <QStringList>
#include <QVariantList>

#include <algorithm>

#include "design/color.h"
#include "design/feedback.h"
#include "design/row.h"
#include "design/skeleton.h"
#include "design/stage.h"

namespace vorn::ui {

QColor kitColor(design::Rgba c);
QFont kitFont(double size, QFont::Weight weight = QFont::Normal);

// The relative time text's colour: the meaning's ink, else the given ink, else secondary.
class WhenTextLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString meaning MEMBER meaning_ NOTIFY changed)
  Q_PROPERTY(QVariant ink MEMBER ink_ NOTIFY changed)
  Q_PROPERTY(QColor color READ color NOTIFY changed)
  Q_PROPERTY(QFont font READ font CONSTANT)
 public:
  using QObject::QObject;
  QColor color() const;
  QFont font() const { return kitFont(12); }
 Q_SIGNALS:
  void changed();

 private:
  QString meaning_;
  QVariant ink_;
};

class RowLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  // Inputs.
  Q_PROPERTY(bool hovering MEMBER hovering_ NOTIFY inputChanged)
  Q_PROPERTY(bool focused MEMBER focused_ NOTIFY inputChanged)
  Q_PROPERTY(bool forceHover MEMBER forceHover_ NOTIFY inputChanged)
  Q_PROPERTY(bool reduceMotion MEMBER reduceMotion_ NOTIFY inputChanged)
  Q_PROPERTY(int actionCount MEMBER actionCount_ NOTIFY inputChanged)
  Q_PROPERTY(bool dimmed MEMBER dimmed_ NOTIFY inputChanged)
  Q_PROPERTY(bool emphasized MEMBER emphasized_ NOTIFY inputChanged)
  Q_PROPERTY(QString title MEMBER title_ NOTIFY inputChanged)
  Q_PROPERTY(QVariant detail MEMBER detail_ NOTIFY inputChanged)
  Q_PROPERTY(QVariant subtitle MEMBER subtitle_ NOTIFY inputChanged)
  Q_PROPERTY(QVariant tagName MEMBER tagName_ NOTIFY inputChanged)
  Q_PROPERTY(QVariant when MEMBER when_ NOTIFY inputChanged)
  Q_PROPERTY(QString whenStyle MEMBER whenStyle_ NOTIFY inputChanged)
  Q_PROPERTY(qreal available MEMBER available_ NOTIFY inputChanged)
  Q_PROPERTY(qreal titleWidth MEMBER titleWidth_ NOTIFY inputChanged)
  Q_PROPERTY(qreal detailWidth MEMBER detailWidth_ NOTIFY inputChanged)
  Q_PROPERTY(qreal clusterWidth MEMBER clusterWidth_ NOTIFY inputChanged)
  Q_PROPERTY(qreal stripWidth MEMBER stripWidth_ NOTIFY inputChanged)
  Q_PROPERTY(bool opens MEMBER opens_ NOTIFY inputChanged)
  Q_PROPERTY(QString icon MEMBER icon_ NOTIFY inputChanged)
  Q_PROPERTY(QString iconMeaning MEMBER iconMeaning_ NOTIFY inputChanged)
  // The leading mark: a person's avatar, else the symbol, else the mascot in a mood, else none.
  Q_PROPERTY(QVariant avatarName MEMBER avatarName_ NOTIFY inputChanged)
  Q_PROPERTY(QString mood MEMBER mood_ NOTIFY inputChanged)
  Q_PROPERTY(bool hasAvatar READ hasAvatar NOTIFY lookChanged)
  Q_PROPERTY(bool hasMood READ hasMood NOTIFY lookChanged)
  Q_PROPERTY(QString avatarText READ avatarText NOTIFY lookChanged)
  Q_PROPERTY(QString moodName READ moodName NOTIFY lookChanged)
  Q_PROPERTY(qreal moodSize READ moodSize CONSTANT)
  Q_PROPERTY(QVariantList actions MEMBER actions_ NOTIFY inputChanged)
  // Outputs.
  Q_PROPERTY(QStringList actionTitles READ actionTitles NOTIFY lookChanged)
  Q_PROPERTY(QVariantList stripActions READ stripActions NOTIFY lookChanged)
  Q_PROPERTY(int cursor READ cursor NOTIFY lookChanged)
  Q_PROPERTY(bool hasIcon READ hasIcon NOTIFY lookChanged)
  Q_PROPERTY(QString iconName READ iconName NOTIFY lookChanged)
  Q_PROPERTY(QColor iconColor READ iconColor NOTIFY lookChanged)
  Q_PROPERTY(qreal iconSize READ iconSize CONSTANT)
  Q_PROPERTY(qreal titleAreaWidth READ titleAreaWidth NOTIFY lookChanged)
  Q_PROPERTY(qreal subtitleWidth READ subtitleWidth NOTIFY lookChanged)
  Q_PROPERTY(qreal textX READ textX NOTIFY lookChanged)
  Q_PROPERTY(qreal opaqueWidth READ opaqueWidth NOTIFY lookChanged)
  Q_PROPERTY(QString tagText READ tagText NOTIFY lookChanged)
  Q_PROPERTY(qreal tagSize READ tagSize CONSTANT)
  Q_PROPERTY(QString quietVariant READ quietVariant CONSTANT)
  Q_PROPERTY(qreal stripTrailing READ stripTrailing CONSTANT)
  Q_PROPERTY(QColor opaque READ opaque CONSTANT)
  Q_PROPERTY(QColor clear READ clear CONSTANT)
  Q_PROPERTY(bool lifted READ lifted NOTIFY lookChanged)
  Q_PROPERTY(qreal height READ height NOTIFY lookChanged)
  Q_PROPERTY(qreal spacing READ spacing NOTIFY lookChanged)
  Q_PROPERTY(qreal avatarSize READ avatarSize NOTIFY lookChanged)
  Q_PROPERTY(qreal markSide READ markSide CONSTANT)
  Q_PROPERTY(qreal padding READ padding CONSTANT)
  Q_PROPERTY(qreal radius READ radius CONSTANT)
  Q_PROPERTY(qreal minGap READ minGap CONSTANT)
  Q_PROPERTY(qreal detailGap READ detailGap CONSTANT)
  Q_PROPERTY(qreal lineGap READ lineGap CONSTANT)
  Q_PROPERTY(qreal clusterGap READ clusterGap CONSTANT)
  Q_PROPERTY(qreal stripGap READ stripGap CONSTANT)
  Q_PROPERTY(QColor surface READ surface NOTIFY lookChanged)
  Q_PROPERTY(bool stripBuilt READ stripBuilt NOTIFY lookChanged)
  Q_PROPERTY(qreal stripOpacity READ stripOpacity NOTIFY lookChanged)
  Q_PROPERTY(bool stripTakesClicks READ stripTakesClicks NOTIFY lookChanged)
  Q_PROPERTY(qreal clusterOpacity READ clusterOpacity NOTIFY lookChanged)
  Q_PROPERTY(qreal fadeWidth READ fadeWidth NOTIFY lookChanged)
  Q_PROPERTY(bool masked READ masked NOTIFY lookChanged)
  Q_PROPERTY(qreal rowOpacity READ rowOpacity NOTIFY lookChanged)
  Q_PROPERTY(bool showsDetail READ showsDetail NOTIFY lookChanged)
  Q_PROPERTY(bool hasDetail READ hasDetail NOTIFY lookChanged)
  Q_PROPERTY(bool hasSubtitle READ hasSubtitle NOTIFY lookChanged)
  Q_PROPERTY(bool hasTag READ hasTag NOTIFY lookChanged)
  Q_PROPERTY(bool hasWhen READ hasWhen NOTIFY lookChanged)
  Q_PROPERTY(QString detailText READ detailText NOTIFY lookChanged)
  Q_PROPERTY(QString subtitleText READ subtitleText NOTIFY lookChanged)
  Q_PROPERTY(QFont titleFont READ titleFont NOTIFY lookChanged)
  Q_PROPERTY(QFont detailFont READ detailFont CONSTANT)
  Q_PROPERTY(QColor titleColor READ titleColor CONSTANT)
  Q_PROPERTY(QColor detailColor READ detailColor CONSTANT)
  Q_PROPERTY(QString sentence READ sentence NOTIFY lookChanged)
  Q_PROPERTY(int duration READ duration NOTIFY lookChanged)
  Q_PROPERTY(QEasingCurve easing READ easing NOTIFY lookChanged)

 public:
  explicit RowLook(QObject* parent = nullptr);
  bool lifted() const { return design::rowLifted(hovering_, focused_, forceHover_); }
  qreal height() const { return metrics().height; }
  qreal spacing() const { return metrics().spacing; }
  qreal avatarSize() const { return metrics().avatarSize; }
  qreal markSide() const { return 24; }
  qreal padding() const { return 10; }
  qreal radius() const { return 12; }
  qreal minGap() const { return 8; }
  qreal detailGap() const { return 6; }
  qreal lineGap() const { return 2; }
  qreal clusterGap() const { return 8; }
  qreal stripGap() const { return 2; }
  QColor surface() const { return kitColor(design::Rgba::white(look_.surfaceOpacity)); }
  bool stripBuilt() const { return look_.stripBuilt; }
  qreal stripOpacity() const { return look_.stripOpacity; }
  bool stripTakesClicks() const { return look_.stripTakesClicks; }
  qreal clusterOpacity() const { return look_.clusterOpacity; }
  qreal fadeWidth() const { return look_.fadeWidth; }
  bool masked() const { return look_.fadeWidth > 0; }
  qreal rowOpacity() const { return look_.rowOpacity; }
  bool showsDetail() const;
  bool hasDetail() const { return present(detail_); }
  bool hasSubtitle() const { return present(subtitle_); }
  bool hasTag() const { return present(tagName_); }
  bool hasWhen() const { return when_.toDateTime().isValid(); }
  QString detailText() const { return detail_.toString(); }
  QString subtitleText() const { return subtitle_.toString(); }
  QFont titleFont() const { return kitFont(14, emphasized_ ? QFont::Medium : QFont::Normal); }
  QFont detailFont() const { return kitFont(13); }
  QColor titleColor() const { return kitColor(design::VornColor::primary); }
  QColor detailColor() const { return kitColor(design::VornColor::secondary); }
  QString sentence() const;
  int duration() const { return duration_; }
  QEasingCurve easing() const { return easing_; }
  QStringList actionTitles() const;
  // Each action with its quiet tone: its meaning's, else secondary.
  QVariantList stripActions() const;
  int cursor() const { return opens_ ? Qt::PointingHandCursor : Qt::ArrowCursor; }
  bool hasAvatar() const { return present(avatarName_); }
  bool hasIcon() const { return !hasAvatar() && !icon_.isEmpty(); }
  bool hasMood() const { return !hasAvatar() && icon_.isEmpty() && !mood_.isEmpty(); }
  QString avatarText() const { return avatarName_.toString(); }
  QString moodName() const { return hasMood() ? mood_ : QStringLiteral("idle"); }
  qreal moodSize() const { return 22; }
  // The hidden mark of a row without one still names a symbol.
  QString iconName() const { return hasIcon() ? icon_ : QStringLiteral("circle"); }
  QColor iconColor() const;
  qreal iconSize() const { return 13; }
  qreal textX() const {
    if (hasAvatar()) return avatarSize() + spacing();
    return hasIcon() || hasMood() ? markSide() + spacing() : 0;
  }
  qreal titleAreaWidth() const;
  // The second line takes the column's whole width, up to the trailing cluster.
  qreal subtitleWidth() const {
    return std::max(available_ - textX() - (clusterWidth_ > 0 ? clusterWidth_ + minGap() : 0), 0.0);
  }
  qreal opaqueWidth() const { return std::max(available_ + 2 * padding() - fadeWidth() - maskedStrip(), 0.0); }
  qreal maskedStrip() const { return look_.fadeWidth > 0 ? stripWidth_ : 0; }
  QString tagText() const { return tagName_.toString(); }
  qreal tagSize() const { return 12; }
  QString quietVariant() const { return QStringLiteral("quiet"); }
  qreal stripTrailing() const { return 4; }
  QColor opaque() const { return Qt::black; }
  QColor clear() const { return Qt::transparent; }

  static bool present(const QVariant& v) { return v.isValid() && !v.isNull(); }

 Q_SIGNALS:
  void inputChanged();
  void lookChanged();

 private:
  design::RowMetrics metrics() const { return design::rowMetrics(hasSubtitle()); }
  void recompute();

  bool hovering_ = false, focused_ = false, forceHover_ = false, reduceMotion_ = false, dimmed_ = false,
       emphasized_ = false;
  int actionCount_ = 0;
  QString title_;
  QVariant detail_, subtitle_, tagName_, when_;
  QString whenStyle_ = QStringLiteral("moment");
  qreal available_ = 0, titleWidth_ = 0, detailWidth_ = 0, clusterWidth_ = 0, stripWidth_ = 0;
  bool opens_ = false;
  QString icon_, iconMeaning_, mood_;
  QVariant avatarName_;
  QVariantList actions_;
  design::RowLiftState state_;
  design::RowLook look_;
  bool wasLifted_ = false;
  int duration_ = 0;
  QEasingCurve easing_;
};

class ToastLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool hasSymbol MEMBER hasSymbol_ NOTIFY changed)
  Q_PROPERTY(bool hasUndo MEMBER hasUndo_ NOTIFY changed)
  Q_PROPERTY(bool hasDismiss MEMBER hasDismiss_ NOTIFY changed)
  Q_PROPERTY(QVariantList reasons MEMBER reasons_ NOTIFY changed)
  Q_PROPERTY(QVariantList chips READ chips NOTIFY changed)
  Q_PROPERTY(bool hasPrompt MEMBER hasPrompt_ NOTIFY changed)
  Q_PROPERTY(QString meaning MEMBER meaning_ NOTIFY changed)
  Q_PROPERTY(QString systemImage MEMBER systemImage_ NOTIFY changed)
  Q_PROPERTY(QString symbolName READ symbolName NOTIFY changed)
  Q_PROPERTY(qreal contentHeight MEMBER contentHeight_ NOTIFY changed)
  Q_PROPERTY(qreal rowWidth MEMBER rowWidth_ NOTIFY changed)
  Q_PROPERTY(qreal buttonsWidth MEMBER buttonsWidth_ NOTIFY changed)
  Q_PROPERTY(qreal symbolWidth MEMBER symbolWidth_ NOTIFY changed)
  Q_PROPERTY(qreal height READ height NOTIFY changed)
  Q_PROPERTY(qreal messageWidth READ messageWidth NOTIFY changed)
  Q_PROPERTY(bool showsSymbol READ showsSymbol NOTIFY changed)
  Q_PROPERTY(bool showsUndo READ showsUndo NOTIFY changed)
  Q_PROPERTY(bool showsClose READ showsClose NOTIFY changed)
  Q_PROPERTY(bool showsReasons READ showsReasons NOTIFY changed)
  Q_PROPERTY(bool showsPrompt READ showsPrompt NOTIFY changed)
  Q_PROPERTY(qreal reasonsInset READ reasonsInset NOTIFY changed)
  Q_PROPERTY(QColor symbolColor READ symbolColor NOTIFY changed)
  Q_PROPERTY(QString undoTitle READ undoTitle CONSTANT)
  Q_PROPERTY(QString dismissLabel READ dismissLabel CONSTANT)
  Q_PROPERTY(QString closeSymbol READ closeSymbol CONSTANT)
  Q_PROPERTY(QString quietVariant READ quietVariant CONSTANT)
  Q_PROPERTY(QString iconVariant READ iconVariant CONSTANT)
  Q_PROPERTY(QString closeWeight READ closeWeight CONSTANT)
  Q_PROPERTY(QString primaryTone READ primaryTone CONSTANT)
  Q_PROPERTY(QString secondaryTone READ secondaryTone CONSTANT)
  Q_PROPERTY(qreal minGap READ minGap CONSTANT)
  Q_PROPERTY(qreal rowSpacing READ rowSpacing CONSTANT)
  Q_PROPERTY(qreal columnSpacing READ columnSpacing CONSTANT)
  Q_PROPERTY(qreal reasonSpacing READ reasonSpacing CONSTANT)
  Q_PROPERTY(qreal promptGap READ promptGap CONSTANT)
  Q_PROPERTY(qreal leading READ leading CONSTANT)
  Q_PROPERTY(qreal trailing READ trailing CONSTANT)
  Q_PROPERTY(qreal vertical READ vertical CONSTANT)
  Q_PROPERTY(qreal minHeight READ minHeight CONSTANT)
  Q_PROPERTY(qreal maxWidth READ maxWidth CONSTANT)
  Q_PROPERTY(qreal radius READ radius CONSTANT)
  Q_PROPERTY(qreal closeSide READ closeSide CONSTANT)
  Q_PROPERTY(int messageLines READ messageLines CONSTANT)
  Q_PROPERTY(qreal symbolSize READ symbolSize CONSTANT)
  Q_PROPERTY(qreal closeSize READ closeSize CONSTANT)
  Q_PROPERTY(QFont messageFont READ messageFont CONSTANT)
  Q_PROPERTY(QFont promptFont READ promptFont CONSTANT)
  Q_PROPERTY(QColor messageColor READ messageColor CONSTANT)
  Q_PROPERTY(QColor promptColor READ promptColor CONSTANT)
  Q_PROPERTY(QColor closeColor READ closeColor CONSTANT)
  Q_PROPERTY(QColor fill READ fill CONSTANT)

 public:
  using QObject::QObject;
  design::ToastParts parts() const;
  QVariantList chips() const;
  bool showsSymbol() const { return parts().symbol; }
  bool showsUndo() const { return parts().undoButton; }
  bool showsClose() const { return parts().closeButton; }
  bool showsReasons() const { return parts().reasonsRow; }
  bool showsPrompt() const { return parts().prompt; }
  qreal reasonsInset() const { return parts().reasonsInset; }
  QColor symbolColor() const;
  QString symbolName() const { return systemImage_.isEmpty() ? QStringLiteral("circle") : systemImage_; }
  qreal height() const { return std::max(contentHeight_ + 2 * vertical(), minHeight()); }
  // The message takes what the symbol, the gap and the buttons leave.
  qreal messageWidth() const {
    double symbol = showsSymbol() ? symbolWidth_ + rowSpacing() : 0;
    return std::max(rowWidth_ - symbol - buttonsWidth_ - 2 * rowSpacing() - minGap(), 0.0);
  }
  QString undoTitle() const { return QStringLiteral("Undo"); }
  QString dismissLabel() const { return QStringLiteral("Dismiss"); }
  QString closeSymbol() const { return QStringLiteral("xmark"); }
  QString quietVariant() const { return QStringLiteral("quiet"); }
  QString iconVariant() const { return QStringLiteral("icon"); }
  QString closeWeight() const { return QStringLiteral("bold"); }
  QString primaryTone() const { return QStringLiteral("primary"); }
  QString secondaryTone() const { return QStringLiteral("secondary"); }
  qreal minGap() const { return 8; }
  qreal rowSpacing() const { return 10; }
  qreal columnSpacing() const { return 8; }
  qreal reasonSpacing() const { return 2; }
  qreal promptGap() const { return 4; }
  qreal leading() const { return 14; }
  qreal trailing() const { return 8; }
  qreal vertical() const { return 8; }
  qreal minHeight() const { return 44; }
  qreal maxWidth() const { return 520; }
  qreal radius() const { return 16; }
  qreal closeSide() const { return 24; }
  int messageLines() const { return 2; }
  qreal symbolSize() const { return 13; }
  qreal closeSize() const { return 10; }
  QFont messageFont() const { return kitFont(13); }
  QFont promptFont() const { return kitFont(12); }
  QColor messageColor() const { return kitColor(design::VornColor::primary); }
  QColor promptColor() const { return kitColor(design::VornColor::tertiary); }
  QColor closeColor() const { return kitColor(design::VornColor::tertiary); }
  QColor fill() const { return kitColor(design::VornColor::solidSurface.withOpacity(0.9)); }
 Q_SIGNALS:
  void changed();

 private:
  bool hasSymbol_ = false, hasUndo_ = false, hasDismiss_ = false, hasPrompt_ = false;
  QVariantList reasons_;
  QString meaning_, systemImage_;
  qreal contentHeight_ = 0, rowWidth_ = 0, buttonsWidth_ = 0, symbolWidth_ = 0;
};

class SkeletonLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString kind MEMBER kind_ NOTIFY inputChanged)
  Q_PROPERTY(int count MEMBER count_ NOTIFY inputChanged)
  Q_PROPERTY(qreal width MEMBER width_ NOTIFY inputChanged)
  Q_PROPERTY(bool shown MEMBER onScreen_ NOTIFY inputChanged)
  Q_PROPERTY(bool reduceMotion MEMBER reduceMotion_ NOTIFY inputChanged)
  Q_PROPERTY(qreal height READ height NOTIFY lookChanged)
  Q_PROPERTY(QVariantList panes READ panes NOTIFY lookChanged)
  Q_PROPERTY(QVariantList ink READ ink NOTIFY lookChanged)
  Q_PROPERTY(bool shimmers READ shimmers NOTIFY lookChanged)
  Q_PROPERTY(qreal bandWidth READ bandWidth NOTIFY lookChanged)
  Q_PROPERTY(qreal bandFrom READ bandFrom NOTIFY lookChanged)
  Q_PROPERTY(qreal bandTo READ bandTo NOTIFY lookChanged)
  Q_PROPERTY(int sweepMilliseconds READ sweepMilliseconds CONSTANT)
  // Each sweep eases in and out.
  Q_PROPERTY(QEasingCurve sweepEasing READ sweepEasing CONSTANT)
  Q_PROPERTY(qreal bandMiddle READ bandMiddle CONSTANT)
  Q_PROPERTY(QColor paneFill READ paneFill CONSTANT)
  Q_PROPERTY(QColor inkFill READ inkFill CONSTANT)
  Q_PROPERTY(QColor bandEdge READ bandEdge CONSTANT)
  Q_PROPERTY(QColor bandLight READ bandLight CONSTANT)
  Q_PROPERTY(QString label READ label CONSTANT)
 public:
  design::SkeletonKind kindValue() const;
  qreal height() const { return design::skeletonHeight(kindValue(), count_); }
  QVariantList panes() const;
  QVariantList ink() const;
  bool shimmers() const { return onScreen_ && !reduceMotion_ && width_ > 0; }
  qreal bandWidth() const { return design::skeletonBand(width_).width; }
  qreal bandFrom() const { return design::skeletonBand(width_).fromX - bandWidth() / 2; }
  qreal bandTo() const { return design::skeletonBand(width_).toX - bandWidth() / 2; }
  int sweepMilliseconds() const { return 1600; }
  QEasingCurve sweepEasing() const;
  qreal bandMiddle() const { return 0.5; }
  QColor paneFill() const { return kitColor(design::Rgba::white(0.035)); }
  QColor inkFill() const { return kitColor(design::Rgba::white(0.07)); }
  QColor bandEdge() const { return kitColor(design::Rgba::white(0)); }
  QColor bandLight() const { return kitColor(design::Rgba::white(0.09)); }
  QString label() const { return QStringLiteral("Loading"); }
  explicit SkeletonLook(QObject* parent = nullptr) : QObject(parent) {
    connect(this, &SkeletonLook::inputChanged, this, &SkeletonLook::lookChanged);
  }
 Q_SIGNALS:
  void inputChanged();
  void lookChanged();

 private:
  QString kind_ = QStringLiteral("rows");
  int count_ = 0;
  qreal width_ = 0;
  bool onScreen_ = true, reduceMotion_ = false;
};

// Per-frame marks: the views tick `time` (seconds since 1 January 2001) while the mark moves.
class WaitingDotsLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(qreal dotSize MEMBER dotSize_ NOTIFY changed)
  Q_PROPERTY(QString meaning MEMBER meaning_ NOTIFY changed)
  Q_PROPERTY(bool reduceMotion MEMBER reduceMotion_ NOTIFY changed)
  Q_PROPERTY(bool shown MEMBER onScreen_ NOTIFY changed)
  Q_PROPERTY(bool moving READ moving NOTIFY changed)
  Q_PROPERTY(qreal spacing READ spacing NOTIFY changed)
  Q_PROPERTY(qreal dotRadius READ dotRadius NOTIFY changed)
  Q_PROPERTY(QColor color READ color NOTIFY changed)
  Q_PROPERTY(qreal opacity0 READ opacity0 NOTIFY changed)
  Q_PROPERTY(qreal opacity1 READ opacity1 NOTIFY changed)
  Q_PROPERTY(qreal opacity2 READ opacity2 NOTIFY changed)
 public:
  explicit WaitingDotsLook(QObject* parent = nullptr);
  bool moving() const { return !reduceMotion_ && onScreen_; }
  qreal spacing() const { return 0.8 * dotSize_; }
  qreal dotRadius() const { return dotSize_ / 2; }
  QColor color() const;
  qreal opacity0() const { return opacity(0); }
  qreal opacity1() const { return opacity(1); }
  qreal opacity2() const { return opacity(2); }
  // Moves the wave to the clock's current time.
  Q_INVOKABLE void tick();
  void setTime(double seconds);
 Q_SIGNALS:
  void changed();

 private:
  qreal opacity(int dot) const;
  qreal dotSize_ = 5;
  QString meaning_ = QStringLiteral("vorn");
  bool reduceMotion_ = false, onScreen_ = true;
  double time_ = 0;
};

class StepProgressLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int current MEMBER current_ NOTIFY changed)
  Q_PROPERTY(int count MEMBER count_ NOTIFY changed)
  Q_PROPERTY(QVariantList segments READ segments NOTIFY changed)
  Q_PROPERTY(QString label READ label NOTIFY changed)
  Q_PROPERTY(qreal spacing READ spacing CONSTANT)
  Q_PROPERTY(qreal segmentHeight READ segmentHeight CONSTANT)
  Q_PROPERTY(qreal radius READ radius CONSTANT)
  Q_PROPERTY(bool reduceMotion MEMBER reduceMotion_ NOTIFY changed)
  Q_PROPERTY(int duration READ duration NOTIFY changed)
  Q_PROPERTY(QEasingCurve easing READ easing NOTIFY changed)
 public:
  using QObject::QObject;
  int duration() const;
  QEasingCurve easing() const;
  QVariantList segments() const;
  QString label() const;
  qreal spacing() const { return 7; }
  qreal segmentHeight() const { return 3; }
  qreal radius() const { return 1.5; }
 Q_SIGNALS:
  void changed();

 private:
  int current_ = 0, count_ = 0;
  bool reduceMotion_ = false;
};

class StatusLineLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool hasFixTitle MEMBER hasFixTitle_ NOTIFY changed)
  Q_PROPERTY(bool hasFix MEMBER hasFix_ NOTIFY changed)
  Q_PROPERTY(bool showsFix READ showsFix NOTIFY changed)
  Q_PROPERTY(qreal height READ height CONSTANT)
  Q_PROPERTY(qreal spacing READ spacing CONSTANT)
  Q_PROPERTY(qreal markSize READ markSize CONSTANT)
  Q_PROPERTY(qreal fixPull READ fixPull CONSTANT)
  Q_PROPERTY(QString quietVariant READ quietVariant CONSTANT)
  Q_PROPERTY(QString primaryTone READ primaryTone CONSTANT)
  Q_PROPERTY(QFont font READ font CONSTANT)
  Q_PROPERTY(QColor color READ color CONSTANT)
 public:
  using QObject::QObject;
  bool showsFix() const { return design::statusLineHasFix(hasFixTitle_, hasFix_); }
  qreal height() const { return 28; }
  qreal spacing() const { return 8; }
  qreal markSize() const { return 16; }
  qreal fixPull() const { return -4; }
  QString quietVariant() const { return QStringLiteral("quiet"); }
  QString primaryTone() const { return QStringLiteral("primary"); }
  QFont font() const { return kitFont(13); }
  QColor color() const { return kitColor(design::VornColor::secondary); }
 Q_SIGNALS:
  void changed();

 private:
  bool hasFixTitle_ = false, hasFix_ = false;
};

class QuoteLineLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool mine MEMBER mine_ NOTIFY changed)
  Q_PROPERTY(QString text MEMBER text_ NOTIFY changed)
  Q_PROPERTY(qreal available MEMBER available_ NOTIFY changed)
  Q_PROPERTY(qreal textWidth MEMBER textWidth_ NOTIFY changed)
  Q_PROPERTY(qreal textHeight MEMBER textHeight_ NOTIFY changed)
  Q_PROPERTY(QColor textColor READ textColor NOTIFY changed)
  Q_PROPERTY(QColor fill READ fill NOTIFY changed)
  Q_PROPERTY(QString label READ label NOTIFY changed)
  Q_PROPERTY(qreal vertical READ vertical CONSTANT)
  Q_PROPERTY(qreal bubbleX READ bubbleX NOTIFY changed)
  Q_PROPERTY(qreal bubbleWidth READ bubbleWidth NOTIFY changed)
  Q_PROPERTY(qreal bubbleHeight READ bubbleHeight NOTIFY changed)
  Q_PROPERTY(qreal textX READ textX NOTIFY changed)
  Q_PROPERTY(qreal textAreaWidth READ textAreaWidth NOTIFY changed)
  Q_PROPERTY(QString bubblePath READ bubblePath NOTIFY changed)
  Q_PROPERTY(QFont font READ font CONSTANT)
 public:
  using QObject::QObject;
  QColor textColor() const;
  QColor fill() const;
  QString label() const;
  qreal horizontal() const { return 10; }
  qreal vertical() const { return 6; }
  qreal textAreaWidth() const { return std::max(available_ - 2 * horizontal(), 0.0); }
  qreal bubbleWidth() const { return std::min(textWidth_, textAreaWidth()) + 2 * horizontal(); }
  qreal bubbleHeight() const { return textHeight_ + 2 * vertical(); }
  qreal bubbleX() const { return mine_ ? available_ - bubbleWidth() : 0; }
  qreal textX() const { return bubbleX() + horizontal(); }
  // The bubble with bottom corners 12 and the top corner on the speaker's side 3.
  QString bubblePath() const;
  QFont font() const { return kitFont(13); }
 Q_SIGNALS:
  void changed();

 private:
  bool mine_ = false;
  QString text_;
  qreal available_ = 0, textWidth_ = 0, textHeight_ = 0;
};

class QrCodeLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(qreal size MEMBER size_ NOTIFY changed)
  Q_PROPERTY(bool veiled MEMBER veiled_ NOTIFY changed)
  Q_PROPERTY(bool reduceMotion MEMBER reduceMotion_ NOTIFY changed)
  Q_PROPERTY(qreal inset READ inset NOTIFY changed)
  Q_PROPERTY(qreal radius READ radius CONSTANT)
  Q_PROPERTY(qreal blur READ blur NOTIFY changed)
  Q_PROPERTY(qreal opacity READ opacity NOTIFY changed)
  Q_PROPERTY(int duration READ duration NOTIFY changed)
  Q_PROPERTY(QEasingCurve easing READ easing NOTIFY changed)
  Q_PROPERTY(QColor card READ card CONSTANT)
  Q_PROPERTY(QString label READ label CONSTANT)
 public:
  using QObject::QObject;
  qreal inset() const { return size_ * 0.07; }
  qreal radius() const { return 16; }
  qreal blur() const { return veiled_ ? 6 : 0; }
  qreal opacity() const { return veiled_ ? 0.45 : 1; }
  int duration() const;
  QEasingCurve easing() const;
  QColor card() const { return kitColor(design::VornColor::primary); }
  QString label() const { return QStringLiteral("QR code for WhatsApp"); }
 Q_SIGNALS:
  void changed();

 private:
  qreal size_ = 200;
  bool veiled_ = false, reduceMotion_ = false;
};

class WiggleLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(qreal available MEMBER available_ NOTIFY changed)
  Q_PROPERTY(qreal labelWidth MEMBER labelWidth_ NOTIFY changed)
  Q_PROPERTY(bool fromTrailing MEMBER fromTrailing_ NOTIFY changed)
  Q_PROPERTY(qreal width READ width NOTIFY changed)
  Q_PROPERTY(QColor clear READ clear CONSTANT)
  Q_PROPERTY(QVariantList points READ points NOTIFY changed)
  Q_PROPERTY(qreal height READ height CONSTANT)
  Q_PROPERTY(qreal lineWidth READ lineWidth CONSTANT)
  Q_PROPERTY(qreal spacing READ spacing CONSTANT)
 public:
  using QObject::QObject;
  QVariantList points() const;
  // Each wave takes half the width beside the label and its two gaps.
  qreal width() const { return std::max((available_ - labelWidth_ - 2 * spacing()) / 2, 0.0); }
  QColor clear() const { return Qt::transparent; }
  qreal height() const { return 6; }
  qreal lineWidth() const { return 1; }
  qreal spacing() const { return 10; }
 Q_SIGNALS:
  void changed();

 private:
  qreal available_ = 0, labelWidth_ = 0;
  bool fromTrailing_ = false;
};

}  // namespace vorn::ui

namespace vorn::ui {

// Segmented tabs: equal tabs on a track, one chosen, arrow keys wrapping.
class TabsLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QVariantList options MEMBER options_ NOTIFY changed)  // [{ value, title, icon, tint }]
  Q_PROPERTY(QVariant selection MEMBER selection_ NOTIFY changed)
  Q_PROPERTY(qreal width MEMBER width_ NOTIFY changed)
  Q_PROPERTY(bool reduceMotion MEMBER reduceMotion_ NOTIFY changed)
  Q_PROPERTY(QEasingCurve easing READ easing NOTIFY changed)
  Q_PROPERTY(QVariantList tabs READ tabs NOTIFY changed)
  Q_PROPERTY(int count READ count NOTIFY changed)
  Q_PROPERTY(bool hasChoice READ hasChoice NOTIFY changed)
  Q_PROPERTY(qreal highlightX READ highlightX NOTIFY changed)
  Q_PROPERTY(qreal tabWidth READ tabWidth NOTIFY changed)
  Q_PROPERTY(qreal inset READ inset CONSTANT)
  Q_PROPERTY(qreal spacing READ spacing CONSTANT)
  Q_PROPERTY(qreal tabHeight READ tabHeight CONSTANT)
  Q_PROPERTY(qreal height READ height CONSTANT)
  Q_PROPERTY(qreal trackRadius READ trackRadius CONSTANT)
  Q_PROPERTY(qreal highlightRadius READ highlightRadius CONSTANT)
  Q_PROPERTY(QColor track READ track CONSTANT)
  Q_PROPERTY(QColor highlight READ highlight CONSTANT)
  Q_PROPERTY(int duration READ duration NOTIFY changed)
  Q_PROPERTY(QVariant picked READ pickedValue NOTIFY picked)
  // The item whose Left and Right keys step the tabs.
  Q_PROPERTY(QObject* keys READ keys WRITE setKeys NOTIFY changed)
 public:
  using QObject::QObject;
  QVariant pickedValue() const { return picked_; }
  QObject* keys() const { return keys_; }
  void setKeys(QObject* item);
  bool eventFilter(QObject* watched, QEvent* event) override;
  QVariantList tabs() const;
  int count() const { return static_cast<int>(options_.size()); }
  std::optional<std::size_t> chosenIndex() const;
  bool hasChoice() const { return chosenIndex().has_value(); }
  qreal tabWidth() const;
  qreal highlightX() const { return inset() + static_cast<double>(chosenIndex().value_or(0)) * (tabWidth() + spacing()); }
  qreal inset() const { return 3; }
  qreal spacing() const { return 2; }
  qreal tabHeight() const { return 28; }
  qreal height() const { return tabHeight() + 2 * inset(); }
  qreal trackRadius() const { return 10; }
  qreal highlightRadius() const { return 8; }
  QColor track() const { return kitColor(design::VornColor::paneFill); }
  QColor highlight() const { return kitColor(design::Rgba::white(0.16)); }
  int duration() const;
  QEasingCurve easing() const;
  // The value an arrow step chooses; invalid when no tab is chosen (the key goes on).
  Q_INVOKABLE QVariant step(int delta) const;
  // An arrow key: chooses the next tab (wrapping) and gives true, or false when none is chosen.
  Q_INVOKABLE bool stepBy(int delta);
  // A click: writes the tab's value, also when it is already chosen.
  Q_INVOKABLE void pick(const QVariant& value);
 Q_SIGNALS:
  void changed();
  void picked();

 private:
  QVariantList options_;
  QVariant selection_;
  QVariant picked_;
  QObject* keys_ = nullptr;
  qreal width_ = 0;
  bool reduceMotion_ = false;
};

// The priority picker and star: the tabs' options, the explanation and the change to ask for.
class PriorityLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString priority MEMBER priority_ NOTIFY changed)
  Q_PROPERTY(QString name MEMBER name_ NOTIFY changed)
  Q_PROPERTY(QVariantList options READ options CONSTANT)
  Q_PROPERTY(QString explanation READ explanation NOTIFY changed)
  Q_PROPERTY(QString label READ label NOTIFY changed)
  Q_PROPERTY(QString starLabel READ starLabel NOTIFY changed)
  Q_PROPERTY(QString starTooltip READ starTooltip NOTIFY changed)
  Q_PROPERTY(QString starToggle READ starToggle NOTIFY changed)
  Q_PROPERTY(bool important READ important NOTIFY changed)
  Q_PROPERTY(QFont font READ font CONSTANT)
  Q_PROPERTY(QColor color READ color CONSTANT)
  Q_PROPERTY(qreal spacing READ spacing CONSTANT)
  Q_PROPERTY(qreal starSize READ starSize CONSTANT)
  Q_PROPERTY(QString wanted READ wanted NOTIFY requested)
 public:
  using QObject::QObject;
  QString wanted() const { return wanted_; }
  QVariantList options() const;
  QString explanation() const;
  QString label() const { return QString::fromStdString(design::priorityPickerLabel(name_.toStdString())); }
  QString starLabel() const { return QString::fromStdString(design::starLabel(name_.toStdString())); }
  QString starTooltip() const { return QString::fromStdString(std::string(design::starTooltip(important()))); }
  QString starToggle() const;
  bool important() const { return priority_ == QLatin1String("important"); }
  QFont font() const { return kitFont(13); }
  QColor color() const { return kitColor(design::VornColor::secondary); }
  qreal spacing() const { return 8; }
  qreal starSize() const { return 15; }
  // The change a tab's write asks for; empty for the current priority.
  Q_INVOKABLE QString change(const QVariant& chosen) const;
  // A tab's write: asks for the change only when it differs from the current priority.
  Q_INVOKABLE void request(const QVariant& chosen);
 Q_SIGNALS:
  void changed();
  void requested();

 private:
  QString priority_ = QStringLiteral("normal");
  QString name_;
  QString wanted_;
};

}  // namespace vorn::ui

namespace vorn::ui {

class QuietPillLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool lit MEMBER lit_ NOTIFY changed)
  Q_PROPERTY(bool hovering MEMBER hovering_ NOTIFY changed)
  Q_PROPERTY(bool animatesLit MEMBER animatesLit_ NOTIFY changed)
  Q_PROPERTY(bool reduceMotion MEMBER reduceMotion_ NOTIFY changed)
  Q_PROPERTY(qreal contentWidth MEMBER contentWidth_ NOTIFY changed)
  Q_PROPERTY(qreal width READ width NOTIFY changed)
  Q_PROPERTY(bool raised READ raised NOTIFY changed)
  Q_PROPERTY(qreal glassOpacity READ glassOpacity NOTIFY changed)
  Q_PROPERTY(QColor color READ color NOTIFY changed)
  Q_PROPERTY(int duration READ duration NOTIFY changed)
  Q_PROPERTY(QEasingCurve easing READ easing NOTIFY changed)
  Q_PROPERTY(qreal height READ height CONSTANT)
  Q_PROPERTY(qreal padding READ padding CONSTANT)
  Q_PROPERTY(qreal spacing READ spacing CONSTANT)
  Q_PROPERTY(qreal symbolSize READ symbolSize CONSTANT)
  Q_PROPERTY(QString symbolWeight READ symbolWeight CONSTANT)
  Q_PROPERTY(QFont font READ font CONSTANT)
 public:
  using QObject::QObject;
  bool raised() const { return design::pillRaised(lit_, hovering_); }
  qreal glassOpacity() const { return raised() ? 1 : 0; }
  int duration() const;
  QEasingCurve easing() const;
  qreal width() const { return contentWidth_ + 2 * padding(); }
  QColor color() const { return kitColor(raised() ? design::VornColor::primary : design::VornColor::secondary); }
  qreal height() const { return 32; }
  qreal padding() const { return 12; }
  qreal spacing() const { return 6; }
  qreal symbolSize() const { return 11.5; }
  QString symbolWeight() const { return QStringLiteral("semibold"); }
  QFont font() const { return kitFont(13, QFont::Medium); }
 Q_SIGNALS:
  void changed();

 private:
  bool lit_ = false, hovering_ = false, animatesLit_ = false, reduceMotion_ = false;
  qreal contentWidth_ = 0;
};

class StepButtonLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QVariant waitingTitle MEMBER waitingTitle_ NOTIFY changed)
  Q_PROPERTY(QString title MEMBER title_ NOTIFY changed)
  Q_PROPERTY(QStringList keys MEMBER keys_ NOTIFY changed)
  Q_PROPERTY(bool enabled MEMBER enabled_ NOTIFY changed)
  Q_PROPERTY(bool hovering MEMBER hovering_ NOTIFY changed)
  Q_PROPERTY(bool focused MEMBER focused_ NOTIFY changed)
  Q_PROPERTY(bool pressed MEMBER pressed_ NOTIFY changed)
  Q_PROPERTY(bool forceHover MEMBER forceHover_ NOTIFY changed)
  Q_PROPERTY(bool backdrop MEMBER backdrop_ NOTIFY changed)
  Q_PROPERTY(bool reduceMotion MEMBER reduceMotion_ NOTIFY changed)
  Q_PROPERTY(QEasingCurve easing READ easing NOTIFY changed)
  Q_PROPERTY(qreal contentWidth MEMBER contentWidth_ NOTIFY changed)
  Q_PROPERTY(qreal minWidth MEMBER minWidth_ NOTIFY changed)
  Q_PROPERTY(qreal width READ width NOTIFY changed)
  Q_PROPERTY(bool waiting READ waiting NOTIFY changed)
  Q_PROPERTY(bool showsKeys READ showsKeys NOTIFY changed)
  Q_PROPERTY(QString shownTitle READ shownTitle NOTIFY changed)
  Q_PROPERTY(QString hint READ hint NOTIFY changed)
  Q_PROPERTY(QVariantList caps READ caps NOTIFY changed)
  Q_PROPERTY(QColor textColor READ textColor NOTIFY changed)
  Q_PROPERTY(QColor fill READ fill NOTIFY changed)
  Q_PROPERTY(qreal opacity READ opacity NOTIFY changed)
  Q_PROPERTY(qreal scale READ scale NOTIFY changed)
  Q_PROPERTY(int duration READ duration NOTIFY changed)
  Q_PROPERTY(QFont font READ font CONSTANT)
  Q_PROPERTY(qreal height READ height CONSTANT)
  Q_PROPERTY(qreal padding READ padding CONSTANT)
  Q_PROPERTY(qreal spacing READ spacing CONSTANT)
  Q_PROPERTY(qreal capSpacing READ capSpacing CONSTANT)
  Q_PROPERTY(qreal capsLead READ capsLead CONSTANT)
  Q_PROPERTY(qreal dotsLead READ dotsLead CONSTANT)
  Q_PROPERTY(qreal dotSize READ dotSize CONSTANT)
  Q_PROPERTY(QString dotsMeaning READ dotsMeaning CONSTANT)
 public:
  using QObject::QObject;
  bool waiting() const { return waitingTitle_.isValid() && !waitingTitle_.isNull(); }
  qreal width() const { return std::max(contentWidth_ + 2 * padding(), minWidth_); }
  bool lifted() const { return design::stepButtonLifted(enabled_, waiting(), hovering_, focused_, forceHover_); }
  bool showsKeys() const { return !waiting() && !keys_.isEmpty(); }
  QString shownTitle() const { return waiting() ? waitingTitle_.toString() : title_; }
  QString hint() const;
  QVariantList caps() const;
  QColor textColor() const { return kitColor(waiting() ? design::VornColor::secondary : design::VornColor::primary); }
  QColor fill() const { return kitColor(design::Rgba::white(design::stepButtonFill(pressed_, lifted()))); }
  qreal opacity() const { return design::disabledOpacity(enabled_, backdrop_); }
  qreal scale() const { return pressed_ && !reduceMotion_ ? 0.98 : 1; }
  int duration() const;
  QEasingCurve easing() const;
  QFont font() const {
    QFont f = kitFont(15, QFont::DemiBold);
    f.setLetterSpacing(QFont::AbsoluteSpacing, -0.2);
    return f;
  }
  qreal height() const { return 44; }
  qreal padding() const { return 22; }
  qreal spacing() const { return 9; }
  qreal capSpacing() const { return 3; }
  qreal capsLead() const { return 4; }
  qreal dotsLead() const { return 2; }
  qreal dotSize() const { return 5; }
  QString dotsMeaning() const { return QStringLiteral("vorn"); }
 Q_SIGNALS:
  void changed();

 private:
  QVariant waitingTitle_;
  QString title_;
  QStringList keys_;
  qreal contentWidth_ = 0, minWidth_ = 0;
  bool enabled_ = true, hovering_ = false, focused_ = false, pressed_ = false, forceHover_ = false, backdrop_ = false,
       reduceMotion_ = false;
};

}  // namespace vorn::ui

namespace vorn::ui {

// One WhatsApp message on the stage: the face with the first name, the trail and the bubble with
// the text and its time, leaning by a share of the free width; the user's own drawn mirrored.
class GistLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString text MEMBER text_ NOTIFY inputChanged)
  Q_PROPERTY(bool mine MEMBER mine_ NOTIFY inputChanged)
  Q_PROPERTY(QString name MEMBER name_ NOTIFY inputChanged)
  Q_PROPERTY(QVariant faceName MEMBER faceName_ NOTIFY inputChanged)
  Q_PROPERTY(QVariant time MEMBER time_ NOTIFY inputChanged)
  Q_PROPERTY(QVariant group MEMBER group_ NOTIFY inputChanged)
  Q_PROPERTY(bool inGroup MEMBER inGroup_ NOTIFY inputChanged)
  Q_PROPERTY(QVariant photo MEMBER photo_ NOTIFY inputChanged)
  Q_PROPERTY(QVariant groupPhoto MEMBER groupPhoto_ NOTIFY inputChanged)
  Q_PROPERTY(bool isGroup READ isGroup NOTIFY changed)
  Q_PROPERTY(qreal faceWidth READ faceWidth NOTIFY changed)
  Q_PROPERTY(QString faceDisplayName READ faceDisplayName NOTIFY changed)
  Q_PROPERTY(QString photoKey READ photoKey NOTIFY changed)
  Q_PROPERTY(QString groupPhotoKey READ groupPhotoKey NOTIFY changed)
  Q_PROPERTY(QString groupName READ groupLine NOTIFY changed)
  Q_PROPERTY(QString faceButtonLabel READ faceButtonLabel NOTIFY changed)
  Q_PROPERTY(QVariantList mentions MEMBER mentions_ NOTIFY inputChanged)
  // A change of `leans` slides the gist on the snappy preset (reduced under reduce motion); any
  // other move of `x` (a new width) is at once.
  Q_PROPERTY(bool leans READ leans WRITE setLeans NOTIFY inputChanged)
  Q_PROPERTY(bool reduceMotion MEMBER reduceMotion_ NOTIFY inputChanged)
  Q_PROPERTY(int leanDuration READ leanDuration NOTIFY leanAnimationChanged)
  Q_PROPERTY(QEasingCurve leanEasing READ leanEasing NOTIFY leanAnimationChanged)
  Q_PROPERTY(QVariant fixedNow MEMBER fixedNow_ NOTIFY inputChanged)
  Q_PROPERTY(qreal width READ width WRITE setWidth NOTIFY changed)
  Q_PROPERTY(qreal textWidth MEMBER textWidth_ NOTIFY changed)
  Q_PROPERTY(qreal textHeight MEMBER textHeight_ NOTIFY changed)
  Q_PROPERTY(qreal nameHeight MEMBER nameHeight_ NOTIFY changed)

  Q_PROPERTY(QString when READ when NOTIFY changed)
  Q_PROPERTY(bool hasWhen READ hasWhen NOTIFY changed)
  Q_PROPERTY(QVariant room READ room NOTIFY changed)
  Q_PROPERTY(bool rich READ rich NOTIFY changed)
  Q_PROPERTY(QString label READ label NOTIFY changed)
  Q_PROPERTY(QString firstName READ firstName NOTIFY changed)
  Q_PROPERTY(QString groupLine READ groupLine NOTIFY changed)
  Q_PROPERTY(bool hasGroupLine READ hasGroupLine NOTIFY changed)
  Q_PROPERTY(QString initials READ initials NOTIFY changed)
  Q_PROPERTY(QColor faceFill READ faceFill NOTIFY changed)
  Q_PROPERTY(QColor faceInk READ faceInk NOTIFY changed)
  Q_PROPERTY(QColor bubble READ bubble NOTIFY changed)
  Q_PROPERTY(QColor textColor READ textColor NOTIFY changed)
  Q_PROPERTY(QColor chipFill READ chipFill NOTIFY changed)
  Q_PROPERTY(QColor timeColor READ timeColor NOTIFY changed)
  Q_PROPERTY(QColor nameColor READ nameColor CONSTANT)
  Q_PROPERTY(QColor groupColor READ groupColor CONSTANT)
  Q_PROPERTY(QFont nameFont READ nameFont CONSTANT)
  Q_PROPERTY(QFont timeFont READ timeFont CONSTANT)
  Q_PROPERTY(QFont initialsFont READ initialsFont CONSTANT)
  Q_PROPERTY(QFont textFont READ textFont CONSTANT)
  Q_PROPERTY(qreal trailWidth READ trailWidth CONSTANT)
  Q_PROPERTY(qreal trailHeight READ trailHeight CONSTANT)
  Q_PROPERTY(qreal trailOrigin READ trailOrigin CONSTANT)
  Q_PROPERTY(qreal textSize READ textSize CONSTANT)
  Q_PROPERTY(qreal roomSize READ roomSize CONSTANT)
  Q_PROPERTY(int maxLines READ maxLines CONSTANT)
  Q_PROPERTY(qreal avatar READ avatar CONSTANT)
  Q_PROPERTY(qreal textMaxWidth READ textMaxWidth CONSTANT)
  Q_PROPERTY(qreal bubblePaddingX READ bubblePaddingX CONSTANT)
  Q_PROPERTY(qreal bubblePaddingY READ bubblePaddingY CONSTANT)
  Q_PROPERTY(qreal bubbleRadius READ bubbleRadius CONSTANT)
  Q_PROPERTY(qreal timeDrop READ timeDrop CONSTANT)
  Q_PROPERTY(qreal columnGap READ columnGap CONSTANT)
  // Geometry, in the gist's own coordinates.
  Q_PROPERTY(qreal x READ x NOTIFY changed)
  Q_PROPERTY(qreal faceX READ faceX NOTIFY changed)
  Q_PROPERTY(qreal avatarY READ avatarY NOTIFY changed)
  Q_PROPERTY(qreal trailX READ trailX NOTIFY changed)
  Q_PROPERTY(qreal trailY READ trailY NOTIFY changed)
  Q_PROPERTY(qreal trailMirror READ trailMirror NOTIFY changed)
  Q_PROPERTY(QVariantList trail READ trail NOTIFY changed)
  Q_PROPERTY(qreal bubbleX READ bubbleX NOTIFY changed)
  Q_PROPERTY(qreal bubbleY READ bubbleY NOTIFY changed)
  Q_PROPERTY(qreal bubbleWidth READ bubbleWidth NOTIFY changed)
  Q_PROPERTY(qreal bubbleHeight READ bubbleHeight NOTIFY changed)
  Q_PROPERTY(qreal height READ height NOTIFY changed)
  Q_PROPERTY(qreal totalWidth READ totalWidth NOTIFY changed)

 public:
  // Inputs notify on their own, so a binding that reads one back is not re-run by a measurement.
  explicit GistLook(QObject* parent = nullptr) : QObject(parent) {
    connect(this, &GistLook::inputChanged, this, &GistLook::changed);
  }
  design::StageMessage message() const;
  bool leans() const { return leans_; }
  void setLeans(bool on);
  qreal width() const { return width_; }
  void setWidth(qreal width);
  int leanDuration() const { return leanDuration_; }
  QEasingCurve leanEasing() const { return leanEasing_; }
  QString when() const;
  bool hasWhen() const { return time_.toDateTime().isValid(); }
  QVariant room() const;
  bool rich() const { return design::gistUsesRichWords(message(), hasWhen()); }
  QString label() const;
  QString firstName() const { return QString::fromStdString(design::firstName(name_.toStdString())); }
  QString groupLine() const { return group_.toString(); }
  bool hasGroupLine() const { return design::gistGroupLine(message()).has_value(); }
  QString initials() const;
  bool isGroup() const { return design::isGroupMessage(message()); }
  qreal faceWidth() const { return isGroup() ? design::groupStackMetrics(avatar()).width : avatar(); }
  QString faceDisplayName() const { return QString::fromStdString(design::gistFaceName(message())); }
  QString photoKey() const { return photo_.toString(); }
  QString groupPhotoKey() const { return groupPhoto_.toString(); }
  QString faceButtonLabel() const { return QString::fromStdString(design::gistFaceButtonLabel(message())); }
  QColor faceFill() const;
  QColor faceInk() const;
  QColor bubble() const { return kitColor(design::gistLook(mine_).bubble); }
  QColor textColor() const { return kitColor(design::gistLook(mine_).text); }
  QColor chipFill() const { return kitColor(design::gistLook(mine_).chipFill); }
  QColor timeColor() const { return kitColor(design::gistLook(mine_).time); }
  QColor nameColor() const { return kitColor(design::VornColor::secondary); }
  QColor groupColor() const { return kitColor(design::VornColor::tertiary); }
  QFont nameFont() const { return kitFont(12, QFont::Medium); }
  QFont timeFont() const { return kitFont(10.5); }
  QFont initialsFont() const { return kitFont(15, QFont::DemiBold); }
  QFont textFont() const { return kitFont(14); }
  qreal trailWidth() const { return 24; }
  qreal trailHeight() const { return 22; }
  qreal trailOrigin() const { return 12; }
  qreal textSize() const { return 14; }
  qreal roomSize() const { return 10.5; }
  int maxLines() const { return 7; }
  qreal avatar() const { return 38; }
  qreal bubblePaddingX() const { return 14; }
  qreal bubblePaddingY() const { return 10; }
  qreal textMaxWidth() const { return 300 - 2 * bubblePaddingX(); }
  qreal bubbleRadius() const { return 18; }
  qreal timeDrop() const { return 2; }
  qreal columnGap() const { return 5; }
  qreal bubbleWidth() const { return std::min(textWidth_, textMaxWidth()) + 2 * bubblePaddingX(); }
  qreal bubbleHeight() const { return textHeight_ + 2 * bubblePaddingY(); }
  qreal mouth() const { return std::max({bubbleHeight() + 12, 19.0, avatar() / 2}); }
  qreal totalWidth() const { return faceWidth() + 2 + 24 + 2 + bubbleWidth(); }
  qreal x() const { return design::leanX(design::gistLeanShare(leans_), 0, width_, totalWidth()); }
  qreal faceX() const { return mine_ ? bubbleWidth() + 2 + 24 + 2 : 0; }
  qreal avatarY() const { return mouth() - avatar() / 2; }
  qreal trailX() const { return mine_ ? bubbleWidth() + 2 : faceWidth() + 2; }
  qreal trailY() const { return mouth() - 19; }
  qreal trailMirror() const { return mine_ ? -1 : 1; }
  QVariantList trail() const;
  qreal bubbleX() const { return mine_ ? 0 : faceWidth() + 2 + 24 + 2; }
  qreal bubbleY() const { return mouth() - 12 - bubbleHeight(); }
  qreal height() const {
    double face = avatarY() + avatar() + columnGap() + nameHeight_ + (hasGroupLine() ? nameHeight_ : 0);
    return std::max({face, bubbleY() + bubbleHeight(), trailY() + 22});
  }
 Q_SIGNALS:
  void inputChanged();
  void changed();
  void leanAnimationChanged();

 private:
  void setLeanAnimation(int ms, const QEasingCurve& easing);

  QString text_, name_;
  bool mine_ = false, inGroup_ = false, leans_ = false, reduceMotion_ = false;
  int leanDuration_ = 0;
  QEasingCurve leanEasing_;
  QVariant faceName_, time_, group_, fixedNow_, photo_, groupPhoto_;
  QVariantList mentions_;
  qreal width_ = 0, textWidth_ = 0, textHeight_ = 0, nameHeight_ = 0;
};

}  // namespace vorn::ui

namespace vorn::ui {

// The room the stage's floating toggle needs at the bottom of the history it hosts; read by the
// history view as `StageRoom.toggleRoom` on its root item.
class StageRoomAttached : public QObject {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(qreal toggleRoom READ toggleRoom NOTIFY toggleRoomChanged)
  Q_PROPERTY(qreal bottomPadding READ bottomPadding NOTIFY toggleRoomChanged)
 public:
  using QObject::QObject;
  qreal toggleRoom() const { return room_; }
  qreal bottomPadding() const { return design::historyBottomPadding(room_); }
  void setToggleRoom(qreal room) {
    if (room == room_) return;
    room_ = room;
    Q_EMIT toggleRoomChanged();
  }
 Q_SIGNALS:
  void toggleRoomChanged();

 private:
  qreal room_ = 0;
};

class StageRoom : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("StageRoom is an attached property")
  QML_ATTACHED(vorn::ui::StageRoomAttached)
 public:
  static StageRoomAttached* qmlAttachedProperties(QObject* object) { return new StageRoomAttached(object); }
};

class StageStateLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool hasMessage MEMBER hasMessage_ NOTIFY changed)
  Q_PROPERTY(QQuickItem* history READ history WRITE setHistory NOTIFY changed)
  // Where the history is placed, unchanged.
  Q_PROPERTY(QQuickItem* historySlot MEMBER slot_ NOTIFY changed)
  Q_PROPERTY(bool showsAll MEMBER showsAll_ NOTIFY changed)
  Q_PROPERTY(bool replying MEMBER replying_ NOTIFY changed)
  Q_PROPERTY(bool hovering MEMBER hovering_ NOTIFY changed)
  Q_PROPERTY(qreal width MEMBER width_ NOTIFY changed)
  Q_PROPERTY(qreal contentHeight MEMBER contentHeight_ NOTIFY changed)
  Q_PROPERTY(qreal height READ height NOTIFY changed)
  Q_PROPERTY(qreal innerWidth READ innerWidth NOTIFY changed)
  Q_PROPERTY(qreal contentOffset READ contentOffset NOTIFY changed)
  Q_PROPERTY(bool showsGist READ showsGist NOTIFY changed)
  Q_PROPERTY(bool showsHistory READ showsHistory NOTIFY changed)
  Q_PROPERTY(bool canToggle READ canToggle NOTIFY changed)
  Q_PROPERTY(bool floats READ floats NOTIFY changed)
  Q_PROPERTY(QString toggleTitle READ toggleTitle NOTIFY changed)
  Q_PROPERTY(QString toggleSymbol READ toggleSymbol NOTIFY changed)
  Q_PROPERTY(qreal top READ top NOTIFY changed)
  Q_PROPERTY(qreal bottom READ bottom NOTIFY changed)
  Q_PROPERTY(qreal room READ room NOTIFY changed)
  Q_PROPERTY(QColor toggleText READ toggleText NOTIFY changed)
  Q_PROPERTY(QColor toggleCapsule READ toggleCapsule NOTIFY changed)
  Q_PROPERTY(QColor fill READ fill CONSTANT)
  Q_PROPERTY(qreal radius READ radius CONSTANT)
  Q_PROPERTY(qreal minHeight READ minHeight CONSTANT)
  Q_PROPERTY(qreal spacing READ spacing CONSTANT)
  Q_PROPERTY(qreal sidePadding READ sidePadding CONSTANT)
  Q_PROPERTY(qreal toggleBottom READ toggleBottom CONSTANT)
  Q_PROPERTY(qreal toggleTrailing READ toggleTrailing CONSTANT)
  Q_PROPERTY(qreal toggleHorizontal READ toggleHorizontal CONSTANT)
  Q_PROPERTY(qreal toggleVertical READ toggleVertical CONSTANT)
  Q_PROPERTY(qreal toggleGap READ toggleGap CONSTANT)
  Q_PROPERTY(qreal toggleSymbolSize READ toggleSymbolSize CONSTANT)
  Q_PROPERTY(QString toggleSymbolWeight READ toggleSymbolWeight CONSTANT)
  Q_PROPERTY(QFont toggleFont READ toggleFont CONSTANT)
  // Hover changes the toggle's ink and capsule on an ease-out.
  Q_PROPERTY(int hoverDuration READ hoverDuration CONSTANT)
  Q_PROPERTY(QEasingCurve hoverEasing READ hoverEasing CONSTANT)
  // The switch between the message and the conversation, chosen at the click.
  Q_PROPERTY(int fadeDuration READ fadeDuration NOTIFY changed)
  Q_PROPERTY(QEasingCurve fadeEasing READ fadeEasing NOTIFY changed)
 public:
  explicit StageStateLook(QObject* parent = nullptr) : QObject(parent) {
    connect(this, &StageStateLook::changed, this, &StageStateLook::writeRoom);
  }
  QQuickItem* history() const { return history_; }
  void setHistory(QQuickItem* item);
  design::StageState state() const { return design::stageState(hasMessage_, history_ != nullptr, showsAll_, replying_); }
  bool showsGist() const { return state().content == design::StageContent::gist; }
  bool showsHistory() const { return state().content == design::StageContent::history; }
  bool canToggle() const { return state().toggle != design::StageToggle::none; }
  bool floats() const { return state().floats; }
  QString toggleTitle() const { return QString::fromStdString(std::string(design::toggleTitle(state().toggle))); }
  QString toggleSymbol() const;
  qreal top() const { return state().top; }
  qreal bottom() const { return state().bottom; }
  qreal room() const { return state().room; }
  QColor toggleText() const { return kitColor(design::stageToggleLook(hovering_, floats()).text); }
  QColor toggleCapsule() const { return kitColor(design::stageToggleLook(hovering_, floats()).capsule); }
  QColor fill() const { return kitColor(design::StageLook::fill); }
  qreal radius() const { return 16; }
  qreal minHeight() const { return design::stageMinHeight; }
  qreal spacing() const { return 12; }
  qreal sidePadding() const { return 16; }
  qreal toggleBottom() const { return 6; }
  qreal toggleTrailing() const { return 8; }
  qreal toggleHorizontal() const { return 9; }
  qreal toggleVertical() const { return 5; }
  qreal toggleGap() const { return 5; }
  qreal toggleSymbolSize() const { return 9; }
  QString toggleSymbolWeight() const { return QStringLiteral("bold"); }
  QFont toggleFont() const { return kitFont(12, QFont::Medium); }
  int hoverDuration() const { return 160; }
  QEasingCurve hoverEasing() const { return QEasingCurve(QEasingCurve::OutQuad); }
  int fadeDuration() const { return fadeDuration_; }
  QEasingCurve fadeEasing() const { return fadeEasing_; }
  qreal height() const { return std::max(contentHeight_ + top() + bottom(), minHeight()); }
  qreal innerWidth() const { return std::max(width_ - 2 * sidePadding(), 0.0); }
  qreal contentOffset() const { return (top() - bottom()) / 2; }
  // The toggle: the other view, for the caller to keep.
  Q_INVOKABLE void flip();
 Q_SIGNALS:
  void changed();
  void toggled();

 private:
  void writeRoom();
  bool hasMessage_ = false, showsAll_ = false, replying_ = false, hovering_ = false;
  qreal width_ = 0, contentHeight_ = 0;
  int fadeDuration_ = 0;
  QEasingCurve fadeEasing_;
  QPointer<QQuickItem> history_;
  QQuickItem* slot_ = nullptr;
};

}  // namespace vorn::ui
