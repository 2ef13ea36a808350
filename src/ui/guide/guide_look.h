#pragma once
// The tour's look for QML: its fonts, colours, measures and animations, always dark.
//
//   GuideLook { id: look; reduceMotion: root.DesignEnvironment.reduceMotion
//               glassMode: root.DesignEnvironment.glassMode
//               reduceTransparency: root.DesignEnvironment.reduceTransparency }
//   GuideButtonLook { prominent: true; large: true; hovering: hover.hovered; pressed: control.pressed }

#include <QColor>
#include <QEasingCurve>
#include <QFont>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "ui/design/look_property.h"

namespace vorn::ui {

// The fonts the tip is set and measured in.
namespace GuideFonts {
QFont title();
QFont message();
QFont counter();
QFont symbol(double points);
// The font as Qt Quick lays it out: whole pixels (a fractional size is cut down).
QFont laidOut(const QFont& font);
// Line heights the tip's texts are laid out with (the message's adds its spacing of 1.5).
double titleLine();
double messageLine();
}  // namespace GuideFonts

class GuideLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  VORN_MEMBER(bool, reduceMotion, changed, false)
  VORN_MEMBER(QString, glassMode, changed, QStringLiteral("automatic"))
  VORN_MEMBER(bool, reduceTransparency, changed, false)

  // Animations: the phase's quick ease, the hole's snappy spring (none under reduce motion).
  VORN_VALUE_DEFINED(int, phaseDuration, changed)
  VORN_VALUE_DEFINED(QEasingCurve, phaseEasing, changed)
  VORN_VALUE(bool, holeAnimates, changed, !reduceMotion_)
  VORN_CONSTANT_DEFINED(int, holeDuration)
  VORN_CONSTANT_DEFINED(QEasingCurve, holeEasing)
  VORN_VALUE(double, tipInsertScale, changed, reduceMotion_ ? 1 : 0.9)

  // The surface under the tip and the dialogs.
  VORN_VALUE_DEFINED(QColor, surfaceBase, changed)
  VORN_VALUE_DEFINED(QColor, surfaceVeil, changed)
  VORN_VALUE_DEFINED(QColor, surfaceShadow, changed)
  VORN_VALUE_DEFINED(double, surfaceShadowRadius, changed)
  VORN_VALUE_DEFINED(double, surfaceShadowOffset, changed)
  VORN_VALUE(double, surfaceGlowRadius, changed, surfaceShadowRadius() / 2)
  VORN_VALUE(int, surfaceShadowSamples, changed, static_cast<int>(2 * surfaceShadowRadius() + 1))

  VORN_CONSTANT_DEFINED(QColor, primary)
  VORN_CONSTANT_DEFINED(QColor, secondary)
  VORN_CONSTANT_DEFINED(QColor, tertiary)
  VORN_CONSTANT_DEFINED(QColor, accent)
  VORN_CONSTANT_DEFINED(QColor, green)

  VORN_CONSTANT(QFont, titleFont, GuideFonts::title())
  VORN_CONSTANT(QFont, messageFont, GuideFonts::message())
  VORN_CONSTANT(QFont, counterFont, GuideFonts::counter())
  VORN_CONSTANT(QFont, stepSymbolFont, GuideFonts::symbol(22))
  VORN_CONSTANT(QFont, closeFont, GuideFonts::symbol(10.5))
  VORN_CONSTANT_DEFINED(QFont, dialogTitleFont)
  VORN_CONSTANT_DEFINED(QFont, dialogMessageFont)
  VORN_CONSTANT_DEFINED(QFont, rowTitleFont)
  VORN_CONSTANT_DEFINED(QFont, rowDetailFont)
  VORN_CONSTANT(QFont, leadSymbolFont, GuideFonts::symbol(64))
  VORN_CONSTANT(double, titleLine, GuideFonts::titleLine())
  VORN_CONSTANT(double, messageLine, GuideFonts::messageLine())
  VORN_CONSTANT_DEFINED(double, dialogMessageLine)
  VORN_CONSTANT_DEFINED(double, rowDetailLine)

