#pragma once
// The measures of the people surface's own parts (points), for QML.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace vorn::ui {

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

}  // namespace vorn::ui
