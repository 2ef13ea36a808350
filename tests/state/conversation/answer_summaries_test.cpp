/*
 * Tests the functions that word the short lines shown with an answer: what was changed, whether
 * memory was checked, which sources were used and how a booking stands. They take plain values and
 * return text or small structs, so no fixture or client is needed, and the current time is passed
 * in. Sources go through two steps, with sourceChips grouping the cites and sourceLine wording the
 * resulting chips. The remaining function, plainName, strips emoji from a name.
 */
#include "state/conversation/answer_summaries.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace vorn::state {
namespace {

using Strings = std::vector<std::string>;

TEST(AnswerSummaries, Changes) {
  EXPECT_EQ(answerChanges({}), std::nullopt);
  EXPECT_EQ(answerChanges({"  ", "\n"}), std::nullopt);
  // Lines are trimmed before they are grouped, so these two form one group with a count of 2. The
  // total counts lines, and two are too few for a headline.
  auto two = answerChanges({"Moved lunch", " Moved lunch\n"});
  ASSERT_TRUE(two);
  EXPECT_EQ(two->headline, std::nullopt);
  EXPECT_EQ(two->total, 2);
  EXPECT_EQ(two->groups, (std::vector<AnswerChanges::Group>{{"Moved lunch", 2}}));

  struct Case {
    Strings lines;
    std::string headline;
  };
  // A headline joins a verb, the number of lines and a noun. The verb is kept if all lines share
  // it: three Moved lines give "Moved 3 meetings", but one Sent among them gives Changed. Verbs
  // are matched as whole words, so Sentinel is not Sent. Event and Meeting both count as meetings,
  // whatever their case.
  for (const auto& c : std::vector<Case>{
           {{"Moved the team meeting", "Moved lunch event", "Moved the Meeting with Ana"}, "Moved 3 meetings"},
           {{"Moved the team meeting", "Moved lunch event", "Sent the meeting notes"}, "Changed 3 meetings"},
           {{"Sent", "Sent a note", "Sent it"}, "Sent 3 things"},
           {{"Sentinel armed", "Sent a note", "Sent it"}, "Changed 3 things"},
           {{"Ticked off milk", "Ticked off eggs", "Ticked off jam", "Reopened bread"}, "Changed 4 items"},
           {{"Ticked off milk", "Ticked off milk", "Ticked off milk"}, "Ticked off 3 items"}}) {
    SCOPED_TRACE(c.headline);
    auto changes = answerChanges(c.lines);
    ASSERT_TRUE(changes);
    EXPECT_EQ(changes->headline, c.headline);
  }
  // One group remains although the headline says 3, because repeats still count as lines.
  EXPECT_EQ(answerChanges({"Ticked off milk", "Ticked off milk", "Ticked off milk"})->groups.size(), 1u);
}

TEST(AnswerSummaries, MemoryLines) {
  auto note = [](bool consulted, std::string coverage, std::optional<std::string> reason = std::nullopt,
                 std::optional<client::ChatMemoryProgress> history = std::nullopt,
                 std::optional<std::string> identity = std::nullopt) {
    client::ChatMemoryNote n;
    n.consulted = consulted;
    n.coverage = std::move(coverage);
    n.reason = std::move(reason);
    n.history = history;
    n.identity = std::move(identity);
    return std::optional<client::ChatMemoryNote>(n);
  };
  EXPECT_TRUE(memoryLines(std::nullopt).empty());
  // Without consulted nothing is said, not even about an ambiguous name.
  EXPECT_TRUE(memoryLines(note(false, "full", std::nullopt, std::nullopt, "ambiguous")).empty());
  // For unavailable coverage the reason picks the end of the sentence, and a missing reason gets a
  // general one.
  EXPECT_EQ(memoryLines(note(true, "unavailable")), Strings{"History wasn't checked: memory wasn't available."});
  EXPECT_EQ(memoryLines(note(true, "unavailable", "timeout")), Strings{"History wasn't checked: memory took too long."});
  EXPECT_EQ(memoryLines(note(true, "unavailable", "busy")),
            Strings{"History wasn't checked: Vorn was already looking something up."});
  EXPECT_EQ(memoryLines(note(true, "unavailable", "disabled")), Strings{"History wasn't checked: memory is off."});
  // Progress of 5 out of 5 or 0 out of 0 counts as finished, so partial coverage adds no line by
  // itself; 4 out of 5 does.
  EXPECT_TRUE(memoryLines(note(true, "partial", std::nullopt, client::ChatMemoryProgress{5, 5})).empty());
  EXPECT_TRUE(memoryLines(note(true, "partial", std::nullopt, client::ChatMemoryProgress{0, 0})).empty());
  EXPECT_EQ(memoryLines(note(true, "partial", std::nullopt, client::ChatMemoryProgress{4, 5})),
            Strings{"Vorn is still reading your history; older detail may be missing."});
  // Both lines can apply at once, with the progress first and the identity second. The same 4 out
  // of 5 is worded differently for none than for partial.
  EXPECT_EQ(memoryLines(note(true, "none", std::nullopt, client::ChatMemoryProgress{4, 5}, "ambiguous")),
            (Strings{"Vorn is still reading your history, so it may have missed something.",
                     "Two people match that name. Say which one you mean."}));
}

client::ChatCite cite(std::string ref, std::string kind, std::string label) {
  client::ChatCite c;
  c.ref = std::move(ref);
  c.kind = std::move(kind);
  c.label = std::move(label);
  return c;
}

TEST(AnswerSummaries, SourceChipsAndLine) {
  // Memory cites fold into one chip wherever they stand. The others are grouped by kind and by the
  // label before the middle dot, so the Tuesday and Friday chats share the chip of c1, while the
  // mail cite from Ana keeps its own.
  auto chips = sourceChips({cite("m1", "memory", "a"), cite("c1", "chat", "Ana \u00B7 Tuesday"),
                            cite("m2", "memory", "b"), cite("c2", "chat", "Ana \u00B7 Friday"),
                            cite("c3", "mail", "Ana")});
  ASSERT_EQ(chips.size(), 3u);
  EXPECT_EQ(chips[0].id, "memory");
  EXPECT_EQ(chips[0].cites.size(), 2u);
  EXPECT_EQ(chips[1].id, "c1");
  EXPECT_EQ(chips[1].label, "Ana");
  EXPECT_EQ(chips[1].cites.size(), 2u);
  EXPECT_EQ(sourceLine(chips), "From 2 memories, Ana and Ana");

  auto named = [](Strings labels) {
    std::vector<AnswerSource> out;
    for (auto& l : labels) out.push_back({l, "chat", l, {}});
    return out;
  };
  EXPECT_EQ(sourceLine({}), "Sources");
  EXPECT_EQ(sourceLine(named({"You"})), "From you");
  EXPECT_EQ(sourceLine(named({"A", "B"})), "From A and B");
  // The label that is only an emoji has no plain name and is left out of the count as well: of six
  // labels five remain, two named and three counted.
  EXPECT_EQ(sourceLine(named({"A", "\U0001F600", "B", "C", "D", "E"})), "From A, B and 3 more");
  EXPECT_EQ(sourceLine(sourceChips({cite("1", "memory", ""), cite("2", "memory", ""), cite("3", "memory", "")})),
            "From 3 memories");
}

TEST(AnswerSummaries, PlainName) {
  // Taking out the emoji leaves the spaces on both sides of it, so runs of spaces must be folded
  // into one.
  EXPECT_EQ(plainName("  Ana \U0001F600  Lopez\t"), "Ana Lopez");
  EXPECT_EQ(plainName("Team #1 \u2764\uFE0F"), "Team #1");
  // This is three emoji joined by U+200D. They must go as one, or invisible joiners would stay in
  // the name.
  EXPECT_EQ(plainName("Family \U0001F468\u200D\U0001F469\u200D\U0001F467 chat"), "Family chat");
  // The digit goes here because U+FE0F and U+20E3 make it a keycap; the 1 in "Team #1" stands
  // alone and stays.
  EXPECT_EQ(plainName("1\uFE0F\u20E3 Keys"), "Keys");
  // Without U+FE0F the heart is a text character by default, so it is kept.
  EXPECT_EQ(plainName("\u2764 heart"), "\u2764 heart");
  EXPECT_EQ(plainName("\U0001F600"), "");
}

TEST(AnswerSummaries, ScheduleLine) {
  // A fixed present, in milliseconds like expiresAt, lets the cases below hit the exact edge of
  // expiry.
  auto now = std::chrono::system_clock::time_point(std::chrono::milliseconds(1'000'000));
  auto proposal = [](std::string status, std::int64_t expires = 2'000'000) {
    api::AssistantProposal p;
    p.status = std::move(status);
    p.expiresAt = expires;
    return std::optional<api::AssistantProposal>(p);
  };
  EXPECT_EQ(scheduleLine(std::nullopt, now), "Getting it ready to book.");
  // A proposal that expires exactly now is already stale; one millisecond later it is still ready
  // to book.
  EXPECT_EQ(scheduleLine(proposal("proposed", 1'000'000), now), "This one went stale. Have a look before booking.");
  EXPECT_EQ(scheduleLine(proposal("proposed", 1'000'001), now),
            "Ready to book. Nothing is on your calendar until you confirm.");
  EXPECT_EQ(scheduleLine(proposal("verified"), now), "Booked. It's on your calendar.");
  EXPECT_EQ(scheduleLine(proposal("uncertain"), now), "Booking it now.");
  EXPECT_EQ(scheduleLine(proposal("conflict"), now), "That didn't book. Have a look below.");
  EXPECT_EQ(scheduleLine(proposal("snoozed"), now), "Set aside. Nothing was booked.");
  // An unknown status gets a cautious line that does not claim a booking.
  EXPECT_EQ(scheduleLine(proposal("other"), now), "Have a look below before booking.");
}

}  // namespace
}  // namespace vorn::state
