#pragma once
// Rules of the list row and of stepping between rows.
//
//   auto m = rowMetrics(hasSubtitle);                 // height 36/54, spacing 10/12, avatar 24/32
//   bool both = rowDetailFits(available, titleWidth, detailWidth);
//   rowSentence({"Pay rent", {}, {}, "Home", "in 5 minutes"});   // "Pay rent, from Home, in 5 minutes"
//   RowFocus::next(id, order, +1);                    // absent at the ends

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "design/calendar_source.h"
#include "design/when_formatter.h"

namespace vorn::design {

struct RowMetrics {
  double height;
  double spacing;
  double avatarSize;
};
RowMetrics rowMetrics(bool hasSubtitle);

// The title and the detail side by side (6 apart) when both fit at their natural widths.
bool rowDetailFits(double available, double titleWidth, double detailWidth);
bool rowFocusable(bool opens, std::size_t actionCount);

// What a key press does to a focused row.
enum class RowKey { returnKey, space, other };
enum class KeyResult { handled, ignored };
KeyResult rowKeyResult(RowKey key, bool opens);

// Lift and the action strip.
struct RowLiftState {
  bool built = false;  // the strip exists; never reset once set
};
struct RowLook {
  bool stripBuilt = false;
  double stripOpacity = 0;
  bool stripTakesClicks = false;
  double clusterOpacity = 1;
  double surfaceOpacity = 0;  // white fill behind the row
  double fadeWidth = 0;       // the mask's gradient before the strip
  double rowOpacity = 1;
};
bool rowLifted(bool hovering, bool focused, bool forceHover);
// Updates the strip's memory (built at the first lift) and gives the row's look.
RowLook rowLook(RowLiftState& state, bool lifted, std::size_t actionCount, bool dimmed);

struct RowSentenceParts {
  std::string title;
  std::optional<std::string> detail;
  std::optional<std::string> subtitle;
  std::optional<std::string> tagName;
  std::optional<std::string> spokenTime;  // already read in full (WhenText::spokenLabel)
};
std::string rowSentence(const RowSentenceParts& parts);
// The row's spoken time: the injected clock's wall time, the user's calendar, and the current
// locale's hour cycle alone; minutes read in full.
std::string rowSpokenTime(Instant now, const CalendarSource& system, Instant when, WhenStyle style);

namespace RowFocus {
// The identifier `step` places after `id` in `order` (from its first position), or nothing.
template <class Id>
std::optional<Id> next(const Id& id, const std::vector<Id>& order, long step) {
  auto found = std::find(order.begin(), order.end(), id);
  if (found == order.end()) return std::nullopt;
  long target = static_cast<long>(found - order.begin()) + step;
  if (target < 0 || target >= static_cast<long>(order.size())) return std::nullopt;
  return order[static_cast<std::size_t>(target)];
}
}  // namespace RowFocus

}  // namespace vorn::design
