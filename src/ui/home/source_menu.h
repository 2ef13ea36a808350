#pragma once
// The number switch's native menu: one item per choice with its faces drawn as discs (the
// first cut round the second), a check mark on the current one, a separator after "All", and
// "Add another account…". Pictures come only from what `photo` already holds.
//
//   auto menu = SourceMenu::build(choices, current, photo, onPick, onAdd);
//   menu->exec(point);

#include <QImage>
#include <QMenu>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "surfaces/home/source_choices.h"

namespace vorn::ui::SourceMenu {

inline constexpr double gap = 6;
inline constexpr int disc = 22;
inline constexpr int canvasWidth = 33;

using Photo = std::function<std::optional<QImage>(const std::optional<std::string>& key)>;

// Up to two faces on a 33 x 22 canvas.
QImage faces(const std::vector<surfaces::SourceFace>& faces, const Photo& photo, qreal devicePixelRatio = 1);
// One face disc: the picture clipped round, else the name's tint with its initial.
void draw(QPainter& painter, const surfaces::SourceFace& face, const std::optional<QImage>& picture, const QRectF& rect);
std::unique_ptr<QMenu> build(const std::vector<surfaces::SourceChoice>& choices, const surfaces::SourceChoice& current,
                             const Photo& photo, std::function<void(const std::optional<std::string>&)> onPick,
                             std::function<void()> onAdd);

}  // namespace vorn::ui::SourceMenu
