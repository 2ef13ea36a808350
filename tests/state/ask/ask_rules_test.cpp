/*
 * Checks the rules that turn what is typed in the ask bar into a chip, a list of people or a cut
 * text, with no store, clock or executor involved. Contact books are built in memory and handed to
 * the ask functions, and the results are compared mostly as ordered id lists, because the order is
 * part of each rule. Two rankings over the same kind of book are kept apart here: match picks
 * message recipients, while matchBrief also admits groups and grades how well a name fits. The
 * remaining tests cover slash commands, word splitting, the merged find list and the length limit.
 */
#include "state/ask/ask_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorn::state {
namespace {

using Entry = api::ContactBookEntry;
using Strings = std::vector<std::string>;

// Passing no handle yields the id followed by "@s.whatsapp.net", so the argument cannot express a
// contact without one; a test that needs that resets the field afterwards, as with noHandle.
Entry person(std::string id, std::string name, std::string tier = "normal", std::optional<std::string> handle = {},
             std::int64_t lastSeen = 0) {
  Entry e;
  // The id is copied rather than moved because the default handle below is built from it.
  e.id = id;
  e.displayName = std::move(name);
  e.tier = api::PersonTier(tier);
  e.handle = handle ? handle : std::optional<std::string>(id + "@s.whatsapp.net");
  e.lastSeen = lastSeen;
  return e;
}

Strings ids(const std::vector<Entry>& entries) {
  Strings out;
  for (const auto& e : entries) out.push_back(e.id);
  return out;
}

TEST(ChipModes, ReadTheirTableAndShortcuts) {
  EXPECT_EQ(ChipMode::keyed(), std::vector<ChipMode>{ChipMode::Case::message});
  ChipMode message = ChipMode::Case::message;
  EXPECT_EQ(message.title(), "Message");
  EXPECT_EQ(message.accessibilityHint(), "Ctrl+3");
  EXPECT_EQ(message.iconOnlyTooltip(), "Message  Ctrl+3");
  EXPECT_EQ(ChipMode(ChipMode::Case::person).title(), "Brief");
  EXPECT_EQ(ChipMode(ChipMode::Case::person).accessibilityHint(), "");
  EXPECT_EQ(ChipMode(ChipMode::Case::person).iconOnlyTooltip(), "Brief");
  EXPECT_EQ(ChipMode(ChipMode::Case::find).symbol(), "magnifyingglass");
  struct Case {
    const char* keys;
    std::optional<ChipMode> mode;
  };
  // Only the bare digit counts as a shortcut; the mode's first letter, its raw name and an empty
  // string find nothing.
  for (const Case& c : std::vector<Case>{{"3", message}, {"4", {}}, {"m", {}}, {"message", {}}, {"", {}}}) {
    EXPECT_EQ(ChipMode::forShortcut(c.keys), c.mode) << c.keys;
  }
  EXPECT_EQ(ChipMode::fromRaw("find"), ChipMode(ChipMode::Case::find));
  EXPECT_EQ(ChipMode::fromRaw("Message"), std::nullopt);
}

TEST(AskRules, SlashCommandsByTable) {
  struct Feedback {
    std::string text;
    std::optional<std::string> want;
  };
  // The command ignores case and must end at white space or at the end of the text, so
  // "/feedbackx" is ordinary text. A bare command gives an empty string, which differs from
  // nullopt: it is feedback with nothing written yet.
  for (const auto& c : std::vector<Feedback>{{"/feedback", ""},
                                             {"/FeedBack  The list is slow ", "The list is slow"},
                                             {"/feedback\nLine two", "Line two"},
                                             {"/feedbackx", std::nullopt},
                                             {"feedback", std::nullopt}}) {
    EXPECT_EQ(ask::feedbackText(c.text), c.want) << c.text;
  }
  struct Chip {
    std::string text;
    std::optional<std::pair<ChipMode, std::string>> want;
  };
  ChipMode personMode = ChipMode::Case::person;
  // Unlike feedback, a bare "/person" is not yet a chip; the white space after it completes the
  // command. That leaves the name as the rest of the text, empty for "/person ".
  for (const auto& c : std::vector<Chip>{{"/person", std::nullopt},
                                         {"/person ", std::pair(personMode, std::string())},
                                         {"/Person Ana Lima", std::pair(personMode, std::string("Ana Lima"))},
                                         {"/person\nAna", std::pair(personMode, std::string("Ana"))},
                                         {"/find ana", std::nullopt},
                                         {"person ana", std::nullopt},
                                         {"", std::nullopt}}) {
    EXPECT_EQ(ask::slashChip(c.text), c.want) << c.text;
  }
  EXPECT_EQ(ask::firstName("  Ana  Lima"), "Ana");
  // A blank name has no first word, so the input comes back unchanged instead of as an empty
  // string.
  EXPECT_EQ(ask::firstName("   "), "   ");
}

TEST(AskRules, WordsFoldCaseAndAccentsAndSplitAtNonLetters) {
  EXPECT_EQ(ask::words("Zoë O'Brien-Núñez 2nd"), (Strings{"zoe", "o", "brien", "nunez", "2nd"}));
  EXPECT_EQ(ask::words("  ...  "), Strings{});
  EXPECT_EQ(ask::words("STRASSE"), Strings{"strasse"});
}

TEST(AskRules, MatchesMessageRecipients) {
  std::vector<Entry> book = {person("a", "Ana Lima"),
                             person("b", "Bruno Ana", "important"),
                             person("g", "Ana's group", "normal", std::string("1203@g.us")),
                             person("n", "Anabel", "normal"),
                             person("x", "Anton", "low"),
                             person("y", "Ann", "normal"),
                             person("z", "Annie", "important")};
  // Index 3 is Anabel, who would otherwise match "an"; notRead takes her out.
  book[3].notRead = true;
  Entry noHandle = person("h", "Ana Nohandle");
  noHandle.handle.reset();
  book.push_back(noHandle);
  // Important people lead, and book order holds inside each group: Anton is low yet stays ahead of
  // Ann, who is normal. The group, Anabel and the contact without a handle drop out, leaving five
  // of eight.
  EXPECT_EQ(ids(ask::match(" an ", book)), (Strings{"b", "z", "a", "x", "y"}));
  EXPECT_EQ(ids(ask::match("LIMA", book)), Strings{"a"});
  EXPECT_EQ(ids(ask::match("", book)).size(), 5u);
  // A query matches from the start of a word, so "ima" does not find Lima.
  EXPECT_EQ(ids(ask::match("ima", book)), Strings{});
}

TEST(AskRules, FitsAndRanksBriefCandidates) {
  // Lower is better: 0 when a name begins with the query or the query is empty, 1 when a later
  // word begins with it, 2 when it sits inside a word, and nullopt when nothing fits.
  EXPECT_EQ(ask::fit({"Ana Lima"}, {}, ""), 0);
  EXPECT_EQ(ask::fit({}, {"ana"}, "ana"), std::nullopt);
  EXPECT_EQ(ask::fit({"Ana Lima"}, {"an"}, "an"), 0);
  EXPECT_EQ(ask::fit({"Ana Lima"}, {"li"}, "li"), 1);
  EXPECT_EQ(ask::fit({"Paulina"}, {"lin"}, "lin"), 2);
  EXPECT_EQ(ask::fit({"Paulina"}, {"xy"}, "xy"), std::nullopt);
  EXPECT_EQ(ask::fit({"Bo", "Ana Lima"}, {"ana", "l"}, "ana l"), 0);

  std::vector<Entry> book = {person("later", "Maria Ana"),
                             person("low", "Ana Low", "low"),
                             person("old", "Ana Old", "normal", {}, 10),
                             person("new", "Ana New", "normal", {}, 20),
                             person("vip", "Ana Vip", "important"),
                             person("contains", "Joana"),
                             person("accent", "Ánå Ümlaut", "normal", {}, 5)};
  book[0].called = "  ";  // a blank nickname falls back to the display name
  Entry called = person("called", "Robert Jones");
  called.called = " Bobby ";
  book.push_back(called);
  auto picks = ask::matchBrief("ana", book, 6);
  Strings handles;
  for (const auto& p : picks) handles.push_back(p.handle.substr(0, p.handle.find('@')));
  // Fit decides first, so "later" trails with its match on the second word. Among names that start
  // with "ana", the important one leads although its lastSeen is 0, then 20, 10 and 5 follow.
  // Joana is the seventh match and falls to the limit of 6.
  EXPECT_EQ(handles, (Strings{"vip", "new", "old", "accent", "low", "later"}));
  EXPECT_TRUE(picks.front().isImportant);
  EXPECT_EQ(ask::matchBrief("bob", book, 6).front().called, "Bobby");
  EXPECT_EQ(ask::matchBrief("bob", book, 6).front().saved, "Robert Jones");
  EXPECT_EQ(ask::matchBrief("ana", book, 10).back().handle, "contains@s.whatsapp.net");
  EXPECT_EQ(ask::matchBrief("umlaut", book, 6).front().handle, "accent@s.whatsapp.net");
  Entry group = person("grp", "Ana Team", "normal", std::string("77@g.us"));
  EXPECT_EQ(ask::matchBrief("ana team", {group}, 6).size(), 1u);  // groups may be briefed
}

TEST(AskRules, FindMergesThreePeopleThreeLoopsThreeMeetingsSixMessages) {
  std::vector<Entry> book;
  for (int i = 0; i < 5; ++i) book.push_back(person("p" + std::to_string(i), "Ana " + std::to_string(i)));
  book.push_back(person("other", "Bo"));
  client::ConversationWire::Search search;
  // Every source offers more than its share, five matching people and eight of each other kind, so
  // the expected list shows both the caps and the order of the kinds.
  for (int i = 0; i < 8; ++i) {
    search.tasks.push_back({"l" + std::to_string(i), "Loop", std::nullopt});
    search.meetings.push_back({"m" + std::to_string(i), "Meeting", 1, 2, std::nullopt});
    search.results.push_back({"h" + std::to_string(i), "t", "Ana", false, "x", "x", 1});
  }
  auto found = ask::results("an", search, book);
  Strings got;
  for (const auto& r : found) got.push_back(r.id());
  EXPECT_EQ(got, (Strings{"p:p0", "p:p1", "p:p2", "i:l0", "i:l1", "i:l2", "m:m0", "m:m1", "m:m2", "h:h0", "h:h1",
                          "h:h2", "h:h3", "h:h4", "h:h5"}));
  EXPECT_EQ(ask::results("bo", {}, book).size(), 1u);
}

TEST(AskRules, CutsTextAtFourThousandCharacters) {
  std::string flags;
  for (int i = 0; i < 4001; ++i) flags += "\U0001F1E9\U0001F1EA";  // one character of two code points
  std::string cut = ask::cut(flags);
  // Each flag is two code points of four bytes, so dropping one flag of 4001 removes 8 bytes. A
  // cut that counted code points would keep only 2000 flags.
  EXPECT_EQ(cut.size(), flags.size() - 8);
}

}  // namespace
}  // namespace vorn::state
