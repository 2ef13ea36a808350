#pragma once
// The measures of the settings screens (points), for QML.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "ui/design/look_property.h"

namespace vorn::ui {

class SettingsLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  VORN_CONSTANT(double, sheetWidth, 560)
  // The sheet's width inside its 20 pt margins.
  VORN_CONSTANT(double, contentWidth, 520)
  VORN_CONSTANT(double, blockSpacing, 24)
  VORN_CONSTANT(double, headerSpacing, 12)
  VORN_CONSTANT(double, spacing, 8)
  VORN_CONSTANT(double, smallSpacing, 4)
  VORN_CONSTANT(double, tinySpacing, 2)
  VORN_CONSTANT(double, contentTop, 8)
  VORN_CONSTANT(double, titleSymbolSize, 17)
  VORN_CONSTANT(double, closeDiameter, 30)
  VORN_CONSTANT(double, rowPadding, 10)
  VORN_CONSTANT(double, tourPadding, 2)
  VORN_CONSTANT(double, ruleInset, 10)
  VORN_CONSTANT(double, stripGap, 12)
  VORN_CONSTANT(double, avatarSize, 44)
  VORN_CONSTANT(double, nameFieldWidth, 260)
  VORN_CONSTANT(double, nameFieldHeight, 30)
  VORN_CONSTANT(double, menuWidth, 30)
  VORN_CONSTANT(double, menuHeight, 28)
  VORN_CONSTANT(double, swatchSize, 10)
  VORN_CONSTANT(double, swatchFrame, 26)
  VORN_CONSTANT(double, addSymbolFrame, 26)
  VORN_CONSTANT(double, tidiedInset, 6)
  VORN_CONSTANT(double, versionButton, 20)
  VORN_CONSTANT(double, versionSymbol, 10)
  // A screenshot's remove button.
  VORN_CONSTANT(double, shotRemoveInset, 5)
  VORN_CONSTANT(double, shotRemoveRest, 0.85)
  VORN_CONSTANT(double, shotRemoveFill, 0.92)
  VORN_CONSTANT(double, shotRemoveSymbol, 9)
  VORN_CONSTANT(QString, semibold, QStringLiteral("semibold"))
  VORN_CONSTANT(double, dimmed, 0.38)
  VORN_CONSTANT(double, hintSpacing, 6)
  VORN_CONSTANT(double, hintMark, 14)
  VORN_CONSTANT(double, chevronSize, 10)
  VORN_CONSTANT(double, feedbackWidth, 520)
  VORN_CONSTANT(double, feedbackHeight, 380)
  VORN_CONSTANT(double, feedbackFieldHeight, 96)
  VORN_CONSTANT(double, shotWidth, 96)
  VORN_CONSTANT(double, shotHeight, 64)
  VORN_CONSTANT(double, shotRadius, 10)
  VORN_CONSTANT(double, plusSize, 13)
  VORN_CONSTANT(double, brandSize, 22)
  VORN_CONSTANT(double, dialogTitleSize, 20)
  VORN_CONSTANT(double, dialogTitleTracking, -0.3)
  VORN_CONSTANT(double, halfOpacity, 0.5)
  VORN_CONSTANT(double, serviceRowHeight, 58)
  VORN_CONSTANT(double, serviceRowRadius, 16)
  VORN_CONSTANT(double, serviceRowGap, 14)
  VORN_CONSTANT(double, brandRowSize, 26)
  VORN_CONSTANT(double, serviceChevron, 11)
  // The chevron's distance from the row's trailing edge: 10 around the row and 6 after it.
  VORN_CONSTANT(double, serviceChevronInset, 16)
  // The least space between the texts and the chevron.
  VORN_CONSTANT(double, serviceTextsGap, 8)
  VORN_CONSTANT(double, dialogGap, 22)
  VORN_CONSTANT(double, paneInset, 6)
  VORN_CONSTANT(double, choosePaneRadius, 22)
  VORN_CONSTANT(double, codeGap, 20)
  VORN_CONSTANT(double, checkSize, 38)
  VORN_CONSTANT(double, nameGap, 18)
  VORN_CONSTANT(double, doneGap, 22)
  VORN_CONSTANT(double, stepWidth, 200)
  VORN_CONSTANT(double, brandDialogSize, 40)
  VORN_CONSTANT(double, titleGap, 14)
  VORN_CONSTANT(double, dotsGap, 16)
  VORN_CONSTANT(double, dotSize, 5)
  VORN_CONSTANT(double, cancelGap, 18)
  // Motion: the kit's presets and transitions by name, and the update check's turn.
  VORN_CONSTANT(QString, quick, QStringLiteral("quick"))
  VORN_CONSTANT(QString, snappy, QStringLiteral("snappy"))
  VORN_CONSTANT(QString, appear, QStringLiteral("appear"))
  VORN_CONSTANT(int, spinMs, 900)
  // The scrolling sheet's room above (10) and below (20) its content.
  VORN_CONSTANT(double, scrollPadding, 30)
  VORN_CONSTANT(double, appearScale, 0.98)
  VORN_CONSTANT(double, fullTurn, 360)
 public:
  using QObject::QObject;
};

}  // namespace vorn::ui
