#pragma once
// The tray icon (a ring of our own with its own outline, tooltip "Vorn"): a plain click is the menu-bar item's
// click, the context menu shows the rows of MenuBarController, refreshed each time it opens.

#include <QMenu>
#include <QObject>
#include <QSystemTrayIcon>

#include <memory>

#include "surfaces/shell/menu_bar.h"

namespace vorn::ui {

class TrayIcon final : public QObject {
  Q_OBJECT
 public:
  explicit TrayIcon(surfaces::MenuBarController& menu, QObject* parent = nullptr);
  ~TrayIcon() override;

  // Creates the icon (logged when the desktop shows no tray; shown anyway).
  void install();
  void setShown(bool shown);
  void remove();
  QMenu& menu() { return *contextMenu_; }

  static QIcon ringGlyph();

 private:
  void rebuild();

  surfaces::MenuBarController& controller_;
  std::unique_ptr<QMenu> contextMenu_;
  std::unique_ptr<QSystemTrayIcon> icon_;
};

}  // namespace vorn::ui
