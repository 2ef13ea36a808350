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

namespace vorn::ui {

namespace NoteLooks = surfaces::contacts::NoteLooks;

// The profile hero.
class HeroLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(double topSpace READ topSpace CONSTANT)
  Q_PROPERTY(double spacing READ spacing CONSTANT)
  Q_PROPERTY(double avatarSize READ avatarSize CONSTANT)
  Q_PROPERTY(double avatarGap READ avatarGap CONSTANT)
  Q_PROPERTY(int nameLines READ nameLines CONSTANT)
  Q_PROPERTY(double voiceGap READ voiceGap CONSTANT)
  Q_PROPERTY(QString voiceSize READ voiceSize CONSTANT)
 public:
  using QObject::QObject;
  double topSpace() const { return 8; }
  double spacing() const { return 8; }
  double avatarSize() const { return 96; }
  double avatarGap() const { return 4; }
  int nameLines() const { return 2; }
  double voiceGap() const { return 2; }
  QString voiceSize() const { return QStringLiteral("small"); }
};

// The rows and blocks of a profile.
class ProfileLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(double rowSpacing READ rowSpacing CONSTANT)
  Q_PROPERTY(double rowHeight READ rowHeight CONSTANT)
  Q_PROPERTY(double labelWidth READ labelWidth CONSTANT)
  Q_PROPERTY(double fieldHeight READ fieldHeight CONSTANT)
  Q_PROPERTY(double fieldMinHeight READ fieldMinHeight CONSTANT)
  Q_PROPERTY(double addInset READ addInset CONSTANT)
  Q_PROPERTY(double blockSpacing READ blockSpacing CONSTANT)
  Q_PROPERTY(double blockPadding READ blockPadding CONSTANT)
  Q_PROPERTY(double buttonGap READ buttonGap CONSTANT)
  Q_PROPERTY(double chipGap READ chipGap CONSTANT)
  Q_PROPERTY(double chipButton READ chipButton CONSTANT)
  Q_PROPERTY(double chipSymbol READ chipSymbol CONSTANT)
  Q_PROPERTY(QString chipSymbolName READ chipSymbolName CONSTANT)
  Q_PROPERTY(QString chipWeight READ chipWeight CONSTANT)
  Q_PROPERTY(QString addSymbol READ addSymbol CONSTANT)
  Q_PROPERTY(QString editSymbol READ editSymbol CONSTANT)
  Q_PROPERTY(QString quiet READ quiet CONSTANT)
  Q_PROPERTY(QString primaryTone READ primaryTone CONSTANT)
  Q_PROPERTY(QString secondaryTone READ secondaryTone CONSTANT)
  Q_PROPERTY(QString iconVariant READ iconVariant CONSTANT)
  Q_PROPERTY(QString stopMeaning READ stopMeaning CONSTANT)
  Q_PROPERTY(QString eyeGlyph READ eyeGlyph CONSTANT)
  Q_PROPERTY(QString appear READ appear CONSTANT)
  Q_PROPERTY(double hintSpace READ hintSpace CONSTANT)
  Q_PROPERTY(double starDiameter READ starDiameter CONSTANT)
  Q_PROPERTY(QString hintKind READ hintKind CONSTANT)
 public:
  using QObject::QObject;
  double rowSpacing() const { return 12; }
  double rowHeight() const { return 40; }
  double labelWidth() const { return 52; }
  double fieldHeight() const { return 34; }
  double fieldMinHeight() const { return 64; }
  double addInset() const { return -10; }
  double blockSpacing() const { return 8; }
  double blockPadding() const { return 8; }
  double buttonGap() const { return 4; }
  double chipGap() const { return 2; }
  double chipButton() const { return 20; }
  double chipSymbol() const { return 10; }
  QString chipSymbolName() const { return QStringLiteral("xmark"); }
  QString chipWeight() const { return QStringLiteral("semibold"); }
  QString addSymbol() const { return QStringLiteral("plus"); }
  QString editSymbol() const { return QStringLiteral("pencil"); }
  QString quiet() const { return QStringLiteral("quiet"); }
  QString primaryTone() const { return QStringLiteral("primary"); }
  QString secondaryTone() const { return QStringLiteral("secondary"); }
  QString iconVariant() const { return QStringLiteral("icon"); }
  QString stopMeaning() const { return QStringLiteral("stopReading"); }
  QString eyeGlyph() const { return QStringLiteral("eye"); }
  QString appear() const { return QStringLiteral("appear"); }
  double hintSpace() const { return 8; }
  double starDiameter() const { return 26; }
  QString hintKind() const { return QStringLiteral("hint"); }
};


