/*
 * Holds the property lists that QML binds to, with short formulas inline and longer ones in the
 * .cpp file. Writing an input announces the signal named in its declaration, and the outputs that
 * name this signal, or one chained to it, are then read again. An output must therefore name a
 * signal that covers whatever its formula reads, or QML keeps an old value. Plainer classes share
 * one changed signal, while RowLook, SkeletonLook and GistLook split inputs from outputs so that
 * measuring an item does not rewrite what it was measured from. Little is stored beyond inputs:
 * timings fixed at a flip, the last pick or request, and the items that the tabs and the stage
 * work with.
 */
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
#include "ui/design/look_property.h"

namespace vorn::ui {

// Declared ahead of the classes because their inline formulas call it.
QColor kitColor(design::Rgba c);
// The size is in the kit's logical pixels and not in Qt's points, so numbers from the kit can be
// passed as they are.
QFont kitFont(double size, QFont::Weight weight = QFont::Normal);
// The kit's ease-out curve.
QEasingCurve kitEaseOut();

// The relative time text's colour: the meaning's ink, else the given ink, else secondary.
class WhenTextLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  VORN_MEMBER(QString, meaning, changed)
  VORN_MEMBER(QVariant, ink, changed)
  VORN_VALUE_DEFINED(QColor, color, changed)
  VORN_CONSTANT(QFont, font, kitFont(12))
 public:
  using QObject::QObject;
 Q_SIGNALS:
  // Shared by both inputs, since either can decide the colour: writing an ink matters only while
  // the meaning gives none.
  void changed();

 private:
};

// Works in a chain: an input or a measure announces itself, recompute refreshes the stored look,
// and lookChanged makes the outputs read again. The mark at the front sets where the text begins:
// an avatar takes its own size plus the spacing, a symbol or a mood takes 24 plus the spacing, and
// a row with neither starts its text at 0. The subtitle's width leaves out only the mark and the
// cluster, so unlike the title it gives up nothing to a detail.
class RowLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  // Inputs.
  VORN_MEMBER(bool, hovering, inputChanged, false)
  VORN_MEMBER(bool, focused, inputChanged, false)
  VORN_MEMBER(bool, forceHover, inputChanged, false)
  VORN_MEMBER(bool, reduceMotion, inputChanged, false)
  VORN_MEMBER(int, actionCount, inputChanged, 0)
  VORN_MEMBER(bool, dimmed, inputChanged, false)
  VORN_MEMBER(bool, emphasized, inputChanged, false)
  VORN_MEMBER(QString, title, inputChanged)
  VORN_MEMBER(QVariant, detail, inputChanged)
  VORN_MEMBER(QVariant, subtitle, inputChanged)
  VORN_MEMBER(QVariant, tagName, inputChanged)
  VORN_MEMBER(QVariant, when, inputChanged)
  VORN_MEMBER(QString, whenStyle, inputChanged, QStringLiteral("moment"))
  // Measures of the row's own items notify apart from the inputs, so the items measured (bound to
  // inputs) are not written again by their own measure.
  VORN_MEMBER(qreal, available, measureChanged, 0)
  VORN_MEMBER(qreal, titleWidth, measureChanged, 0)
  VORN_MEMBER(qreal, detailWidth, measureChanged, 0)
  VORN_MEMBER(qreal, clusterWidth, measureChanged, 0)
  VORN_MEMBER(qreal, stripWidth, measureChanged, 0)
  VORN_MEMBER(bool, opens, inputChanged, false)
  VORN_MEMBER(QString, icon, inputChanged)
  VORN_MEMBER(QString, iconMeaning, inputChanged)
  // The leading mark: a person's avatar, else the symbol, else the mascot in a mood, else none.
  VORN_MEMBER(QVariant, avatarName, inputChanged)
  VORN_MEMBER(QString, mood, inputChanged)
  VORN_VALUE(bool, hasAvatar, lookChanged, present(avatarName_))
  VORN_VALUE(bool, hasMood, lookChanged, !hasAvatar() && icon_.isEmpty() && !mood_.isEmpty())
  VORN_VALUE(QString, avatarText, lookChanged, avatarName_.toString())
  VORN_VALUE(QString, moodName, lookChanged, hasMood() ? mood_ : QStringLiteral("idle"))
  VORN_CONSTANT(qreal, moodSize, 22)
  VORN_MEMBER(QVariantList, actions, inputChanged)
  // Outputs.
  VORN_VALUE_DEFINED(QStringList, actionTitles, lookChanged)
  // Each action with its quiet tone: its meaning's, else secondary.
  VORN_VALUE_DEFINED(QVariantList, stripActions, lookChanged)
  VORN_VALUE(int, cursor, lookChanged, opens_ ? Qt::PointingHandCursor : Qt::ArrowCursor)
  VORN_VALUE(bool, hasIcon, lookChanged, !hasAvatar() && !icon_.isEmpty())
  // The hidden mark of a row without one still names a symbol.
  VORN_VALUE(QString, iconName, lookChanged, hasIcon() ? icon_ : QStringLiteral("circle"))
  VORN_VALUE_DEFINED(QColor, iconColor, lookChanged)
  VORN_CONSTANT(qreal, iconSize, 13)
  VORN_VALUE_DEFINED(qreal, titleAreaWidth, lookChanged)
  // The second line takes the column's whole width, up to the trailing cluster.
  VORN_VALUE(qreal, subtitleWidth, lookChanged,
             std::max(available_ - textX() - (clusterWidth_ > 0 ? clusterWidth_ + minGap() : 0), 0.0))
  VORN_VALUE(qreal, textX, lookChanged,
             hasAvatar() ? avatarSize() + spacing() : hasIcon() || hasMood() ? markSide() + spacing() : 0)
  VORN_VALUE(qreal, opaqueWidth, lookChanged, std::max(available_ + 2 * padding() - fadeWidth() - maskedStrip(), 0.0))
  VORN_VALUE(QString, tagText, lookChanged, tagName_.toString())
  VORN_CONSTANT(qreal, tagSize, 12)
  VORN_CONSTANT(QString, quietVariant, QStringLiteral("quiet"))
  VORN_CONSTANT(qreal, stripTrailing, 4)
  VORN_CONSTANT(QColor, opaque, Qt::black)
  VORN_CONSTANT(QColor, clear, Qt::transparent)
  VORN_VALUE(bool, lifted, lookChanged, design::rowLifted(hovering_, focused_, forceHover_))
  VORN_VALUE(qreal, height, lookChanged, metrics().height)
  VORN_VALUE(qreal, spacing, lookChanged, metrics().spacing)
  VORN_VALUE(qreal, avatarSize, lookChanged, metrics().avatarSize)
  VORN_CONSTANT(qreal, markSide, 24)
  VORN_CONSTANT(qreal, padding, 10)
  VORN_CONSTANT(qreal, radius, 12)
  VORN_CONSTANT(qreal, minGap, 8)
  VORN_CONSTANT(qreal, detailGap, 6)
  VORN_CONSTANT(qreal, lineGap, 2)
  VORN_CONSTANT(qreal, clusterGap, 8)
  VORN_CONSTANT(qreal, stripGap, 2)
  VORN_VALUE(QColor, surface, lookChanged, kitColor(design::Rgba::white(look_.surfaceOpacity)))
  VORN_VALUE(bool, stripBuilt, lookChanged, look_.stripBuilt)
  VORN_VALUE(qreal, stripOpacity, lookChanged, look_.stripOpacity)
  VORN_VALUE(bool, stripTakesClicks, lookChanged, look_.stripTakesClicks)
  VORN_VALUE(qreal, clusterOpacity, lookChanged, look_.clusterOpacity)
  VORN_VALUE(qreal, fadeWidth, lookChanged, look_.fadeWidth)
  VORN_VALUE(bool, masked, lookChanged, look_.fadeWidth > 0)
  VORN_VALUE(qreal, rowOpacity, lookChanged, look_.rowOpacity)
  VORN_VALUE_DEFINED(bool, showsDetail, lookChanged)
  VORN_VALUE(bool, hasDetail, lookChanged, present(detail_))
  VORN_VALUE(bool, hasSubtitle, lookChanged, present(subtitle_))
  VORN_VALUE(bool, hasTag, lookChanged, present(tagName_))
  VORN_VALUE(bool, hasWhen, lookChanged, when_.toDateTime().isValid())
  VORN_VALUE(QString, detailText, inputChanged, detail_.toString())
  VORN_VALUE(QString, subtitleText, inputChanged, subtitle_.toString())
  VORN_VALUE(QFont, titleFont, inputChanged, kitFont(14, emphasized_ ? QFont::Medium : QFont::Normal))
  VORN_CONSTANT(QFont, detailFont, kitFont(13))
  VORN_CONSTANT(QColor, titleColor, kitColor(design::VornColor::primary))
  VORN_CONSTANT(QColor, detailColor, kitColor(design::VornColor::secondary))
  VORN_VALUE_DEFINED(QString, sentence, lookChanged)
  VORN_VALUE(int, duration, lookChanged, duration_)
  VORN_VALUE(QEasingCurve, easing, lookChanged, easing_)

 public:
  explicit RowLook(QObject* parent = nullptr);
  // The strip counts only while the fade is on. With 300 available and a padding of 10 on each
  // side, the row is 320 wide; a fade of 30 and a strip of 60 leave an opaqueWidth of 230, and
  // without a fade the whole 320 stays opaque.
  qreal maskedStrip() const { return look_.fadeWidth > 0 ? stripWidth_ : 0; }

  // Undefined arrives from QML as an invalid variant and null as a null one, and both count as
  // missing. Emptiness is not tested, so to leave a part out its property has to be undefined or
  // null.
  static bool present(const QVariant& v) { return v.isValid() && !v.isNull(); }

 Q_SIGNALS:
  // Outputs tied to this signal, such as detailText and titleFont, may read plain inputs only. One
  // that read look_ could run before recompute has refreshed it and show the previous state.
  void inputChanged();
  // Comes from the sizes the view reports back. An output that uses one of them has to name
  // lookChanged, as subtitleWidth does, because the signal for inputs stays silent here.
  void measureChanged();
  // Sent by recompute after the stored look has been replaced, for inputs and measures alike.
  void lookChanged();

 private:
  // Whether there is a subtitle decides the height, the spacing and the avatar's size together, so
  // the three come from one set. A detail or a tag has no say in it.
  design::RowMetrics metrics() const { return design::rowMetrics(hasSubtitle()); }
  void recompute();

  // Handed to the kit on each recompute and kept between calls, so it must live as long as the row
  // and not be made anew for each look.
  design::RowLiftState state_;
  // The result of the last recompute. The strip, cluster, fade and opacity outputs read it instead
  // of asking the kit again, so they all describe the same moment.
  design::RowLook look_;
  // The lifted state as of the last recompute, kept to notice a flip. It starts as false, so a row
  // at rest names no timing.
  bool wasLifted_ = false;
  // In milliseconds, and 0 until the first flip, so changes made before it happen at once. It is
  // written together with easing_, from one animation.
  int duration_ = 0;
  QEasingCurve easing_;
};

