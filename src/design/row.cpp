/*
 * Decides a list row's sizes, key handling, look and spoken text from plain flags and strings. The
 * caller combines hover and focus through rowLifted and passes the result to rowLook, along with a
 * RowLiftState it keeps for that row between calls.
 */
#include "design/row.h"

#include "design/when_text.h"

namespace vorn::design {

RowMetrics rowMetrics(bool hasSubtitle) { return hasSubtitle ? RowMetrics{54, 12, 32} : RowMetrics{36, 10, 24}; }

bool rowDetailFits(double available, double titleWidth, double detailWidth) {
  // An exact fit counts: a title of 100 and a detail of 44 need 150.
  return titleWidth + 6 + detailWidth <= available;
}

bool rowFocusable(bool opens, std::size_t actionCount) { return opens || actionCount > 0; }

KeyResult rowKeyResult(RowKey key, bool opens) {
  // A row that is focusable only for its actions ignores both keys, leaving them for other
  // handlers.
  if ((key == RowKey::returnKey || key == RowKey::space) && opens) return KeyResult::handled;
  return KeyResult::ignored;
}

bool rowLifted(bool hovering, bool focused, bool forceHover) { return hovering || focused || forceHover; }

RowLook rowLook(RowLiftState& state, bool lifted, std::size_t actionCount, bool dimmed) {
  // Set even when there are no actions yet, so a strip whose actions appear later is built without
  // another lift.
  if (lifted) state.built = true;
  bool showsStrip = lifted && actionCount > 0;
  RowLook look;
  // Once built, the strip stays built after the lift ends and is merely hidden by its opacity.
  look.stripBuilt = actionCount > 0 && state.built;
  look.stripOpacity = showsStrip ? 1 : 0;
  look.stripTakesClicks = showsStrip;
  // The cluster and the strip swap places, so exactly one of them is visible.
  look.clusterOpacity = showsStrip ? 0 : 1;
  look.surfaceOpacity = lifted ? 0.10 : 0;
  look.fadeWidth = showsStrip ? 28 : 0;
  look.rowOpacity = dimmed ? 0.55 : 1;
  return look;
}

std::string rowSentence(const RowSentenceParts& parts) {
  std::string out = parts.title;
  // An empty piece says nothing (no trailing ", " for a guest without an answer).
  auto add = [&](const std::string& piece) {
    if (!piece.empty()) out += ", " + piece;
  };
  if (parts.detail) add(*parts.detail);
  if (parts.subtitle) add(*parts.subtitle);
  if (parts.tagName) add("from " + *parts.tagName);
  if (parts.spokenTime) add(*parts.spokenTime);
  return out;
}

std::string rowSpokenTime(Instant now, const CalendarSource& system, Instant when, WhenStyle style) {
  WhenFormatter formatter{now, system.currentCalendar(), localeUses24Hour(system.currentLocale())};
  return WhenText::spokenLabel(formatter.string(when, style));
}

}  // namespace vorn::design
