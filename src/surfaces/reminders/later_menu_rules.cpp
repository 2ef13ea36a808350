/*
 * Turns the later choices into tiles, walks the keyboard focus through the tiles' ids, and sizes
 * the grid that holds them. Nothing here keeps state: the caller holds the focused id and passes
 * it in with every key press. The pick tile is appended after the choices, and the arrow walk
 * relies on its id to know where to stop.
 */
#include "surfaces/reminders/later_menu_rules.h"

#include <algorithm>
#include <cmath>

namespace vorn::surfaces::reminders {

std::vector<LaterMenuRules::Tile> LaterMenuRules::tiles(const std::vector<ReminderRules::LaterChoice>& choices,
                                                        design::Instant now, const design::WhenFormatter& formatter) {
  std::vector<Tile> made;
  made.reserve(choices.size() + 1);
  for (const auto& choice : choices) {
    const auto style = ReminderRules::laterStyle(choice.at, now, formatter.calendar);
    made.push_back(Tile{choice.id, choice.label, formatter.string(choice.at, style), choice});
  }
  made.push_back(Tile{pickID, pickTitle, pickWhen, std::nullopt});
  return made;
}

std::vector<std::string> LaterMenuRules::focusOrder(const std::vector<Tile>& tiles) {
  std::vector<std::string> order;
  order.reserve(tiles.size());
  for (const auto& tile : tiles) order.push_back(tile.id);
  return order;
}

std::string LaterMenuRules::initialFocus(const std::vector<Tile>& tiles) {
  return tiles.empty() ? std::string(pickID) : tiles.front().id;
}

LaterMenuRules::Step LaterMenuRules::arrow(const std::vector<std::string>& order, const std::string& from,
                                           Arrow arrow) {
  const auto found = std::find(order.begin(), order.end(), from);
  if (found == order.end()) return {};
  const auto at = static_cast<std::size_t>(found - order.begin());
  const bool forward = arrow == Arrow::down || arrow == Arrow::right;
  if (forward) {
    // The pick tile ends the walk by its id, wherever the order places it. With the order a, b,
    // pick, Right from b gives pick, and Right from pick is left unhandled.
    if (from == pickID || at + 1 >= order.size()) return {};
    return {true, order[at + 1]};
  }
  if (at == 0) return {};
  return {true, order[at - 1]};
}

std::string LaterMenuRules::header(const std::optional<std::string>& subject) {
  return subject ? "Later: " + *subject : "Later";
}

std::string LaterMenuRules::accessibilityLabel(const std::optional<std::string>& subject) {
  return subject ? "Move " + *subject + " to later" : "Later";
}

bool LaterMenuRules::moveItEnabled(const std::optional<api::ReminderPreviewResponse>& answer, bool busy) {
  return answer && !answer->defaulted && !busy;
}

LaterMenuRules::Grid LaterMenuRules::grid(double width, double least) {
  const double inner = std::max(0.0, width - 2 * gridInset);
  const double minimum = std::max(minimumColumn, least);
  // The last column has no gap after it, so one gap is added to the width before dividing. At
  // width 380 the inner width is 372, and 380 / 124 gives 3 columns of (372 - 16) / 3, about 118.7
  // points. A width too small for one column still gets one, narrower than the minimum.
  const int columns = std::max(1, static_cast<int>(std::floor((inner + gap) / (minimum + gap))));
  const double columnWidth = std::max(0.0, (inner - gap * (columns - 1)) / columns);
  return {columns, columnWidth};
}

}  // namespace vorn::surfaces::reminders
