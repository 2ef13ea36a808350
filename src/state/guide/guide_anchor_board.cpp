/*
 * Keeps one frame per pair of target and reporter and publishes a single frame per target. Changes
 * to the kept reports end in publish(), which rebuilds the whole map.
 */
#include "state/guide/guide_anchor_board.h"

namespace vorn::state {

void GuideAnchorBoard::setWanted(std::set<GuideTarget> targets) {
  if (!wanted.set(std::move(targets))) return;
  std::erase_if(reports_, [this](const auto& entry) { return !wants(entry.first.first); });
  publish();
}

void GuideAnchorBoard::report(GuideTarget target, Reporter reporter, design::Rect frame) {
  if (!wants(target)) return;
  reports_[{target, reporter}] = frame;
  publish();
}

void GuideAnchorBoard::withdraw(GuideTarget target, Reporter reporter) {
  if (reports_.erase({target, reporter}) > 0) publish();
}

void GuideAnchorBoard::withdraw(Reporter reporter) {
  if (std::erase_if(reports_, [reporter](const auto& entry) { return entry.first.second == reporter; }) > 0) publish();
}

void GuideAnchorBoard::publish() {
  // If reporters 2 and 5 both report askBar, 5 is written last and wins; once 5 withdraws, the
  // rebuild brings back 2's frame.
  Frames latest;
  // Keys sort by target, then reporter: the last entry of a target is its latest reporter.
  for (const auto& [key, frame] : reports_) latest[key.first] = frame;
  frames = std::move(latest);
}

}  // namespace vorn::state
