#pragma once
// The twenty screen parts the tour can point at. The ordinal is the case number: hole shapes
// are chosen by ranges of it (0-2 columns, 3 the first loop, 4-8 its controls, 9 the open card,
// 10-13 the card's parts, 14 the headline, 15 the ask bar, 16-19 the corner buttons).
//
//   guideTargetFrom("firstLoop") == GuideTarget::firstLoop;   // exact case names only
//   guideTargetName(GuideTarget::askBar) == "askBar";

#include <array>
#include <optional>
#include <string_view>

namespace vorn::state {

enum class GuideTarget {
  calendar, loops, reminders, firstLoop, loopWhat, loopMove, loopLater, loopDismiss, loopDone, card, cardStage,
  cardReply, cardMove, cardMore, headline, askBar, history, feedback, contacts, settings
};

inline constexpr std::array<std::string_view, 20> guideTargetNames = {
    "calendar",  "loops",    "reminders", "firstLoop", "loopWhat", "loopMove",  "loopLater",
    "loopDismiss", "loopDone", "card",    "cardStage", "cardReply", "cardMove", "cardMore",
    "headline",  "askBar",   "history",   "feedback",  "contacts", "settings"};

inline constexpr int ordinal(GuideTarget target) { return static_cast<int>(target); }

inline constexpr std::string_view guideTargetName(GuideTarget target) {
  return guideTargetNames[static_cast<std::size_t>(target)];
}

inline std::optional<GuideTarget> guideTargetFrom(std::string_view name) {
  for (std::size_t i = 0; i < guideTargetNames.size(); ++i) {
    if (guideTargetNames[i] == name) return static_cast<GuideTarget>(i);
  }
  return std::nullopt;
}

// The side of a target a tip sits on.
enum class GuideEdge { top, leading, bottom, trailing };

// The four corner buttons, whose holes are circles over the squared frame.
inline constexpr bool isCornerButton(GuideTarget target) { return ordinal(target) >= 16 && ordinal(target) <= 19; }

}  // namespace vorn::state
