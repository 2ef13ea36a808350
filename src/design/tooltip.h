#pragma once
// Hover tips: when a view asks for one, the delay before it shows, and where it stands.
//
//   if (tooltipIsShown(text)) { ... }               // blank (spaces, tabs) or absent: no tip
//   TooltipTimer tip(clock);
//   tip.enter();                                    // shows 550 ms later unless left first
//   tip.leave();                                    // fades out over 0.1 s when shown
//   tip.shows().observe(...);  tip.lastChange();    // the animation of the last change
//   Point p = tooltipPlacement(host, label, target, VerticalEdge::bottom);

#include <optional>
#include <string_view>

#include "design/geometry.h"
#include "design/motion.h"
#include "runtime/clock.h"
#include "runtime/observable.h"

namespace vorn::design {

inline constexpr double kTooltipDelay = 0.55;
inline constexpr double kTooltipGap = 8;
inline constexpr double kTooltipMargin = 8;

// A tip is asked for when the text is present and not blank once trimmed.
bool tooltipIsShown(std::optional<std::string_view> text);

// The top-left corner of a label of size `label` inside a host of size `host`, for a target
// rectangle in host coordinates.
Point tooltipPlacement(Size host, Size label, Rect target, VerticalEdge edge);

// The padding and shape of the drawn label.
struct TooltipLabelLook {
  double horizontalPadding = 9;
  double verticalPadding = 5;
  double shadowRadius = 8;
  double shadowOffsetY = 3;
};

class TooltipTimer {
 public:
  explicit TooltipTimer(VornClock& clock) : clock_(clock) {}
  ~TooltipTimer() { waiting_.cancel(); }
  TooltipTimer(const TooltipTimer&) = delete;
  TooltipTimer& operator=(const TooltipTimer&) = delete;

  void enter();
  void leave();
  // The view went away (or its text became blank): hidden at once, without fading.
  void disappear();

  Observable<bool>& shows() { return shows_; }
  bool isShown() const { return shows_.get(); }
  bool isWaiting() const { return pending_; }
  // The animation of the last change of `shows`: ease-out 0.16 s in, 0.1 s out, none on removal.
  Animation lastChange() const { return lastChange_; }

 private:
  VornClock& clock_;
  TimerHandle waiting_;
  bool pending_ = false;
  Observable<bool> shows_{false};
  Animation lastChange_{};
};

}  // namespace vorn::design
