/*
 * Checks the functions of ReminderCardRules, which turn a reminder and the card's mode into plain
 * values: which body, stage and tray to show, the wording of the lines, the buttons, the meaning
 * of keys and the state of the editors. The tests start from a fixture reminder, change the fields
 * a case depends on and compare the result, often through a table whose row name is printed on
 * failure. No store, clock or service takes part, so results depend on the arguments alone.
 */
#include "surfaces/reminders/reminder_card_rules.h"

#include <gtest/gtest.h>

#include "surfaces/reminders/reminder_fixtures.h"

namespace vorn::surfaces::reminders {
namespace {

using testing::reminder;
using Rules = ReminderCardRules;
using Mode = Rules::Mode;
using Close = Rules::Close;
using Key = Rules::Key;
using Text = Rules::WhenLine::Text;

// Takes the reminder by value, so the caller's record stays as it was and several variants can be
// made from one base.
api::ReminderItem withState(api::ReminderItem r, const char* state) {
  r.state = api::ReminderState(state);
  return r;
}

TEST(ReminderCardBody, ReadingFailedLoaded) {
  // The first flag says the reminder is loaded, the second that loading failed. Loaded wins: a
  // reminder at hand is shown even when the failure flag is set.
  EXPECT_EQ(Rules::body(false, false), Rules::Body::reading);
  EXPECT_EQ(Rules::body(false, true), Rules::Body::failed);
  EXPECT_EQ(Rules::body(true, true), Rules::Body::loaded);
  EXPECT_EQ(Rules::empty(Rules::Body::reading), (Rules::Empty{"Reading this reminder", "", "bell"}));
  EXPECT_EQ(Rules::empty(Rules::Body::failed),
            (Rules::Empty{"Vorn couldn't find this reminder", "It may have been closed somewhere else.", "bell.slash"}));
}

TEST(ReminderCardWhen, IconColourTextAndStyleByState) {
  const std::int64_t at = 1767700800000;
  struct Case {
    const char* name;
    api::ReminderItem reminder;
    const char* symbol;
    const char* iconMeaning;
    Text text;
    const char* meaning;
  };
  auto check = withState(reminder("c", at), "scheduled");
  check.check = true;
  // Only firedAt is set here and only eventAt on the event below; neither has a fireAt, so these
  // rows show that the time falls back to the other fields.
  auto fired = withState(reminder("f"), "due");
  fired.firedAt = at;
  auto event = withState(reminder("e"), "scheduled");
  event.eventAt = at;
  // Icon and text are coloured separately. Without a time there is nothing to word, so the text is
  // none and its meaning empty, while the icon keeps "missed" or "dueNow". A state without wording
  // of its own, such as "snoozed", reads like a scheduled one. The check flag changes the symbol
  // only.
  const Case cases[] = {
      {"scheduled", withState(reminder("s", at), "scheduled"), "bell", "", Text::moment, ""},
      {"another state", withState(reminder("o", at), "snoozed"), "bell", "", Text::moment, ""},
      {"due", withState(reminder("d", at), "due"), "bell", "dueNow", Text::since, "dueNow"},
      {"due by its fired time", fired, "bell", "dueNow", Text::since, "dueNow"},
      {"event time", event, "bell", "", Text::moment, ""},
      {"missed", withState(reminder("m", at), "missed"), "bell", "missed", Text::missed, "missed"},
      // A missed reminder without times: the icon alone.
      {"missed without times", withState(reminder("m"), "missed"), "bell", "missed", Text::none, ""},
      {"due without times", withState(reminder("d"), "due"), "bell", "dueNow", Text::none, ""},
      {"done", withState(reminder("x", at), "done"), "bell", "", Text::closedNote, ""},
      {"check", check, "arrow.uturn.backward", "", Text::moment, ""},
  };
  for (const auto& c : cases) {
    const auto line = Rules::whenLine(c.reminder);
    EXPECT_EQ(line.symbol, c.symbol) << c.name;
    EXPECT_EQ(line.iconMeaning, c.iconMeaning) << c.name;
    EXPECT_EQ(line.text, c.text) << c.name;
    EXPECT_EQ(line.meaning, c.meaning) << c.name;
  }
  // No closer is set on this reminder, and the note still names the user.
  EXPECT_EQ(Rules::whenLine(withState(reminder("x", at), "done")).note, "You marked it done.");
  EXPECT_EQ(Rules::time(fired), timeFromEpochMilliseconds(at));
}

TEST(ReminderCardWhen, SecondLineWithItsPersonWord) {
  auto noWho = reminder("a");
  auto handleOnly = reminder("b");
  handleOnly.who.handle = "4917012345@s.whatsapp.net";
  auto named = reminder("c");
  named.who.name = "Ana Lima";
  auto blankName = handleOnly;
  blankName.who.name = "";
  auto missed = withState(named, "missed");
  auto lined = named;
  lined.line = "Ana wants the slides before Friday";
  struct Case {
    const char* name;
    api::ReminderItem reminder;
    std::string line;
  };
  // The line is the person, a middle dot and the origin, which the fixture sets alike for each
  // row. A handle without a usable name reads "Someone", and an empty name counts as no name.
  // Missed drops the origin, and a line stored on the reminder replaces both parts.
  const Case cases[] = {
      {"no who", noWho, "You \u00B7 You added"},
      {"a handle without a name", handleOnly, "Someone \u00B7 You added"},
      {"an empty name", blankName, "Someone \u00B7 You added"},
      {"named", named, "Ana Lima \u00B7 You added"},
      {"missed: the person word alone", missed, "Ana Lima"},
      {"the assistant's line wins", lined, "Ana wants the slides before Friday"},
  };
  for (const auto& c : cases) EXPECT_EQ(Rules::secondLine(c.reminder), c.line) << c.name;
}

TEST(ReminderCardStage, MessageFaceAndChat) {
  auto r = reminder("r");
  r.who = {"4917012345@s.whatsapp.net", "Ana Lima"};
  r.source.quote = "Can you send the slides?";
  r.source.at = 1767700800000;
  r.source.threadId = "4917012345@s.whatsapp.net";
  const RemindersContext::Owner owner{"Sam Park", "owner.jpg"};
  const RemindersContext::Face face{"ana.jpg", "contact-ana"};

  // The speaker is not set, so the message counts as the other person's: it takes the name from
  // `who` and the photo from the contact's face.
  auto theirs = Rules::stageMessage(*r.source.quote, r, owner, face);
  EXPECT_FALSE(theirs.mine);
  EXPECT_EQ(theirs.name, "Ana Lima");
  EXPECT_EQ(theirs.photo, "ana.jpg");
  EXPECT_FALSE(theirs.faceName);
  EXPECT_EQ(theirs.time, timeFromEpochMilliseconds(1767700800000));
  EXPECT_EQ(Rules::faceContact(r, face), "contact-ana");
  EXPECT_EQ(Rules::historyChat(r, face), (Rules::HistoryChat{"Ana Lima", "ana.jpg", false}));

  auto sent = r;
  // The sender stored with the message goes before the reminder's person: "Ana" and not "Ana
  // Lima". With neither of them the name is "Them".
  sent.source.sender = "Ana";
  EXPECT_EQ(Rules::stageMessage("x", sent, owner, face).name, "Ana");
  auto nameless = r;
  nameless.who.name.reset();
  EXPECT_EQ(Rules::stageMessage("x", nameless, owner, face).name, "Them");

  auto mine = r;
  // The speaker decides whose face is used. On the owner's side the shown name is "You", while
  // faceName carries the real name next to the owner's photo.
  mine.source.speaker = api::Speaker("you");
  auto own = Rules::stageMessage("x", mine, owner, face);
  EXPECT_TRUE(own.mine);
  EXPECT_EQ(own.name, "You");
  EXPECT_EQ(own.faceName, "Sam Park");
  EXPECT_EQ(own.photo, "owner.jpg");
  EXPECT_FALSE(Rules::faceContact(mine, face));  // no face action on the owner's message

  auto group = r;
  // A thread id ending in "@g.us" marks a group. The chat is not the person's own, so their name
  // and photo are left out.
  group.source.threadId = "120363040@g.us";
  EXPECT_EQ(Rules::historyChat(group, face), (Rules::HistoryChat{std::nullopt, std::nullopt, true}));
  auto noThread = r;
  noThread.source.threadId.reset();
  EXPECT_FALSE(Rules::historyChat(noThread, face));

  EXPECT_TRUE(Rules::showsStage(r, Mode::actions));
  // An empty quote counts as no quote, so there is no message to stage and the mode alone decides.
  auto unquoted = r;
  unquoted.source.quote = "";
  EXPECT_FALSE(Rules::showsStage(unquoted, Mode::actions));
  EXPECT_TRUE(Rules::showsStage(unquoted, Mode::compose));  // the reply editor alone
}

TEST(ReminderCardTray, ByModeAndState) {
  const auto open = reminder("o");
  const auto done = withState(reminder("d"), "done");
  EXPECT_EQ(Rules::tray(Mode::actions, open), Rules::Tray::actions);
  EXPECT_EQ(Rules::tray(Mode::actions, done), Rules::Tray::closedActions);
  EXPECT_EQ(Rules::tray(Mode::later, open), Rules::Tray::later);
  // The state matters only in the actions mode: a done reminder in pickTime still gets the later
  // tray, not the closed actions.
  EXPECT_EQ(Rules::tray(Mode::pickTime, done), Rules::Tray::later);
  EXPECT_EQ(Rules::tray(Mode::compose, open), Rules::Tray::compose);
  EXPECT_EQ(Rules::tray(Mode::edit, open), Rules::Tray::edit);
}

TEST(ReminderCardActions, LeadsReversedWithTheFirstFilled) {
  // The message lead depends on the flag and the thread set below; the reminders in the table
  // further down have neither and get a single button.
  auto nudge = reminder("n", std::nullopt, "nudge");
  nudge.canMessage = true;
  nudge.messageThread = "t";
  nudge.who.name = "Ana Lima";
  auto buttons = Rules::leadButtons(nudge);
  ASSERT_EQ(buttons.size(), 2u);
  // For a nudge the message lead comes first: filled, and standing last.
  EXPECT_EQ(buttons[1].title, "Message");
  EXPECT_TRUE(buttons[1].filled);
  EXPECT_EQ(buttons[1].variant, "primary");
  EXPECT_EQ(buttons[1].meaning, "vorn");
  EXPECT_EQ(buttons[1].symbol, "bubble.left");
  // The title stays short, while the spoken label adds the first word of the name.
  EXPECT_EQ(buttons[1].accessibilityLabel, "Message Ana");
  EXPECT_EQ(buttons[0].title, "Done");
  EXPECT_FALSE(buttons[0].filled);
  EXPECT_EQ(buttons[0].variant, "quiet");
  EXPECT_EQ(buttons[0].tone, "primary");

  // Only the kind changes: both leads remain but swap rank, so Done is now the filled one at the
  // end.
  auto note = nudge;
  note.kind = api::ReminderKind("note");
  buttons = Rules::leadButtons(note);
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_EQ(buttons[1].title, "Done");
  EXPECT_TRUE(buttons[1].filled);
  EXPECT_EQ(buttons[1].meaning, "done");

  struct Case {
    const char* kind;
    bool check;
    const char* title;
    Close close;
  };
  // Either the kind "check" or the check flag on another kind makes it "It came". The title and
  // closeFor are checked together, because a button that says one thing and closes as another
  // would mislead.
  for (const auto& c : {Case{"note", false, "Done", Close::done}, Case{"check", false, "It came", Close::itCame},
                        Case{"note", true, "It came", Close::itCame}, Case{"event", false, "Got it", Close::gotIt}}) {
    auto r = reminder("r", std::nullopt, c.kind);
    r.check = c.check;
    buttons = Rules::leadButtons(r);
    ASSERT_EQ(buttons.size(), 1u) << c.kind;
    EXPECT_EQ(buttons[0].title, c.title) << c.kind;
    EXPECT_TRUE(buttons[0].filled);
    EXPECT_EQ(Rules::closeFor(r), c.close) << c.kind;
  }

  // The divider is an entry of its own, so three actions make four items and the places after it
  // shift by one.
  const auto items = Rules::moreItems();
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0], (Rules::MoreItem{"edit", "Edit", "pencil", false}));
  EXPECT_TRUE(items[1].divider);
  EXPECT_EQ(items[2], (Rules::MoreItem{"notNeeded", "Not needed", "xmark", false}));
  EXPECT_EQ(items[3], (Rules::MoreItem{"wrong", "Vorn got it wrong", "exclamationmark.bubble", false}));
}

