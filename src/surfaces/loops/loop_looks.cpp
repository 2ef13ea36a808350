/*
 * Turns the state of the loop card's controls and of the loops column into plain values to draw:
 * symbols, colours, sizes and texts. The functions keep no state and depend only on their
 * arguments, so equal input gives an equal look.
 */
#include "surfaces/loops/loop_looks.h"

#include <cmath>

namespace vorn::surfaces::loops {

using design::Rgba;
namespace Color = design::VornColor;

namespace DoneCheckLook {

CircleButtonLook of(double size, CircleButtonState state) {
  CircleButtonLook look;
  look.symbol = "checkmark";
  look.symbolSize = 0.4 * size;
  const bool hovered = state.hovering && state.enabled;
  // Finished wins over hovering: the filled, enlarged look stays the same wherever the pointer is.
  if (state.finished) {
    look.bold = true;
    look.symbolColor = Rgba::white(1);
    look.fill = Color::green;
    look.scale = 1.12;
  } else {
    look.symbolColor = hovered ? Color::green : Color::secondary;
    look.fill = hovered ? Color::green.withOpacity(0.24) : Rgba::white(0.1);
  }
  // Dims only a disabled button that has no backdrop and is not finished.
  look.opacity = (state.enabled || state.backdrop || state.finished) ? 1 : 0.38;
  return look;
}

}  // namespace DoneCheckLook

namespace DismissCrossLook {

// Unlike the done check, the cross leaves opacity at 1, so when disabled it only loses its hover
// colours.
CircleButtonLook of(double size, CircleButtonState state) {
  CircleButtonLook look;
  look.symbol = "xmark";
  look.symbolSize = 0.36 * size;
  const bool hovered = state.hovering && state.enabled;
  if (state.finished) {
    look.bold = true;
    look.symbolColor = Color::primary;
    look.fill = Rgba::white(0.24);
    look.scale = 1.12;
  } else {
    look.symbolColor = hovered ? Color::primary : Color::secondary;
    look.fill = Rgba::white(hovered ? 0.14 : 0.1);
  }
  return look;
}

}  // namespace DismissCrossLook

namespace DueLineLook {

design::Rgba color(const items::ItemMoment& moment) {
  return moment.meaning ? design::ink(*moment.meaning) : Color::tertiary;
}

}  // namespace DueLineLook

// Without a group the face is a plain avatar. When the face's own group equals its name, it stands
// for the group and becomes a mark; any other face is stacked with the group.
FaceDrawing FaceDrawing::of(const state::LoopFace& face, double size, const std::optional<std::string>& group,
                            const std::optional<std::string>& groupPhoto) {
  FaceDrawing drawing;
  drawing.name = face.name;
  if (!group) {
    drawing.kind = Kind::avatar;
    drawing.photo = face.photo;
  } else if (face.group && *face.group == face.name) {
    drawing.kind = Kind::groupMark;
    drawing.group = group;
    // The group's photo comes first and the face's own fills in when there is none.
    drawing.photo = groupPhoto ? groupPhoto : face.photo;
  } else {
    drawing.kind = Kind::groupStack;
    drawing.group = group;
    drawing.groupPhoto = groupPhoto;
    drawing.photo = face.photo;
  }
  // Set for every kind, though meant for the stack: an edge of 28 gives 21.28, rounded to 21.
  drawing.innerSize = std::round(size * 0.76);
  drawing.isButton = face.contactID.has_value();
  if (drawing.isButton) drawing.spoken = "Open " + face.name + "'s profile";
  return drawing;
}

namespace LoopsColumn {

std::string tabTitle(HomeLoopsTab tab, int count) {
  switch (tab) {
    case HomeLoopsTab::yours: return "Up to you " + std::to_string(count);
    case HomeLoopsTab::waiting: return "Waiting " + std::to_string(count);
    case HomeLoopsTab::later: return "Later " + std::to_string(count);
  }
  return {};
}

// Any card wins over the other contents. An empty "yours" tab shows the board only once all is
// clear; until then it stays on the cards content, for example during loading.
Content content(HomeLoopsTab tab, bool noCards, bool allClear) {
  if (!noCards) return Content::cards;
  if (tab != HomeLoopsTab::yours) return Content::sentence;
  return allClear ? Content::board : Content::cards;
}

std::string emptySentence(HomeLoopsTab tab) {
  switch (tab) {
    case HomeLoopsTab::waiting: return "Nobody owes you anything right now.";
    case HomeLoopsTab::later: return "Nothing is put off for later.";
    // content() never picks the sentence for this tab, so there is no text to give.
    case HomeLoopsTab::yours: return {};
  }
  return {};
}

std::string todayTooltip(bool showsToday) {
  return showsToday ? "Hide the calendar and reminders" : "Show the calendar and reminders";
}

std::string doneTodaySpoken(int count) { return "Done today, " + std::to_string(count); }

}  // namespace LoopsColumn

}  // namespace vorn::surfaces::loops
