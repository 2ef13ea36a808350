/*
 * Decides whether a hover tip shows, where it stands and how its visibility changes. TooltipTimer
 * sets lastChange_ before shows_ in each transition, so an observer of shows() already reads the
 * matching animation.
 */
#include "design/tooltip.h"

#include "text/text.h"

#include <algorithm>

#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace vorn::design {


bool tooltipIsShown(std::optional<std::string_view> text) { return text && !text::trimSpacesAndTabs(*text).empty(); }

Point tooltipPlacement(Size host, Size label, Rect target, VerticalEdge edge) {
  double below = target.bottom() + kTooltipGap;
  double above = target.top() - kTooltipGap - label.height;
  double y = 0;
  if (edge == VerticalEdge::top) {
    // With a target top of 30 and a label 20 high, above is 2, less than the margin of 8, so the
    // tip flips below.
    y = above < kTooltipMargin ? below : above;
  } else {
    y = below + label.height > host.height - kTooltipMargin ? above : below;
  }
  // Falls back to the left margin when the label is too wide for the host.
  double x = std::min(std::max(target.midX() - label.width / 2, kTooltipMargin),
                      std::max(host.width - kTooltipMargin - label.width, kTooltipMargin));
  return {x, y};
}

void TooltipTimer::enter() {
  // A repeated enter starts the full delay again.
  waiting_.cancel();
  pending_ = true;
  waiting_ = clock_.schedule(fromSeconds(kTooltipDelay), [this] {
    pending_ = false;
    lastChange_ = Animations::ease(Curve::easeOut, 0.16);
    shows_.set(true);
  });
}

void TooltipTimer::leave() {
  waiting_.cancel();
  pending_ = false;
  if (shows_.get()) {
    lastChange_ = Animations::ease(Curve::easeOut, 0.1);
    shows_.set(false);
  }
}

void TooltipTimer::disappear() {
  waiting_.cancel();
  pending_ = false;
  lastChange_ = Animations::none;
  shows_.set(false);
}

}  // namespace vorn::design