// The flags say what the toast was given, parts() lets the kit decide what is shown, and the shows
// outputs report that. The height is the content plus 8 above and below, but at least 44: content
// of 20 comes to 36 and is raised to 44, while content of 40 gives 56. The symbol's name falls
// back to a circle, so it is not empty even when no symbol is shown.
class ToastLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  VORN_MEMBER(bool, hasSymbol, changed, false)
  VORN_MEMBER(bool, hasUndo, changed, false)
  VORN_MEMBER(bool, hasDismiss, changed, false)
  VORN_MEMBER(QVariantList, reasons, changed)
  VORN_VALUE_DEFINED(QVariantList, chips, changed)
  VORN_MEMBER(bool, hasPrompt, changed, false)
  VORN_MEMBER(QString, meaning, changed)
  VORN_MEMBER(QString, systemImage, changed)
  VORN_VALUE(QString, symbolName, changed, systemImage_.isEmpty() ? QStringLiteral("circle") : systemImage_)
  VORN_MEMBER(qreal, contentHeight, changed, 0)
  VORN_MEMBER(qreal, rowWidth, changed, 0)
  VORN_MEMBER(qreal, buttonsWidth, changed, 0)
  VORN_MEMBER(qreal, symbolWidth, changed, 0)
  VORN_VALUE(qreal, height, changed, std::max(contentHeight_ + 2 * vertical(), minHeight()))
  VORN_VALUE_DEFINED(qreal, messageWidth, changed)
  VORN_VALUE(bool, showsSymbol, changed, parts().symbol)
  VORN_VALUE(bool, showsUndo, changed, parts().undoButton)
  VORN_VALUE(bool, showsClose, changed, parts().closeButton)
  VORN_VALUE(bool, showsReasons, changed, parts().reasonsRow)
  VORN_VALUE(bool, showsPrompt, changed, parts().prompt)
  VORN_VALUE(qreal, reasonsInset, changed, parts().reasonsInset)
  VORN_VALUE_DEFINED(QColor, symbolColor, changed)
  VORN_CONSTANT(QString, undoTitle, QStringLiteral("Undo"))
  VORN_CONSTANT(QString, dismissLabel, QStringLiteral("Dismiss"))
  VORN_CONSTANT(QString, closeSymbol, QStringLiteral("xmark"))
  VORN_CONSTANT(QString, quietVariant, QStringLiteral("quiet"))
  VORN_CONSTANT(QString, iconVariant, QStringLiteral("icon"))
  VORN_CONSTANT(QString, closeWeight, QStringLiteral("bold"))
  VORN_CONSTANT(QString, primaryTone, QStringLiteral("primary"))
  VORN_CONSTANT(QString, secondaryTone, QStringLiteral("secondary"))
  VORN_CONSTANT(qreal, minGap, 8)
  VORN_CONSTANT(qreal, rowSpacing, 10)
  VORN_CONSTANT(qreal, columnSpacing, 8)
  VORN_CONSTANT(qreal, reasonSpacing, 2)
  VORN_CONSTANT(qreal, promptGap, 4)
  VORN_CONSTANT(qreal, leading, 14)
  VORN_CONSTANT(qreal, trailing, 8)
  VORN_CONSTANT(qreal, vertical, 8)
  VORN_CONSTANT(qreal, minHeight, 44)
  VORN_CONSTANT(qreal, maxWidth, 520)
  VORN_CONSTANT(qreal, radius, 16)
  VORN_CONSTANT(qreal, closeSide, 24)
  VORN_CONSTANT(int, messageLines, 2)
  VORN_CONSTANT(qreal, symbolSize, 13)
  VORN_CONSTANT(qreal, closeSize, 10)
  VORN_CONSTANT(QFont, messageFont, kitFont(13))
  VORN_CONSTANT(QFont, promptFont, kitFont(12))
  VORN_CONSTANT(QColor, messageColor, kitColor(design::VornColor::primary))
  VORN_CONSTANT(QColor, promptColor, kitColor(design::VornColor::tertiary))
  VORN_CONSTANT(QColor, closeColor, kitColor(design::VornColor::tertiary))
  VORN_CONSTANT(QColor, fill, kitColor(design::VornColor::solidSurface.withOpacity(0.9)))

 public:
  using QObject::QObject;
  // Uses the flags and the number of reasons but no measure, so a width reported by the view
  // cannot change which parts are visible and set off another round of measuring.
  design::ToastParts parts() const;
  // The message takes what the symbol, the gap and the buttons leave.
 Q_SIGNALS:
  // One signal serves inputs, measures and outputs, so a measured width also has the chips read
  // again, and that builds a new list.
  void changed();

 private:
};

