/*
 * Checks how one chat turn becomes what the reader sees, first rule by rule and then as a whole.
 * The TurnRules tests call static functions with boundary values and small tables, covering steps,
 * reminder footers, undo, ratings, time stamps, meeting places and drafts. The PresenterTest cases
 * run a full turn through presentTurn and check that the resulting sections agree with each other.
 * Those cases change one shared turn and input step by step, so every assertion depends on the
 * edits above it.
 */
#include "surfaces/conversation/turn_presenter.h"
#include "surfaces/conversation/turn_rules.h"

#include <gtest/gtest.h>

namespace vorn::surfaces::conversation {
namespace {

using namespace std::chrono_literals;
using Rating = state::ChatStore::Rating;
using Undo = state::ChatStore::UndoState;
using Card = state::ConversationModel::ReminderCard;
using Phase = state::ChatStore::Draft::Phase;

// The arguments come in a different order from the struct: id, done, text here, but id, text, done
// in ChatStep.
client::ChatStep step(int id, bool done, std::string text = "x") { return {id, text, done}; }

TEST(TurnRulesTest, StepsShowTheThreeNewestWhileSomethingRuns) {
  EXPECT_TRUE(TurnRules::stepsShown({}, true).empty());
  EXPECT_EQ(TurnRules::stepsShown({step(1, false)}, true).size(), 1u);
  // The flag is false, but step 5 is still running, and that alone keeps the list up. Of five
  // steps the last three remain, ids 3 to 5, oldest first.
  auto five = TurnRules::stepsShown({step(1, true), step(2, true), step(3, true), step(4, true), step(5, false)}, false);
  ASSERT_EQ(five.size(), 3u);
  EXPECT_EQ(five[0].id, 3);
  EXPECT_FALSE(five[2].isDone);
  // With both steps finished, the flag alone decides: true keeps them on screen, false hides them.
  EXPECT_EQ(TurnRules::stepsShown({step(1, true), step(2, true)}, true).size(), 2u);
  EXPECT_TRUE(TurnRules::stepsShown({step(1, true), step(2, true)}, false).empty());
  EXPECT_EQ(TurnRules::workingText({}), "Working on it\u2026");
  EXPECT_EQ(TurnRules::workingText({step(1, false)}), "Reading\u2026");
}

TEST(TurnRulesTest, PersonChoiceTitle) {
  api::ChatPersonChoice ann;
  ann.handle = "h1";
  ann.name = "Ann Lee";
  EXPECT_EQ(TurnRules::messageTitle(ann), "Message Ann Lee");
  // The name the person is called by replaces the full name in the title.
  ann.called = "Annie";
  EXPECT_EQ(TurnRules::messageTitle(ann), "Message Annie");
  // The result is a pointer that is null both when nothing was picked and when the picked handle
  // is no longer among the choices, so callers must test it before use.
  EXPECT_EQ(TurnRules::picked({ann}, std::nullopt), nullptr);
  EXPECT_EQ(TurnRules::picked({ann}, "gone"), nullptr);
  EXPECT_EQ(TurnRules::picked({ann}, "h1")->name, "Ann Lee");
}

TEST(TurnRulesTest, ReminderCardFooterTable) {
  api::ReminderItem r;
  r.state = api::ReminderState("scheduled");
  api::ReminderItem done = r;
  done.state = api::ReminderState("done");
  // One row per footer case. The reminder is held by pointer so that rows can share r and done,
  // which must outlive the table.
  struct Case {
    Card card;
    const api::ReminderItem* reminder;
    bool hasLater;
    ReminderFooter footer;
    std::string line;
  };
  // The first row shows the order of precedence: a deleted card says so even though its reminder
  // is also done. The third and fourth rows differ just in hasLater: the same card gets the later
  // footer when there are later times to offer and falls back to the actions when there are none.
  for (const Case& c : std::vector<Case>{
           {Card{false, false, true, {}, {}}, &done, false, ReminderFooter::deleted, "Deleted. Vorn won't remind you."},
           {Card{}, &done, false, ReminderFooter::closed, "Closed. Nothing more to remind you of."},
           {Card{true, false, false, {}, {}}, &r, true, ReminderFooter::later, ""},
           {Card{true, false, false, {}, {}}, &r, false, ReminderFooter::actions, ""},
           {Card{}, &r, false, ReminderFooter::actions, ""},
       }) {
    EXPECT_EQ(TurnRules::reminderFooter(c.card, *c.reminder, c.hasLater), c.footer);
    EXPECT_EQ(TurnRules::reminderFooterLine(c.card, *c.reminder), c.line);
  }
  // The fourth field is the time the reminder was moved to. It brings up the moved line under the
  // actions footer until picking starts.
  Card moved{false, false, false, 1'700'000'000'000, {}};
  EXPECT_TRUE(TurnRules::showsMovedLine(moved, ReminderFooter::actions));
  moved.picking = true;
  EXPECT_FALSE(TurnRules::showsMovedLine(moved, ReminderFooter::actions));
  // A card that is picking needs 480 of width; a plain one gets by with 320.
  EXPECT_EQ(TurnRules::reminderMinWidth(moved), 480);
  EXPECT_EQ(TurnRules::reminderMinWidth(Card{}), 320);

  // A reason made of blanks counts as no reason, so the standard sentence is used.
  done.closeReason = "  ";
  EXPECT_EQ(TurnRules::closedNote(done), "Closed. Nothing more to remind you of.");
  // Blanks and the line break around the reason are trimmed before it is shown. Who closed the
  // reminder then decides the form: a prefix for "vorn", the bare reason for "you".
  done.closeReason = " Paid already \n";
  done.closedBy = api::ClosedBy("vorn");
  EXPECT_EQ(TurnRules::closedNote(done), "Vorn closed it: Paid already");
  done.closedBy = api::ClosedBy("you");
  EXPECT_EQ(TurnRules::closedNote(done), "Paid already");
}

TEST(TurnRulesTest, UndoPartByStateAndNow) {
  // The end is exclusive: one second before it the button shows, and at the instant itself it is
  // gone. Undoing and undone still show at that instant, while refused and none show nothing even
  // before it.
  Instant until = Instant(std::chrono::seconds(1'780'000'118));
  EXPECT_EQ(TurnRules::undoPart(Undo::available("t", until), until - 1s), UndoPart::button);
  EXPECT_EQ(TurnRules::undoPart(Undo::available("t", until), until), UndoPart::nothing);
  EXPECT_EQ(TurnRules::undoPart(Undo::undoing(), until), UndoPart::undoing);
  EXPECT_EQ(TurnRules::undoPart(Undo::undone(), until), UndoPart::undone);
  EXPECT_EQ(TurnRules::undoPart(Undo::refused("no"), until - 1s), UndoPart::nothing);
  EXPECT_EQ(TurnRules::undoPart(Undo::none(), until - 1s), UndoPart::nothing);
}

TEST(TurnRulesTest, SourcesAndThumbs) {
  // Either flag alone lifts the line from tertiary to secondary.
  EXPECT_EQ(TurnRules::sourceLineTone(false, false), TextTone::tertiary);
  EXPECT_EQ(TurnRules::sourceLineTone(false, true), TextTone::secondary);
  EXPECT_EQ(TurnRules::sourceLineTone(true, false), TextTone::secondary);
  EXPECT_EQ(TurnRules::sourceLineHint(true), "Hides the sources");
  // The fifth field is a time in milliseconds and may be missing. The newest of the three sits in
  // the middle of the list below, so taking the first or last entry would fail.
  client::ChatCite a{"r", "whatsapp", "Ann", std::nullopt, 1'000'000, std::nullopt};
  client::ChatCite b{"r", "whatsapp", "Ann", std::nullopt, 1'600'000, std::nullopt};
  client::ChatCite none{"r", "whatsapp", "Ann", std::nullopt, std::nullopt, std::nullopt};
  EXPECT_EQ(TurnRules::newest({a, b, none}), Instant(1'600'000ms));
  // If no cite has a time there is no newest one, and the result is empty rather than the epoch.
  EXPECT_FALSE(TurnRules::newest({none}));
  // The bytes between the two names are dropped, and the spaces left around them close up to one.
  EXPECT_EQ(TurnRules::sourceName(std::nullopt, "Ann  \xF0\x9F\x8C\xB8 Lee"), "Ann Lee");
  // The first argument, when present, wins over the second.
  EXPECT_EQ(TurnRules::sourceName(std::string("Sam"), "You"), "Sam");

  // One row per look of a thumb: the stored rating, the thumb being drawn, whether the pointer is
  // over it, then the expected look and the rating a press would send.
  struct Case {
    std::optional<Rating> rating;
    Rating thumb;
    bool hovering;
    bool chosen;
    TextTone tone;
    std::optional<Rating> press;
  };
  // A thumb is chosen when it equals the stored rating, and chosen outranks hovering: the third
  // row is hovered yet stays secondary rather than tertiary. Pressing a chosen thumb sends
  // nothing, so a second press does not clear the rating, while the opposite thumb can still
  // replace it.
  for (const Case& c : std::vector<Case>{
           {std::nullopt, Rating::up, false, false, TextTone::quaternary, Rating::up},
           {std::nullopt, Rating::down, true, false, TextTone::tertiary, Rating::down},
           {Rating::up, Rating::up, true, true, TextTone::secondary, std::nullopt},
           {Rating::up, Rating::down, false, false, TextTone::quaternary, Rating::down},
           {Rating::down, Rating::down, false, true, TextTone::secondary, std::nullopt},
       }) {
    ThumbLook look = TurnRules::thumb(c.thumb, c.rating, c.hovering);
    EXPECT_EQ(look.chosen, c.chosen);
    // The weight has no column of its own because it must follow chosen in every row.
    EXPECT_EQ(look.semibold, c.chosen);
    EXPECT_EQ(look.tone, c.tone);
    EXPECT_EQ(TurnRules::pressed(c.thumb, c.rating), c.press);
  }
  EXPECT_EQ(TurnRules::thumb(Rating::down, std::nullopt, false).words, "Not a good answer");
  EXPECT_EQ(TurnRules::thumb(Rating::up, std::nullopt, false).symbol, "hand.thumbsup");
}

TEST(TurnRulesTest, StampIsEnglishInTheCalendarsZone) {
  // The calendar carries a German locale, yet the expected day and month names are English: the
  // stamp takes just the zone from it.
  design::Calendar london("Europe/London", "de_DE");
  Instant afternoon = *london.date(2026, 3, 3, 14, 5);
  EXPECT_EQ(TurnRules::stamp(afternoon, london, true), "Tue 3 Mar, 14:05");
  EXPECT_EQ(TurnRules::stamp(afternoon, london, false), "Tue 3 Mar, 2:05 PM");
  // On the 12-hour clock a full hour drops its minutes, and the hour after midnight reads 12
  // rather than 0.
  EXPECT_EQ(TurnRules::stamp(*london.date(2026, 3, 3, 14, 0), london, false), "Tue 3 Mar, 2 PM");
  EXPECT_EQ(TurnRules::stamp(*london.date(2026, 3, 3, 0, 7), london, false), "Tue 3 Mar, 12:07 AM");
  // London has no summer time offset on 3 March and Tokyo is nine hours ahead, so 23:30 becomes
  // 08:30 on the next day. Weekday and date must move with the hour.
  Instant late = *london.date(2026, 3, 3, 23, 30);
  design::Calendar tokyo("Asia/Tokyo");
  EXPECT_EQ(TurnRules::stamp(late, tokyo, true), "Wed 4 Mar, 08:30");
}

TEST(TurnRulesTest, MeetingPlaceAndIds) {
  auto meeting = [](std::optional<std::string> link, std::optional<std::string> location) {
    client::ChatMeeting m;
    m.link = std::move(link);
    m.location = std::move(location);
    return m;
  };
  // A known meeting host in the link wins over the written location.
  EXPECT_EQ(TurnRules::place(meeting("https://meet.google.com/abc", "Room")), "Google Meet");
  // Hosts are matched without regard to case, and a subdomain of a known host counts.
  EXPECT_EQ(TurnRules::place(meeting("HTTPS://US02WEB.ZOOM.US/j/1", std::nullopt)), "Zoom");
  // The path contains "teams", but the host alone decides.
  EXPECT_EQ(TurnRules::place(meeting("https://zoom.us/teams", std::nullopt)), "Zoom");
  EXPECT_EQ(TurnRules::place(meeting("https://teams.microsoft.com/x", "Room")), "Teams");
  // An unknown host gives no name, so the location is used instead.
  EXPECT_EQ(TurnRules::place(meeting("https://other.org", "Cafe")), "Cafe");
  EXPECT_FALSE(TurnRules::place(meeting(std::nullopt, std::nullopt)));
  // For the symbol the mere presence of a link is enough; it need not be a known host or even a
  // full address.
  EXPECT_EQ(TurnRules::meetingSymbol(meeting("x", std::nullopt)), "video");
  EXPECT_EQ(TurnRules::meetingSymbol(meeting(std::nullopt, "Cafe")), "mappin.and.ellipse");
  EXPECT_EQ(TurnRules::meetingSymbol(meeting(std::nullopt, std::nullopt)), "calendar");
  // The id is the last non-empty part between colons. A trailing colon therefore changes nothing,
  // a string without colons is returned whole, and one made of colons alone gives an empty id.
  EXPECT_EQ(TurnRules::meetingID("meeting:abc:42"), "42");
  EXPECT_EQ(TurnRules::meetingID("meeting:abc:42:"), "42");
  EXPECT_EQ(TurnRules::meetingID("plain"), "plain");
  EXPECT_EQ(TurnRules::meetingID(":::"), "");
}

TEST(TurnRulesTest, DraftFromViewAndMenuPick) {
  client::ChatConfirmation c;
  c.recipient = "Ann";
  c.accountId = "w2";
  c.accountLabel = "Work";
  std::vector<state::SendingNumber> one{{"w1", "Personal"}};
  std::vector<state::SendingNumber> two{{"w1", "Personal"}, {"w2", "Business"}};
  // With a single number there is no choice to show, so no sender is given.
  EXPECT_FALSE(TurnRules::from(one, c));
  // The label from the list, "Business", wins over the confirmation's own label, "Work".
  EXPECT_EQ(TurnRules::from(two, c), (state::SendingNumber{"w2", "Business"}));
  c.accountId = "w9";
  // An account missing from the list can still be named, but only from the confirmation's label.
  // Once that label or the account id is gone as well, there is no sender.
  EXPECT_EQ(TurnRules::from(two, c), (state::SendingNumber{"w9", "Work"}));
  c.accountLabel.reset();
  EXPECT_FALSE(TurnRules::from(two, c));
  c.accountId.reset();
  EXPECT_FALSE(TurnRules::from(two, c));

  EXPECT_EQ(TurnRules::draftView(Phase::sent), DraftView::sent);
  EXPECT_EQ(TurnRules::draftView(Phase::discarded), DraftView::cancelled);
  // A draft being sent keeps its full view; it collapses to a short line when it is sent or
  // discarded.
  EXPECT_EQ(TurnRules::draftView(Phase::sending), DraftView::full);
  EXPECT_EQ(TurnRules::sentLine(std::nullopt), "Sent");
  EXPECT_EQ(TurnRules::sentLine(state::SendingNumber{"w1", "Personal"}), "Sent from Personal");
  EXPECT_EQ(TurnRules::cancelledLine({Phase::discarded, std::nullopt}, c), "Message to Ann cancelled.");
  // A note stored on the draft replaces the standard sentence.
  EXPECT_EQ(TurnRules::cancelledLine({Phase::discarded, "Outdated."}, c), "Outdated.");
  EXPECT_EQ(TurnRules::failedLine({Phase::failed, std::nullopt}), "Couldn't send. Your message is kept.");
  EXPECT_EQ(TurnRules::sendTitle(Phase::failed), "Try again");
  EXPECT_FALSE(TurnRules::numberChangeable(Phase::sending));
  // Picking the number already in use is no change and gives nothing. A current id that is no
  // longer listed does not block a new pick.
  EXPECT_FALSE(TurnRules::pick("w1", "w1"));
  EXPECT_EQ(TurnRules::pick("w1", "w2"), "w2");
  EXPECT_EQ(TurnRules::pick("gone", "w1"), "w1");
}

// The sections of a turn.
struct PresenterTest : ::testing::Test {
  Turn turn;
  // Holds the inputs besides the turn, such as the loop items and whether this turn is the newest.
  // They stay set between present() calls.
  TurnInput in;
  PresenterTest() {
    turn.id = "t1";
    turn.question = "What's on?";
    turn.askedAt = Instant(std::chrono::seconds(1'780'000'000));
  }
  // Copies the edited turn into the input before each run, so tests change turn and never in.turn,
  // which is overwritten here.
  TurnSections present() {
    in.turn = turn;
    return presentTurn(in);
  }
  // An item with nothing but a loop id, enough for counting cards.
  static state::ConversationModel::ShownItem item(std::string id) {
    state::ConversationModel::ShownItem shown;
    shown.loop.id = std::move(id);
    return shown;
  }
};

TEST_F(PresenterTest, WorkingAndStoppedLines) {
  turn.isAnswering = true;
  auto s = present();
  EXPECT_EQ(s.answer, AnswerKind::working);
  EXPECT_EQ(s.answerLine, "Working on it\u2026");
  // A first step replaces the general working line with the step's own wording.
  turn.steps = {step(1, false)};
  s = present();
  EXPECT_EQ(s.answerLine, "Reading\u2026");
  EXPECT_EQ(s.steps.size(), 1u);
  turn.error = client::VornClientError::http(502, std::nullopt);
  EXPECT_FALSE(present().failure);  // no failure line while answering

  turn.isAnswering = false;
  // A cancelled request is stored as an error but shown as the user's own stop, so there is no
  // failure section. With no text received, the stop line takes the place of the answer.
  turn.error = client::VornClientError::cancelled();
  s = present();
  EXPECT_EQ(s.answer, AnswerKind::stoppedEmpty);
  EXPECT_EQ(s.answerLine, "You stopped this before Vorn answered.");
  EXPECT_FALSE(s.failure);
  EXPECT_TRUE(s.canEditRequest);
  // Once some text has arrived, that text stays as the answer and the stop is told on a line after
  // it.
  turn.text = "Half an";
  s = present();
  EXPECT_EQ(s.answer, AnswerKind::text);
  EXPECT_TRUE(s.stoppedAfterText);
  EXPECT_EQ(s.answerLine, "You stopped this answer.");

  // A real error with no text leaves the answer empty and moves the message to the failure
  // section.
  turn.error = client::VornClientError::unreachable();
  turn.text.clear();
  s = present();
  EXPECT_TRUE(s.failure);
  EXPECT_EQ(s.answer, AnswerKind::none);
}

TEST_F(PresenterTest, FooterMeetingsAndLoopCards) {
  turn.text = "Two things.";
  turn.response = client::ChatResponse{};
  client::ChatMeeting details;
  details.start = 1'780'003'600'000;
  details.link = "https://meet.google.com/x";
  // Five cites that part ways: loop and memory cites are no sources, the meeting with details
  // becomes a meeting card, and the last two remain as sources.
  turn.response->cites = {
      {"loop:1", "loop", "A loop", std::nullopt, std::nullopt, std::nullopt},
      {"memory:1", "memory", "Memory", std::nullopt, std::nullopt, std::nullopt},
      {"meeting:cal:42", "meeting", "Standup", std::nullopt, std::nullopt, details},
      {"meeting:cal:43", "meeting", "Lunch", std::nullopt, std::nullopt, std::nullopt},
      {"msg:1", "whatsapp", "Ann \xC2\xB7 group", "See you", 1, std::nullopt},
  };
  in.items = {item("a"), item("b"), item("c")};
  auto s = present();
  EXPECT_TRUE(s.footer);
  EXPECT_TRUE(s.canRate);
  ASSERT_EQ(s.sources.size(), 2u);  // the meeting without details stays a source
  // The sentence uses the short name: everything from the separator in the chat's title onwards is
  // left out.
  EXPECT_EQ(s.sourceWords, "From Lunch and Ann");
  ASSERT_EQ(s.meetings.size(), 1u);
  EXPECT_EQ(s.meetings[0].meetingID, "42");
  // The detail comes from the link's host, as in TurnRules::place, and the id is the last part of
  // the cite's id.
  EXPECT_EQ(s.meetings[0].detail, "Google Meet");
  EXPECT_EQ(s.meetings[0].symbol, "video");
  EXPECT_EQ(s.items.size(), 3u);
  EXPECT_FALSE(s.moreTitle);

  // At most three cards show at first. Five items leave 5 - 3 = 2 for the title, and allItems
  // lifts the limit and removes the title.
  in.items = {item("a"), item("b"), item("c"), item("d"), item("e")};
  s = present();
  EXPECT_EQ(s.items.size(), 3u);
  EXPECT_EQ(s.moreTitle, "2 more");
  in.allItems = true;
  s = present();
  EXPECT_EQ(s.items.size(), 5u);
  EXPECT_FALSE(s.moreTitle);

  // A drafted message: not plain, so no sources, meetings or loop cards; the rating stays.
  client::ChatConfirmation c;
  c.id = "c1";
  c.kind = "whatsapp";
  c.status = "draft";
  turn.response->confirmations = {c};
  // Matches the confirmation's id, which is what gives this draft the keyboard shortcut.
  in.commandReturnDraft = "c1";
  s = present();
  EXPECT_TRUE(s.sources.empty());
  EXPECT_TRUE(s.meetings.empty());
  // The five items and allItems are still set from above, so the cards vanish because of the draft
  // and not because of the limit.
  EXPECT_TRUE(s.items.empty());
  EXPECT_TRUE(s.canRate);
  ASSERT_EQ(s.drafts.size(), 1u);
  EXPECT_TRUE(s.drafts[0].takesCommandReturn);
  // The turn has no local entry for c1, so the phase follows from the status in the response.
  EXPECT_EQ(s.drafts[0].draft.phase, Phase::draft);
}

TEST_F(PresenterTest, MemoryNoteOnlyUnderTheNewestTurn) {
  turn.text = "Done.";
  turn.response = client::ChatResponse{};
  client::ChatMemoryNote note;
  note.consulted = true;
  note.coverage = "partial";
  note.identity = "Two people share that name.";
  turn.response->memory = note;
  // The expected count comes from the same function that builds the lines, so new wording there
  // does not break this test; what is checked here is the symbol per line and when the note
  // appears.
  auto lines = state::memoryLines(note);
  in.isNewest = true;
  auto s = present();
  ASSERT_EQ(s.memory.size(), lines.size());
  for (const auto& row : s.memory) EXPECT_EQ(row.symbol, TurnRules::memorySymbol(row.text));
  // The note itself is untouched; losing the newest place is enough to hide it.
  in.isNewest = false;
  EXPECT_TRUE(present().memory.empty());
  // The symbol is chosen from the words of the line, so rewording a line can change its symbol.
  EXPECT_EQ(TurnRules::memorySymbol("Two people named Ann"), "person.2");
  EXPECT_EQ(TurnRules::memorySymbol("Still reading"), "clock.arrow.circlepath");
}

}  // namespace
}  // namespace vorn::surfaces::conversation
