/*
 * Turns the tour's current step and the frames reported by the views into one scene to draw.
 * make() takes the step's first target with a usable frame, adds the alsoClear targets, widens
 * each through cleared(), merges the spots and places the tip against the result. When a stage
 * leaves nothing to point at, empty() is returned: the whole canvas, no spot and no tip. The only
 * state kept between calls is GuideTipMeasure's table of sizes.
 */
#include "surfaces/guide/guide_scene.h"

#include <algorithm>
#include <cmath>

namespace vorn::surfaces {

namespace {

using design::Rect;

bool isPanel(GuideTarget target) {
  return target == GuideTarget::calendar || target == GuideTarget::loops || target == GuideTarget::reminders;
}

// A NaN width or height compares false here, so such a frame counts as empty too.
bool nonEmpty(const Rect& r) { return r.width > 0 && r.height > 0; }

const char* flag(bool value) { return value ? "true" : "false"; }

}  // namespace

std::string GuideTipMeasure::key(const GuideTipText& t) {
  std::string k;
  k.reserve(t.symbol.size() + t.title.size() + t.message.size() + 24);
  k += t.symbol;
  k += '|';
  k += t.title;
  k += '|';
  k += t.message;
  k += '|';
  // The index enters only as "is first" and "is last", so middle steps with the same words share
  // one size: of 9 steps, indexes 3 and 4 both end in "false|false|9".
  k += flag(t.index == 0);
  k += '|';
  k += flag(t.index == t.count - 1);
  k += '|';
  k += std::to_string(t.count);
  return k;
}

design::Size GuideTipMeasure::size(const GuideTipText& text) {
  std::string k = key(text);
  if (auto it = known_.find(k); it != known_.end()) return it->second;
  ++layouts_;
  // A missing fit function or a non-finite result counts as 0, which the minimum then raises to
  // 60. Other heights are rounded up so that no content is cut: 71.2 becomes 72.
  const double fit = fit_ ? fit_(text) : 0;
  const design::Size size{width, std::ceil(std::max(std::isfinite(fit) ? fit : 0.0, minHeight))};
  known_.emplace(std::move(k), size);
  return size;
}

double GuideScene::outset(GuideTarget target) {
  if (isPanel(target) || target == GuideTarget::firstLoop || target == GuideTarget::askBar) return 6;
  if (target == GuideTarget::card) return 4;
  return 5;
}

std::optional<GuideSpot> GuideScene::cleared(GuideTarget target, const Rect& frame, design::Size size) {
  if (!nonEmpty(frame)) return std::nullopt;
  const double o = outset(target);
  Rect r{frame.x - o, frame.y - o, frame.width + 2 * o, frame.height + 2 * o};
  if (isPanel(target)) {
    // Clipping comes after widening, so the margin is cut as well. On a canvas 900 high the limit
    // is 884: a panel at y 100, 800 high, widens to 94..906 and ends up 790 high. A panel that
    // starts below the limit gets height 0 and so no spot.
    const double bottom = std::min(r.bottom(), size.height - panelBottomRoom);
    r.height = std::max(0.0, bottom - r.y);
  }
  if (r.height <= 0) return std::nullopt;
  return GuideSpot{target, r, false};
}

Rect GuideScene::tipTarget(const GuideSpot& merged) {
  if (merged.isGroup || !state::isCornerButton(merged.target)) return merged.rect;
  return merged.holeRect();
}

GuideScene GuideScene::empty(design::Size size) {
  GuideScene scene;
  scene.set = GuideSpotSet::make({}, Rect{0, 0, size.width, size.height});
  return scene;
}

GuideScene GuideScene::make(const std::vector<state::GuideStep>& steps, std::optional<int> index,
                            const GuideFrames& rects, design::Size size,
                            const std::function<design::Size(const GuideTipText&)>& tipSize) {
  if (!index || *index < 0 || *index >= static_cast<int>(steps.size())) return empty(size);
  const state::GuideStep& step = steps[static_cast<std::size_t>(*index)];
  auto reported = [&](GuideTarget t) {
    auto it = rects.find(t);
    return it != rects.end() && nonEmpty(it->second);
  };
  // The order of step.targets is the order of preference; a target with no frame or an empty one
  // is passed over.
  auto first = std::find_if(step.targets.begin(), step.targets.end(), reported);
  if (first == step.targets.end()) return empty(size);

  std::vector<GuideTarget> clearing{*first};
  clearing.insert(clearing.end(), step.alsoClear.begin(), step.alsoClear.end());
  std::vector<GuideSpot> spots;
  // alsoClear targets without a frame are skipped and do not spoil the scene.
  for (GuideTarget t : clearing) {
    auto it = rects.find(t);
    if (it == rects.end()) continue;
    if (auto spot = cleared(t, it->second, size)) spots.push_back(*spot);
  }
  const auto merged = GuideSpot::group(spots);
  if (!merged) return empty(size);

  const Rect canvas{0, 0, size.width, size.height};
  GuideScene scene;
  // The words must be set before the tip is measured, because its height depends on them.
  auto [title, message] = step.words(rects);
  scene.title = std::move(title);
  scene.message = std::move(message);
  const int count = static_cast<int>(steps.size());
  const design::Size tip =
      tipSize ? tipSize(GuideTipText{step.symbol, scene.title, scene.message, *index, count})
              : design::Size{GuideTipMeasure::width, GuideTipMeasure::minHeight};
  scene.tip = GuideLayout::tip(tip, tipTarget(*merged), step.edge, canvas);
  scene.spots = {*merged};
  scene.set = GuideSpotSet::make(scene.spots, canvas);
  return scene;
}

// The tip lies on the named side of its target, so the arrow is on the opposite side of the tip:
// edge top gives y = 1, the tip's bottom. p.arrow is a distance along that side; 86 on a width of
// 344 gives 0.25. The floor of 1 avoids dividing by zero.
design::Point guideTipOrigin(const GuideTipPlacement& p) {
  const double w = std::max(p.frame.width, 1.0);
  const double h = std::max(p.frame.height, 1.0);
  switch (p.edge) {
    case GuideEdge::top: return {p.arrow / w, 1};
    case GuideEdge::bottom: return {p.arrow / w, 0};
    case GuideEdge::leading: return {1, p.arrow / h};
    case GuideEdge::trailing: return {0, p.arrow / h};
  }
  return {0.5, 0.5};
}

GuideSurfaceLook guideSurfaceLook(design::GlassMode mode, bool reduceTransparency) {
  GuideSurfaceLook look;
  // reduceTransparency counts only in automatic mode.
  look.solid = mode == design::GlassMode::solid || (mode == design::GlassMode::automatic && reduceTransparency);
  if (look.solid) {
    look.base = design::Rgba{44.0 / 255, 44.0 / 255, 47.0 / 255, 1};
    look.veil = design::VornColor::clear;
  } else {
    // Nothing behind the window can be blurred: the kit's tint and veil stand in for the material.
    look.base = design::VornColor::glassTint;
    look.veil = design::VornColor::fallbackVeil;
  }
  return look;
}

}  // namespace vorn::surfaces