  // The tip's measures.
  VORN_CONSTANT_DEFINED(double, tipWidth)
  VORN_CONSTANT(double, tipPadding, kTipPadding)
  VORN_CONSTANT(double, tipPaddings, 2 * kTipPadding)
  VORN_CONSTANT(double, tipColumnWidth, columnWidth())
  VORN_CONSTANT(double, tipRowSpacing, kTipRowSpacing)
  VORN_CONSTANT(double, tipSymbolBox, kTipSymbolBox)
  VORN_CONSTANT(double, tipSymbolTop, kTipSymbolTop)
  VORN_CONSTANT(double, tipSymbolHeight, symbolHeight())
  VORN_CONSTANT(double, tipControlsHeight, controlsHeight())
  VORN_CONSTANT(double, tipTextSpacing, kTipTextSpacing)
  VORN_CONSTANT(double, tipControlsTop, kTipControlsTop)
  VORN_CONSTANT(double, tipControlsSpacing, 8)
  VORN_CONSTANT(double, tipCloseBox, kTipCloseBox)
  VORN_CONSTANT_DEFINED(double, arrowRoom)

  // The dialogs' measures.
  VORN_CONSTANT(double, dialogSide, 40)
  VORN_CONSTANT(double, dialogTop, 40)
  VORN_CONSTANT(double, dialogBottom, 32)
  VORN_CONSTANT(double, dialogRadius, 26)
  VORN_CONSTANT(double, dialogTitleTop, 16)
  VORN_CONSTANT(double, dialogButtonsTop, 28)
  VORN_CONSTANT(double, dialogLead, 88)
  VORN_CONSTANT(double, openingWidth, 420)
  VORN_CONSTANT(double, openingContentWidth, openingWidth() - 2 * dialogSide())
  // Two equal buttons with their gap fill the row.
  VORN_CONSTANT(double, openingButtonWidth, (openingButtonsWidth() - openingButtonsSpacing()) / 2)
  VORN_CONSTANT(double, closingContentWidth, closingWidth() - 2 * dialogSide())
  VORN_CONSTANT(double, openingMessageTop, 8)
  VORN_CONSTANT(double, openingButtonsWidth, 316)
  VORN_CONSTANT(double, openingButtonsSpacing, 12)
  VORN_CONSTANT(double, closingWidth, 460)
  VORN_CONSTANT(double, closingRowsTop, 24)
  VORN_CONSTANT(double, closingRowsSpacing, 18)
  VORN_CONSTANT(double, closingSymbolBox, 32)
  VORN_CONSTANT(double, closingPartsSpacing, 16)
  VORN_CONSTANT(double, closingTextSpacing, 2)
  VORN_CONSTANT(double, closingButtonMinWidth, 200)

 public:
  explicit GuideLook(QObject* parent = nullptr);





  static constexpr double kTipPadding = 18;
  static constexpr double kTipSymbolBox = 30;
  static constexpr double kTipRowSpacing = 12;
  static constexpr double kTipCloseBox = 20;
  static constexpr double kTipTextSpacing = 4;
  static constexpr double kTipControlsTop = 14;
  static constexpr double kTipSymbolTop = 1;
  // The title and message column: the tip less its padding, the symbol, the close box and the gaps.
  static double columnWidth();
  // The symbol's box: its top inset and one line of the 22-point symbol font.
  static double symbolHeight();
  static double controlsHeight();


 Q_SIGNALS:
  void changed();

 private:
};

// The platform-style push buttons of the tour and the release notes: bordered or prominent, in
// the regular or the extra-large size.
class GuideButtonLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  VORN_MEMBER(bool, prominent, changed, false)
  VORN_MEMBER(bool, large, changed, false)
  VORN_MEMBER(bool, enabled, changed, true)
  VORN_MEMBER(bool, hovering, changed, false)
  VORN_MEMBER(bool, pressed, changed, false)
  VORN_VALUE_DEFINED(QColor, fill, changed)
  VORN_VALUE_DEFINED(QColor, text, changed)
  VORN_VALUE_DEFINED(QFont, font, changed)
  VORN_VALUE(double, height, changed, heightFor(large_))
  VORN_VALUE(double, padding, changed, large_ ? 20 : 10)
  VORN_VALUE(double, paddings, changed, 2 * padding())
  VORN_VALUE(double, radius, changed, large_ ? 12 : 6)
  VORN_VALUE(int, cursor, changed, enabled_ ? Qt::PointingHandCursor : Qt::ArrowCursor)
 public:
  explicit GuideButtonLook(QObject* parent = nullptr);
  static double heightFor(bool large) { return large ? 40 : 24; }
 Q_SIGNALS:
  void changed();

 private:
};

}  // namespace vorn::ui
