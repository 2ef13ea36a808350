#pragma once
// The release-notes cover drawn from its description: the ground (flat or a diagonal gradient),
// the glows, and the seeded grain blended over (overlay) and, lightly, screened; one picture per
// backdrop and pixel size for the process.
//
//   QImage cover = backdropImage(release.backdrop, {520, 84}, 2);   // 1040 × 168, cached
//   QImage fresh = drawBackdrop(release.backdrop, 1040, 168);       // drawn every time
//
// Main thread only (the cache takes no lock).

#include <QImage>
#include <QSizeF>

#include <cstdint>

#include "state/whatsnew/whatsnew_notes.h"

namespace vorn::ui {

// Null for a width or height below 1.
QImage drawBackdrop(const state::WhatsNewBackdrop& backdrop, int width, int height);
// One grey byte per pixel, the first row on top; null for a width or height below 1.
QImage backdropNoise(int width, int height, std::uint64_t seed);
// Through the cache; a failed drawing is not remembered.
QImage backdropImage(const state::WhatsNewBackdrop& backdrop, QSizeF points, double scale);
// How many pictures the cache has drawn so far.
int backdropDrawings();

}  // namespace vorn::ui
