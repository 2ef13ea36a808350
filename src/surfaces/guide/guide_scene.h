#pragma once
// What the tour's overlay draws for one render: the hole over the current step's target, the
// step's words and where the tip goes, from the frames the marked views report.
//
//   GuideTipMeasure measure(fitHeight);                 // fitHeight(text): the content's height at 344
//   auto scene = GuideScene::make(guide.steps.get(), guide.index(), board.frames.get(), {1440, 900},
//                                 [&](const GuideTipText& t) { return measure.size(t); });
//   scene.tip;   // none: no hole, no tip (nothing of the step is on screen)
//
// Points in the overlay's space, origin top-left, y down. Pure, apart from the measure's memo.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "design/color.h"
#include "design/environment.h"
#include "design/geometry.h"
#include "state/guide/guide_step.h"
#include "surfaces/guide/guide_geometry.h"

namespace vorn::surfaces {

using GuideFrames = std::map<GuideTarget, design::Rect>;

// What the tip's size depends on.
struct GuideTipText {
  std::string symbol;
  std::string title;
  std::string message;
  int index = 0;
  int count = 0;
};

// The tip's size, its content laid out once per distinct key and remembered for the process.
class GuideTipMeasure {
 public:
  static constexpr double width = 344;
  static constexpr double minHeight = 60;

  // The content's fitting height at `width`.
  using Fit = std::function<double(const GuideTipText&)>;
  explicit GuideTipMeasure(Fit fit) : fit_(std::move(fit)) {}

  // symbol|title|message|first|last|count
  static std::string key(const GuideTipText& text);
  design::Size size(const GuideTipText& text);
  int layouts() const { return layouts_; }

 private:
  Fit fit_;
  std::unordered_map<std::string, design::Size> known_;
  int layouts_ = 0;
};

struct GuideScene {
  std::vector<GuideSpot> spots;
  GuideSpotSet set;
  std::optional<GuideTipPlacement> tip;
  std::string title;
  std::string message;

  static GuideScene empty(design::Size size);
  static GuideScene make(const std::vector<state::GuideStep>& steps, std::optional<int> index,
                         const GuideFrames& rects, design::Size size,
                         const std::function<design::Size(const GuideTipText&)>& tipSize);

  // Each side of a cleared target's frame is widened by this.
  static double outset(GuideTarget target);
  // The calendar, loops and reminders panels end at least this far above the canvas's bottom.
  static constexpr double panelBottomRoom = 16;
  // The cleared spot of one reported frame; none when nothing of it is left.
  static std::optional<GuideSpot> cleared(GuideTarget target, const design::Rect& frame, design::Size size);
  // What the tip points at: the merged spot, a single corner button squared about its centre.
  static design::Rect tipTarget(const GuideSpot& merged);
};

// Where the tip grows from, in unit coordinates of its frame: the arrow's point.
design::Point guideTipOrigin(const GuideTipPlacement& placement);

// The surface under the tip and the tour's dialogs.
struct GuideSurfaceLook {
  bool solid = false;
  design::Rgba base;   // the fill
  design::Rgba veil;   // over the fill (material stand-in); clear when solid
  design::Rgba shadow = design::Rgba::black(0.35);
  double shadowRadius = 18;
  double shadowOffsetY = 8;
};
GuideSurfaceLook guideSurfaceLook(design::GlassMode mode, bool reduceTransparency);

}  // namespace vorn::surfaces