// Describes a loading placeholder: two layers of shapes and a band of light that sweeps over them.
// The band's ends are shifted by half its width, which turns a centre into a left edge: a band 80
// wide centred at -40 starts at -80. It moves only while the placeholder is shown, has a width and
// motion is not reduced. Turning drawn off empties both lists but leaves the height, so the layout
// around it does not jump.
class SkeletonLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  VORN_MEMBER(QString, kind, inputChanged, QStringLiteral("rows"))
  VORN_MEMBER(int, count, inputChanged, 0)
  VORN_MEMBER(qreal, width, inputChanged, 0)
  VORN_MEMBER(bool, shown, inputChanged, true)
  VORN_MEMBER(bool, reduceMotion, inputChanged, false)
  // A placeholder laid out but not drawn (hidden) lists no shapes, so its view makes none.
  VORN_MEMBER(bool, drawn, inputChanged, true)
  VORN_VALUE(qreal, height, lookChanged, design::skeletonHeight(kindValue(), count_))
  VORN_VALUE_DEFINED(QVariantList, panes, lookChanged)
  VORN_VALUE_DEFINED(QVariantList, ink, lookChanged)
  VORN_VALUE(bool, shimmers, lookChanged, shown_ && !reduceMotion_ && width_ > 0)
  VORN_VALUE(qreal, bandWidth, lookChanged, design::skeletonBand(width_).width)
  VORN_VALUE(qreal, bandFrom, lookChanged, design::skeletonBand(width_).fromX - bandWidth() / 2)
  VORN_VALUE(qreal, bandTo, lookChanged, design::skeletonBand(width_).toX - bandWidth() / 2)
  VORN_CONSTANT(int, sweepMilliseconds, 1600)
  // Each sweep eases in and out.
  VORN_CONSTANT_DEFINED(QEasingCurve, sweepEasing)
  VORN_CONSTANT(qreal, bandMiddle, 0.5)
  VORN_CONSTANT(QColor, paneFill, kitColor(design::Rgba::white(0.035)))
  VORN_CONSTANT(QColor, inkFill, kitColor(design::Rgba::white(0.07)))
  VORN_CONSTANT(QColor, bandEdge, kitColor(design::Rgba::white(0)))
  VORN_CONSTANT(QColor, bandLight, kitColor(design::Rgba::white(0.09)))
  VORN_CONSTANT(QString, label, QStringLiteral("Loading"))
 public:
  design::SkeletonKind kindValue() const;
  explicit SkeletonLook(QObject* parent = nullptr) : QObject(parent) {
    // Nothing is stored on a change, so the signal is passed straight on and the outputs are
    // worked out when they are read.
    connect(this, &SkeletonLook::inputChanged, this, &SkeletonLook::lookChanged);
  }
 Q_SIGNALS:
  // For the inputs only. A binding that reads an input back depends on this signal and not on the
  // one for outputs.
  void inputChanged();
  // For the outputs. Since it follows each input, writing the width builds both lists of shapes
  // again.
  void lookChanged();

 private:
};

// Per-frame marks: the views tick `time` (seconds since 1 January 2001) while the mark moves.
class WaitingDotsLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  VORN_MEMBER(qreal, dotSize, changed, 5)
  VORN_MEMBER(QString, meaning, changed, QStringLiteral("vorn"))
  VORN_MEMBER(bool, reduceMotion, changed, false)
  VORN_MEMBER(bool, shown, changed, true)
  VORN_VALUE(bool, moving, changed, !reduceMotion_ && shown_)
  VORN_VALUE(qreal, spacing, changed, 0.8 * dotSize_)
  VORN_VALUE(qreal, dotRadius, changed, dotSize_ / 2)
  VORN_VALUE_DEFINED(QColor, color, changed)
  VORN_VALUE(qreal, opacity0, changed, opacity(0))
  VORN_VALUE(qreal, opacity1, changed, opacity(1))
  VORN_VALUE(qreal, opacity2, changed, opacity(2))
 public:
  explicit WaitingDotsLook(QObject* parent = nullptr);
  // Moves the wave to the clock's current time.
  Q_INVOKABLE void tick();
  // Takes seconds on the same scale as tick(), counted from the kit's reference date. Calling it
  // directly holds the dots at a chosen phase until the next tick.
  void setTime(double seconds);
 Q_SIGNALS:
  // Fires on each tick, so colour and spacing are announced along with the opacities. Formulas
  // tied to it run at the rate of the ticks and should stay cheap.
  void changed();

 private:
  // Called with 0, 1 and 2. A QML property cannot take an index, so each dot has an output of its
  // own that passes its number here.
  qreal opacity(int dot) const;
  // Replaced by the clock's time while the constructor runs, so the 0 is not what the dots are
  // first drawn with.
  double time_ = 0;
};

