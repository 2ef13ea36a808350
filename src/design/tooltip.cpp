#include "design/tooltip.h"

#include <algorithm>

#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace vorn::design {

namespace {

bool isSpaceOrTab(UChar32 c) { return c == '\t' || u_charType(c) == U_SPACE_SEPARATOR; }

}  // namespace

std::string_view trimSpacesAndTabs(std::string_view text) {
  const auto* s = reinterpret_cast<const uint8_t*>(text.data());
  auto length = static_cast<int32_t>(text.size());
  int32_t begin = 0;
  while (begin < length) {
    int32_t next = begin;
    UChar32 c;
    U8_NEXT(s, next, length, c);
    if (c < 0 || !isSpaceOrTab(c)) break;
    begin = next;
  }
  int32_t end = length;
  while (end > begin) {
    int32_t prev = end;
    UChar32 c;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
    U8_PREV(s, 0, prev, c);
#pragma GCC diagnostic pop
    if (c < 0 || !isSpaceOrTab(c)) break;
    end = prev;
  }
  return text.substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin));
}

bool tooltipIsShown(std::optional<std::string_view> text) { return text && !trimSpacesAndTabs(*text).empty(); }

Point tooltipPlacement(Size host, Size label, Rect target, VerticalEdge edge) {
  double below = target.bottom() + kTooltipGap;
  double above = target.top() - kTooltipGap - label.height;
  double y = 0;
  if (edge == VerticalEdge::top) {
    y = above < kTooltipMargin ? below : above;
  } else {
    y = below + label.height > host.height - kTooltipMargin ? above : below;
  }
  double x = std::min(std::max(target.midX() - label.width / 2, kTooltipMargin),
                      std::max(host.width - kTooltipMargin - label.width, kTooltipMargin));
  return {x, y};
}

void TooltipTimer::enter() {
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
