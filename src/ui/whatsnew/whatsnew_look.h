/*
 * Collects the dialog's colours, fonts and measures as constant properties that QML can read from
 * one object. Sizes with a fixed value or a simple formula are written here, while the
 * VORN_CONSTANT_DEFINED ones have their bodies in the source file.
 */
#pragma once
// The release-notes dialog's look: always dark, 520 wide.

#include <QColor>
#include <QFont>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "ui/design/look_property.h"

namespace vorn::ui {

// Two measures derive from others and move with them: glowRadius is 22 / 2 = 11 and contentWidth
// is 520 - 2 * 30 = 460. contentWidth may call side() before its declaration because member
// function bodies see the whole class. A new VORN_CONSTANT_DEFINED entry also needs a definition
// in the source file.
class WhatsNewLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  VORN_CONSTANT_DEFINED(QColor, page)
  VORN_CONSTANT_DEFINED(QColor, shadow)
  VORN_CONSTANT_DEFINED(QColor, primary)
  VORN_CONSTANT_DEFINED(QColor, secondary)
  VORN_CONSTANT_DEFINED(QColor, violet)
  VORN_CONSTANT_DEFINED(QFont, titleFont)
  VORN_CONSTANT_DEFINED(QFont, versionFont)
  VORN_CONSTANT_DEFINED(QFont, noteTitleFont)
  VORN_CONSTANT_DEFINED(QFont, noteDetailFont)
  VORN_CONSTANT_DEFINED(QFont, symbolFont)
  VORN_CONSTANT_DEFINED(double, detailLine)
  VORN_CONSTANT(double, width, 520)
  VORN_CONSTANT(double, coverHeight, 84)
  VORN_CONSTANT(double, radius, 26)
  VORN_CONSTANT(double, shadowRadius, 22)
  VORN_CONSTANT(double, shadowOffset, 10)
  VORN_CONSTANT(double, glowRadius, shadowRadius() / 2)
  VORN_CONSTANT(double, contentWidth, width() - 2 * side())
  VORN_CONSTANT(double, side, 30)
  VORN_CONSTANT(double, iconSize, 60)
  VORN_CONSTANT(double, iconRise, 30)
  VORN_CONSTANT(double, iconBelow, 8)
  VORN_CONSTANT(double, headerSpacing, 4)
  VORN_CONSTANT(double, notesTop, 24)
  VORN_CONSTANT(double, notesSpacing, 18)
  VORN_CONSTANT(double, rowSpacing, 14)
  VORN_CONSTANT(double, markWidth, 44)
  VORN_CONSTANT(double, markHeight, 26)
  VORN_CONSTANT(double, textSpacing, 2)
  VORN_CONSTANT(double, logoSize, 18)
  VORN_CONSTANT(double, logoSpacing, 3)
  VORN_CONSTANT(double, buttonMargin, 28)
  VORN_CONSTANT(double, buttonMinWidth, 200)
 public:
  explicit WhatsNewLook(QObject* parent = nullptr) : QObject(parent) {}
};

}  // namespace vorn::ui
