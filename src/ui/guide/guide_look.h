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
  Q_PROPERTY(bool reduceMotion MEMBER reduceMotion_ NOTIFY changed)
  Q_PROPERTY(QString glassMode MEMBER glassMode_ NOTIFY changed)
  Q_PROPERTY(bool reduceTransparency MEMBER reduceTransparency_ NOTIFY changed)

  // Animations: the phase's quick ease, the hole's snappy spring (none under reduce motion).
  Q_PROPERTY(int phaseDuration READ phaseDuration NOTIFY changed)
  Q_PROPERTY(QEasingCurve phaseEasing READ phaseEasing NOTIFY changed)
  Q_PROPERTY(bool holeAnimates READ holeAnimates NOTIFY changed)
  Q_PROPERTY(int holeDuration READ holeDuration CONSTANT)
  Q_PROPERTY(QEasingCurve holeEasing READ holeEasing CONSTANT)
  Q_PROPERTY(double tipInsertScale READ tipInsertScale NOTIFY changed)

  // The surface under the tip and the dialogs.
  Q_PROPERTY(QColor surfaceBase READ surfaceBase NOTIFY changed)
  Q_PROPERTY(QColor surfaceVeil READ surfaceVeil NOTIFY changed)
  Q_PROPERTY(QColor surfaceShadow READ surfaceShadow NOTIFY changed)
  Q_PROPERTY(double surfaceShadowRadius READ surfaceShadowRadius NOTIFY changed)
  Q_PROPERTY(double surfaceShadowOffset READ surfaceShadowOffset NOTIFY changed)
  Q_PROPERTY(double surfaceGlowRadius READ surfaceGlowRadius NOTIFY changed)
  Q_PROPERTY(int surfaceShadowSamples READ surfaceShadowSamples NOTIFY changed)

  Q_PROPERTY(QColor primary READ primary CONSTANT)
  Q_PROPERTY(QColor secondary READ secondary CONSTANT)
  Q_PROPERTY(QColor tertiary READ tertiary CONSTANT)
  Q_PROPERTY(QColor accent READ accent CONSTANT)
  Q_PROPERTY(QColor green READ green CONSTANT)

  Q_PROPERTY(QFont titleFont READ titleFont CONSTANT)
  Q_PROPERTY(QFont messageFont READ messageFont CONSTANT)
  Q_PROPERTY(QFont counterFont READ counterFont CONSTANT)
  Q_PROPERTY(QFont stepSymbolFont READ stepSymbolFont CONSTANT)
  Q_PROPERTY(QFont closeFont READ closeFont CONSTANT)
  Q_PROPERTY(QFont dialogTitleFont READ dialogTitleFont CONSTANT)
  Q_PROPERTY(QFont dialogMessageFont READ dialogMessageFont CONSTANT)
  Q_PROPERTY(QFont rowTitleFont READ rowTitleFont CONSTANT)
  Q_PROPERTY(QFont rowDetailFont READ rowDetailFont CONSTANT)
  Q_PROPERTY(QFont leadSymbolFont READ leadSymbolFont CONSTANT)
  Q_PROPERTY(double titleLine READ titleLine CONSTANT)
  Q_PROPERTY(double messageLine READ messageLine CONSTANT)
  Q_PROPERTY(double dialogMessageLine READ dialogMessageLine CONSTANT)
  Q_PROPERTY(double rowDetailLine READ rowDetailLine CONSTANT)

  // The tip's measures.
  Q_PROPERTY(double tipWidth READ tipWidth CONSTANT)
  Q_PROPERTY(double tipPadding READ tipPadding CONSTANT)
  Q_PROPERTY(double tipPaddings READ tipPaddings CONSTANT)
  Q_PROPERTY(double tipColumnWidth READ tipColumnWidth CONSTANT)
  Q_PROPERTY(double tipRowSpacing READ tipRowSpacing CONSTANT)
  Q_PROPERTY(double tipSymbolBox READ tipSymbolBox CONSTANT)
  Q_PROPERTY(double tipSymbolTop READ tipSymbolTop CONSTANT)
  Q_PROPERTY(double tipSymbolHeight READ tipSymbolHeight CONSTANT)
  Q_PROPERTY(double tipControlsHeight READ tipControlsHeight CONSTANT)
  Q_PROPERTY(double tipTextSpacing READ tipTextSpacing CONSTANT)
  Q_PROPERTY(double tipControlsTop READ tipControlsTop CONSTANT)
  Q_PROPERTY(double tipControlsSpacing READ tipControlsSpacing CONSTANT)
  Q_PROPERTY(double tipCloseBox READ tipCloseBox CONSTANT)
  Q_PROPERTY(double arrowRoom READ arrowRoom CONSTANT)

  // The dialogs' measures.
  Q_PROPERTY(double dialogSide READ dialogSide CONSTANT)
  Q_PROPERTY(double dialogTop READ dialogTop CONSTANT)
  Q_PROPERTY(double dialogBottom READ dialogBottom CONSTANT)
  Q_PROPERTY(double dialogRadius READ dialogRadius CONSTANT)
  Q_PROPERTY(double dialogTitleTop READ dialogTitleTop CONSTANT)
  Q_PROPERTY(double dialogButtonsTop READ dialogButtonsTop CONSTANT)
  Q_PROPERTY(double dialogLead READ dialogLead CONSTANT)
  Q_PROPERTY(double openingWidth READ openingWidth CONSTANT)
  Q_PROPERTY(double openingContentWidth READ openingContentWidth CONSTANT)
  Q_PROPERTY(double openingButtonWidth READ openingButtonWidth CONSTANT)
  Q_PROPERTY(double closingContentWidth READ closingContentWidth CONSTANT)
  Q_PROPERTY(double openingMessageTop READ openingMessageTop CONSTANT)
  Q_PROPERTY(double openingButtonsWidth READ openingButtonsWidth CONSTANT)
  Q_PROPERTY(double openingButtonsSpacing READ openingButtonsSpacing CONSTANT)
  Q_PROPERTY(double closingWidth READ closingWidth CONSTANT)
  Q_PROPERTY(double closingRowsTop READ closingRowsTop CONSTANT)
  Q_PROPERTY(double closingRowsSpacing READ closingRowsSpacing CONSTANT)
  Q_PROPERTY(double closingSymbolBox READ closingSymbolBox CONSTANT)
  Q_PROPERTY(double closingPartsSpacing READ closingPartsSpacing CONSTANT)
  Q_PROPERTY(double closingTextSpacing READ closingTextSpacing CONSTANT)
  Q_PROPERTY(double closingButtonMinWidth READ closingButtonMinWidth CONSTANT)

 public:
  explicit GuideLook(QObject* parent = nullptr);

  int phaseDuration() const;
  QEasingCurve phaseEasing() const;
  bool holeAnimates() const { return !reduceMotion_; }
  int holeDuration() const;
  QEasingCurve holeEasing() const;
  double tipInsertScale() const { return reduceMotion_ ? 1 : 0.9; }

  QColor surfaceBase() const;
  QColor surfaceVeil() const;
  QColor surfaceShadow() const;
  double surfaceShadowRadius() const;
  double surfaceShadowOffset() const;
  double surfaceGlowRadius() const { return surfaceShadowRadius() / 2; }
  int surfaceShadowSamples() const { return static_cast<int>(2 * surfaceShadowRadius() + 1); }

  QColor primary() const;
  QColor secondary() const;
  QColor tertiary() const;
  QColor accent() const;
  QColor green() const;

  QFont titleFont() const { return GuideFonts::title(); }
  QFont messageFont() const { return GuideFonts::message(); }
  QFont counterFont() const { return GuideFonts::counter(); }
  QFont stepSymbolFont() const { return GuideFonts::symbol(22); }
  QFont closeFont() const { return GuideFonts::symbol(10.5); }
  QFont dialogTitleFont() const;
  QFont dialogMessageFont() const;
  QFont rowTitleFont() const;
  QFont rowDetailFont() const;
  QFont leadSymbolFont() const { return GuideFonts::symbol(64); }
  double titleLine() const { return GuideFonts::titleLine(); }
  double messageLine() const { return GuideFonts::messageLine(); }
  double dialogMessageLine() const;
  double rowDetailLine() const;

  static constexpr double kTipPadding = 18;
  static constexpr double kTipSymbolBox = 30;
  static constexpr double kTipRowSpacing = 12;
  static constexpr double kTipCloseBox = 20;
  static constexpr double kTipTextSpacing = 4;
  static constexpr double kTipControlsTop = 14;
  static constexpr double kTipSymbolTop = 1;
  double tipWidth() const;
  double tipPadding() const { return kTipPadding; }
  double tipPaddings() const { return 2 * kTipPadding; }
  // The title and message column: the tip less its padding, the symbol, the close box and the gaps.
  static double columnWidth();
  double tipColumnWidth() const { return columnWidth(); }
  double tipRowSpacing() const { return kTipRowSpacing; }
  double tipSymbolBox() const { return kTipSymbolBox; }
  double tipSymbolTop() const { return kTipSymbolTop; }
  // The symbol's box: its top inset and one line of the 22-point symbol font.
  static double symbolHeight();
  double tipSymbolHeight() const { return symbolHeight(); }
  static double controlsHeight();
  double tipControlsHeight() const { return controlsHeight(); }
  double tipTextSpacing() const { return kTipTextSpacing; }
  double tipControlsTop() const { return kTipControlsTop; }
  double tipControlsSpacing() const { return 8; }
  double tipCloseBox() const { return kTipCloseBox; }
  double arrowRoom() const;

  double dialogSide() const { return 40; }
  double dialogTop() const { return 40; }
  double dialogBottom() const { return 32; }
  double dialogRadius() const { return 26; }
  double dialogTitleTop() const { return 16; }
  double dialogButtonsTop() const { return 28; }
  double dialogLead() const { return 88; }
  double openingWidth() const { return 420; }
  double openingContentWidth() const { return openingWidth() - 2 * dialogSide(); }
  // Two equal buttons with their gap fill the row.
  double openingButtonWidth() const { return (openingButtonsWidth() - openingButtonsSpacing()) / 2; }
  double closingContentWidth() const { return closingWidth() - 2 * dialogSide(); }
  double openingMessageTop() const { return 8; }
  double openingButtonsWidth() const { return 316; }
  double openingButtonsSpacing() const { return 12; }
  double closingWidth() const { return 460; }
  double closingRowsTop() const { return 24; }
  double closingRowsSpacing() const { return 18; }
  double closingSymbolBox() const { return 32; }
  double closingPartsSpacing() const { return 16; }
  double closingTextSpacing() const { return 2; }
  double closingButtonMinWidth() const { return 200; }

 Q_SIGNALS:
  void changed();

 private:
  bool reduceMotion_ = false;
  QString glassMode_ = QStringLiteral("automatic");
  bool reduceTransparency_ = false;
};

