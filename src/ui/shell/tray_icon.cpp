#include "ui/shell/tray_icon.h"

#include <QAction>
#include <QPainter>
#include <QPixmap>

#include "runtime/log.h"

namespace vorn::ui {

namespace {
// The ring mark: a light ring with a gap, drawn at each size.
constexpr QRgb kRing = 0xFFE8EAF0;
}  // namespace

QIcon TrayIcon::ringGlyph() {
  QIcon icon;
  for (int size : {16, 22, 24, 32, 48, 64}) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const double stroke = size / 8.0;
    QPen pen(QColor::fromRgba(kRing), stroke, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(pen);
    const QRectF ring(stroke, stroke, size - 2 * stroke, size - 2 * stroke);
    painter.drawArc(ring, 100 * 16, 320 * 16);
    painter.setBrush(QColor::fromRgba(kRing));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(size / 2.0, size / 2.0), stroke * 0.9, stroke * 0.9);
    icon.addPixmap(pixmap);
  }
  return icon;
}

TrayIcon::TrayIcon(surfaces::MenuBarController& menu, QObject* parent)
    : QObject(parent), controller_(menu), contextMenu_(std::make_unique<QMenu>()) {
  connect(contextMenu_.get(), &QMenu::aboutToShow, this, [this] {
    controller_.menuWillOpen();
    rebuild();
  });
}

TrayIcon::~TrayIcon() = default;

void TrayIcon::rebuild() {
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
  icon_->setContextMenu(contextMenu_.get());
  connect(icon_.get(), &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
    if (reason == QSystemTrayIcon::Trigger) controller_.statusItemClicked();
  });
  rebuild();
  icon_->setVisible(controller_.statusItemShown);
}

void TrayIcon::setShown(bool shown) {
  controller_.statusItemShown = shown;
  if (icon_) icon_->setVisible(shown);
}

void TrayIcon::remove() { icon_.reset(); }

}  // namespace vorn::ui
