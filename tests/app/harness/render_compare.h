#pragma once
// Two pictures of one window compared region by region: a region with content in one and blank
// in the other is lost, and the regions that differ beyond a small mean are counted.

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include <vector>

namespace vorn::app::testing {

struct RenderBounds {
  int cell = 24;               // the side of a region, in pixels
  int inkLevel = 24;           // a pixel is ink when its grey differs this much from its region's
  int contentPixels = 12;      // a region has content from this many ink pixels
  int blankPixels = 2;         // and is blank below this many
  int faintLevel = 8;          // counted by this grey difference
  int slack = 3;               // pixels round a region that must be blank too for it to be lost
  int differentMean = 12;      // a region differs when its mean grey moves by more than this
  double differentShare = 0.04;  // at most this share of the regions may differ
  // Drawn apart: a pixel of one picture outside the range of the other's pixels within `reach`,
  // widened by `apartLevel` and by `apartShare` of that range (a glyph's edge a pixel over, a
  // stroke a shade heavier stay inside it); a region with `apartPixels` such pixels is apart. A
  // fade drawn as a hard cut, a square corner for a round one or a missing cover exceed it.
  int reach = 2;
  int apartLevel = 8;
  double apartShare = 0.5;
  int apartPixels = 24;  // INT_MAX: regions compared by their means alone
};

struct RenderComparison {
  std::vector<QRect> lost;       // content in one picture, blank in the other
  std::vector<QRect> different;  // both drawn, their mean greys apart beyond the bound
  std::vector<QRect> apart;      // drawn apart pixel by pixel
  int regions = 0;
  QString error;                 // the pictures cannot be compared (sizes differ, one is empty)
  bool within(const RenderBounds& bounds) const;
  QString describe() const;
};

RenderComparison compareRenders(const QImage& one, const QImage& other, const RenderBounds& bounds = {});

// The bounds for a small part with no text of its own (an avatar's initial at most), compared
// as one region: a few pixels drawn apart count, such as the ring two faces leave between them
// drawn as a straight cut.
RenderBounds closeBounds(QSize part);

}  // namespace vorn::app::testing
