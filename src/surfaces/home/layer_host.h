#pragma once
// What the layer host draws for the navigator's stack, and which view each layer becomes.
//
//   auto shown = LayerHost::shown(navigator.layers.get());   // the conversation left out
//   shown.back().isTop;                                        // only the top one is live
//   LayerContent::of(Layer::listSheet(ListKind::waiting));     // items sheet, 520 wide, 640 high at most
//
// Pure functions of the layers; the views place what they return.

#include <optional>
#include <string_view>
#include <vector>

#include "state/root/navigator.h"

namespace vorn::surfaces {

enum class LayerTransition { zoom, instant };

struct ShownLayer {
  state::Layer layer;
  bool isTop = false;
  double opacity = 1;             // 1 on top, 0.7 beneath
  bool backdrop = false;          // controls inside draw their on-a-backdrop fills
  LayerTransition transition = LayerTransition::zoom;
  bool operator==(const ShownLayer&) const = default;
};

namespace LayerHost {
inline constexpr double dimOpacity = 0.45;
inline constexpr double beneathOpacity = 0.7;
// The navigator's layers bottom first without the conversation, each with its place in the stack.
std::vector<ShownLayer> shown(const std::vector<state::Layer>& layers);
}  // namespace LayerHost

enum class LayerView {
  none,            // nothing: the conversation, or the release notes without a release
  itemsSheet,      // loops list: up to you, waiting, done
  remindersSheet,
  settings,
  loopCard,
  reminderCard,
  meetingCard,
  report,
  picture,
  addAccount,
  contacts,
  feedback,
  whatsNew,
};

struct LayerContent {
  LayerView view = LayerView::none;
  std::optional<double> width;      // none: the view sizes itself
  std::optional<double> maxHeight;
  std::optional<double> height;
  bool composes = false;            // a reminder card opening on its compose step

  static constexpr double listWidth = 520;
  static constexpr double listMaxHeight = 640;
  static constexpr double settingsHeight = 660;
  static constexpr double contactsHeight = 640;

  // hasRelease: whether the release-notes model holds a release.
  static LayerContent of(const state::Layer& layer, bool hasRelease = true);
  static std::string_view name(LayerView view);
  // "upToYou", "waiting", "done", "reminders".
  static std::string_view listName(state::ListKind kind);
  bool operator==(const LayerContent&) const = default;
};

}  // namespace vorn::surfaces