// The large progress spinner: three quarters of a ring in the secondary ink, turning once a
// second while it is drawn on screen.
class ProgressSpinnerLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  VORN_MEMBER(qreal, size, changed, 32)
  VORN_MEMBER(qreal, lineWidth, changed, 3)
  VORN_MEMBER(bool, shown, changed, true)
  VORN_MEMBER(bool, drawn, changed, true)
  VORN_VALUE(bool, turning, changed, shown_ && drawn_)
  VORN_VALUE(qreal, centre, changed, size_ / 2)
  // The stroke keeps inside the square.
  VORN_VALUE(qreal, radius, changed, (size_ - lineWidth_) / 2)
  VORN_CONSTANT(qreal, startAngle, -90)
  VORN_CONSTANT(qreal, sweepAngle, 270)
  VORN_CONSTANT(qreal, fullTurn, 360)
  VORN_CONSTANT(int, turnMilliseconds, 1000)
  VORN_CONSTANT(QColor, color, kitColor(design::VornColor::secondary))
  VORN_CONSTANT(QColor, clear, Qt::transparent)
 public:
  using QObject::QObject;
 Q_SIGNALS:
  // A new size moves the centre and the radius together. At a size of 32 and a line of 3 the
  // radius is 14.5, and the outer half of the stroke adds 1.5, which reaches the edge at 16
  // exactly.
  void changed();
};

class StepProgressLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  VORN_MEMBER(int, current, changed, 0)
  VORN_MEMBER(int, count, changed, 0)
  VORN_VALUE_DEFINED(QVariantList, segments, changed)
  VORN_VALUE_DEFINED(QString, label, changed)
  VORN_CONSTANT(qreal, spacing, 7)
  VORN_CONSTANT(qreal, segmentHeight, 3)
  VORN_CONSTANT(qreal, radius, 1.5)
  VORN_MEMBER(bool, reduceMotion, changed, false)
  VORN_VALUE_DEFINED(int, duration, changed)
  VORN_VALUE_DEFINED(QEasingCurve, easing, changed)
 public:
  using QObject::QObject;
 Q_SIGNALS:
  // Also sent for reduceMotion, which has the segments built again, because each of them holds the
  // duration.
  void changed();

 private:
};

// The only computed value is whether the fix is shown, which the kit decides from both flags. The
// rest is constant, so the line stays 28 high whether or not the fix appears and nothing below it
// moves.
class StatusLineLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  VORN_MEMBER(bool, hasFixTitle, changed, false)
  VORN_MEMBER(bool, hasFix, changed, false)
  VORN_VALUE(bool, showsFix, changed, design::statusLineHasFix(hasFixTitle_, hasFix_))
  VORN_CONSTANT(qreal, height, 28)
  VORN_CONSTANT(qreal, spacing, 8)
  VORN_CONSTANT(qreal, markSize, 16)
  VORN_CONSTANT(qreal, fixPull, -4)
  VORN_CONSTANT(QString, quietVariant, QStringLiteral("quiet"))
  VORN_CONSTANT(QString, primaryTone, QStringLiteral("primary"))
  VORN_CONSTANT(QFont, font, kitFont(13))
  VORN_CONSTANT(QColor, color, kitColor(design::VornColor::secondary))
 public:
  using QObject::QObject;
 Q_SIGNALS:
  void changed();

 private:
};

// The view measures the text and the bubble is wrapped around it. With 300 available the text may
// take 280; a text of 120 makes a bubble of 140, placed at x 160 for the user's own line and at 0
// otherwise, and a longer text stops at 280 and fills the 300. The text area depends on the
// available width alone, so measuring text inside it does not alter it.
class QuoteLineLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  VORN_MEMBER(bool, mine, changed, false)
  VORN_MEMBER(QString, text, changed)
  VORN_MEMBER(qreal, available, changed, 0)
  VORN_MEMBER(qreal, textWidth, changed, 0)
  VORN_MEMBER(qreal, textHeight, changed, 0)
  VORN_VALUE_DEFINED(QColor, textColor, changed)
  VORN_VALUE_DEFINED(QColor, fill, changed)
  VORN_VALUE_DEFINED(QString, label, changed)
  VORN_CONSTANT(qreal, vertical, 6)
  VORN_VALUE(qreal, bubbleX, changed, mine_ ? available_ - bubbleWidth() : 0)
  VORN_VALUE(qreal, bubbleWidth, changed, std::min(textWidth_, textAreaWidth()) + 2 * horizontal())
  VORN_VALUE(qreal, bubbleHeight, changed, textHeight_ + 2 * vertical())
  VORN_VALUE(qreal, textX, changed, bubbleX() + horizontal())
  VORN_VALUE(qreal, textAreaWidth, changed, std::max(available_ - 2 * horizontal(), 0.0))
  // The bubble with bottom corners 12 and the top corner on the speaker's side 3.
  VORN_VALUE_DEFINED(QString, bubblePath, changed)
  VORN_CONSTANT(QFont, font, kitFont(13))
 public:
  using QObject::QObject;
  // The space on each side of the text. It is a plain method, so QML sees it only through textX
  // and the widths built from it.
  qreal horizontal() const { return 10; }
 Q_SIGNALS:
  void changed();

 private:
};

// Veiling does two things at once: it blurs the code by 6 and lowers its opacity to 0.45, timed by
// the same gentle preset. The inset is a share of the size, 14 at the default 200, so the margin
// around the code grows with the card.
class QrCodeLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  VORN_MEMBER(qreal, size, changed, 200)
  VORN_MEMBER(bool, veiled, changed, false)
  VORN_MEMBER(bool, reduceMotion, changed, false)
  VORN_VALUE(qreal, inset, changed, size_ * 0.07)
  VORN_CONSTANT(qreal, radius, 16)
  VORN_VALUE(qreal, blur, changed, veiled_ ? 6 : 0)
  VORN_VALUE(qreal, opacity, changed, veiled_ ? 0.45 : 1)
  VORN_VALUE_DEFINED(int, duration, changed)
  VORN_VALUE_DEFINED(QEasingCurve, easing, changed)
  VORN_CONSTANT(QColor, card, kitColor(design::VornColor::primary))
  VORN_CONSTANT(QString, label, QStringLiteral("QR code for WhatsApp"))
 public:
  using QObject::QObject;
 Q_SIGNALS:
  void changed();

 private:
};

