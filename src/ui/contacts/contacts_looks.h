/*
 * Hands QML fixed measures, names and colours as constants, and the looks that depend on hover,
 * focus or suggestion as callable methods. Several constants are computed from others through
 * their getters, so a change to the base carries over: chipPadH 10 gives chipInsetsH 20, and
 * roundSize 22 gives roundRadius 11. The field's largest height is the body font's line spacing
 * times fieldLines, so it follows the font as well. The methods decide nothing themselves: they
 * pass their flags to the NoteLooks functions and turn a resulting colour into a QColor with
 * kitColor, while plain numbers go through unchanged.
 */
#pragma once
// The measures of the people surface's own parts (points), for QML.

#include <QColor>
#include <QFontMetricsF>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "surfaces/contacts/notes_rules.h"
#include "ui/design/component_looks.h"
#include "ui/design/design_context.h"
#include "design/type_scale.h"
#include "ui/design/look_property.h"

namespace vorn::ui {

namespace NoteLooks = surfaces::contacts::NoteLooks;

// The profile hero.
class HeroLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  VORN_CONSTANT(double, topSpace, 8)
  VORN_CONSTANT(double, spacing, 8)
  VORN_CONSTANT(double, avatarSize, 96)
  VORN_CONSTANT(double, avatarGap, 4)
  VORN_CONSTANT(int, nameLines, 2)
  VORN_CONSTANT(double, voiceGap, 2)
  VORN_CONSTANT(QString, voiceSize, QStringLiteral("small"))
 public:
  using QObject::QObject;
};

// The rows and blocks of a profile.
class ProfileLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  VORN_CONSTANT(double, rowSpacing, 12)
  VORN_CONSTANT(double, rowHeight, 40)
  VORN_CONSTANT(double, labelWidth, 52)
  VORN_CONSTANT(double, fieldHeight, 34)
  VORN_CONSTANT(double, fieldMinHeight, 64)
  VORN_CONSTANT(double, addInset, -10)
  VORN_CONSTANT(double, blockSpacing, 8)
  VORN_CONSTANT(double, blockPadding, 8)
  VORN_CONSTANT(double, buttonGap, 4)
  VORN_CONSTANT(double, chipGap, 2)
  VORN_CONSTANT(double, chipButton, 20)
  VORN_CONSTANT(double, chipSymbol, 10)
  VORN_CONSTANT(QString, chipSymbolName, QStringLiteral("xmark"))
  VORN_CONSTANT(QString, chipWeight, QStringLiteral("semibold"))
  VORN_CONSTANT(QString, addSymbol, QStringLiteral("plus"))
  VORN_CONSTANT(QString, editSymbol, QStringLiteral("pencil"))
  VORN_CONSTANT(QString, quiet, QStringLiteral("quiet"))
  VORN_CONSTANT(QString, primaryTone, QStringLiteral("primary"))
  VORN_CONSTANT(QString, secondaryTone, QStringLiteral("secondary"))
  VORN_CONSTANT(QString, iconVariant, QStringLiteral("icon"))
  VORN_CONSTANT(QString, stopMeaning, QStringLiteral("stopReading"))
  VORN_CONSTANT(QString, eyeGlyph, QStringLiteral("eye"))
  VORN_CONSTANT(QString, appear, QStringLiteral("appear"))
  VORN_CONSTANT(double, hintSpace, 8)
  VORN_CONSTANT(double, starDiameter, 26)
  VORN_CONSTANT(QString, hintKind, QStringLiteral("hint"))
 public:
  using QObject::QObject;
};


