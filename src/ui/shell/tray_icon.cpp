/*
 * Puts the menu-bar controller on the desktop's tray: the controller supplies the rows and the
 * shown flag, and clicks go back to it. The menu lives as long as this object, while the icon
 * exists only between install and remove.
 */
#include "ui/shell/tray_icon.h"

#include <QAction>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <utility>

#include "runtime/log.h"

namespace vorn::ui {

namespace {
// The ring mark: a light ring with a gap and a dot, drawn at each size inside a dark outline of
// its own, so it stands out on a light tray as on a dark one.
constexpr QRgb kRing = 0xFFE8EAF0;
constexpr QRgb kOutline = 0xE01C1C22;
}  // namespace

QIcon TrayIcon::ringGlyph() {
  QIcon icon;
  for (int size : {16, 22, 24, 32, 48, 64}) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const double stroke = size / 8.0;
    const double outline = std::max(1.0, size / 16.0);
    // The inset leaves room for the widest pen. At size 32 the stroke is 4 and the outline 2, so
    // the ring sits 6 in and is 20 across; the outline pen is 8 wide and stays 2 pixels inside the
    // pixmap.
    const QRectF ring(stroke + outline, stroke + outline, size - 2 * (stroke + outline), size - 2 * (stroke + outline));
    const QPointF centre(size / 2.0, size / 2.0);
    // The wider dark pass comes first, so the light pass covers its middle and leaves a dark rim.
    for (const auto& [colour, grow] : {std::pair{kOutline, outline}, std::pair{kRing, 0.0}}) {
      painter.setPen(QPen(QColor::fromRgba(colour), stroke + 2 * grow, Qt::SolidLine, Qt::RoundCap));
      painter.setBrush(Qt::NoBrush);
      // Qt counts arcs in sixteenths of a degree, counter-clockwise from three o'clock. The arc
      // runs from 100 to 420 degrees, leaving a gap between 60 and 100 that the round caps narrow
      // a little.
      painter.drawArc(ring, 100 * 16, 320 * 16);
      painter.setPen(Qt::NoPen);
      painter.setBrush(QColor::fromRgba(colour));
      painter.drawEllipse(centre, stroke * 0.9 + grow, stroke * 0.9 + grow);
    }
    icon.addPixmap(pixmap);
  }
  return icon;
}

TrayIcon::TrayIcon(surfaces::MenuBarController& menu, QObject* parent)
    : QObject(parent), controller_(menu), contextMenu_(std::make_unique<QMenu>()) {
  connect(contextMenu_.get(), &QMenu::aboutToShow, this, [this] {
    // The controller is told first, so that rebuild reads the rows after it has had its chance to
    // update them.
    controller_.menuWillOpen();
    rebuild();
  });
}

TrayIcon::~TrayIcon() = default;

void TrayIcon::rebuild() {
  // Clearing also deletes the actions the menu owns, and their connections go with them.
  contextMenu_->clear();
  for (const auto& row : controller_.rows()) {
    if (row.id == surfaces::MenuRow::Id::separator) {
      contextMenu_->addSeparator();
      continue;
    }
    auto* action = contextMenu_->addAction(QString::fromStdString(row.title));
    action->setEnabled(row.enabled);
    action->setVisible(row.visible);
    if (!row.shortcut.empty()) action->setShortcut(QKeySequence(QString::fromStdString(row.shortcut)));
    const auto id = row.id;
    connect(action, &QAction::triggered, this, [this, id] { controller_.activate(id); });
  }
}

void TrayIcon::install() {
  if (icon_) return;
  if (!QSystemTrayIcon::isSystemTrayAvailable()) log::systemLog("Vorn: the desktop shows no tray; the tray icon is set anyway");
  icon_ = std::make_unique<QSystemTrayIcon>(ringGlyph());
  icon_->setToolTip(QStringLiteral("Vorn"));
  // The tray icon does not take ownership of the menu; contextMenu_ is declared before icon_ and
  // so outlives it.
  icon_->setContextMenu(contextMenu_.get());
  connect(icon_.get(), &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
    if (reason == QSystemTrayIcon::Trigger) controller_.statusItemClicked();
  });
  rebuild();
  icon_->setVisible(controller_.statusItemShown);
}

void TrayIcon::setShown(bool shown) {
  // Kept in the controller even without an icon, so a later install starts with this visibility.
  controller_.statusItemShown = shown;
  if (icon_) icon_->setVisible(shown);
}

void TrayIcon::remove() { icon_.reset(); }

}  // namespace vorn::ui
