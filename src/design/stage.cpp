/*
 * Holds the decisions behind the message stage as stateless functions: which content shows, how it
 * is padded and coloured, and what its labels say. stageState is the centre: from four flags it
 * picks history or gist, the toggle and the paddings, and its room value is meant for
 * historyBottomPadding. The remaining functions supply colours, widths and wording for the gist,
 * the reply bubbles and the quote line.
 */
#include "design/stage.h"

#include <algorithm>
#include <cmath>

#include "design/short_name.h"

namespace vorn::design {

GistLook gistLook(bool mine) {
  if (mine) return {StageLook::mine, StageLook::mineText, Rgba::white(0.18), StageLook::mineText.withOpacity(0.6)};
  return {StageLook::theirs, VornColor::primary, Rgba::white(0.12), VornColor::tertiary};
}

Rgba sentBubbleFill(bool sent) { return sent ? StageLook::mine : StageLook::reply; }
Rgba sentBubbleText(bool sent) { return sent ? StageLook::mineText : VornColor::primary; }

StageToggleLook stageToggleLook(bool hovering, bool floats) {
  // Hovering wins over floating, and floating text is one step stronger than text in the strip.
  Rgba text = hovering ? VornColor::primary : floats ? VornColor::secondary : VornColor::tertiary;
  return {text, Rgba::white(hovering ? 0.1 : 0)};
}

// A room of 30 gives 38; without a room the history keeps a plain 24.
double historyBottomPadding(double room) { return room > 0 ? room + 8 : 24; }

Animation stageToggleAnimation(bool systemReduceMotion) {
  return systemReduceMotion ? Animations::reduced() : Animations::spring(0.28, 0.86);
}

StageState stageState(bool hasMessage, bool hasHistory, bool showsAll, bool replying) {
  StageState state;
  // With no message to show, the history appears whatever showsAll says.
  bool showsHistory = hasHistory && (showsAll || !hasMessage);
  // A toggle needs both sides to switch between; the strip, the room and floating all depend on
  // it.
  bool canToggle = hasHistory && hasMessage;
  state.content = showsHistory ? StageContent::history : hasMessage ? StageContent::gist : StageContent::none;
  state.top = showsHistory ? 0 : canToggle ? stageToggleStrip : 16;
  // Only the bottom reacts to replying. With a message, history and showsAll, the bottom is 0 and
  // the toggle floats; once replying it becomes the 32 strip and nothing floats. The gist with a
  // toggle has 32 at both ends.
  state.bottom = (showsHistory && !replying) ? 0 : canToggle ? stageToggleStrip : 16;
  state.floats = showsHistory && !replying;
  // This does not look at showsAll, so the room is already 30 while the gist is showing.
  state.room = (canToggle && !replying) ? stageToggleRoom : 0;
  if (canToggle) state.toggle = showsAll ? StageToggle::justTheMessage : StageToggle::fullConversation;
  // History shown on its own has no toggle, so the value set above is taken back.
  if (!canToggle) state.floats = false;
  return state;
}

std::string_view toggleTitle(StageToggle toggle) {
  switch (toggle) {
    case StageToggle::fullConversation: return "Full conversation";
    case StageToggle::justTheMessage: return "Just the message";
    case StageToggle::none: break;
  }
  // No toggle gives an empty view; the other results point at string literals and stay valid.
  return {};
}

std::string_view toggleSymbol(StageToggle toggle) {
  switch (toggle) {
    case StageToggle::fullConversation: return "arrow.up.left.and.arrow.down.right";
    case StageToggle::justTheMessage: return "arrow.down.right.and.arrow.up.left";
    case StageToggle::none: break;
  }
  return {};
}

double leanX(double share, double minX, double boundsWidth, double childWidth) {
  // With minX 10, bounds of 300 and a child of 100, a share of 0.5 gives 110; a child of 400 stays
  // at 10.
  return minX + share * std::max(boundsWidth - childWidth, 0.0);
}

double leanWidth(std::optional<double> offered, double childWidth) { return offered ? *offered : childWidth; }

double cappedProposal(std::optional<double> offered, double max) { return offered ? std::min(*offered, max) : max; }

GroupStackMetrics groupStackMetrics(double size) {
  // For a size of 40, 27.2 rounds to 27, making the frame 67 wide and the overlap 13. Rounding
  // first keeps inner plus overlap equal to the size.
  double inner = std::round(size * 0.68);
  return {inner, size + inner, size, size - inner};
}

std::string groupStackTooltip(std::string_view person, std::string_view group) {
  std::string shortName = ShortName::of(person);
  return (shortName.empty() ? std::string(person) : shortName) + " in " + std::string(group);
}

std::string groupStackLabel(std::string_view person, std::string_view group) {
  // Unlike the tooltip, the label keeps the full name, including any note after it.
  return std::string(person) + " in " + std::string(group);
}

bool isGroupMessage(const StageMessage& message) {
  // All conditions must hold: the user's own message or a missing or empty group name rules it
  // out. gistGroupLine checks the name alone.
  return message.inGroup && !message.mine && message.group && !message.group->empty();
}

// A face name that is present but empty still wins over the name.
std::string gistFaceName(const StageMessage& message) { return message.faceName.value_or(message.name); }

double gistLeanShare(bool leans) { return leans ? 0.12 : 0.5; }

std::optional<std::string> gistRoom(const std::optional<std::string>& when) {
  if (!when) return std::nullopt;
  return "\u2003" + *when;
}

bool gistUsesRichWords(const StageMessage& message, bool hasTime) {
  // The time is drawn as room text inside the words, so having one is enough to need rich words.
  return hasTime || MentionText::hasMentions(message.text, message.mentions);
}

std::string gistLabel(const StageMessage& message, const std::optional<std::string>& when) {
  std::string label = message.name;
  if (when) label += ", " + *when;
  return label + ": " + MentionText::spoken(message.text, message.mentions);
}

std::string gistFaceButtonLabel(const StageMessage& message) { return "Open " + message.name + "'s profile"; }

std::optional<std::string> gistGroupLine(const StageMessage& message) {
  if (message.group && !message.group->empty()) return message.group;
  return std::nullopt;
}

// One short line still gets 22, and text taller than 140 no longer grows the editor.
double replyTextHeight(double measuredTextHeight) { return std::clamp(measuredTextHeight, 22.0, 140.0); }

double sentBubbleOpacity(bool sent) { return sent ? 1.0 : 0.72; }

std::string replyKindTooltip(bool quote, std::string_view whose) {
  // The value of whose is inserted unchanged, so it must already be possessive, such as "Ana's";
  // it is unused for a new message.
  return quote ? "A reply to " + std::string(whose) + " message" : "A new message";
}

std::string replyKindLabel(bool quote, std::string_view whose) {
  return quote ? "Sent as a reply to " + std::string(whose) + " message" : "Sent as a new message";
}

std::string_view replyKindSymbol(bool quote) { return quote ? "arrowshape.turn.up.left.fill" : "square.and.pencil"; }

std::string quoteLineLabel(bool mine, std::string_view text) {
  return (mine ? "You said: " : "They said: ") + std::string(text);
}

}  // namespace vorn::design