// The notes editor, the notes page and the knowledge section: measures, symbols and the hover
// looks of chips, rows and round actions.
class NotesLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  VORN_CONSTANT(double, chipPadH, 10)
  VORN_CONSTANT(double, chipPadV, 5)
  VORN_CONSTANT(double, chipRadius, 10)
  VORN_CONSTANT(double, flowSpacing, 6)
  VORN_CONSTANT(double, chipGap, 6)
  VORN_CONSTANT(double, chipMark, 12)
  // From the suggestion mark's top to the text's first baseline: its centre sits 4 above it.
  VORN_CONSTANT(double, chipMarkRise, 4 + 12 / 2)
  VORN_CONSTANT(double, badgeSize, 16)
  VORN_CONSTANT(double, badgeSymbol, 7)
  VORN_CONSTANT(double, badgeOffset, 5)
  VORN_CONSTANT(double, blockSpace, 10)
  VORN_CONSTANT(double, loadSpace, 8)
  VORN_CONSTANT(double, fieldSpace, 4)
  VORN_CONSTANT(double, errorSpace, 8)
  VORN_CONSTANT(double, fieldMinHeight, 30)
  VORN_CONSTANT(double, fieldGap, 8)
  VORN_CONSTANT(double, plusSize, 12)
  VORN_CONSTANT(double, plusFrame, 22)
  VORN_CONSTANT(double, addSize, 24)
  VORN_CONSTANT(double, arrowSize, 11)
  VORN_CONSTANT(double, fieldInset, 3)
  VORN_CONSTANT(int, fieldLines, 3)
  VORN_CONSTANT(double, lineMark, 13)
  VORN_CONSTANT(double, allGap, 4)
  VORN_CONSTANT(double, chevronSize, 9)
  VORN_CONSTANT(double, pageWidth, 520)
  VORN_CONSTANT(double, headerGap, 8)
  VORN_CONSTANT(double, contentSpacing, 16)
  VORN_CONSTANT(double, contentTop, 8)
  VORN_CONSTANT(double, cardPadH, 14)
  VORN_CONSTANT(double, cardPadV, 10)
  VORN_CONSTANT(double, cardRadius, 16)
  VORN_CONSTANT(double, cardMark, 14)
  VORN_CONSTANT(double, cardLineSpace, 4)
  VORN_CONSTANT(double, keepAllInset, 10)
  VORN_CONSTANT(double, pageFieldSpace, 6)
  VORN_CONSTANT(double, rowMinHeight, 36)
  VORN_CONSTANT(double, rowGap, 8)
  VORN_CONSTANT(double, actionsGap, 6)
  VORN_CONSTANT(int, rowLines, 3)
  VORN_CONSTANT(double, roundSize, 22)
  VORN_CONSTANT(double, roundSymbol, 9)
  VORN_CONSTANT(double, factSpacing, 8)
  VORN_CONSTANT(double, factMinHeight, 36)
  VORN_CONSTANT(double, actionGap, 2)
  VORN_CONSTANT(double, actionShift, 10)
  VORN_CONSTANT(double, sourcePadH, 12)
  VORN_CONSTANT(double, sourcePadV, 9)
  VORN_CONSTANT(double, sourceRadius, 12)
  VORN_CONSTANT(double, sourceGap, 3)
  VORN_CONSTANT(double, senderGap, 4)
  VORN_CONSTANT(double, correctHeight, 34)
  VORN_CONSTANT(double, buttonsGap, 4)
  VORN_CONSTANT(int, hoverMs, 160)
  VORN_CONSTANT(QString, xmark, QStringLiteral("xmark"))
  VORN_CONSTANT(QString, plus, QStringLiteral("plus"))
  VORN_CONSTANT(QString, arrowUp, QStringLiteral("arrow.up"))
  VORN_CONSTANT(QString, checkmark, QStringLiteral("checkmark"))
  VORN_CONSTANT(QString, chevron, QStringLiteral("chevron.right"))
  VORN_CONSTANT(QString, errorKind, QStringLiteral("error"))
  VORN_CONSTANT(QString, idle, QStringLiteral("idle"))
  VORN_CONSTANT(QString, heavy, QStringLiteral("heavy"))
  VORN_CONSTANT(QString, bold, QStringLiteral("bold"))
  VORN_CONSTANT(QString, semibold, QStringLiteral("semibold"))
  VORN_CONSTANT(QString, dot, QStringLiteral("·"))
  VORN_CONSTANT(QString, dayStyle, QStringLiteral("day"))
  VORN_CONSTANT(QString, appear, QStringLiteral("appear"))
  VORN_CONSTANT(QString, leave, QStringLiteral("leave"))
  VORN_CONSTANT(QString, gentle, QStringLiteral("gentle"))
  VORN_CONSTANT(QString, snappy, QStringLiteral("snappy"))
  VORN_CONSTANT(QString, quiet, QStringLiteral("quiet"))
  VORN_CONSTANT(QString, primaryTone, QStringLiteral("primary"))
  VORN_CONSTANT(QString, secondaryTone, QStringLiteral("secondary"))
  VORN_CONSTANT(double, fieldInsetsV, fieldInset() * 2)
  VORN_CONSTANT(double, fieldMaxHeight, QFontMetricsF(toQFont(design::VornFont::body)).lineSpacing() * fieldLines())
  VORN_CONSTANT(double, chipInsetsH, chipPadH() * 2)
  VORN_CONSTANT(double, chipInsetsV, chipPadV() * 2)
  VORN_CONSTANT(double, badgeRadius, badgeSize() / 2)
  VORN_CONSTANT(double, roundRadius, roundSize() / 2)
  VORN_CONSTANT(double, addRadius, addSize() / 2)
  VORN_CONSTANT(double, cardInsetsH, cardPadH() * 2)
  VORN_CONSTANT(double, sourceInsetsH, sourcePadH() * 2)
  VORN_CONSTANT(QColor, cardFill, kitColor(design::VornColor::violet.withOpacity(0.10)))
  VORN_CONSTANT(QColor, sourceFill, kitColor(design::Rgba::white(0.05)))
 public:
  using QObject::QObject;
  // Pointer and forced hover stay two separate inputs because NoteLooks::hovered decides how they
  // combine; a caller that merges them first bypasses that rule. The NoteLooks:: prefix is needed:
  // without it the name finds this same method, which takes the same two flags, and the call
  // recurses without end.
  Q_INVOKABLE bool hovered(bool pointerOver, bool forceHover) const { return NoteLooks::hovered(pointerOver, forceHover); }
  // Both arguments are plain bools, so swapping them still compiles: suggested comes first,
  // hovered second. The parameter hovered hides the method of that name inside the body, so the
  // caller works out the hover state and passes it in.
  Q_INVOKABLE QColor chipFill(bool suggested, bool hovered) const { return kitColor(NoteLooks::chipFill(suggested, hovered)); }
  // Depends on suggested alone. The pointer has no part in this colour, so a binding on it does
  // not need to run again on hover.
  Q_INVOKABLE QColor ink(bool suggested) const { return kitColor(NoteLooks::ink(suggested)); }
  // The number reaches QML as it is, with no clamp here, so the rule behind it has to return a
  // value that fits an item's opacity, from 0 to 1.
  Q_INVOKABLE double actionOpacity(bool hovered) const { return NoteLooks::actionOpacity(hovered); }
  // Takes hover only. A keep action and another round action therefore get the same fill in the
  // same hover state, and can differ only through roundInk.
  Q_INVOKABLE QColor roundFill(bool hovering) const { return kitColor(NoteLooks::roundFill(hovering)); }
  // The hover flag comes first here, the reverse of chipFill, where it comes last. A keep action
  // without the pointer is roundInk(false, true); the swapped call compiles too and asks for a
  // hovered action that does not keep.
  Q_INVOKABLE QColor roundInk(bool hovering, bool keep) const { return kitColor(NoteLooks::roundInk(hovering, keep)); }
  // Being a method and not a property, it has no change signal. A QML binding runs it again only
  // when a property read for its argument notifies, so pass a live hover property, not a value
  // copied once.
  Q_INVOKABLE QColor allChipInk(bool hovered) const { return kitColor(NoteLooks::allChipInk(hovered)); }
  // A distance, so it skips kitColor. It takes the same flag as allChipInk; giving both the same
  // hover value keeps the ink and the chevron's shift in step.
  Q_INVOKABLE double allChevronShift(bool hovered) const { return NoteLooks::allChevronShift(hovered); }
  // As with the other colours, the NoteLooks function returns a design colour that QML cannot be
  // handed directly; kitColor makes the QColor.
  Q_INVOKABLE QColor reviewInk(bool hovered) const { return kitColor(NoteLooks::reviewInk(hovered)); }
  // Follows the focus, not the pointer: it is the one look here that takes a focused flag, so
  // hovering alone leaves this colour as it was.
  Q_INVOKABLE QColor plusInk(bool focused) const { return kitColor(NoteLooks::plusInk(focused)); }
};

}  // namespace vorn::ui
