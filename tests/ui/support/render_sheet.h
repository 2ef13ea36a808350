#pragma once
// Render tests: where a named picture goes (VORN_RENDER_DIR, else nowhere), and shots put side by
// side on one dark sheet.

#include <QImage>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace vorn::ui {

inline QString renderPath(const char* name) {
  const char* folder = std::getenv("VORN_RENDER_DIR");
  return folder && *folder ? QString::fromUtf8(folder) + QLatin1Char('/') + QString::fromLatin1(name) : QString();
}

inline QImage sideBySide(const std::vector<QImage>& shots) {
  int width = 0;
  int height = 0;
  for (const auto& shot : shots) {
    width += shot.width();
    height = std::max(height, shot.height());
  }
  QImage sheet(width, height, QImage::Format_ARGB32);
  sheet.fill(Qt::black);
  QPainter painter(&sheet);
  int x = 0;
  for (const auto& shot : shots) {
    painter.drawImage(x, 0, shot);
    x += shot.width();
  }
  return sheet;
}

}  // namespace vorn::ui