// The notes editor, the notes page and the knowledge section: measures, symbols and the hover
// looks of chips, rows and round actions.
class NotesLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(double chipPadH READ chipPadH CONSTANT)
  Q_PROPERTY(double chipPadV READ chipPadV CONSTANT)
  Q_PROPERTY(double chipRadius READ chipRadius CONSTANT)
  Q_PROPERTY(double flowSpacing READ flowSpacing CONSTANT)
  Q_PROPERTY(double chipGap READ chipGap CONSTANT)
  Q_PROPERTY(double chipMark READ chipMark CONSTANT)
  Q_PROPERTY(double badgeSize READ badgeSize CONSTANT)
  Q_PROPERTY(double badgeSymbol READ badgeSymbol CONSTANT)
  Q_PROPERTY(double badgeOffset READ badgeOffset CONSTANT)
  Q_PROPERTY(double blockSpace READ blockSpace CONSTANT)
  Q_PROPERTY(double loadSpace READ loadSpace CONSTANT)
  Q_PROPERTY(double fieldSpace READ fieldSpace CONSTANT)
  Q_PROPERTY(double errorSpace READ errorSpace CONSTANT)
  Q_PROPERTY(double fieldMinHeight READ fieldMinHeight CONSTANT)
  Q_PROPERTY(double fieldGap READ fieldGap CONSTANT)
  Q_PROPERTY(double plusSize READ plusSize CONSTANT)
  Q_PROPERTY(double plusFrame READ plusFrame CONSTANT)
  Q_PROPERTY(double addSize READ addSize CONSTANT)
  Q_PROPERTY(double arrowSize READ arrowSize CONSTANT)
  Q_PROPERTY(double fieldInset READ fieldInset CONSTANT)
  Q_PROPERTY(int fieldLines READ fieldLines CONSTANT)
  Q_PROPERTY(double lineMark READ lineMark CONSTANT)
  Q_PROPERTY(double allGap READ allGap CONSTANT)
  Q_PROPERTY(double chevronSize READ chevronSize CONSTANT)
  Q_PROPERTY(double pageWidth READ pageWidth CONSTANT)
  Q_PROPERTY(double headerGap READ headerGap CONSTANT)
  Q_PROPERTY(double contentSpacing READ contentSpacing CONSTANT)
  Q_PROPERTY(double contentTop READ contentTop CONSTANT)
  Q_PROPERTY(double cardPadH READ cardPadH CONSTANT)
  Q_PROPERTY(double cardPadV READ cardPadV CONSTANT)
  Q_PROPERTY(double cardRadius READ cardRadius CONSTANT)
  Q_PROPERTY(double cardMark READ cardMark CONSTANT)
  Q_PROPERTY(double cardLineSpace READ cardLineSpace CONSTANT)
  Q_PROPERTY(double keepAllInset READ keepAllInset CONSTANT)
  Q_PROPERTY(double pageFieldSpace READ pageFieldSpace CONSTANT)
  Q_PROPERTY(double rowMinHeight READ rowMinHeight CONSTANT)
  Q_PROPERTY(double rowGap READ rowGap CONSTANT)
  Q_PROPERTY(double actionsGap READ actionsGap CONSTANT)
  Q_PROPERTY(int rowLines READ rowLines CONSTANT)
  Q_PROPERTY(double roundSize READ roundSize CONSTANT)
  Q_PROPERTY(double roundSymbol READ roundSymbol CONSTANT)
  Q_PROPERTY(double factSpacing READ factSpacing CONSTANT)
  Q_PROPERTY(double factMinHeight READ factMinHeight CONSTANT)
  Q_PROPERTY(double actionGap READ actionGap CONSTANT)
  Q_PROPERTY(double actionShift READ actionShift CONSTANT)
  Q_PROPERTY(double sourcePadH READ sourcePadH CONSTANT)
  Q_PROPERTY(double sourcePadV READ sourcePadV CONSTANT)
  Q_PROPERTY(double sourceRadius READ sourceRadius CONSTANT)
  Q_PROPERTY(double sourceGap READ sourceGap CONSTANT)
  Q_PROPERTY(double senderGap READ senderGap CONSTANT)
  Q_PROPERTY(double correctHeight READ correctHeight CONSTANT)
  Q_PROPERTY(double buttonsGap READ buttonsGap CONSTANT)
  Q_PROPERTY(int hoverMs READ hoverMs CONSTANT)
  Q_PROPERTY(QString xmark READ xmark CONSTANT)
  Q_PROPERTY(QString plus READ plus CONSTANT)
  Q_PROPERTY(QString arrowUp READ arrowUp CONSTANT)
  Q_PROPERTY(QString checkmark READ checkmark CONSTANT)
  Q_PROPERTY(QString chevron READ chevron CONSTANT)
  Q_PROPERTY(QString errorKind READ errorKind CONSTANT)
  Q_PROPERTY(QString idle READ idle CONSTANT)
  Q_PROPERTY(QString heavy READ heavy CONSTANT)
  Q_PROPERTY(QString bold READ bold CONSTANT)
  Q_PROPERTY(QString semibold READ semibold CONSTANT)
  Q_PROPERTY(QString dot READ dot CONSTANT)
  Q_PROPERTY(QString dayStyle READ dayStyle CONSTANT)
  Q_PROPERTY(QString appear READ appear CONSTANT)
  Q_PROPERTY(QString leave READ leave CONSTANT)
  Q_PROPERTY(QString gentle READ gentle CONSTANT)
  Q_PROPERTY(QString snappy READ snappy CONSTANT)
  Q_PROPERTY(QString quiet READ quiet CONSTANT)
  Q_PROPERTY(QString primaryTone READ primaryTone CONSTANT)
  Q_PROPERTY(QString secondaryTone READ secondaryTone CONSTANT)
  Q_PROPERTY(double fieldInsetsV READ fieldInsetsV CONSTANT)
  Q_PROPERTY(double fieldMaxHeight READ fieldMaxHeight CONSTANT)
  Q_PROPERTY(double chipInsetsH READ chipInsetsH CONSTANT)
  Q_PROPERTY(double chipInsetsV READ chipInsetsV CONSTANT)
  Q_PROPERTY(double badgeRadius READ badgeRadius CONSTANT)
  Q_PROPERTY(double roundRadius READ roundRadius CONSTANT)
  Q_PROPERTY(double addRadius READ addRadius CONSTANT)
  Q_PROPERTY(double cardInsetsH READ cardInsetsH CONSTANT)
  Q_PROPERTY(double sourceInsetsH READ sourceInsetsH CONSTANT)
  Q_PROPERTY(QColor cardFill READ cardFill CONSTANT)
  Q_PROPERTY(QColor sourceFill READ sourceFill CONSTANT)
 public:
  using QObject::QObject;
  double chipPadH() const { return 10; }
  double chipPadV() const { return 5; }
  double chipRadius() const { return 10; }
  double flowSpacing() const { return 6; }
  double chipGap() const { return 6; }
  double chipMark() const { return 12; }
  double badgeSize() const { return 16; }
  double badgeSymbol() const { return 7; }
  double badgeOffset() const { return 5; }
  double blockSpace() const { return 10; }
  double loadSpace() const { return 8; }
  double fieldSpace() const { return 4; }
  double errorSpace() const { return 8; }
  double fieldMinHeight() const { return 30; }
  double fieldGap() const { return 8; }
  double plusSize() const { return 12; }
  double plusFrame() const { return 22; }
  double addSize() const { return 24; }
  double arrowSize() const { return 11; }
  double fieldInset() const { return 3; }
  int fieldLines() const { return 3; }
  double lineMark() const { return 13; }
  double allGap() const { return 4; }
  double chevronSize() const { return 9; }
  double pageWidth() const { return 520; }
  double headerGap() const { return 8; }
  double contentSpacing() const { return 16; }
  double contentTop() const { return 8; }
  double cardPadH() const { return 14; }
  double cardPadV() const { return 10; }
  double cardRadius() const { return 16; }
  double cardMark() const { return 14; }
  double cardLineSpace() const { return 4; }
  double keepAllInset() const { return 10; }
  double pageFieldSpace() const { return 6; }
  double rowMinHeight() const { return 36; }
  double rowGap() const { return 8; }
  double actionsGap() const { return 6; }
  int rowLines() const { return 3; }
  double roundSize() const { return 22; }
  double roundSymbol() const { return 9; }
  double factSpacing() const { return 8; }
  double factMinHeight() const { return 36; }
  double actionGap() const { return 2; }
  double actionShift() const { return 10; }
  double sourcePadH() const { return 12; }
  double sourcePadV() const { return 9; }
  double sourceRadius() const { return 12; }
  double sourceGap() const { return 3; }
  double senderGap() const { return 4; }
  double correctHeight() const { return 34; }
  double buttonsGap() const { return 4; }
  int hoverMs() const { return 160; }
  QString xmark() const { return QStringLiteral("xmark"); }
  QString plus() const { return QStringLiteral("plus"); }
  QString arrowUp() const { return QStringLiteral("arrow.up"); }
  QString checkmark() const { return QStringLiteral("checkmark"); }
  QString chevron() const { return QStringLiteral("chevron.right"); }
  QString errorKind() const { return QStringLiteral("error"); }
  QString idle() const { return QStringLiteral("idle"); }
  QString heavy() const { return QStringLiteral("heavy"); }
  QString bold() const { return QStringLiteral("bold"); }
  QString semibold() const { return QStringLiteral("semibold"); }
  QString dot() const { return QStringLiteral("·"); }
  QString dayStyle() const { return QStringLiteral("day"); }
  QString appear() const { return QStringLiteral("appear"); }
  QString leave() const { return QStringLiteral("leave"); }
  QString gentle() const { return QStringLiteral("gentle"); }
  QString snappy() const { return QStringLiteral("snappy"); }
  QString quiet() const { return QStringLiteral("quiet"); }
  QString primaryTone() const { return QStringLiteral("primary"); }
  QString secondaryTone() const { return QStringLiteral("secondary"); }
  double fieldInsetsV() const { return fieldInset() * 2; }
  double fieldMaxHeight() const { return QFontMetricsF(toQFont(design::VornFont::body)).lineSpacing() * fieldLines(); }
  double chipInsetsH() const { return chipPadH() * 2; }
  double chipInsetsV() const { return chipPadV() * 2; }
  double badgeRadius() const { return badgeSize() / 2; }
  double roundRadius() const { return roundSize() / 2; }
  double addRadius() const { return addSize() / 2; }
  double cardInsetsH() const { return cardPadH() * 2; }
  double sourceInsetsH() const { return sourcePadH() * 2; }
  QColor cardFill() const { return kitColor(design::VornColor::violet.withOpacity(0.10)); }
  QColor sourceFill() const { return kitColor(design::Rgba::white(0.05)); }
  Q_INVOKABLE bool hovered(bool pointerOver, bool forceHover) const { return NoteLooks::hovered(pointerOver, forceHover); }
  Q_INVOKABLE QColor chipFill(bool suggested, bool hovered) const { return kitColor(NoteLooks::chipFill(suggested, hovered)); }
  Q_INVOKABLE QColor ink(bool suggested) const { return kitColor(NoteLooks::ink(suggested)); }
  Q_INVOKABLE double actionOpacity(bool hovered) const { return NoteLooks::actionOpacity(hovered); }
  Q_INVOKABLE QColor roundFill(bool hovering) const { return kitColor(NoteLooks::roundFill(hovering)); }
  Q_INVOKABLE QColor roundInk(bool hovering, bool keep) const { return kitColor(NoteLooks::roundInk(hovering, keep)); }
  Q_INVOKABLE QColor allChipInk(bool hovered) const { return kitColor(NoteLooks::allChipInk(hovered)); }
  Q_INVOKABLE double allChevronShift(bool hovered) const { return NoteLooks::allChevronShift(hovered); }
  Q_INVOKABLE QColor reviewInk(bool hovered) const { return kitColor(NoteLooks::reviewInk(hovered)); }
  Q_INVOKABLE QColor plusInk(bool focused) const { return kitColor(NoteLooks::plusInk(focused)); }
};

}  // namespace vorn::ui
