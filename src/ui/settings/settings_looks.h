#pragma once
// The measures of the settings screens (points), for QML.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace vorn::ui {

class SettingsLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(double sheetWidth READ sheetWidth CONSTANT)
  Q_PROPERTY(double contentWidth READ contentWidth CONSTANT)
  Q_PROPERTY(double blockSpacing READ blockSpacing CONSTANT)
  Q_PROPERTY(double headerSpacing READ headerSpacing CONSTANT)
  Q_PROPERTY(double spacing READ spacing CONSTANT)
  Q_PROPERTY(double smallSpacing READ smallSpacing CONSTANT)
  Q_PROPERTY(double tinySpacing READ tinySpacing CONSTANT)
  Q_PROPERTY(double contentTop READ contentTop CONSTANT)
  Q_PROPERTY(double titleSymbolSize READ titleSymbolSize CONSTANT)
  Q_PROPERTY(double closeDiameter READ closeDiameter CONSTANT)
  Q_PROPERTY(double rowPadding READ rowPadding CONSTANT)
  Q_PROPERTY(double tourPadding READ tourPadding CONSTANT)
  Q_PROPERTY(double ruleInset READ ruleInset CONSTANT)
  Q_PROPERTY(double stripGap READ stripGap CONSTANT)
  Q_PROPERTY(double avatarSize READ avatarSize CONSTANT)
  Q_PROPERTY(double nameFieldWidth READ nameFieldWidth CONSTANT)
  Q_PROPERTY(double nameFieldHeight READ nameFieldHeight CONSTANT)
  Q_PROPERTY(double menuWidth READ menuWidth CONSTANT)
  Q_PROPERTY(double menuHeight READ menuHeight CONSTANT)
  Q_PROPERTY(double swatchSize READ swatchSize CONSTANT)
  Q_PROPERTY(double swatchFrame READ swatchFrame CONSTANT)
  Q_PROPERTY(double addSymbolFrame READ addSymbolFrame CONSTANT)
  Q_PROPERTY(double tidiedInset READ tidiedInset CONSTANT)
  Q_PROPERTY(double versionButton READ versionButton CONSTANT)
  Q_PROPERTY(double versionSymbol READ versionSymbol CONSTANT)
  // A screenshot's remove button.
  Q_PROPERTY(double shotRemoveInset READ shotRemoveInset CONSTANT)
  Q_PROPERTY(double shotRemoveRest READ shotRemoveRest CONSTANT)
  Q_PROPERTY(double shotRemoveFill READ shotRemoveFill CONSTANT)
  Q_PROPERTY(double shotRemoveSymbol READ shotRemoveSymbol CONSTANT)
  Q_PROPERTY(QString semibold READ semibold CONSTANT)
  Q_PROPERTY(double dimmed READ dimmed CONSTANT)
  Q_PROPERTY(double hintSpacing READ hintSpacing CONSTANT)
  Q_PROPERTY(double hintMark READ hintMark CONSTANT)
  Q_PROPERTY(double chevronSize READ chevronSize CONSTANT)
  Q_PROPERTY(double feedbackWidth READ feedbackWidth CONSTANT)
  Q_PROPERTY(double feedbackHeight READ feedbackHeight CONSTANT)
  Q_PROPERTY(double feedbackFieldHeight READ feedbackFieldHeight CONSTANT)
  Q_PROPERTY(double shotWidth READ shotWidth CONSTANT)
  Q_PROPERTY(double shotHeight READ shotHeight CONSTANT)
  Q_PROPERTY(double shotRadius READ shotRadius CONSTANT)
  Q_PROPERTY(double plusSize READ plusSize CONSTANT)
  Q_PROPERTY(double brandSize READ brandSize CONSTANT)
  Q_PROPERTY(double dialogTitleSize READ dialogTitleSize CONSTANT)
  Q_PROPERTY(double dialogTitleTracking READ dialogTitleTracking CONSTANT)
  Q_PROPERTY(double halfOpacity READ halfOpacity CONSTANT)
  Q_PROPERTY(double serviceRowHeight READ serviceRowHeight CONSTANT)
  Q_PROPERTY(double serviceRowRadius READ serviceRowRadius CONSTANT)
  Q_PROPERTY(double serviceRowGap READ serviceRowGap CONSTANT)
  Q_PROPERTY(double brandRowSize READ brandRowSize CONSTANT)
  Q_PROPERTY(double serviceChevron READ serviceChevron CONSTANT)
  Q_PROPERTY(double dialogGap READ dialogGap CONSTANT)
  Q_PROPERTY(double paneInset READ paneInset CONSTANT)
  Q_PROPERTY(double choosePaneRadius READ choosePaneRadius CONSTANT)
  Q_PROPERTY(double codeGap READ codeGap CONSTANT)
  Q_PROPERTY(double checkSize READ checkSize CONSTANT)
  Q_PROPERTY(double nameGap READ nameGap CONSTANT)
  Q_PROPERTY(double doneGap READ doneGap CONSTANT)
  Q_PROPERTY(double stepWidth READ stepWidth CONSTANT)
  Q_PROPERTY(double brandDialogSize READ brandDialogSize CONSTANT)
  Q_PROPERTY(double titleGap READ titleGap CONSTANT)
  Q_PROPERTY(double dotsGap READ dotsGap CONSTANT)
  Q_PROPERTY(double dotSize READ dotSize CONSTANT)
  Q_PROPERTY(double cancelGap READ cancelGap CONSTANT)
  // Motion: the kit's presets and transitions by name, and the update check's turn.
  Q_PROPERTY(QString quick READ quick CONSTANT)
  Q_PROPERTY(QString snappy READ snappy CONSTANT)
  Q_PROPERTY(QString appear READ appear CONSTANT)
  Q_PROPERTY(int spinMs READ spinMs CONSTANT)
  // The scrolling sheet's room above (10) and below (20) its content.
  Q_PROPERTY(double scrollPadding READ scrollPadding CONSTANT)
  Q_PROPERTY(double appearScale READ appearScale CONSTANT)
  Q_PROPERTY(double fullTurn READ fullTurn CONSTANT)
 public:
  using QObject::QObject;
  double dialogTitleSize() const { return 20; }
  double dialogTitleTracking() const { return -0.3; }
  double halfOpacity() const { return 0.5; }
  double serviceRowHeight() const { return 58; }
  double serviceRowRadius() const { return 16; }
  double serviceRowGap() const { return 14; }
  double brandRowSize() const { return 26; }
  double serviceChevron() const { return 11; }
  double dialogGap() const { return 22; }
  double paneInset() const { return 6; }
  double choosePaneRadius() const { return 22; }
  double codeGap() const { return 20; }
  double checkSize() const { return 38; }
  double nameGap() const { return 18; }
  double doneGap() const { return 22; }
  double stepWidth() const { return 200; }
  double brandDialogSize() const { return 40; }
  double titleGap() const { return 14; }
  double dotsGap() const { return 16; }
  double dotSize() const { return 5; }
  double cancelGap() const { return 18; }
  double sheetWidth() const { return 560; }
  double contentWidth() const { return 520; }  // the sheet's width inside its 20 pt margins
  double blockSpacing() const { return 24; }
  double headerSpacing() const { return 12; }
  double spacing() const { return 8; }
  double smallSpacing() const { return 4; }
  double tinySpacing() const { return 2; }
  double contentTop() const { return 8; }
  double titleSymbolSize() const { return 17; }
  double closeDiameter() const { return 30; }
  double rowPadding() const { return 10; }
  double tourPadding() const { return 2; }
  double ruleInset() const { return 10; }
  double stripGap() const { return 12; }
  double avatarSize() const { return 44; }
  double nameFieldWidth() const { return 260; }
  double nameFieldHeight() const { return 30; }
  double menuWidth() const { return 30; }
  double menuHeight() const { return 28; }
  double swatchSize() const { return 10; }
  double swatchFrame() const { return 26; }
  double addSymbolFrame() const { return 26; }
  double tidiedInset() const { return 6; }
  double versionButton() const { return 20; }
  double versionSymbol() const { return 10; }
  double shotRemoveInset() const { return 5; }
  double shotRemoveRest() const { return 0.85; }
  double shotRemoveFill() const { return 0.92; }
  double shotRemoveSymbol() const { return 9; }
  QString semibold() const { return QStringLiteral("semibold"); }
  double dimmed() const { return 0.38; }
  double hintSpacing() const { return 6; }
  double hintMark() const { return 14; }
  double chevronSize() const { return 10; }
  double feedbackWidth() const { return 520; }
  double feedbackHeight() const { return 380; }
  double feedbackFieldHeight() const { return 96; }
  double shotWidth() const { return 96; }
  double shotHeight() const { return 64; }
  double shotRadius() const { return 10; }
  double plusSize() const { return 13; }
  double brandSize() const { return 22; }
  QString quick() const { return QStringLiteral("quick"); }
  QString snappy() const { return QStringLiteral("snappy"); }
  QString appear() const { return QStringLiteral("appear"); }
  int spinMs() const { return 900; }
  double scrollPadding() const { return 30; }
  double appearScale() const { return 0.98; }
  double fullTurn() const { return 360; }
};

}  // namespace vorn::ui
