#pragma once
// The ask field's rules: which keys the ask model hears, the 4000-character limit applied to one
// edit, the field's height, and the window in which it takes lost focus back.
//
//   auto key = fieldKey(FieldCommand::newline, {}, composing, text);   // enter, or nothing
//   auto fit = fitEdit(before, after);      // the edit cut to the limit, or nothing when it fits
//   FieldHeight h = fieldHeight(measured, lineHeight, 132);

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "state/ask/ask_model.h"

namespace vorn::surfaces {

// The editing commands a key press is, before the field's own editing.
enum class FieldCommand { newline, tab, backtab, deleteBackward, moveUp, moveDown, cancel, other };

struct FieldModifiers {
  bool shift = false;
  bool alt = false;
  bool control = false;
};

// The command of a key press, or `other` (a key the field edits with on its own). Only the plain
// keys map: Tab with or without Shift; Up, Down and Backspace without modifiers; Return and Enter
// with Shift or Alt stay the field's line break; Ctrl with Return belongs to the window.
FieldCommand fieldCommand(int qtKey, FieldModifiers modifiers);

// The key handed to the ask model for a command; nothing leaves it to the field.
std::optional<state::AskModel::Key> fieldKey(FieldCommand command, FieldModifiers modifiers, bool composing,
                                             std::string_view text);

// One edit of the field's text, cut to the limit.
struct FittedEdit {
  std::string text;
  std::size_t caret = 0;  // bytes of `text` before the caret
  std::size_t head = 0;   // bytes both texts share at the start
  std::size_t tail = 0;   // and at the end; what lies between is the edit
  bool operator==(const FittedEdit&) const = default;
};

// The edit that turned `before` into `after`, when `after` holds more than `limit` characters:
// the replaced range is found by comparing both, and only the first characters of the
// replacement that fit are kept (none without room), the caret after them. Nothing when the edit
// fits as it is.
std::optional<FittedEdit> fitEdit(std::string_view before, std::string_view after,
                                  std::size_t limit = state::askTextLimit);

// The text a height is measured on: one space after a trailing line feed, so that the empty last
// line counts.
std::string measuredText(std::string_view text);
// The width the text is laid out at: 400 when none is given, never below 40.
double measureWidth(std::optional<double> width);

struct FieldHeight {
  double height = 0;
  bool scrolls = false;  // the vertical scroll bar shows
  bool operator==(const FieldHeight&) const = default;
};
inline constexpr double fieldVerticalInset = 2;
// The smaller of the maximum and the content (at least one line, rounded up) with its insets.
FieldHeight fieldHeight(double measured, double lineHeight, double maximum);

// The focus hold: after a request the field takes the keyboard back, 0.25 s later and whenever
// its window becomes active, for 1.5 s, unless another editable text field holds it or the
// user has moved the keyboard on with Tab.
class FocusHold {
 public:
  using Time = std::chrono::steady_clock::time_point;
  static constexpr std::chrono::milliseconds holdDelay{250};
  static constexpr std::chrono::milliseconds window{1500};

  void requested(Time now) { wantedAt_ = now; }
  // The user moved the keyboard on (Tab): nothing is taken back until the next request.
  void released() { wantedAt_.reset(); }
  struct Scene {
    bool inWindow = false;
    bool takesFocus = true;
    bool hasFocus = false;
    bool otherFieldEditing = false;  // another editable text input has the keyboard
  };
  bool takesBack(Time now, const Scene& scene) const;
  std::optional<Time> wantedAt() const { return wantedAt_; }

 private:
  std::optional<Time> wantedAt_;
};

}  // namespace vorn::surfaces
