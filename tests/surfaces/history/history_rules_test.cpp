// The history's static rules: evidence fallback, heading, reactions, runs, senders, day pills and rows.

#include <gtest/gtest.h>

#include <chrono>

#include "surfaces/history/history_rules.h"

namespace vorn::surfaces {
namespace {

// 2026-01-05 09:00:00 UTC, a Monday.
constexpr long long kNowMs = 1767603600000LL;
constexpr long long kHour = 3'600'000;

// The time defaults to the fixed now, so messages share a day unless a test passes another time.
api::LoopMessage msg(std::string id, bool fromMe, std::optional<std::string> sender, long long at = kNowMs,
                     std::string text = "hi") {
  api::LoopMessage m;
  m.id = std::move(id);
  m.fromMe = fromMe;
  m.sender = std::move(sender);
  m.timestamp = at;
  m.text = std::move(text);
  return m;
}

// A reaction is an ordinary message from Ana with the reaction part filled in. Without a target id
// it answers no message, a case the folding has to handle.
api::LoopMessage reaction(std::string id, std::optional<std::string> to, std::string emoji = "👍") {
  api::LoopMessage m = msg(std::move(id), false, "Ana");
  api::LoopReaction r;
  r.emoji = std::move(emoji);
  r.to = std::move(to);
  m.reaction = r;
  return m;
}

api::LoopMention mention(std::string token, std::optional<std::string> name = std::nullopt) {
  api::LoopMention m;
  m.token = std::move(token);
  m.name = std::move(name);
  return m;
}

// Now and the zone are both fixed, so day words and clock times come out the same on any machine.
design::WhenFormatter formatter() {
  return design::WhenFormatter{design::Instant(std::chrono::milliseconds(kNowMs)), design::Calendar("UTC"), true};
}

TEST(HistoryRules, TheFallbackComesFromTheEvidence) {
  api::CommitmentRow row;
  row.chatName = "Ana Lima";
  api::LoopEvidence mine;
  mine.eventId = "e1";
  mine.speaker = api::Speaker("you");
  mine.text = "Can we meet?";
  mine.timestamp = 1000;
  // A decoy: this name must not appear in the result. The other quote is copied from this one and
  // carries it too.
  mine.sender = "Somebody";
  api::LoopEvidence theirs = mine;
  theirs.eventId = "e2";
  theirs.speaker = api::Speaker("them");
  theirs.text = "Sure";
  theirs.mentions = std::vector<api::LoopMention>{mention("@1")};
  row.evidence = {mine, theirs};
  auto messages = HistoryRules::fromEvidence(row);
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_TRUE(messages[0].fromMe);
  // The sender is derived from the speaker: "you" becomes "You", and "them" takes the chat name of
  // the row.
  EXPECT_EQ(messages[0].sender, "You");
  EXPECT_EQ(messages[0].id, "e1");
  EXPECT_FALSE(messages[1].fromMe);
  EXPECT_EQ(messages[1].sender, "Ana Lima") << "the quote's own sender is not used";
  EXPECT_EQ(messages[1].text, "Sure");
  EXPECT_EQ(messages[1].mentions->size(), 1u);
  EXPECT_FALSE(messages[1].attachment);
  // A row without evidence gives an empty list, so there is no fallback to show.
  EXPECT_TRUE(HistoryRules::fromEvidence(api::CommitmentRow{}).empty());
}

TEST(HistoryRules, TheHeadingPrefersTheHostsChat) {
  using H = HistoryChat;
  // The host's name is trimmed and wins over the reply's, and the host's false flag stands against
  // the reply's true.
  EXPECT_EQ(HistoryRules::heading(H{"  Ana \n", "p", false}, "Group", true), (H{"Ana", "p", false}));
  // A host chat without a name borrows the reply's, trimmed, but keeps its own picture and group
  // flag.
  EXPECT_EQ(HistoryRules::heading(H{std::nullopt, "p", true}, " Team ", false), (H{"Team", "p", true}));
  EXPECT_EQ(HistoryRules::heading(std::nullopt, "Team", true), (H{"Team", std::nullopt, true}));
  // A name of spaces counts as no name, so there is no heading at all.
  EXPECT_EQ(HistoryRules::heading(std::nullopt, "   ", true), std::nullopt);
  EXPECT_EQ(HistoryRules::heading(std::nullopt, std::nullopt, false), std::nullopt);
  api::LoopMessagesResponse reply;
  reply.chatName = "Ana";
  reply.groupName = "Team";
  reply.isGroup = true;
  // Both names are present; isGroup alone picks the group's or the chat's.
  EXPECT_EQ(HistoryRules::title(reply), "Team");
  reply.isGroup = false;
  EXPECT_EQ(HistoryRules::title(reply), "Ana");
  EXPECT_EQ(HistoryRules::headerLabel(H{"Team", std::nullopt, true}), "In the WhatsApp group Team");
  EXPECT_EQ(HistoryRules::headerLabel(H{"Ana", std::nullopt, false}), "WhatsApp chat with Ana");
  EXPECT_EQ(HistoryRules::headerKind(H{"Team", std::nullopt, true}), "WhatsApp group");
}

TEST(HistoryRules, ReactionsFoldIntoTheMessageTheyAnswer) {
  // The three reactions to "a" leave the list. r4 answers an id that is not there and r5 answers
  // none, so both stay as messages in their own places and nothing is lost.
  auto apart = HistoryRules::reactionsApart(
      {msg("a", true, "You"), reaction("r1", "a", "👍"), reaction("r2", "a", "❤️"), reaction("r3", "a", "👍"),
       reaction("r4", "missing"), reaction("r5", std::nullopt), msg("b", false, "Ana")});
  ASSERT_EQ(apart.messages.size(), 4u);
  EXPECT_EQ(apart.messages[0].id, "a");
  EXPECT_EQ(apart.messages[1].id, "r4");
  EXPECT_EQ(apart.messages[2].id, "r5");
  EXPECT_EQ(apart.messages[3].id, "b");
  // Order and repeats are kept, since the pill counts repeats: these three would read "👍 ❤️ 3".
  EXPECT_EQ(apart.reactions["a"], (std::vector<std::string>{"👍", "❤️", "👍"}));
}

TEST(HistoryRules, SendersShowAtTheStartOfEachRunInGroups) {
  // The names carry stray spaces and a tab, and the result is trimmed. A name shows when the run
  // changes: message 2 continues Ana and shows none, message 3 is mine and shows none, and message
  // 4 names Ana again because mine came between.
  std::vector<api::LoopMessage> list{msg("1", false, " Ana\t"), msg("2", false, " Ana\t"), msg("3", true, "You"),
                                     msg("4", false, " Ana\t"), msg("5", false, "Ben"),  msg("6", false, "Ben"),
                                     msg("7", false, std::nullopt)};
  // The sixth message follows a gap of skipped ones, so Ben is named again though he also sent the
  // fifth.
  list[5].skippedBefore = 2;
  std::vector<std::optional<std::string>> names;
  for (std::size_t i = 0; i < list.size(); ++i) names.push_back(HistoryRules::speaker(list, i, true));
  EXPECT_EQ(names, (std::vector<std::optional<std::string>>{"Ana", std::nullopt, std::nullopt, "Ana", "Ben", "Ben",
                                                            std::nullopt}));
  // Outside a group no name is shown, even at the start of a run.
  EXPECT_EQ(HistoryRules::speaker(list, 0, false), std::nullopt);
  // A blank sender is treated like a missing one.
  std::vector<api::LoopMessage> blank{msg("1", false, "  ")};
  EXPECT_EQ(HistoryRules::speaker(blank, 0, true), std::nullopt);
}

TEST(HistoryRules, Runs) {
  std::vector<api::LoopMessage> list{msg("1", false, "Ana"),        msg("2", false, "Ana"),
                                     msg("3", true, "You"),         msg("4", true, "You"),
                                     msg("5", false, std::nullopt), msg("6", false, std::nullopt),
                                     msg("7", false, "Ben"),        msg("8", false, "Ben", kNowMs + 30 * kHour)};
  // The fourth message is mine, like the third, but the skipped one before it starts a new run.
  list[3].skippedBefore = 1;
  std::vector<bool> starts;
  for (std::size_t i = 0; i < list.size(); ++i) starts.push_back(HistoryRules::startsRun(list, i));
  // Messages 5 and 6 have no sender and count as the same one, so 6 continues the run. Message 8
  // comes 30 hours after 7 and still continues Ben's.
  EXPECT_EQ(starts, (std::vector<bool>{true, false, true, true, true, false, true, false}))
      << "a day change starts no run";
}

TEST(HistoryRules, DayPills) {
  auto f = formatter();
  EXPECT_EQ(HistoryRules::dayPill(f, kNowMs), "Today");
  EXPECT_EQ(HistoryRules::dayPill(f, kNowMs - 24 * kHour), "Yesterday");
  EXPECT_EQ(HistoryRules::dayPill(f, kNowMs + 24 * kHour), "Tomorrow");
  // Beyond the neighbouring days the pill uses the formatter's date words, so the test asks the
  // formatter and does not fix the wording.
  EXPECT_EQ(HistoryRules::dayPill(f, kNowMs - 72 * kHour), f.dateWords(messageInstant(kNowMs - 72 * kHour)));
}

TEST(HistoryRules, RowsCarryPillsMarkersSpotsAndBubbles) {
  // Six messages make five rows: the reaction to "1" folds into it, while the one to "gone" keeps
  // a row of its own. Indexes past the folded one therefore shift, and list[3] becomes rows[2].
  std::vector<api::LoopMessage> list{msg("1", false, "Ana", kNowMs - 48 * kHour), msg("2", false, "Ana", kNowMs - 48 * kHour),
                                     reaction("r", "1"), msg("3", true, "You", kNowMs),
                                     msg("4", false, "Ana", kNowMs + 24 * kHour, "[Photo]"), reaction("r2", "gone")};
  // The helper stamps reactions with now, which would put this one a day before the message above
  // it. Sharing that message's day is why the last row has no pill.
  list[5].timestamp = kNowMs + 24 * kHour;
  list[3].skippedBefore = 3;
  list[3].context = true;
  list[1].mentions = std::vector<api::LoopMention>{mention("@5511", "Bia")};
  // Turns mentions into faces made of token and name, and treats a message without mentions as an
  // empty list.
  MentionFacer faces = [](const std::optional<std::vector<api::LoopMention>>& mentions) {
    std::vector<design::MentionFace> out;
    for (const auto& m : mentions.value_or(std::vector<api::LoopMention>{})) out.push_back({m.token, m.name, std::nullopt});
    return out;
  };
  HistoryRules::Present present;
  // Opens the picture gate, so the "[Photo]" text becomes a picture bubble though the message has
  // no attachment set.
  present.pictures = true;
  auto rows = HistoryRules::rows(list, true, formatter(), faces, present);
  // Asserted, as the checks below index up to rows[4].
  ASSERT_EQ(rows.size(), 5u);
  // The first row has a pill, and the second, sent at the same moment, does not repeat it.
  EXPECT_TRUE(rows[0].dayPill);
  EXPECT_FALSE(rows[1].dayPill);
  EXPECT_EQ(rows[0].spot.reactions, (std::vector<std::string>{"👍"}));
  EXPECT_EQ(rows[0].spot.sender, "Ana");
  EXPECT_EQ(rows[1].spot.sender, std::nullopt);
  EXPECT_EQ(rows[1].spot.mentions.size(), 1u);
  EXPECT_EQ(rows[2].id, "3");
  EXPECT_EQ(rows[2].dayPill, "Today");
  // The count, the context flag and the day pill can all sit on one row, and the skipped messages
  // also make it start a run.
  EXPECT_EQ(rows[2].skipped, "3 unrelated messages skipped");
  EXPECT_TRUE(rows[2].context);
  EXPECT_EQ(rows[2].spot.time, "09:00");
  EXPECT_TRUE(rows[2].spot.startsRun);
  EXPECT_EQ(rows[3].dayPill, "Tomorrow");
  EXPECT_EQ(rows[3].bubble, BubbleKind::picture);
  EXPECT_EQ(rows[4].kind, HistoryRow::Kind::reactionLine);
  // With its target not in the list, the reaction is told as a line of words naming who reacted.
  EXPECT_EQ(rows[4].reactionWords, "Ana reacted 👍");
  EXPECT_EQ(rows[4].dayPill, std::nullopt);
}

}  // namespace
}  // namespace vorn::surfaces