// The platform-style push buttons of the tour and the release notes: bordered or prominent, in
// the regular or the extra-large size.
class GuideButtonLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool prominent MEMBER prominent_ NOTIFY changed)
  Q_PROPERTY(bool large MEMBER large_ NOTIFY changed)
  Q_PROPERTY(bool enabled MEMBER enabled_ NOTIFY changed)
  Q_PROPERTY(bool hovering MEMBER hovering_ NOTIFY changed)
  Q_PROPERTY(bool pressed MEMBER pressed_ NOTIFY changed)
  Q_PROPERTY(QColor fill READ fill NOTIFY changed)
  Q_PROPERTY(QColor text READ text NOTIFY changed)
  Q_PROPERTY(QFont font READ font NOTIFY changed)
  Q_PROPERTY(double height READ height NOTIFY changed)
  Q_PROPERTY(double padding READ padding NOTIFY changed)
  Q_PROPERTY(double paddings READ paddings NOTIFY changed)
  Q_PROPERTY(double radius READ radius NOTIFY changed)
  Q_PROPERTY(int cursor READ cursor NOTIFY changed)
 public:
  explicit GuideButtonLook(QObject* parent = nullptr);
  static double heightFor(bool large) { return large ? 40 : 24; }
  QColor fill() const;
  QColor text() const;
  QFont font() const;
  double height() const { return heightFor(large_); }
  double padding() const { return large_ ? 20 : 10; }
  double paddings() const { return 2 * padding(); }
  double radius() const { return large_ ? 12 : 6; }
  int cursor() const { return enabled_ ? Qt::PointingHandCursor : Qt::ArrowCursor; }
 Q_SIGNALS:
  void changed();

 private:
  bool prominent_ = false;
  bool large_ = false;
  bool enabled_ = true;
  bool hovering_ = false;
  bool pressed_ = false;
};

}  // namespace vorn::ui
