/*
 * Pins the rules of the ask field without a window. A key press goes through two steps:
 * fieldCommand() turns the key and its modifiers into a command, then fieldKey() decides from the
 * command, the modifiers and the text whether the ask model gets a key. Further tests cover how
 * fitEdit() cuts an edit to 4000 characters, how the height follows the text, and how long
 * FocusHold may take the focus back after a request.
 */
#include "surfaces/ask/ask_field_rules.h"

#include <gtest/gtest.h>

#include <string>

#include "text/text.h"

namespace vorn::surfaces {
namespace {

using Key = state::AskModel::Key;
using namespace std::chrono_literals;

// Tab and backtab have separate codes. Shift+Tab may come as either one, and the cases below
// expect backtab for both.
constexpr int kEscape = 0x01000000, kTab = 0x01000001, kBacktab = 0x01000002, kBackspace = 0x01000003,
              kReturn = 0x01000004, kEnter = 0x01000005, kUp = 0x01000013, kDown = 0x01000015, kA = 0x41;

TEST(AskFieldKeys, CommandsOfKeyPresses) {
  struct Case {
    int key;
    FieldModifiers modifiers;
    FieldCommand command;
  };
  // Control or Alt turns a press into "other" in these cases, which leaves it to someone else.
  // Shift alone does so for an arrow, but not for Return.
  const Case cases[] = {
      {kReturn, {}, FieldCommand::newline},
      {kEnter, {}, FieldCommand::newline},
      {kReturn, {.shift = true}, FieldCommand::newline},  // the key table decides on Shift
      {kReturn, {.control = true}, FieldCommand::other},  // the window's shortcut
      {kTab, {}, FieldCommand::tab},
      {kTab, {.shift = true}, FieldCommand::backtab},
      {kBacktab, {.shift = true}, FieldCommand::backtab},
      {kTab, {.control = true}, FieldCommand::other},
      {kBackspace, {}, FieldCommand::deleteBackward},
      {kBackspace, {.control = true}, FieldCommand::other},  // word delete stays the field's
      {kUp, {}, FieldCommand::moveUp},
      {kUp, {.shift = true}, FieldCommand::other},  // selection
      {kDown, {}, FieldCommand::moveDown},
      {kDown, {.alt = true}, FieldCommand::other},
      {kEscape, {}, FieldCommand::cancel},
      {kA, {}, FieldCommand::other},
  };
  for (const Case& c : cases) EXPECT_EQ(fieldCommand(c.key, c.modifiers), c.command) << c.key;
}

// No key in the last column means that the model is not asked and the field treats the press as
// ordinary editing.
TEST(AskFieldKeys, TheKeyTable) {
  struct Case {
    FieldCommand command;
    FieldModifiers modifiers;
    bool composing;
    std::string text;
    std::optional<Key> key;
  };
  // Backspace reaches the model only when the text is empty, and the arrows only when it has no
  // line break, so the caret can still move between lines. Return passes on whether a composition
  // is under way.
  const Case cases[] = {
      {FieldCommand::newline, {}, false, "hi", Key::enter(false, false)},
      {FieldCommand::newline, {}, true, "hi", Key::enter(false, true)},
      {FieldCommand::newline, {.shift = true}, false, "hi", std::nullopt},
      {FieldCommand::newline, {.alt = true}, false, "hi", std::nullopt},
      {FieldCommand::tab, {}, false, "", Key::tab(false)},
      {FieldCommand::backtab, {.shift = true}, false, "", Key::tab(true)},
      {FieldCommand::deleteBackward, {}, false, "", Key::backspaceOnEmpty()},
      {FieldCommand::deleteBackward, {}, false, "a", std::nullopt},
      {FieldCommand::moveUp, {}, false, "one line", Key::up()},
      {FieldCommand::moveUp, {}, false, "two\nlines", std::nullopt},
      {FieldCommand::moveDown, {}, false, "", Key::down()},
      {FieldCommand::moveDown, {}, false, "last\n", std::nullopt},
      {FieldCommand::cancel, {}, false, "x", Key::escape()},
      {FieldCommand::other, {}, false, "x", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(fieldKey(c.command, c.modifiers, c.composing, c.text), c.key) << c.text;
}

std::string repeated(std::string_view piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

TEST(AskFieldLimit, EditsCutToFit) {
  // fitEdit() takes the text before and after an edit. It returns nothing when the result fits,
  // otherwise the text to keep and the caret.
  const std::string full = repeated("a", 4000);
  // 5000 pasted into an empty field keeps 4000.
  auto paste = fitEdit("", repeated("b", 5000));
  ASSERT_TRUE(paste);
  EXPECT_EQ(paste->text, repeated("b", 4000));
  EXPECT_EQ(paste->caret, 4000u);
  // Into a full field nothing goes; typing at 4000 inserts nothing.
  auto intoFull = fitEdit(full, "x" + full);
  ASSERT_TRUE(intoFull);
  EXPECT_EQ(intoFull->text, full);
  // Old and new text share no head but a tail of 4000, so the room is 4000 - 0 - 4000 = 0 and the
  // caret stays at the start.
  EXPECT_EQ(intoFull->caret, 0u);
  auto typed = fitEdit(full, full + "a");
  ASSERT_TRUE(typed);
  EXPECT_EQ(typed->text, full);
  // 12 over a selection of 10 in a full field keeps the first 10, the caret after them.
  const std::string before = repeated("a", 1000) + repeated("s", 10) + repeated("a", 2990);
  const std::string after = repeated("a", 1000) + "0123456789XY" + repeated("a", 2990);
  // The texts share 1000 characters in front and 2990 behind, so 4000 - 1000 - 2990 = 10 of the 12
  // new ones fit. The caret lands at 1000 + 10 = 1010.
  auto replaced = fitEdit(before, after);
  ASSERT_TRUE(replaced);
  EXPECT_EQ(replaced->text, repeated("a", 1000) + "0123456789" + repeated("a", 2990));
  EXPECT_EQ(replaced->caret, 1010u);
  EXPECT_EQ(replaced->head, 1000u);
  EXPECT_EQ(replaced->tail, 2990u);
  // What fits is left alone.
  EXPECT_FALSE(fitEdit(repeated("a", 3990), repeated("a", 4000)));
  // An edit that shortens a full text fits too and is not touched.
  EXPECT_FALSE(fitEdit(full, repeated("a", 3999)));
}

TEST(AskFieldLimit, ClustersCountAsOneCharacter) {
  // The first string is 18 bytes and five code points, the second 5 bytes and three code points,
  // yet each is one cluster and counts as one character.
  const std::string family = "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7";  // man ZWJ woman ZWJ girl
  const std::string combining = "e\xCC\x81\xCC\xA3";                                                     // e, two marks
  const std::string nearly = repeated("a", 3999);
  EXPECT_FALSE(fitEdit(nearly, nearly + family));
  EXPECT_FALSE(fitEdit(nearly, nearly + combining));
  // 3999 + 2 is one too many, so the second cluster goes as a whole: its base letter does not stay
  // behind without its marks.
  auto two = fitEdit(nearly, nearly + family + combining);
  ASSERT_TRUE(two);
  EXPECT_EQ(two->text, nearly + family);
  EXPECT_EQ(text::graphemeCount(two->text), 4000u);
  // A head shared up to the middle of a code point is not split.
  const std::string e1 = "\xC3\xA9";  // é
  const std::string e2 = "\xC3\xA8";  // è
  // The field is full: 3999 shared in front and the "x" behind leave no room, so both letters are
  // dropped and the old text comes back.
  auto split = fitEdit(nearly + "x", nearly + e1 + e2 + "x", 4000);
  ASSERT_TRUE(split);
  EXPECT_EQ(split->text, nearly + "x");
  // 3998 in front leave room for two of the three letters, although each takes two bytes.
  auto mixed = fitEdit(repeated("a", 3998), repeated("a", 3998) + e1 + e2 + e1, 4000);
  ASSERT_TRUE(mixed);
  EXPECT_EQ(mixed->text, repeated("a", 3998) + e1 + e2);
}

TEST(AskFieldHeight, OneLineToTheMaximum) {
  // Only a closing line break gets a space after it, so that the empty last line has content to be
  // measured.
  EXPECT_EQ(measuredText(""), "");
  EXPECT_EQ(measuredText("a\n"), "a\n ");
  EXPECT_EQ(measuredText("a\nb"), "a\nb");
  // Without a known width 400 is used, and a width below 40 is raised to 40.
  EXPECT_EQ(measureWidth(std::nullopt), 400);
  EXPECT_EQ(measureWidth(12), 40);
  EXPECT_EQ(measureWidth(300), 300);
  // The content counts as at least one line, is rounded up and gets 4 added: 19.2 gives 20 + 4 =
  // 24, and 38.4 gives 39 + 4 = 43.
  EXPECT_EQ(fieldHeight(0, 19.2, 132), (FieldHeight{24, false}));     // empty: one line, rounded up, + 4
  EXPECT_EQ(fieldHeight(38.4, 19.2, 132), (FieldHeight{43, false}));  // two lines
  EXPECT_EQ(fieldHeight(400, 19.2, 132), (FieldHeight{132, true}));   // past the maximum: scrolls
  EXPECT_EQ(fieldHeight(128, 19.2, 132), (FieldHeight{132, false}));  // exactly the maximum
  // 128.5 rounds up to 129, and with 4 added that is 133, one past the maximum. The height is held
  // at 132 and scrolling goes on, which 128 + 4 = 132 does not yet need.
  EXPECT_EQ(fieldHeight(128.5, 19.2, 132), (FieldHeight{132, true}));
}

TEST(AskFieldFocus, TheHoldWindow) {
  FocusHold hold;
  // The time is passed in, so the test steps through the window without sleeping.
  const auto t0 = std::chrono::steady_clock::time_point{} + 10s;
  FocusHold::Scene lost{.inWindow = true};
  EXPECT_FALSE(hold.takesBack(t0, lost));  // never requested
  hold.requested(t0);
  EXPECT_TRUE(hold.takesBack(t0 + FocusHold::holdDelay, lost));
  EXPECT_TRUE(hold.takesBack(t0 + 1499ms, lost));
  // The end of the window is exclusive: 1499 ms still takes the focus back, 1500 ms does not.
  EXPECT_FALSE(hold.takesBack(t0 + 1500ms, lost));  // after 1.5 s never on its own
  // Each scene from here is a copy of "lost" with one field changed, so a refusal can have only
  // that one cause.
  FocusHold::Scene editing = lost;
  editing.otherFieldEditing = true;
  EXPECT_FALSE(hold.takesBack(t0 + 300ms, editing));  // another field keeps it
  FocusHold::Scene has = lost;
  has.hasFocus = true;
  EXPECT_FALSE(hold.takesBack(t0 + 300ms, has));
  FocusHold::Scene disabled = lost;
  disabled.takesFocus = false;
  EXPECT_FALSE(hold.takesBack(t0 + 300ms, disabled));
  FocusHold::Scene offWindow = lost;
  offWindow.inWindow = false;
  EXPECT_FALSE(hold.takesBack(t0 + 300ms, offWindow));
  hold.requested(t0 + 1400ms);  // a new request restarts the window
  // This is 2800 ms after the first request but 1400 ms after the second, and the second one
  // counts.
  EXPECT_TRUE(hold.takesBack(t0 + 2800ms, lost));
  hold.released();  // the user tabbed on: nothing is taken back
  EXPECT_FALSE(hold.takesBack(t0 + 2800ms, lost));
  // Being released is not final: a new request opens the window again.
  hold.requested(t0 + 3000ms);
  EXPECT_TRUE(hold.takesBack(t0 + 3300ms, lost));
}

}  // namespace
}  // namespace vorn::surfaces