TEST(ReminderCardKeys, DAndLOnlyInTheActionsOfAnOpenReminderWithoutModifiers) {
  // The rule takes an optional reminder, where empty means not loaded yet.
  const auto open = std::optional(reminder("o"));
  auto checkReminder = reminder("c");
  checkReminder.check = true;
  const auto done = std::optional(withState(reminder("d"), "done"));
  const Rules::Modifiers none{};
  const Rules::Modifiers shift{.shift = true};
  struct Case {
    const char* name;
    std::string text;
    Rules::Modifiers modifiers;
    Mode mode;
    std::optional<api::ReminderItem> reminder;
    Key key;
  };
  // An empty Key means the letter is not handled. Shift is allowed, and with it the capital
  // letter; Control, Alt or Super stop the shortcut, even together with Shift. D closes the way
  // the reminder's lead button does, so a check gives itCame. Keys are compared whole, so the rows
  // for L spell out the close field too.
  const Case cases[] = {
      {"d", "d", none, Mode::actions, open, {Key::Action::close, Close::done}},
      {"Shift+D", "D", shift, Mode::actions, open, {Key::Action::close, Close::done}},
      {"d on a check", "d", none, Mode::actions, checkReminder, {Key::Action::close, Close::itCame}},
      {"l", "l", none, Mode::actions, open, {Key::Action::later, Close::done}},
      {"Shift+L", "L", shift, Mode::actions, open, {Key::Action::later, Close::done}},
      {"Ctrl+D", "d", {.control = true}, Mode::actions, open, {}},
      {"Alt+D", "d", {.alt = true}, Mode::actions, open, {}},
      {"Super+L", "l", {.super = true}, Mode::actions, open, {}},
      {"Ctrl+Shift+D", "D", {.shift = true, .control = true}, Mode::actions, open, {}},
      {"d on a done reminder", "d", none, Mode::actions, done, {}},
      {"d while the later menu is open", "d", none, Mode::later, open, {}},
      {"d while composing", "d", none, Mode::compose, open, {}},
      {"l in the edit form", "l", none, Mode::edit, open, {}},
      {"d before the reminder is loaded", "d", none, Mode::actions, std::nullopt, {}},
      {"another letter", "x", none, Mode::actions, open, {}},
      {"no text", "", none, Mode::actions, open, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Rules::letter(c.text, c.modifiers, c.mode, c.reminder), c.key) << c.name;

  // Escape goes back one level at a time: from pickTime to later, from later to the actions, and
  // from there it declines.
  EXPECT_EQ(Rules::escape(Mode::actions), Rules::Escape::decline);
  EXPECT_EQ(Rules::escape(Mode::pickTime), Rules::Escape::toLater);
  for (auto mode : {Mode::later, Mode::compose, Mode::edit}) EXPECT_EQ(Rules::escape(mode), Rules::Escape::toActions);
}

TEST(ReminderEditors, ReplyNamePlaceholderAndToggle) {
  auto r = reminder("r");
  r.canMessage = true;
  r.messageThread = "t1";
  struct Case {
    const char* name;
    std::optional<std::string> who;
    bool canMessage;
    bool thread;
    std::string replyName;
  };
  // The name is trimmed and cut to its first word, but a phone number is not cut, or "+49 30 1234"
  // would become "+49". A reminder that cannot be messaged, or has no thread, gives "them" even
  // when a name is known.
  const Case cases[] = {
      {"two words with spaces", "  Ana Lima ", true, true, "Ana"},
      {"a phone number stays whole", "+49 30 1234", true, true, "+49 30 1234"},
      {"no name", std::nullopt, true, true, "them"},
      {"a blank name", "   ", true, true, "them"},
      {"cannot message", "Ana Lima", false, true, "them"},
      {"no thread", "Ana Lima", true, false, "them"},
  };
  for (const auto& c : cases) {
    auto item = r;
    item.who.name = c.who;
    item.canMessage = c.canMessage;
    if (!c.thread) item.messageThread.reset();
    EXPECT_EQ(Rules::replyName(item), c.replyName) << c.name;
    EXPECT_EQ(Rules::replyPlaceholder(item), "Write to " + c.replyName) << c.name;
    EXPECT_EQ(Rules::replyLabel(item), "Message to " + c.replyName) << c.name;
  }

  // The toggle needs a quote, a thread to write to, and both in the same chat. Each variant below
  // breaks one of these conditions and keeps the others.
  auto quoted = r;
  quoted.source.quote = "See you at 9?";
  quoted.source.threadId = "t1";
  EXPECT_TRUE(Rules::showsReplyToggle(quoted));
  auto elsewhere = quoted;
  elsewhere.source.threadId = "t2";  // a quote in another chat
  EXPECT_FALSE(Rules::showsReplyToggle(elsewhere));
  auto unquoted = quoted;
  unquoted.source.quote.reset();
  EXPECT_FALSE(Rules::showsReplyToggle(unquoted));
  auto noThread = quoted;
  noThread.messageThread.reset();
  EXPECT_FALSE(Rules::showsReplyToggle(noThread));

  auto check = r;
  check.check = true;
  EXPECT_FALSE(Rules::showsWhat(check));
  EXPECT_TRUE(Rules::showsWhat(r));
}

TEST(ReminderEditors, EditFormBlocked) {
  // Left as constructed: an answer whose `defaulted` flag is not set, which counts as a time that
  // was found.
  api::ReminderPreviewResponse read;
  api::ReminderPreviewResponse defaulted;
  defaulted.defaulted = true;
  struct Case {
    const char* name;
    bool saving;
    std::string words;
    std::optional<api::ReminderPreviewResponse> answer;
    bool blocked;
  };
  // Saving blocks first, whatever else holds. Blank words mean no new time, so even a defaulted
  // answer does not block them. Typed words without an answer stay open, unlike moveItEnabled in
  // the later menu, which refuses until there is a reading; only a defaulted answer to typed words
  // blocks.
  const Case cases[] = {
      {"empty words, no preview", false, "", std::nullopt, false},
      {"only spaces", false, "  \t", defaulted, false},
      {"typed, not answered yet", false, "friday", std::nullopt, false},
      {"answered with a time", false, "friday", read, false},
      {"answered with a default", false, "someday", defaulted, true},
      {"saving", true, "", std::nullopt, true},
      {"saving whatever the words", true, "friday", read, true},
  };
  for (const auto& c : cases) EXPECT_EQ(Rules::editBlocked(c.saving, c.words, c.answer), c.blocked) << c.name;
}

TEST(ClosedReminderLine, RowFields) {
  auto byVorn = withState(reminder("v", 1767700800000), "done");
  // The closer picks the wording of the detail; the same state closed by "you" reads differently
  // below.
  byVorn.closedBy = api::ClosedBy("vorn");
  auto line = Rules::closedLine(byVorn);
  EXPECT_EQ(line.title, "Pay rent");
  EXPECT_EQ(line.detail, "Vorn closed it.");
  EXPECT_EQ(line.symbol, "checkmark");
  EXPECT_EQ(line.meaning, "done");
  EXPECT_EQ(line.actionTitle, "Reopen");
  EXPECT_EQ(line.actionSymbol, "arrow.uturn.backward");
  EXPECT_TRUE(line.dimmed);
  auto byYou = withState(reminder("y"), "done");
  byYou.closedBy = api::ClosedBy("you");
  EXPECT_EQ(Rules::closedLine(byYou).detail, "You marked it done.");
  // A reminder that is still scheduled can be passed as well; the row then simply has no detail.
  EXPECT_EQ(Rules::closedLine(reminder("s")).detail, "");  // not done: an empty note
}

}  // namespace
}  // namespace vorn::surfaces::reminders
