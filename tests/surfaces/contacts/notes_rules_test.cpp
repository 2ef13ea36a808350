/*
 * Checks the notes part of a contact's page with plain values: which notes and chips appear and in
 * what words, how chips are coloured and flowed into lines, how facts are quoted and corrected,
 * and how a removed chip stays until its leave has played. Most tests build a small list, pass it
 * through one static rule and compare the whole result, so they hold no state between them. Two
 * types do carry state: SectionState keeps the open row and the edit text of the rows, and
 * LeavingChips remembers which leaves have played. Their tests are sequences in which each step
 * depends on the calls before it.
 */
#include "surfaces/contacts/notes_rules.h"

#include <gtest/gtest.h>

namespace vorn::surfaces::contacts {
namespace {

// The line is made from the id, so a test can tell notes apart by id alone. createdAt stays 0
// unless a test is about the difference between the two times.
api::OwnerNote note(std::string id, std::int64_t updatedAt, std::int64_t createdAt = 0) {
  api::OwnerNote n;
  n.id = id;
  n.line = id;
  n.line.append(" line");
  n.updatedAt = updatedAt;
  n.createdAt = createdAt;
  return n;
}

std::vector<std::string> ids(const std::vector<api::OwnerNote>& notes) {
  std::vector<std::string> out;
  for (const auto& n : notes) out.push_back(n.id);
  return out;
}

// Saved notes get their index as updatedAt, so they are held oldest first and the editor has to
// reverse them: n0 has 0 and n6 has 6. Suggestions count down from 100, so s0 carries the latest
// time and their held order is already newest first.
state::NotesList listOf(int saved, int suggested) {
  state::NotesList list;
  for (int i = 0; i < saved; ++i) list.notes.push_back(note(std::string(1, 'n').append(std::to_string(i)), i));
  for (int i = 0; i < suggested; ++i) {
    list.suggested.push_back(note(std::string(1, 's').append(std::to_string(i)), 100 - i));
  }
  return list;
}

TEST(NotesRules, SummaryForm) {
  // The summary form keeps the four newest saved notes. With seven, n2, n1 and n0 stay out, and
  // the chip gives the total of 7, not the 3 left out.
  auto seven = NotesRules::editor(listOf(7, 0), true);
  EXPECT_EQ(ids(seven.saved), (std::vector<std::string>{"n6", "n5", "n4", "n3"}));
  EXPECT_TRUE(seven.showsAllChip);
  EXPECT_EQ(NotesRules::allChip(seven.savedCount), "All 7");
  EXPECT_EQ(NotesRules::allChipSpoken(seven.savedCount), "All 7 notes");
  EXPECT_FALSE(seven.showsSuggestionsLine);

  // Exactly four notes fit, so nothing is left for the All chip to open.
  auto four = NotesRules::editor(listOf(4, 0), true);
  EXPECT_EQ(four.saved.size(), 4u);
  EXPECT_FALSE(four.showsAllChip);

  // In the summary form suggestions are reported as a counted line and the suggested list stays
  // empty. With no saved note there is then nothing to put in the chip block.
  auto onlySuggested = NotesRules::editor(listOf(0, 2), true);
  EXPECT_TRUE(onlySuggested.showsSuggestionsLine);
  EXPECT_FALSE(onlySuggested.showsChips) << "no chip block and so no divider";
  EXPECT_TRUE(onlySuggested.suggested.empty());
  EXPECT_EQ(NotesRules::noticed(onlySuggested.suggestionCount), "Vorn noticed 2 things");
  EXPECT_EQ(NotesRules::noticed(1), "Vorn noticed 1 thing");
}

TEST(NotesRules, FullFormListsSavedNewestFirstThenSuggestionsInOrder) {
  auto list = listOf(3, 2);
  // In the full form suggestions become chips, which is why the line that counts them goes away. A
  // single suggestion is enough to open the chip block; an empty list is not.
  auto form = NotesRules::editor(list, false);
  EXPECT_EQ(ids(form.saved), (std::vector<std::string>{"n2", "n1", "n0"}));
  EXPECT_EQ(ids(form.suggested), (std::vector<std::string>{"s0", "s1"}));
  EXPECT_FALSE(form.showsAllChip);
  EXPECT_FALSE(form.showsSuggestionsLine);
  EXPECT_TRUE(form.showsChips);
  EXPECT_TRUE(NotesRules::editor(listOf(0, 1), false).showsChips);
  EXPECT_FALSE(NotesRules::editor(listOf(0, 0), false).showsChips);
}

TEST(NotesRules, WordsAndTheAddRule) {
  EXPECT_FALSE(NotesRules::hasWords("   \n\t "));
  EXPECT_TRUE(NotesRules::hasWords("  a "));
  struct Case {
    std::string now, submitted;
    bool clears;
  };
  // The draft is trimmed before it is compared with what was submitted, so spaces around it do not
  // keep it alive. Text that goes on past the submitted words differs and is kept, so a late
  // result cannot wipe it. An empty draft does not match "x" and gives false.
  for (const auto& c : std::vector<Case>{{"  takes calls after six ", "takes calls after six", true},
                                        {"takes calls after six, not before", "takes calls after six", false},
                                        {"", "x", false}}) {
    EXPECT_EQ(NotesRules::clearsDraft(c.now, c.submitted), c.clears) << c.now;
  }
}

TEST(NotesRules, LoadNoteAndLoadOnAppear) {
  auto failed = state::LoadPhase::failed(client::VornClientError::unreachable());
  // A failed load is reported when there is nothing to show; one saved note is enough to hide the
  // message.
  EXPECT_TRUE(NotesRules::showsLoadNote(failed, {}));
  EXPECT_FALSE(NotesRules::showsLoadNote(failed, listOf(1, 0)));
  EXPECT_FALSE(NotesRules::showsLoadNote(state::LoadPhase::loaded(), {}));
  EXPECT_TRUE(NotesRules::loadsOnAppear(state::LoadPhase::idle()));
  // A load that failed does not start again merely because the view appears; of the four phases,
  // idle alone does that.
  for (const auto& p : {state::LoadPhase::loading(), state::LoadPhase::loaded(), failed}) {
    EXPECT_FALSE(NotesRules::loadsOnAppear(p));
  }
}

TEST(NotesRules, PageOrderCountAndSpokenWords) {
  // Order goes by updatedAt: a and c share 30 and come out in the order they were held, with b at
  // 10 last. In the second list "old" was created earlier, at 1 against 5, but was updated later,
  // at 9 against 5, so it leads.
  std::vector<api::OwnerNote> held{note("a", 30), note("b", 10), note("c", 30)};
  EXPECT_EQ(ids(state::NotesPageRules::newestFirst(held)), (std::vector<std::string>{"a", "c", "b"}));
  std::vector<api::OwnerNote> old{note("new", 5, 5), note("old", 9, 1)};
  EXPECT_EQ(ids(state::NotesPageRules::newestFirst(old)).front(), "old");
  // Zero gives an empty text, so an empty list shows no number in its header.
  EXPECT_EQ(NotesRules::headerCount(0), "");
  EXPECT_EQ(NotesRules::headerCount(2), "2");
  EXPECT_EQ(NotesRules::noticed(3), "Vorn noticed 3 things");
  EXPECT_EQ(NotesRules::chipSpoken("x", true), "Vorn suggests: x");
  EXPECT_EQ(NotesRules::rowSpoken("x", true), "Vorn noticed: x");
  // Note text passes through unchanged, tags included, so whoever displays it has to treat it as
  // plain text.
  EXPECT_EQ(NotesRules::rowSpoken("<i>x</i>", false), "<i>x</i>");
  EXPECT_EQ(NotesRules::removeName(true), "Not this one");
  EXPECT_EQ(NotesRules::removeName(false), "Remove");
  EXPECT_EQ(NotesRules::chipTip(true), "Vorn suggests this. Click to keep it.");
  EXPECT_EQ(NotesRules::chipTip(false), "");
}

TEST(NoteLooks, HoverTable) {
  namespace C = design::VornColor;
  struct Case {
    bool suggested, hovered;
    design::Rgba fill;
  };
  // Hover raises the opacity and keeps the colour: white goes from 0.10 to 0.14, violet from 0.14
  // to 0.22.
  for (const auto& c : std::vector<Case>{{false, false, design::Rgba::white(0.10)},
                                        {false, true, design::Rgba::white(0.14)},
                                        {true, false, C::violet.withOpacity(0.14)},
                                        {true, true, C::violet.withOpacity(0.22)}}) {
    EXPECT_EQ(NoteLooks::chipFill(c.suggested, c.hovered), c.fill);
  }
  EXPECT_TRUE(NoteLooks::hovered(false, true)) << "forceHover shows the actions";
  EXPECT_FALSE(NoteLooks::hovered(false, false));
  EXPECT_EQ(NoteLooks::actionOpacity(false), 0);
  EXPECT_EQ(NoteLooks::actionOpacity(true), 1);
  EXPECT_EQ(NoteLooks::ink(true), C::violetInk);
  EXPECT_EQ(NoteLooks::roundInk(false, true), C::violetInk);
  EXPECT_EQ(NoteLooks::roundInk(true, true), C::primary);
  EXPECT_EQ(NoteLooks::allChevronShift(true), 2);
}

using NoteFlowRules::Child;
using NoteFlowRules::Rect;
using NoteFlowRules::Size;

// A null second member means the child has no way to measure itself again for a given width, so
// its size is taken as it stands.
Child fixed(double w, double h) { return {{w, h}, nullptr}; }

TEST(NoteFlow, ArrangeExamples) {
  const NoteFlowRules::Spacing six{6, 6};
  EXPECT_TRUE(NoteFlowRules::arrange({}, 300, six).empty());
  EXPECT_EQ(NoteFlowRules::height({}), 0);

  // Two children end at 100 + 6 + 100 = 206. The third would end at 206 + 6 + 100 = 312, past 300,
  // so it starts a new line at y = 20 + 6 = 26.
  auto three = NoteFlowRules::arrange({fixed(100, 20), fixed(100, 20), fixed(100, 20)}, 300, six);
  EXPECT_EQ(three, (std::vector<Rect>{{0, 0, 100, 20}, {106, 0, 100, 20}, {0, 26, 100, 20}}));

  // 150 + 6 + 144 is exactly 300, so the comparison with the line width has to let equality
  // through.
  auto exact = NoteFlowRules::arrange({fixed(150, 20), fixed(144, 20)}, 300, six);
  EXPECT_EQ(exact[1], (Rect{156, 0, 144, 20})) << "an exact fit stays on the line";

  // The tallest child sets the height of its line: the next one starts below 28, not below 20. The
  // total is 34 + 20 = 54, with no gap after the last line.
  auto tall = NoteFlowRules::arrange({fixed(100, 20), fixed(100, 28), fixed(200, 20)}, 300, six);
  EXPECT_EQ(tall[0].y, 0);
  EXPECT_EQ(tall[2].y, 28 + 6);
  EXPECT_EQ(NoteFlowRules::height(tall), 54);

  // A child wider than the line is measured again once, with the full 300, and its answer of 290
  // by 60 replaces its natural size. The counter would reveal repeated measuring.
  int wrapped = 0;
  Child wide{{500, 20}, [&](double w) {
               ++wrapped;
               return Size{w - 10, 60};
             }};
  auto one = NoteFlowRules::arrange({wide}, 300, six);
  EXPECT_EQ(wrapped, 1);
  EXPECT_EQ(one[0], (Rect{0, 0, 290, 60}));

  // This child still answers 400 when offered 300, so its width is cut while its height of 40 is
  // kept. It ends the line, and the next child goes to 26 + 40 + 6 = 72.
  Child stubborn{{500, 20}, [](double) { return Size{400, 40}; }};
  auto cut = NoteFlowRules::arrange({fixed(50, 20), stubborn, fixed(10, 20)}, 300, six);
  EXPECT_EQ(cut[1], (Rect{0, 26, 300, 40})) << "cut to the line, on a new line after the first";
  EXPECT_EQ(cut[2], (Rect{0, 72, 10, 20})) << "x moved past the line: the next child wraps";
}

TEST(KnowledgeRules, Words) {
  EXPECT_EQ(KnowledgeRules::empty("Ana"), "Vorn hasn't kept anything about Ana yet.");
  EXPECT_EQ(KnowledgeRules::fieldLabel("Ana"), "Correct what Vorn knows about Ana");
  // The ellipsis appears once the text reaches 160 characters, even if nothing is dropped: 159
  // letters return unchanged, while 159 and one more return whole with the mark.
  const std::string letters159(159, 'a');
  EXPECT_EQ(KnowledgeRules::quote(letters159), letters159);
  EXPECT_EQ(KnowledgeRules::quote(letters159 + "b"), letters159 + "b\u2026");
  const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467";  // one cluster, five code points
  EXPECT_EQ(KnowledgeRules::quote(letters159 + family), letters159 + family + "\u2026");
  // 158 letters and the family make 159 clusters, which stays below the limit. Counting code
  // points would give 163 and cut inside the emoji.
  EXPECT_EQ(KnowledgeRules::quote(std::string(158, 'a') + family), std::string(158, 'a') + family);
  // The match is exact: "you" gets its capital, while "YOU" is treated like a name and left alone.
  EXPECT_EQ(KnowledgeRules::sender("you"), "You");
  EXPECT_EQ(KnowledgeRules::sender("You"), "You");
  EXPECT_EQ(KnowledgeRules::sender("YOU"), "YOU");
  EXPECT_EQ(KnowledgeRules::sender("Ana"), "Ana");
  struct Case {
    std::string words;
    bool enabled;
  };
  // Saving needs words that are not blank and that differ from the stored fact. The comparison is
  // not trimmed, so one trailing space already counts as a change.
  for (const auto& c : std::vector<Case>{{"likes tea", false}, {" \t ", false}, {"", false},
                                        {"likes tea ", true}, {"likes coffee", true}}) {
    EXPECT_EQ(KnowledgeRules::canSave(c.words, "likes tea"), c.enabled) << '"' << c.words << '"';
  }
}

TEST(KnowledgeRules, SectionState) {
  KnowledgeRules::SectionState s;
  // At most one row is open, since toggling replaces the stored id. Toggling the open row again
  // leaves nothing open.
  s.toggle("a");
  EXPECT_TRUE(s.isOpen("a"));
  s.toggle("b");
  EXPECT_FALSE(s.isOpen("a")) << "opening one row closes the other";
  EXPECT_TRUE(s.isOpen("b"));
  s.toggle("b");
  EXPECT_FALSE(s.open);

  api::KnowledgeFact fact;
  fact.id = "a";
  fact.fact = "likes tea";
  s.beginCorrect(fact);
  EXPECT_TRUE(s.row("a").fixing);
  EXPECT_EQ(s.row("a").words, "likes tea");
  // Stands in for typing: the edit text lives in the row's entry and not in the fact, so the fact
  // keeps its own words until a save.
  s.rows["a"].words = "likes green tea";
  s.cancel("a");
  EXPECT_FALSE(s.row("a").fixing);
  EXPECT_EQ(s.row("a").words, "likes green tea") << "Cancel keeps the words";
  s.beginCorrect(fact);
  EXPECT_EQ(s.row("a").words, "likes tea") << "the next Correct fills them again";
  // A row that was never touched reads as not being corrected, so callers can ask about ids
  // without adding them first.
  EXPECT_FALSE(s.row("z").fixing);
}

// A chip that goes keeps its place, marked, until its leave played; one that comes back is not
// leaving any more; a leave that played lets the chip go on the next arrangement.
TEST(LeavingChipsTest, AGoneChipKeepsItsPlaceUntilItsLeavePlayed) {
  using S = LeavingChips::Shown;
  LeavingChips leaving;
  // Each call takes the list shown last and the ids that exist now, and its result must be passed
  // to the next call. Without that list a removed chip would have no known place.
  std::vector<S> shown = leaving.arrange({}, {"a", "b", "c"});
  EXPECT_EQ(shown, (std::vector<S>{{"a", false}, {"b", false}, {"c", false}}));
  shown = leaving.arrange(shown, {"a", "c"});
  EXPECT_EQ(shown, (std::vector<S>{{"a", false}, {"b", true}, {"c", false}}));
  // Another change while b leaves: b stays where it stood, a goes too.
  shown = leaving.arrange(shown, {"c", "d"});
  EXPECT_EQ(shown, (std::vector<S>{{"a", true}, {"b", true}, {"c", false}, {"d", false}}));
  // Reports that b's leave has played. It is true the first time only, so a repeated report can be
  // ignored, and b is still in the shown list until the next arrangement.
  EXPECT_TRUE(leaving.left("b"));
  EXPECT_FALSE(leaving.left("b")) << "left once";
  // Since a is wanted again, it takes its position from the new ids, at the end, and not its old
  // place at the front.
  shown = leaving.arrange(shown, {"c", "d", "a"});
  EXPECT_EQ(shown, (std::vector<S>{{"c", false}, {"d", false}, {"a", false}})) << "a came back, b is gone";
  // A place past the end of a shorter list is the end.
  shown = leaving.arrange(shown, {});
  EXPECT_EQ(shown, (std::vector<S>{{"c", true}, {"d", true}, {"a", true}}));
  // Clearing forgets the chips that are leaving, so the three still marked in the shown list are
  // dropped at once without waiting for their leave.
  leaving.clear();
  EXPECT_TRUE(leaving.arrange(shown, {}).empty());
}

}  // namespace
}  // namespace vorn::surfaces::contacts
