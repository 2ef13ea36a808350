#pragma once
// The frames of the marked parts the tour wants, as their views report them.
//
//   board.wanted = model.wantedTargets();            // unwanted frames are dropped
//   auto me = board.newReporter();
//   board.report(GuideTarget::askBar, me, rect);      // kept only while askBar is wanted
//   board.withdraw(GuideTarget::askBar, me);
//   board.frames.get();                               // target -> frame, a later reporter winning
//
// A later reporter is one made later by newReporter(). Main thread only.

#include <cstdint>
#include <map>
#include <set>
#include <utility>

#include "design/geometry.h"
#include "runtime/observable.h"
#include "state/guide/guide_target.h"

namespace vorn::state {

class GuideAnchorBoard {
 public:
  using Reporter = std::uint64_t;
  using Frames = std::map<GuideTarget, design::Rect>;

  GuideAnchorBoard() = default;
  GuideAnchorBoard(const GuideAnchorBoard&) = delete;
  GuideAnchorBoard& operator=(const GuideAnchorBoard&) = delete;

  Reporter newReporter() { return ++lastReporter_; }

  void setWanted(std::set<GuideTarget> targets);
  bool wants(GuideTarget target) const { return wanted.get().count(target) > 0; }

  // Ignored while the target is not wanted.
  void report(GuideTarget target, Reporter reporter, design::Rect frame);
  void withdraw(GuideTarget target, Reporter reporter);
  // Everything the reporter reported.
  void withdraw(Reporter reporter);

  Observable<std::set<GuideTarget>> wanted;
  Observable<Frames> frames;

 private:
  void publish();

  Reporter lastReporter_ = 0;
  std::map<std::pair<GuideTarget, Reporter>, design::Rect> reports_;
};

}  // namespace vorn::state