// Shapes a wavy line beside a label. With 300 available, a label of 80 and two gaps of 10, each
// side gets (300 - 80 - 20) / 2 = 100. A label too wide for the row gives a width of 0 and not a
// negative one.
class WiggleLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  VORN_MEMBER(qreal, available, changed, 0)
  VORN_MEMBER(qreal, labelWidth, changed, 0)
  VORN_MEMBER(bool, fromTrailing, changed, false)
  // Each wave takes half the width beside the label and its two gaps.
  VORN_VALUE(qreal, width, changed, std::max((available_ - labelWidth_ - 2 * spacing()) / 2, 0.0))
  VORN_CONSTANT(QColor, clear, Qt::transparent)
  VORN_VALUE_DEFINED(QVariantList, points, changed)
  VORN_CONSTANT(qreal, height, 6)
  VORN_CONSTANT(qreal, lineWidth, 1)
  VORN_CONSTANT(qreal, spacing, 10)
 public:
  using QObject::QObject;
 Q_SIGNALS:
  void changed();

 private:
};

}  // namespace vorn::ui

namespace vorn::ui {

// Segmented tabs: equal tabs on a track, one chosen, arrow keys wrapping.
class TabsLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  // [{ value, title, icon, tint }]
  VORN_MEMBER(QVariantList, options, changed)
  VORN_MEMBER(QVariant, selection, changed)
  VORN_MEMBER(qreal, width, changed, 0)
  VORN_MEMBER(bool, reduceMotion, changed, false)
  VORN_VALUE_DEFINED(QEasingCurve, easing, changed)
  VORN_VALUE_DEFINED(QVariantList, tabs, changed)
  VORN_VALUE(int, count, changed, static_cast<int>(options_.size()))
  VORN_VALUE(bool, hasChoice, changed, chosenIndex().has_value())
  VORN_VALUE(qreal, highlightX, changed, inset() + static_cast<double>(chosenIndex().value_or(0)) * (tabWidth() + spacing()))
  VORN_VALUE_DEFINED(qreal, tabWidth, changed)
  VORN_CONSTANT(qreal, inset, 3)
  VORN_CONSTANT(qreal, spacing, 2)
  VORN_CONSTANT(qreal, tabHeight, 28)
  VORN_CONSTANT(qreal, height, tabHeight() + 2 * inset())
  VORN_CONSTANT(qreal, trackRadius, 10)
  VORN_CONSTANT(qreal, highlightRadius, 8)
  VORN_CONSTANT(QColor, track, kitColor(design::VornColor::paneFill))
  VORN_CONSTANT(QColor, highlight, kitColor(design::Rgba::white(0.16)))
  VORN_VALUE_DEFINED(int, duration, changed)
  Q_PROPERTY(QVariant picked READ pickedValue NOTIFY picked)
  // The item whose Left and Right keys step the tabs.
  Q_PROPERTY(QObject* keys READ keys WRITE setKeys NOTIFY changed)
 public:
  using QObject::QObject;
  // Not called picked, because that name belongs to the signal that announces it.
  QVariant pickedValue() const { return picked_; }
  QObject* keys() const { return keys_; }
  void setKeys(QObject* item);
  // Sees all events of the item given to setKeys, so it tests the type before treating one as a
  // key press. A held arrow key repeats its press and so steps again.
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The highlight, the tabs and the arrow steps all go by this index, so they agree on the chosen
  // tab. highlightX falls back to index 0 when there is none, so hasChoice has to be read before
  // the highlight is shown. With tabs of 100, index 2 puts the highlight at 3 + 2 * 102 = 207.
  std::optional<std::size_t> chosenIndex() const;
  // The value an arrow step chooses; invalid when no tab is chosen (the key goes on).
  Q_INVOKABLE QVariant step(int delta) const;
  // An arrow key: chooses the next tab (wrapping) and gives true, or false when none is chosen.
  Q_INVOKABLE bool stepBy(int delta);
  // A click: writes the tab's value, also when it is already chosen.
  Q_INVOKABLE void pick(const QVariant& value);
 Q_SIGNALS:
  void changed();
  // Fires for a click or an arrow step but not when the selection is written from outside, so a
  // handler can store the value and write it back without setting itself off again.
  void picked();

 private:
  // The last value given to pick, and invalid until then. It stays as it is when another selection
  // is written from outside, so it tells what was asked for and not what is chosen.
  QVariant picked_;
  // Null until an item is set. eventFilter compares the watched object with it and leaves other
  // objects alone.
  QObject* keys_ = nullptr;
};

// The priority picker and star: the tabs' options, the explanation and the change to ask for.
class PriorityLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  VORN_MEMBER(QString, priority, changed, QStringLiteral("normal"))
  VORN_MEMBER(QString, name, changed)
  VORN_CONSTANT_DEFINED(QVariantList, options)
  VORN_VALUE_DEFINED(QString, explanation, changed)
  VORN_VALUE(QString, label, changed, QString::fromStdString(design::priorityPickerLabel(name_.toStdString())))
  VORN_VALUE(QString, starLabel, changed, QString::fromStdString(design::starLabel(name_.toStdString())))
  VORN_VALUE(QString, starTooltip, changed, QString::fromStdString(std::string(design::starTooltip(important()))))
  VORN_VALUE_DEFINED(QString, starToggle, changed)
  VORN_VALUE(bool, important, changed, priority_ == QLatin1String("important"))
  VORN_CONSTANT(QFont, font, kitFont(13))
  VORN_CONSTANT(QColor, color, kitColor(design::VornColor::secondary))
  VORN_CONSTANT(qreal, spacing, 8)
  VORN_CONSTANT(qreal, starSize, 15)
  VORN_VALUE(QString, wanted, requested, wanted_)
 public:
  using QObject::QObject;
  // The change a tab's write asks for; empty for the current priority.
  Q_INVOKABLE QString change(const QVariant& chosen) const;
  // A tab's write: asks for the change only when it differs from the current priority.
  Q_INVOKABLE void request(const QVariant& chosen);
 Q_SIGNALS:
  // Sent for a new priority or name. The options do not depend on either, so they are declared
  // constant and the tabs are not rebuilt when the priority changes.
  void changed();
  // Fires on each accepted request, even if the wanted value is the same as last time. Act on the
  // signal and not on a change of the value, or a repeated request is missed.
  void requested();

 private:
  // Empty until the first request, and kept after it, so it may name a priority that has long been
  // granted.
  QString wanted_;
};

}  // namespace vorn::ui

