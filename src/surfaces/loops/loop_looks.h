#pragma once
// The look tables of the loop card's small controls (done check, dismiss cross, due line, face)
// and of the loops column (header titles, what the column shows, the done-today button).
//
//   auto check = DoneCheckLook::of(28, {.hovering = true, .enabled = true});   // green, 11.2 pt
//   ColumnContent content = LoopsColumn::content(tab, cards.empty(), allClear);

#include <optional>
#include <string>

#include "design/color.h"
#include "state/contacts/contacts_store.h"
#include "surfaces/items/item_when.h"
#include "surfaces/loops/loop_card_rules.h"

namespace vorn::surfaces::loops {

struct CircleButtonState {
  bool hovering = false;  // only counts while enabled
  bool enabled = true;
  bool finished = false;  // leaving as done (check) or dismissed (cross)
  bool backdrop = false;
};

struct CircleButtonLook {
  std::string symbol;
  double symbolSize = 0;
  bool bold = false;  // semibold otherwise
  design::Rgba symbolColor;
  design::Rgba fill;
  double scale = 1;
  double opacity = 1;
  bool operator==(const CircleButtonLook&) const = default;
};

namespace DoneCheckLook {
CircleButtonLook of(double size, CircleButtonState state);
}
namespace DismissCrossLook {
CircleButtonLook of(double size, CircleButtonState state);
}
// Press scale of both buttons.
inline constexpr double pressedScale = 0.92;

namespace DueLineLook {
inline constexpr std::string_view word = "Due";
// The meaning's ink, else tertiary.
design::Rgba color(const items::ItemMoment& moment);
}  // namespace DueLineLook

struct FaceDrawing {
  enum class Kind { avatar, groupMark, groupStack };
  Kind kind = Kind::avatar;
  std::string name;                      // the person (avatar, stack)
  std::optional<std::string> photo;      // the person's photo, or the group's for a mark
  std::optional<std::string> group;      // mark and stack
  std::optional<std::string> groupPhoto; // stack
  double innerSize = 0;                  // the stack's face: 76 % of the edge, rounded
  bool isButton = false;                 // the face is a known contact
  std::string spoken;                    // "Open <name>'s profile" for a button
  bool operator==(const FaceDrawing&) const = default;

  static FaceDrawing of(const state::LoopFace& face, double size, const std::optional<std::string>& group,
                        const std::optional<std::string>& groupPhoto);
};

namespace LoopsColumn {

enum class Content { sentence, board, cards };

// The header's tab titles: "Up to you 3", "Waiting 0", "Later 1".
std::string tabTitle(HomeLoopsTab tab, int count);
Content content(HomeLoopsTab tab, bool noCards, bool allClear);
// The sentence of an empty "Waiting" or "Later" tab; empty for "yours".
std::string emptySentence(HomeLoopsTab tab);
std::string todayTooltip(bool showsToday);
inline constexpr std::string_view todayTitle = "Today";
// What a screen reader calls the header's tabs.
inline constexpr std::string_view tabsName = "Loops";
inline constexpr std::string_view doneTodayTooltip = "Done today";
std::string doneTodaySpoken(int count);

}  // namespace LoopsColumn

}  // namespace vorn::surfaces::loops
