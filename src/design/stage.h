#pragma once
// Rules of the message stage, its gist, the reply bubbles and the quote line.
//
//   auto state = stageState(hasMessage, hasHistory, showsAll, replying);   // content, toggle, paddings, room
//   double x = leanX(0.5, bounds.x, bounds.width, child.width);
//   gistLabel(message, "Today 9 AM");          // "Ana, Today 9 AM: hi @Ben"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "design/color.h"
#include "design/mention_text.h"
#include "design/motion.h"

namespace vorn::design {

struct StageMessage {
  std::string text;
  bool mine = false;
  std::string name;
  std::optional<std::string> faceName;
  std::optional<std::string> photo;
  std::optional<std::chrono::system_clock::time_point> time;
  std::optional<std::string> group;
  bool inGroup = false;
  std::optional<std::string> groupPhoto;
  std::vector<MentionFace> mentions;
  bool operator==(const StageMessage&) const = default;
};

// The stage's fixed colours; the message history's bubbles use them too.
namespace StageLook {
inline constexpr Rgba fill = Rgba::white(0.05);
inline constexpr Rgba theirs = Rgba::white(0.11);
inline constexpr Rgba mine = Rgba::hex(0x005C4B);
inline constexpr Rgba mineText = Rgba::hex(0xE9EDEF);
inline constexpr Rgba reply = VornColor::violet.withOpacity(0.24);
}  // namespace StageLook

// The gist's colours for the user's own message or someone else's.
struct GistLook {
  Rgba bubble;
  Rgba text;
  Rgba chipFill;
  Rgba time;
};
GistLook gistLook(bool mine);
Rgba sentBubbleFill(bool sent);
Rgba sentBubbleText(bool sent);
struct StageToggleLook {
  Rgba text;
  Rgba capsule;
};
StageToggleLook stageToggleLook(bool hovering, bool floats);

// The room the floating stage toggle needs over the history, and the strip around a toggleable message.
inline constexpr double stageToggleRoom = 30;
inline constexpr double stageToggleStrip = 32;
inline constexpr double stageMinHeight = 172;
// The history's bottom padding for a room handed in by the stage.
double historyBottomPadding(double room);

enum class StageContent { none, gist, history };
enum class StageToggle { none, fullConversation, justTheMessage };

struct StageState {
  StageContent content = StageContent::none;
  StageToggle toggle = StageToggle::none;
  bool floats = false;
  double top = 16;
  double bottom = 16;
  double room = 0;  // handed to the history
  bool operator==(const StageState&) const = default;
};

StageState stageState(bool hasMessage, bool hasHistory, bool showsAll, bool replying);
std::string_view toggleTitle(StageToggle toggle);   // "Full conversation", "Just the message"
std::string_view toggleSymbol(StageToggle toggle);  // the symbol name before it
// The switch's animation: the 0.18 s ease-in-out under the system's reduced motion, else the
// snappy spring; the kit's override plays no part.
Animation stageToggleAnimation(bool systemReduceMotion);

// Lean: the child's x for a share of the free width (0 leading, 1 trailing); a wider child starts at minX.
double leanX(double share, double minX, double boundsWidth, double childWidth);
// Lean's reported width: the offered width, else the child's.
double leanWidth(std::optional<double> offered, double childWidth);
// CappedWidth: the width proposed to the child.
double cappedProposal(std::optional<double> offered, double max);

struct GroupStackMetrics {
  double inner = 0;   // the sender avatar's offset
  double width = 0;   // frame width
  double height = 0;
  double overlap = 0;
};
GroupStackMetrics groupStackMetrics(double size);
// "Ana in Book club" (short name of the sender, the full name when it comes out empty).
std::string groupStackTooltip(std::string_view person, std::string_view group);
std::string groupStackLabel(std::string_view person, std::string_view group);

// The gist.
bool isGroupMessage(const StageMessage& message);
std::string gistFaceName(const StageMessage& message);
double gistLeanShare(bool leans);
// Room text for the time: an em space, then the time.
std::optional<std::string> gistRoom(const std::optional<std::string>& when);
// Plain selectable text when there is neither a time nor a mention; rich words otherwise.
bool gistUsesRichWords(const StageMessage& message, bool hasTime);
std::string gistLabel(const StageMessage& message, const std::optional<std::string>& when);
std::string gistFaceButtonLabel(const StageMessage& message);  // "Open Ana's profile"
// The gist's group line under the first name, when it has one.
std::optional<std::string> gistGroupLine(const StageMessage& message);

// Reply bubbles.
double replyTextHeight(double measuredTextHeight);  // 22 to 140, the editor's height
inline constexpr double replyMaxWidth = 340;
double sentBubbleOpacity(bool sent);
std::string replyKindTooltip(bool quote, std::string_view whose);
std::string replyKindLabel(bool quote, std::string_view whose);
std::string_view replyKindSymbol(bool quote);

// Quote line.
std::string quoteLineLabel(bool mine, std::string_view text);

}  // namespace vorn::design