namespace vorn::ui {

// One decision, raised, made by the kit from lit and hovering, drives both the glass behind the
// pill and its text colour, so the two cannot disagree. The width is the content plus 12 on each
// side, 84 for a content of 60. The timing is picked by animatesLit and reduceMotion, and whether
// the pill is lit plays no part in it.
class QuietPillLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  VORN_MEMBER(bool, lit, changed, false)
  VORN_MEMBER(bool, hovering, changed, false)
  VORN_MEMBER(bool, animatesLit, changed, false)
  VORN_MEMBER(bool, reduceMotion, changed, false)
  VORN_MEMBER(qreal, contentWidth, changed, 0)
  VORN_VALUE(qreal, width, changed, contentWidth_ + 2 * padding())
  VORN_VALUE(bool, raised, changed, design::pillRaised(lit_, hovering_))
  VORN_VALUE(qreal, glassOpacity, changed, raised() ? 1 : 0)
  VORN_VALUE(QColor, color, changed, kitColor(raised() ? design::VornColor::primary : design::VornColor::secondary))
  VORN_VALUE_DEFINED(int, duration, changed)
  VORN_VALUE_DEFINED(QEasingCurve, easing, changed)
  VORN_CONSTANT(qreal, height, 32)
  VORN_CONSTANT(qreal, padding, 12)
  VORN_CONSTANT(qreal, spacing, 6)
  VORN_CONSTANT(qreal, symbolSize, 11.5)
  VORN_CONSTANT(QString, symbolWeight, QStringLiteral("semibold"))
  VORN_CONSTANT(QFont, font, kitFont(13, QFont::Medium))
 public:
  using QObject::QObject;
 Q_SIGNALS:
  void changed();

 private:
};

// Waiting is not a flag of its own: any waitingTitle other than undefined or null turns it on.
// That swaps the title, hides the key caps, mutes the text colour and counts in the lift, so
// clearing the title is what ends it. The width is the content plus 22 on each side, 104 for a
// content of 60, unless minWidth is larger. The press shrinks the button to 0.98 only when motion
// is not reduced, while the fill reacts to the press either way.
class StepButtonLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  VORN_MEMBER(QVariant, waitingTitle, changed)
  VORN_MEMBER(QString, title, changed)
  VORN_MEMBER(QStringList, keys, changed)
  VORN_MEMBER(bool, enabled, changed, true)
  VORN_MEMBER(bool, hovering, changed, false)
  VORN_MEMBER(bool, focused, changed, false)
  VORN_MEMBER(bool, pressed, changed, false)
  VORN_MEMBER(bool, forceHover, changed, false)
  VORN_MEMBER(bool, backdrop, changed, false)
  VORN_MEMBER(bool, reduceMotion, changed, false)
  VORN_VALUE_DEFINED(QEasingCurve, easing, changed)
  VORN_MEMBER(qreal, contentWidth, changed, 0)
  VORN_MEMBER(qreal, minWidth, changed, 0)
  VORN_VALUE(qreal, width, changed, std::max(contentWidth_ + 2 * padding(), minWidth_))
  VORN_VALUE(bool, waiting, changed, waitingTitle_.isValid() && !waitingTitle_.isNull())
  VORN_VALUE(bool, showsKeys, changed, !waiting() && !keys_.isEmpty())
  VORN_VALUE(QString, shownTitle, changed, waiting() ? waitingTitle_.toString() : title_)
  VORN_VALUE_DEFINED(QString, hint, changed)
  VORN_VALUE_DEFINED(QVariantList, caps, changed)
  VORN_VALUE(QColor, textColor, changed, kitColor(waiting() ? design::VornColor::secondary : design::VornColor::primary))
  VORN_VALUE(QColor, fill, changed, kitColor(design::Rgba::white(design::stepButtonFill(pressed_, lifted()))))
  VORN_VALUE(qreal, opacity, changed, design::disabledOpacity(enabled_, backdrop_))
  VORN_VALUE(qreal, scale, changed, pressed_ && !reduceMotion_ ? 0.98 : 1)
  VORN_VALUE_DEFINED(int, duration, changed)
  VORN_CONSTANT_DEFINED(QFont, font)
  VORN_CONSTANT(qreal, height, 44)
  VORN_CONSTANT(qreal, padding, 22)
  VORN_CONSTANT(qreal, spacing, 9)
  VORN_CONSTANT(qreal, capSpacing, 3)
  VORN_CONSTANT(qreal, capsLead, 4)
  VORN_CONSTANT(qreal, dotsLead, 2)
  VORN_CONSTANT(qreal, dotSize, 5)
  VORN_CONSTANT(QString, dotsMeaning, QStringLiteral("vorn"))
 public:
  using QObject::QObject;
  // The kit gets the enabled and waiting states along with hover and focus, so the rule for when a
  // button may lift stays in one place. QML sees the result through the fill.
  bool lifted() const { return design::stepButtonLifted(enabled_, waiting(), hovering_, focused_, forceHover_); }
 Q_SIGNALS:
  void changed();

 private:
};

}  // namespace vorn::ui

namespace vorn::ui {

// One WhatsApp message on the stage: the face with the first name, the trail and the bubble with
// the text and its time, leaning by a share of the free width; the user's own drawn mirrored.
class GistLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  VORN_MEMBER(QString, text, inputChanged)
  VORN_MEMBER(bool, mine, inputChanged, false)
  VORN_MEMBER(QString, name, inputChanged)
  VORN_MEMBER(QVariant, faceName, inputChanged)
  VORN_MEMBER(QVariant, time, inputChanged)
  VORN_MEMBER(QVariant, group, inputChanged)
  VORN_MEMBER(bool, inGroup, inputChanged, false)
  VORN_MEMBER(QVariant, photo, inputChanged)
  VORN_MEMBER(QVariant, groupPhoto, inputChanged)
  VORN_VALUE(bool, isGroup, changed, design::isGroupMessage(message()))
  VORN_VALUE(qreal, faceWidth, changed, isGroup() ? design::groupStackMetrics(avatar()).width : avatar())
  VORN_VALUE(QString, faceDisplayName, changed, QString::fromStdString(design::gistFaceName(message())))
  VORN_VALUE(QString, photoKey, changed, photo_.toString())
  VORN_VALUE(QString, groupPhotoKey, changed, groupPhoto_.toString())
  Q_PROPERTY(QString groupName READ groupLine NOTIFY changed)
  VORN_VALUE(QString, faceButtonLabel, changed, QString::fromStdString(design::gistFaceButtonLabel(message())))
  VORN_MEMBER(QVariantList, mentions, inputChanged)
  // A change of `leans` slides the gist on the snappy preset (reduced under reduce motion); any
  // other move of `x` (a new width) is at once.
  Q_PROPERTY(bool leans READ leans WRITE setLeans NOTIFY inputChanged)
  VORN_MEMBER(bool, reduceMotion, inputChanged, false)
  VORN_VALUE(int, leanDuration, leanAnimationChanged, leanDuration_)
  VORN_VALUE(QEasingCurve, leanEasing, leanAnimationChanged, leanEasing_)
  VORN_MEMBER(QVariant, fixedNow, inputChanged)
  Q_PROPERTY(qreal width READ width WRITE setWidth NOTIFY changed)
  VORN_MEMBER(qreal, textWidth, changed, 0)
  VORN_MEMBER(qreal, textHeight, changed, 0)
  VORN_MEMBER(qreal, nameHeight, changed, 0)

