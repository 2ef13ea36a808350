/*
 * Turns plain flags, counts and enum values into what the toast, step controls, priority controls
 * and person row show: labels, opacities, fills, segments and animations. Each free function works
 * from its arguments alone, so the same input gives the same answer. StarSpin is the one piece
 * with state: setOn starts a pop, which lasts until popEnded is called.
 */
#include "design/feedback.h"

#include <cmath>

namespace vorn::design {

// The prompt depends on the reasons row, so hasPrompt with a reasonCount of 0 shows neither. The
// inset follows the symbol alone and is set even when there is no row.
ToastParts toastParts(bool hasSymbol, bool hasUndo, bool hasDismiss, std::size_t reasonCount, bool hasPrompt) {
  ToastParts parts;
  parts.symbol = hasSymbol;
  parts.undoButton = hasUndo;
  parts.closeButton = hasDismiss;
  parts.reasonsRow = reasonCount > 0;
  parts.prompt = parts.reasonsRow && hasPrompt;
  parts.reasonsInset = hasSymbol ? 23 : 0;
  return parts;
}

// The sums are signed because delta may be negative, and % keeps the sign of its left side. Adding
// n before the second % brings the result back into range: chosen 0, count 3, delta -1 gives -1,
// then 2, the last entry.
std::optional<std::size_t> choiceStep(std::optional<std::size_t> chosen, std::size_t count, int delta) {
  if (!chosen || *chosen >= count || count == 0) return std::nullopt;
  long n = static_cast<long>(count);
  long next = ((static_cast<long>(*chosen) + delta) % n + n) % n;
  return static_cast<std::size_t>(next);
}

bool stepButtonLifted(bool enabled, bool waiting, bool hovering, bool focused, bool forceHover) {
  return enabled && !waiting && (hovering || focused || forceHover);
}

double keyCapPadding(std::string_view key) {
  // Characters, not bytes: count UTF-8 lead bytes.
  std::size_t characters = 0;
  // Continuation bytes have the form 10xxxxxx and are skipped, so a single three-byte symbol
  // counts as one character and gets no padding, while "Esc" gets 5.
  for (unsigned char c : key)
    if ((c & 0xC0) != 0x80) ++characters;
  return characters >= 2 ? 5 : 0;
}

std::string stepButtonHint(const std::vector<std::string>& keys) {
  // Without this, no keys would still leave a bare "Shortcut:".
  if (keys.empty()) return {};
  std::string hint = "Shortcut:";
  for (const auto& key : keys) hint += " " + key;
  return hint;
}

double disabledOpacity(bool enabled, bool backdrop) { return enabled || backdrop ? 1 : 0.38; }

double stepButtonFill(bool pressed, bool lifted) { return pressed ? 0.16 : lifted ? 0.10 : 0.03; }

// With current 1 and count 3 the widths are 30, 46, 30. A current at or past count marks every
// segment done, and a count of 0 or less gives an empty list.
std::vector<StepSegment> stepSegments(int current, int count) {
  std::vector<StepSegment> out;
  for (int i = 0; i < count; ++i) {
    if (i == current) out.push_back({46, StepSegment::Kind::current});
    else if (i < current) out.push_back({30, StepSegment::Kind::done});
    else out.push_back({30, StepSegment::Kind::toCome});
  }
  return out;
}

std::string stepProgressLabel(int current, int count) {
  // `current` is zero-based. The min holds a finished run, where current equals count, at the last
  // step: 5 of 5 reads "Step 5 of 5", not 6.
  int shown = std::min(current, count - 1) + 1;
  return "Step " + std::to_string(shown) + " of " + std::to_string(count);
}

double softProgressFraction(double fraction) {
  // Written as a negated test because NaN fails every comparison, so it lands here along with
  // negatives.
  if (!(fraction >= 0)) return 0;
  return std::min(fraction, 1.0);
}

std::string softProgressValue(double fraction) {
  // Clamping comes first, so NaN never reaches the integer cast, where the result would be
  // undefined. 0.125 becomes 12.5 and rounds away from zero to 13.
  return std::to_string(static_cast<long>(std::round(softProgressFraction(fraction) * 100))) + " percent";
}

std::string_view rawValue(PersonPriority priority) {
  switch (priority) {
    case PersonPriority::important: return "important";
    case PersonPriority::normal: return "normal";
    case PersonPriority::low: return "low";
  }
  return "normal";
}

std::optional<PersonPriority> priorityFromRaw(std::string_view raw) {
  // Matches against rawValue, so the stored spellings live in one place; a new priority must also
  // join allPriorities to be found.
  for (auto p : allPriorities)
    if (rawValue(p) == raw) return p;
  return std::nullopt;
}

std::string_view pickerTitle(PersonPriority priority) {
  switch (priority) {
    case PersonPriority::important: return "Important";
    case PersonPriority::normal: return "Normal";
    case PersonPriority::low: return "Low";
  }
  return "Normal";
}

double barsLevel(PersonPriority priority) {
  switch (priority) {
    case PersonPriority::important: return 1.0;
    case PersonPriority::normal: return 0.6;
    case PersonPriority::low: return 0.3;
  }
  return 0.6;
}

std::string_view explanation(PersonPriority priority) {
  switch (priority) {
    case PersonPriority::important: return "What they ask comes first.";
    case PersonPriority::normal: return "What they ask comes in the usual order.";
    case PersonPriority::low: return "What they ask can wait.";
  }
  return {};
}

std::optional<PersonPriority> priorityChange(PersonPriority current, PersonPriority chosen) {
  if (chosen == current) return std::nullopt;
  return chosen;
}

// Low is not remembered: starring a low person and then unstarring leaves them normal.
PersonPriority starToggle(PersonPriority current) {
  return current == PersonPriority::important ? PersonPriority::normal : PersonPriority::important;
}

std::string priorityPickerLabel(std::string_view name) {
  return name.empty() ? "Priority" : "Priority for " + std::string(name);
}

std::string starLabel(std::string_view name) { return name.empty() ? "Important" : "Important, " + std::string(name); }

std::string_view starTooltip(bool isOn) { return isOn ? "Important" : "Mark Important"; }

bool StarSpin::setOn(bool isOn, bool reduceMotion) {
  bool turnsOn = isOn && !isOn_;
  // Recorded before the early return, so a turn-on under reduced motion is not replayed by a later
  // setOn(true).
  isOn_ = isOn;
  if (!turnsOn || reduceMotion) return false;
  // Turns only add up: each spin moves degrees() on by 2 × 72 = 144, and turning off never winds
  // it back.
  turns_ += 2;
  pop_ = true;
  return true;
}

MarkButtonLook markButtonLook(const ControlState& s) {
  MarkButtonLook look;
  // Needs an enabled control, so a disabled button keeps a clear fill even under the pointer.
  look.lifted = lifted(s);
  look.fill = Rgba::white(look.lifted ? 0.1 : 0.0);
  look.opacity = enabledOpacity(s.enabled, s.backdrop);
  look.scale = s.pressed && !s.reduceMotion ? 0.94 : 1.0;
  look.pointingHand = s.enabled;
  return look;
}

Animation markButtonAnimation(bool liftedChanged, bool reduceMotion) {
  return liftedChanged ? animation(VornMotion::snappy, reduceMotion) : Animations::none;
}

std::string_view starSymbol(bool isOn) { return isOn ? "star.fill" : "star"; }

Rgba starColor(bool isOn, bool lifted, Rgba offColor) {
  if (isOn) return VornColor::gold;
  if (lifted) return VornColor::secondary;
  return offColor;
}

std::string personDoorLabel(std::string_view name) { return "Open " + std::string(name); }

std::string personDoorValue(bool stopsReading, bool isImportant) {
  if (stopsReading) return "Vorn doesn't read them";
  if (isImportant) return "Important";
  return {};
}

double personDoorFill(bool pressed, bool lifted) { return pressed ? 0.14 : lifted ? 0.1 : 0; }


Animation pillLitAnimation(bool animates, bool reduceMotion) {
  if (!animates) return Animations::none;
  return animation(VornMotion::quick, reduceMotion);
}

}  // namespace vorn::design
