/*
 * Decides what the ask field does with keys, edits, its height and lost focus, apart from any
 * widget. A key press passes through two steps: fieldCommand names it from key and modifiers, then
 * fieldKey looks at the text and the modifiers again to hand it to the ask model or leave it to
 * the field. The edit and height rules are plain functions of their arguments; only the focus hold
 * keeps state, the time of the last request.
 */
#include "surfaces/ask/ask_field_rules.h"

#include <algorithm>
#include <cmath>

#include "text/text.h"

namespace vorn::surfaces {

namespace {
// Qt::Key values, so the rules stay free of Qt.
constexpr int keyEscape = 0x01000000;
constexpr int keyTab = 0x01000001;
constexpr int keyBacktab = 0x01000002;
constexpr int keyBackspace = 0x01000003;
constexpr int keyReturn = 0x01000004;
constexpr int keyEnter = 0x01000005;
constexpr int keyUp = 0x01000013;
constexpr int keyDown = 0x01000015;

bool plain(FieldModifiers m) { return !m.shift && !m.alt && !m.control; }

// In UTF-8 the bytes after the first of a code point have the form 10xxxxxx.
bool continuation(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

FieldCommand fieldCommand(int qtKey, FieldModifiers modifiers) {
  switch (qtKey) {
    case keyReturn:
    case keyEnter: return modifiers.control ? FieldCommand::other : FieldCommand::newline;
    case keyTab:
      if (modifiers.control || modifiers.alt) return FieldCommand::other;
      return modifiers.shift ? FieldCommand::backtab : FieldCommand::tab;
    // Qt reports Shift+Tab as its own key, so Shift is not tested here.
    case keyBacktab: return modifiers.control || modifiers.alt ? FieldCommand::other : FieldCommand::backtab;
    case keyBackspace: return plain(modifiers) ? FieldCommand::deleteBackward : FieldCommand::other;
    case keyUp: return plain(modifiers) ? FieldCommand::moveUp : FieldCommand::other;
    case keyDown: return plain(modifiers) ? FieldCommand::moveDown : FieldCommand::other;
    case keyEscape: return FieldCommand::cancel;
    default: return FieldCommand::other;
  }
}

std::optional<state::AskModel::Key> fieldKey(FieldCommand command, FieldModifiers modifiers, bool composing,
                                             std::string_view text) {
  using Key = state::AskModel::Key;
  // Up and Down go to the model only while the text has no line feed; otherwise they move the
  // caret between lines.
  const bool lineFeed = text.find('\n') != std::string_view::npos;
  switch (command) {
    case FieldCommand::newline:
      // Nothing returned means the field inserts its own line break.
      if (modifiers.shift || modifiers.alt) return std::nullopt;
      return Key::enter(false, composing);
    case FieldCommand::tab: return Key::tab(false);
    case FieldCommand::backtab: return Key::tab(true);
    case FieldCommand::deleteBackward:
      if (!text.empty()) return std::nullopt;
      return Key::backspaceOnEmpty();
    case FieldCommand::moveUp:
      if (lineFeed) return std::nullopt;
      return Key::up();
    case FieldCommand::moveDown:
      if (lineFeed) return std::nullopt;
      return Key::down();
    case FieldCommand::cancel: return Key::escape();
    case FieldCommand::other: return std::nullopt;
  }
  return std::nullopt;
}

std::optional<FittedEdit> fitEdit(std::string_view before, std::string_view after, std::size_t limit) {
  if (text::graphemeCount(after) <= limit) return std::nullopt;
  // The common head and tail, on code point boundaries; the tail never overlaps the head.
  std::size_t head = 0;
  // Bytes can match inside a character: "é" and "è" share their first byte, so the head then steps
  // back to the start of the code point.
  const std::size_t shorter = std::min(before.size(), after.size());
  while (head < shorter && before[head] == after[head]) ++head;
  while (head > 0 && head < after.size() && continuation(static_cast<unsigned char>(after[head]))) --head;
  // Bounded by what the head left over, or repeated letters would count twice: from "aa" to "aaa"
  // the head takes 2 and the tail 0.
  std::size_t tail = 0;
  while (tail < shorter - head && before[before.size() - 1 - tail] == after[after.size() - 1 - tail]) ++tail;
  while (tail > 0 && continuation(static_cast<unsigned char>(after[after.size() - tail]))) --tail;

  const std::string_view replaced = before.substr(head, before.size() - head - tail);
  const std::string_view replacement = after.substr(head, after.size() - head - tail);
  // With limit 5, "abcd" edited to "abXYZcd" has head 2 and tail 2; 4 characters are kept, room is
  // 1, and the result is "abXcd" with the caret at 3.
  const auto kept = static_cast<long long>(text::graphemeCount(before)) -
                    static_cast<long long>(text::graphemeCount(replaced));
  // Signed, since the kept text alone may exceed the limit.
  const long long room = static_cast<long long>(limit) - kept;
  FittedEdit edit;
  edit.head = head;
  edit.tail = tail;
  if (room <= 0) {  // no room: the edit is refused whole
    edit.text = std::string(before);
    edit.caret = head;
    return edit;
  }
  const std::string inserted = text::graphemePrefix(replacement, static_cast<std::size_t>(room));
  edit.text.reserve(head + inserted.size() + tail);
  edit.text.append(before.substr(0, head));
  edit.text.append(inserted);
  // Taken before the tail is added, so the caret lands right after the inserted part.
  edit.caret = edit.text.size();
  edit.text.append(before.substr(before.size() - tail));
  return edit;
}

std::string measuredText(std::string_view text) {
  std::string measured(text);
  if (!measured.empty() && measured.back() == '\n') measured.push_back(' ');
  return measured;
}

double measureWidth(std::optional<double> width) { return std::max(width.value_or(400.0), 40.0); }

FieldHeight fieldHeight(double measured, double lineHeight, double maximum) {
  // A measured 30.2 with a line of 20 gives 31, and 35 with both insets. Content that exactly
  // reaches the maximum does not scroll.
  const double content = std::ceil(std::max(measured, lineHeight));
  const double total = content + 2 * fieldVerticalInset;
  return FieldHeight{std::min(maximum, total), maximum < total};
}

bool FocusHold::takesBack(Time now, const Scene& scene) const {
  // The last test also guards the dereference below: without a request there is no time to
  // compare.
  if (!scene.inWindow || !scene.takesFocus || scene.hasFocus || !wantedAt_) return false;
  if (now - *wantedAt_ >= window) return false;
  return !scene.otherFieldEditing;
}

}  // namespace vorn::surfaces