  VORN_VALUE_DEFINED(QString, when, changed)
  VORN_VALUE(bool, hasWhen, changed, time_.toDateTime().isValid())
  // Read by the words measured into `textWidth`: it follows the inputs alone.
  VORN_VALUE_DEFINED(QVariant, room, inputChanged)
  VORN_VALUE(bool, rich, changed, design::gistUsesRichWords(message(), hasWhen()))
  VORN_VALUE_DEFINED(QString, label, changed)
  VORN_VALUE(QString, firstName, changed, QString::fromStdString(design::firstName(name_.toStdString())))
  VORN_VALUE(QString, groupLine, changed, group_.toString())
  VORN_VALUE(bool, hasGroupLine, changed, design::gistGroupLine(message()).has_value())
  VORN_VALUE_DEFINED(QString, initials, changed)
  VORN_VALUE_DEFINED(QColor, faceFill, changed)
  VORN_VALUE_DEFINED(QColor, faceInk, changed)
  VORN_VALUE(QColor, bubble, changed, kitColor(design::gistLook(mine_).bubble))
  VORN_VALUE(QColor, textColor, changed, kitColor(design::gistLook(mine_).text))
  VORN_VALUE(QColor, chipFill, changed, kitColor(design::gistLook(mine_).chipFill))
  VORN_VALUE(QColor, timeColor, changed, kitColor(design::gistLook(mine_).time))
  VORN_CONSTANT(QColor, nameColor, kitColor(design::VornColor::secondary))
  VORN_CONSTANT(QColor, groupColor, kitColor(design::VornColor::tertiary))
  VORN_CONSTANT(QFont, nameFont, kitFont(12, QFont::Medium))
  VORN_CONSTANT(QFont, timeFont, kitFont(10.5))
  VORN_CONSTANT(QFont, initialsFont, kitFont(15, QFont::DemiBold))
  VORN_CONSTANT(QFont, textFont, kitFont(14))
  VORN_CONSTANT(qreal, trailWidth, 24)
  VORN_CONSTANT(qreal, trailHeight, 22)
  VORN_CONSTANT(qreal, trailOrigin, 12)
  VORN_CONSTANT(qreal, textSize, 14)
  VORN_CONSTANT(qreal, roomSize, 10.5)
  VORN_CONSTANT(int, maxLines, 7)
  VORN_CONSTANT(qreal, avatar, 38)
  VORN_CONSTANT(qreal, textMaxWidth, 300 - 2 * bubblePaddingX())
  VORN_CONSTANT(qreal, bubblePaddingX, 14)
  VORN_CONSTANT(qreal, bubblePaddingY, 10)
  VORN_CONSTANT(qreal, bubbleRadius, 18)
  VORN_CONSTANT(qreal, timeDrop, 2)
  VORN_CONSTANT(qreal, columnGap, 5)
  // Geometry, in the gist's own coordinates.
  VORN_VALUE(qreal, x, changed, design::leanX(design::gistLeanShare(leans_), 0, width_, totalWidth()))
  VORN_VALUE(qreal, faceX, changed, mine_ ? bubbleWidth() + 2 + 24 + 2 : 0)
  VORN_VALUE(qreal, avatarY, changed, mouth() - avatar() / 2)
  VORN_VALUE(qreal, trailX, changed, mine_ ? bubbleWidth() + 2 : faceWidth() + 2)
  VORN_VALUE(qreal, trailY, changed, mouth() - 19)
  VORN_VALUE(qreal, trailMirror, changed, mine_ ? -1 : 1)
  VORN_VALUE_DEFINED(QVariantList, trail, changed)
  VORN_VALUE(qreal, bubbleX, changed, mine_ ? 0 : faceWidth() + 2 + 24 + 2)
  VORN_VALUE(qreal, bubbleY, changed, mouth() - 12 - bubbleHeight())
  VORN_VALUE(qreal, bubbleWidth, changed, std::min(textWidth_, textMaxWidth()) + 2 * bubblePaddingX())
  VORN_VALUE(qreal, bubbleHeight, changed, textHeight_ + 2 * bubblePaddingY())
  VORN_VALUE_DEFINED(qreal, height, changed)
  VORN_VALUE(qreal, totalWidth, changed, faceWidth() + 2 + 24 + 2 + bubbleWidth())

 public:
  // Inputs notify on their own, so a binding that reads one back is not re-run by a measurement.
  explicit GistLook(QObject* parent = nullptr) : QObject(parent) {
    // Chains the inputs into changed, so the outputs need to name only that one. Measures and a
    // new width fire changed alone, which leaves bindings on the inputs at rest.
    connect(this, &GistLook::inputChanged, this, &GistLook::changed);
  }
  // Gathers the inputs only, no width or measured size, so what the kit decides from it cannot
  // shift while the text is being measured. It is built again for each getter that needs it.
  design::StageMessage message() const;
  // The height at which the face, the trail and the bubble line up: the bubble ends 12 above it,
  // the trail's box starts 19 above it and the avatar is centred on it. Taking the largest of the
  // three reaches keeps them all from going above 0. A bubble of 40 gives 52, which puts its top
  // exactly at 0.
  qreal mouth() const { return std::max({bubbleHeight() + 12, 19.0, avatar() / 2}); }
  bool leans() const { return leans_; }
  void setLeans(bool on);
  // The width the gist can move in, not the one it fills, which is totalWidth. A face of 38, a
  // trail of 24 with 2 on either side and a bubble of 120 fill 186, and x is worked out from both.
  qreal width() const { return width_; }
  void setWidth(qreal width);
 Q_SIGNALS:
  void inputChanged();
  void changed();
  // Apart from the other two signals, so the view's animation has its duration and curve before
  // the signal that moves x arrives.
  void leanAnimationChanged();

 private:
  void setLeanAnimation(int ms, const QEasingCurve& easing);

  bool leans_ = false;
  qreal width_ = 0;
  // A duration of 0 means that x jumps. That is the state before the first lean and again after
  // each new width, until the next lean names a slide.
  int leanDuration_ = 0;
  QEasingCurve leanEasing_;
};

}  // namespace vorn::ui

