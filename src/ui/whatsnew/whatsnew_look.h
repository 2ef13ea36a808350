#pragma once
// The release-notes dialog's look: always dark, 520 wide.

#include <QColor>
#include <QFont>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace vorn::ui {

class WhatsNewLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QColor page READ page CONSTANT)
  Q_PROPERTY(QColor shadow READ shadow CONSTANT)
  Q_PROPERTY(QColor primary READ primary CONSTANT)
  Q_PROPERTY(QColor secondary READ secondary CONSTANT)
  Q_PROPERTY(QColor violet READ violet CONSTANT)
  Q_PROPERTY(QFont titleFont READ titleFont CONSTANT)
  Q_PROPERTY(QFont versionFont READ versionFont CONSTANT)
  Q_PROPERTY(QFont noteTitleFont READ noteTitleFont CONSTANT)
  Q_PROPERTY(QFont noteDetailFont READ noteDetailFont CONSTANT)
  Q_PROPERTY(QFont symbolFont READ symbolFont CONSTANT)
  Q_PROPERTY(double detailLine READ detailLine CONSTANT)
  Q_PROPERTY(double width READ width CONSTANT)
  Q_PROPERTY(double coverHeight READ coverHeight CONSTANT)
  Q_PROPERTY(double radius READ radius CONSTANT)
  Q_PROPERTY(double shadowRadius READ shadowRadius CONSTANT)
  Q_PROPERTY(double shadowOffset READ shadowOffset CONSTANT)
  Q_PROPERTY(double glowRadius READ glowRadius CONSTANT)
  Q_PROPERTY(double contentWidth READ contentWidth CONSTANT)
  Q_PROPERTY(double side READ side CONSTANT)
  Q_PROPERTY(double iconSize READ iconSize CONSTANT)
  Q_PROPERTY(double iconRise READ iconRise CONSTANT)
  Q_PROPERTY(double iconBelow READ iconBelow CONSTANT)
  Q_PROPERTY(double headerSpacing READ headerSpacing CONSTANT)
  Q_PROPERTY(double notesTop READ notesTop CONSTANT)
  Q_PROPERTY(double notesSpacing READ notesSpacing CONSTANT)
  Q_PROPERTY(double rowSpacing READ rowSpacing CONSTANT)
  Q_PROPERTY(double markWidth READ markWidth CONSTANT)
  Q_PROPERTY(double markHeight READ markHeight CONSTANT)
  Q_PROPERTY(double textSpacing READ textSpacing CONSTANT)
  Q_PROPERTY(double logoSize READ logoSize CONSTANT)
  Q_PROPERTY(double logoSpacing READ logoSpacing CONSTANT)
  Q_PROPERTY(double buttonMargin READ buttonMargin CONSTANT)
  Q_PROPERTY(double buttonMinWidth READ buttonMinWidth CONSTANT)
 public:
  explicit WhatsNewLook(QObject* parent = nullptr) : QObject(parent) {}
  QColor page() const;
  QColor shadow() const;
  QColor primary() const;
  QColor secondary() const;
  QColor violet() const;
  QFont titleFont() const;
  QFont versionFont() const;
  QFont noteTitleFont() const;
  QFont noteDetailFont() const;
  QFont symbolFont() const;
  double detailLine() const;
  double width() const { return 520; }
  double coverHeight() const { return 84; }
  double radius() const { return 26; }
  double shadowRadius() const { return 22; }
  double shadowOffset() const { return 10; }
  double glowRadius() const { return shadowRadius() / 2; }
  double contentWidth() const { return width() - 2 * side(); }
  double side() const { return 30; }
  double iconSize() const { return 60; }
  double iconRise() const { return 30; }
  double iconBelow() const { return 8; }
  double headerSpacing() const { return 4; }
  double notesTop() const { return 24; }
  double notesSpacing() const { return 18; }
  double rowSpacing() const { return 14; }
  double markWidth() const { return 44; }
  double markHeight() const { return 26; }
  double textSpacing() const { return 2; }
  double logoSize() const { return 18; }
  double logoSpacing() const { return 3; }
  double buttonMargin() const { return 28; }
  double buttonMinWidth() const { return 200; }
};

}  // namespace vorn::ui
