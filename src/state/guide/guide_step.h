#pragma once
// The tour's steps: what each says, which parts it points at and where its tip prefers to sit.
//
//   GuideStep::all();                  // the nine steps
//   GuideStep::steps(false);           // without the three that need a loop: six
//   step.words(frames);                // the finish step's longer words once "dismiss" shows

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "design/geometry.h"
#include "state/guide/guide_target.h"

namespace vorn::state {

struct GuideStep {
  enum class ID { ask, loops, move, finish, card, calendar, reminders, history, corners };

  struct AlsoShown {
    GuideTarget target;
    std::string title;
    std::string message;
  };

  ID id = ID::ask;
  std::string symbol;
  std::string title;
  std::string message;
  std::vector<GuideTarget> targets;
  std::vector<GuideTarget> alsoClear;
  GuideEdge edge = GuideEdge::bottom;
  std::optional<AlsoShown> whenAlsoShown;

  // Equal by id, title and message.
  bool operator==(const GuideStep& other) const {
    return id == other.id && title == other.title && message == other.message;
  }

  bool needsALoop() const { return id == ID::move || id == ID::finish || id == ID::card; }

  // The tip's title and message for the frames on screen.
  std::pair<std::string, std::string> words(const std::map<GuideTarget, design::Rect>& showing) const;

  static const std::vector<GuideStep>& all();
  static std::vector<GuideStep> steps(bool hasALoop);
  static std::string_view name(ID id);
  static std::optional<ID> idFrom(std::string_view name);
};

}  // namespace vorn::state