namespace vorn::ui {

// The room the stage's floating toggle needs at the bottom of the history it hosts; read by the
// history view as `StageRoom.toggleRoom` on its root item.
class StageRoomAttached : public QObject {
  Q_OBJECT
  QML_ANONYMOUS
  VORN_VALUE(qreal, toggleRoom, toggleRoomChanged, room_)
  VORN_VALUE(qreal, bottomPadding, toggleRoomChanged, design::historyBottomPadding(room_))
 public:
  using QObject::QObject;
  void setToggleRoom(qreal room) {
    // The stage writes the room on each of its changes, hover and resize included. Stopping here
    // when nothing differs keeps the history from laying out its bottom padding again each time.
    if (room == room_) return;
    room_ = room;
    Q_EMIT toggleRoomChanged();
  }
 Q_SIGNALS:
  // Serves the room and the padding derived from it, so the two are read again together.
  void toggleRoomChanged();

 private:
  // Stays 0 until a stage writes it, so a history used on its own reads no room for a toggle.
  qreal room_ = 0;
};

// Gives QML a name to reach the attached object by and holds nothing itself. The stage writes the
// room on the history's root item and the history reads it there, so neither needs a reference to
// the other's type.
class StageRoom : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("StageRoom is an attached property")
  QML_ATTACHED(vorn::ui::StageRoomAttached)
 public:
  // Parented to the item it is attached to, so it is deleted along with that item. The QML engine
  // keeps the result, so later lookups on the same item find the same room.
  static StageRoomAttached* qmlAttachedProperties(QObject* object) { return new StageRoomAttached(object); }
};

// Decides whether the stage shows the message or the history, which toggle it offers and how much
// space surrounds the content. All of that comes from state(), so content, toggle and padding fit
// each other. The content's offset is half the difference of the paddings: a top of 16 and a
// bottom of 40 give -12, which lifts centred content to the middle of the space they leave. The
// height is the content plus both paddings, but not below the kit's minimum.
class StageStateLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  VORN_MEMBER(bool, hasMessage, changed, false)
  Q_PROPERTY(QQuickItem* history READ history WRITE setHistory NOTIFY changed)
  // Where the history is placed, unchanged.
  Q_PROPERTY(QQuickItem* historySlot MEMBER slot_ NOTIFY changed)
  VORN_MEMBER(bool, showsAll, changed, false)
  VORN_MEMBER(bool, replying, changed, false)
  VORN_MEMBER(bool, hovering, changed, false)
  VORN_MEMBER(qreal, width, changed, 0)
  VORN_MEMBER(qreal, contentHeight, changed, 0)
  VORN_VALUE(qreal, height, changed, std::max(contentHeight_ + top() + bottom(), minHeight()))
  VORN_VALUE(qreal, innerWidth, changed, std::max(width_ - 2 * sidePadding(), 0.0))
  VORN_VALUE(qreal, contentOffset, changed, (top() - bottom()) / 2)
  VORN_VALUE(bool, showsGist, changed, state().content == design::StageContent::gist)
  VORN_VALUE(bool, showsHistory, changed, state().content == design::StageContent::history)
  VORN_VALUE(bool, canToggle, changed, state().toggle != design::StageToggle::none)
  VORN_VALUE(bool, floats, changed, state().floats)
  VORN_VALUE(QString, toggleTitle, changed, QString::fromStdString(std::string(design::toggleTitle(state().toggle))))
  VORN_VALUE_DEFINED(QString, toggleSymbol, changed)
  VORN_VALUE(qreal, top, changed, state().top)
  VORN_VALUE(qreal, bottom, changed, state().bottom)
  VORN_VALUE(qreal, room, changed, state().room)
  VORN_VALUE(QColor, toggleText, changed, kitColor(design::stageToggleLook(hovering_, floats()).text))
  VORN_VALUE(QColor, toggleCapsule, changed, kitColor(design::stageToggleLook(hovering_, floats()).capsule))
  VORN_CONSTANT(QColor, fill, kitColor(design::StageLook::fill))
  VORN_CONSTANT(qreal, radius, 16)
  VORN_CONSTANT(qreal, minHeight, design::stageMinHeight)
  VORN_CONSTANT(qreal, spacing, 12)
  VORN_CONSTANT(qreal, sidePadding, 16)
  VORN_CONSTANT(qreal, toggleBottom, 6)
  VORN_CONSTANT(qreal, toggleTrailing, 8)
  VORN_CONSTANT(qreal, toggleHorizontal, 9)
  VORN_CONSTANT(qreal, toggleVertical, 5)
  VORN_CONSTANT(qreal, toggleGap, 5)
  VORN_CONSTANT(qreal, toggleSymbolSize, 9)
  VORN_CONSTANT(QString, toggleSymbolWeight, QStringLiteral("bold"))
  VORN_CONSTANT(QFont, toggleFont, kitFont(12, QFont::Medium))
  // Hover changes the toggle's ink and capsule on an ease-out.
  VORN_CONSTANT(int, hoverDuration, 160)
  VORN_CONSTANT(QEasingCurve, hoverEasing, kitEaseOut())
  // The switch between the message and the conversation, chosen at the click.
  VORN_VALUE(int, fadeDuration, changed, fadeDuration_)
  VORN_VALUE(QEasingCurve, fadeEasing, changed, fadeEasing_)
 public:
  explicit StageStateLook(QObject* parent = nullptr) : QObject(parent) {
    // Each change of the stage runs writeRoom, because hovering, replying or a new history may all
    // alter the state. writeRoom must not emit changed itself, or the two would call each other
    // without end.
    connect(this, &StageStateLook::changed, this, &StageStateLook::writeRoom);
  }
  QQuickItem* history() const { return history_; }
  void setHistory(QQuickItem* item);
  // Worked out on each read from the four facts it is given. A history that has been destroyed
  // reads as null here and so counts as none.
  design::StageState state() const { return design::stageState(hasMessage_, history_ != nullptr, showsAll_, replying_); }
  // The toggle: the other view, for the caller to keep.
  Q_INVOKABLE void flip();
 Q_SIGNALS:
  // The slot is announced by it as well, so a slot that is set after the history still gets the
  // history moved into it.
  void changed();
  // Sent by flip only, after changed, for the owner to read showsAll and keep it. Writing showsAll
  // from outside does not fire it, so restoring a kept value does not look like a click.
  void toggled();

 private:
  void writeRoom();
  // Stays 0 until the first flip, so a view chosen from outside before then appears at once;
  // afterwards the timing of the last flip stands.
  int fadeDuration_ = 0;
  QEasingCurve fadeEasing_;
  // Clears itself when the item is deleted, which can happen while the stage is still there.
  // state() and writeRoom rely on that to see that there is no history.
  QPointer<QQuickItem> history_;
  QQuickItem* slot_ = nullptr;
};

}  // namespace vorn::ui
