/*
 * Pins the words and times shown for a loop: names, labels, subtitles, quotes and mention faces
 * from ItemText, and the moment with its style from ItemWhen. Most tests start from one plain row,
 * set the fields that matter and compare the finished string, so separators and trimming count as
 * part of the result. Several keep changing the same row, which means later checks depend on the
 * fields set before them. The time tests measure offsets from a fixed noon in UTC, far enough from
 * midnight that a few hours either way stay on the same day.
 */
#include "surfaces/items/item_text.h"

#include <gtest/gtest.h>

#include "surfaces/items/item_when.h"

namespace vorn::surfaces::items {
namespace {

using namespace std::chrono_literals;
using design::Meaning;
using design::WhenStyle;

// An empty owner string leaves the field unset. The row also has no updatedAt, so tests about when
// something was asked must set it themselves.
api::CommitmentRow loop(std::string owner = "you") {
  api::CommitmentRow row;
  row.id = "L1";
  row.title = "Send the deck";
  row.status = "open";
  row.lifecycleState = "open";
  row.intent = "follow_up";
  row.source = "whatsapp";
  row.threadId = "4915111111111@s.whatsapp.net";
  row.timing.state = "fresh";
  if (!owner.empty()) row.owner = api::LoopOwner(owner);
  return row;
}

// The event id is built from the timestamp, 1000 giving "e1000", so entries in one test need
// different times to have different ids.
api::LoopEvidence said(std::string speaker, std::string text, std::int64_t at) {
  api::LoopEvidence entry;
  entry.eventId = "e" + std::to_string(at);
  entry.speaker = api::Speaker(std::move(speaker));
  entry.text = std::move(text);
  entry.timestamp = at;
  entry.source = "whatsapp";
  return entry;
}

api::LoopProgress progress(std::string state, bool email = false) {
  api::LoopProgress p;
  p.state = std::move(state);
  p.waitingForEmail = email;
  return p;
}

const design::Calendar utc("UTC");
// 2026-01-05 12:00:00 UTC
const Instant noon = wireTime(1767614400000);
// Turns an offset from noon into the milliseconds that rows store. Negative offsets lie in the
// past, and hours or minutes convert to seconds by themselves.
std::int64_t at(std::chrono::seconds offset) { return nowMilliseconds(noon + offset); }

TEST(ItemText, ShortNamesOfChats) {
  struct Case {
    const char* chat;
    const char* group;
    const char* thread;
    std::optional<std::string> expected;
  };
  // A person is cut to the first word, which is why "Dr  Ana Ruiz" gives "Dr". A phone number
  // keeps its spaces, and a thread ending in @g.us is a group and keeps its full name. A blank
  // chat name falls back to the group name, trimmed but not cut.
  const Case cases[] = {
      {"Dr  Ana Ruiz", nullptr, "49151@s.whatsapp.net", "Dr"},
      {"+49 151 2345", nullptr, "49151@s.whatsapp.net", "+49 151 2345"},
      {"Family Dinner", nullptr, "1203630@g.us", "Family Dinner"},
      {"  ", "  Book club ", "49151@s.whatsapp.net", "Book club"},
      {"\tÉmile Zola ", nullptr, "49151@s.whatsapp.net", "Émile"},
      {nullptr, nullptr, "49151@s.whatsapp.net", std::nullopt},
  };
  for (const auto& c : cases) {
    api::CommitmentRow row = loop();
    // A null leaves the field unset, while "  " sets a blank name. Both count as no name, but only
    // the blank case here has a group name to fall back on.
    if (c.chat) row.chatName = c.chat;
    if (c.group) row.groupName = c.group;
    row.threadId = c.thread;
    EXPECT_EQ(ItemText::shortName(row), c.expected) << (c.chat ? c.chat : "(none)");
  }
}

TEST(ItemText, TitlesLabelsAndStatus) {
  api::CommitmentRow row = loop();
  row.bundleLead = true;
  row.bundleTitle = "  Trip  ";
  EXPECT_EQ(ItemText::title(row), "Trip");
  // A bundle title of spaces counts as missing, so the row's own title is used even though it
  // leads a bundle.
  row.bundleTitle = "   ";
  EXPECT_EQ(ItemText::title(row), "Send the deck");

  const std::pair<const char*, std::optional<std::string>> labels[] = {
      {"agreed", "Time agreed"},         {"waiting_on_them", "Waiting on them"},
      {"needs_you", "Your move"},        {"checking", "Checking latest messages"},
      {"claimed_done", "Reported done"}, {"withdrawn", "Withdrawn"},
      {"expired", "Time passed"},        {"other", std::nullopt},
  };
  for (const auto& [state, label] : labels) {
    row.progress = progress(state);
    EXPECT_EQ(ItemText::progressLabel(row), label) << state;
  }
  // Waiting for an email outranks the state: without that flag, "agreed" reads "Time agreed".
  row.progress = progress("agreed", true);
  EXPECT_EQ(ItemText::progressLabel(row), "Waiting for their email");

  const std::pair<const char*, const char*> owners[] = {
      {"you", "Your move"}, {"them", "Waiting on them"}, {"shared", "Shared"}, {"related", "Vorn isn't sure yet"}};
  for (const auto& [owner, words] : owners) {
    api::CommitmentRow plain = loop(owner);
    EXPECT_EQ(ItemText::statusLabel(plain), words) << owner;
  }
  // The lifecycle state alone is enough for "Closed", as status is still open here. It also
  // outranks the owner, who would otherwise give "Your move".
  api::CommitmentRow done = loop();
  done.lifecycleState = "completed";
  EXPECT_EQ(ItemText::statusLabel(done), "Closed");
  // A loop without an owner gets the same words as the "related" one above.
  EXPECT_EQ(ItemText::statusLabel(loop("")), "Vorn isn't sure yet");
}

TEST(ItemText, FirstSentenceContextAndImportance) {
  // The text is trimmed first, then cut before the full stop, so the stop itself isn't part of the
  // result. Text without a stop comes back whole.
  EXPECT_EQ(ItemText::firstSentence(std::string(" Ana asked. Then more. ")), "Ana asked");
  EXPECT_EQ(ItemText::firstSentence(std::string("No stop")), "No stop");
  EXPECT_EQ(ItemText::firstSentence(std::string("  \n ")), std::nullopt);
  EXPECT_EQ(ItemText::firstSentence(std::nullopt), std::nullopt);

  api::CommitmentRow row = loop();
  row.title = "SEND THE DECK to Ana";
  // The first sentence repeats the start of the title when case is ignored, so there is no context
  // to add, and the second sentence isn't used in its place.
  row.reason = "Send the deck. She needs it by Friday.";
  EXPECT_EQ(ItemText::context(row, std::nullopt), std::nullopt);
  row.reason = "She needs it by Friday. Really.";
  // The first sentence is only used for the comparison: when it adds something, the whole reason
  // is returned.
  EXPECT_EQ(ItemText::context(row, std::nullopt), "She needs it by Friday. Really.");
  // The second argument is another text that the context must not repeat. It matches the first
  // sentence of the reason without regard to case, so nothing is returned.
  EXPECT_EQ(ItemText::context(row, std::string("she NEEDS it by friday")), std::nullopt);
  // A blank reason counts as none, and the reason for the importance steps in.
  row.reason = "  ";
  row.importanceWhy = "Board meeting";
  EXPECT_EQ(ItemText::context(row, std::nullopt), "Board meeting");

  row.importance = api::Importance("high");
  // High importance alone isn't enough for the urgent line: it shows at priority 0 and is gone at
  // priority 1, though the explanation is still set.
  row.priority = 0;
  EXPECT_EQ(ItemText::importance(row), "Urgent: Board meeting");
  row.priority = 1;
  EXPECT_EQ(ItemText::importance(row), std::nullopt);
  row.importance = api::Importance("low");
  row.priority = 2;
  row.importanceWhy = std::nullopt;
  EXPECT_EQ(ItemText::importance(row), "Low priority");
}

TEST(ItemText, QuotedMessagePrefersTheirLastWords) {
  api::CommitmentRow row = loop();
  EXPECT_EQ(ItemText::quoted(row), std::nullopt);
  // The newest entry with text from them is quoted. The one at 2000 is empty and the one at 3000
  // is yours, so the choice falls on "First" at 1000.
  row.evidence = {said("them", "First", 1000), said("them", "", 2000), said("you", "Mine", 3000)};
  auto quote = ItemText::quoted(row);
  ASSERT_TRUE(quote);
  EXPECT_EQ(quote->text, "First");
  EXPECT_FALSE(quote->mine);
  EXPECT_EQ(quote->at, wireTime(1000));

  // With no words from them, your own are quoted and marked as mine, so the caller can show who is
  // speaking.
  row.evidence = {said("you", "Only mine", 5000)};
  quote = ItemText::quoted(row);
  ASSERT_TRUE(quote);
  EXPECT_TRUE(quote->mine);
  EXPECT_TRUE(quote->mentions.empty());

  api::LoopReplyTo reply;
  reply.speaker = api::Speaker("them");
  reply.text = "Can you?";
  reply.timestamp = 9000;
  reply.sender = "Ana";
  // A reply target wins over the evidence, which still holds your message, and it brings the
  // sender's name along.
  row.replyTo = reply;
  quote = ItemText::quoted(row);
  ASSERT_TRUE(quote);
  EXPECT_EQ(quote->text, "Can you?");
  EXPECT_EQ(quote->sender, "Ana");
}

TEST(ItemText, MentionFaces) {
  MentionPeople people;
  people.ownerName = " ";
  people.ownerPhoto = "me.jpg";
  // Looks a photo up by handle alone, so a mention without a handle gets none from here. The
  // owner's photo comes from ownerPhoto instead.
  people.photo = [](const std::optional<std::string>& handle, const std::optional<std::string>&) {
    return handle ? std::optional<std::string>(*handle + ".jpg") : std::nullopt;
  };
  api::LoopMention me{std::nullopt, std::string("You"), true, "@111"};
  api::LoopMention named{std::nullopt, std::string("Sam Ode"), true, "@222"};
  api::LoopMention other{std::string("ana@s"), std::string("Ana Ruiz (work)"), false, "@333"};
  api::LoopMention blank{std::nullopt, std::nullopt, false, "@444"};
  api::LoopMention noToken{std::nullopt, std::string("X"), false, ""};
  // Five mentions give four faces, because one without a token has nothing in the text to match.
  // "You" isn't used as a name, and as ownerName is blank that face has neither name nor photo. A
  // real name on an owner mention is kept together with the owner's photo, and "(work)" is cut
  // from the name of the other person.
  auto faces = ItemText::mentionFaces(std::vector{me, named, other, blank, noToken}, people);
  ASSERT_EQ(faces.size(), 4u);
  EXPECT_EQ(faces[0], (design::MentionFace{"@111", std::nullopt, std::nullopt}));
  EXPECT_EQ(faces[1], (design::MentionFace{"@222", "Sam Ode", "me.jpg"}));
  EXPECT_EQ(faces[2], (design::MentionFace{"@333", "Ana Ruiz", "ana@s.jpg"}));
  EXPECT_EQ(faces[3], (design::MentionFace{"@444", std::nullopt, std::nullopt}));
  // Once the owner has a name, it takes the place of "You".
  people.ownerName = "Lee Park";
  EXPECT_EQ(ItemText::mentionFaces(std::vector{me}, people)[0].name, "Lee Park");
  EXPECT_TRUE(ItemText::mentionFaces(std::nullopt, people).empty());
}

TEST(ItemText, BundleCountsSubtitlesAndCardLines) {
  api::CommitmentRow row = loop();
  row.chatName = "Ana Ruiz";
  row.bundleLead = true;
  // Both parts start as done. The count covers only open parts, so it begins at zero and becomes
  // one when the first part is reopened.
  row.subItems = std::vector<api::LoopPart>{{std::nullopt, true, "a", std::nullopt, "A"},
                                            {std::nullopt, true, "b", std::nullopt, "B"}};
  EXPECT_EQ(ItemText::bundleCount(row), "0 things");
  (*row.subItems)[0].done = false;
  EXPECT_EQ(ItemText::bundleCount(row), "1 thing");
  EXPECT_EQ(ItemText::rowSubtitle(row), "Ana \u00B7 1 thing");
  EXPECT_EQ(ItemText::cardLine(row, std::nullopt), "Ana \u00B7 1 thing");

  api::CommitmentRow plain = loop();
  plain.chatName = "Ana Ruiz";
  // The reason already starts with the short name, so the card line doesn't put "Ana" in front
  // again. Both lines use only the first sentence.
  plain.reason = "Ana's deadline is Friday. Other.";
  EXPECT_EQ(ItemText::rowSubtitle(plain), "Ana's deadline is Friday");
  EXPECT_EQ(ItemText::cardLine(plain, std::nullopt), "Ana's deadline is Friday");
  plain.reason = "Deadline Friday";
  // A label passed by the caller takes the place of the short name at the front of the line.
  EXPECT_EQ(ItemText::cardLine(plain, std::string("Ana in Family")), "Ana in Family \u00B7 Deadline Friday");
  // Without a reason the two lines differ: the subtitle falls back to the status, while the card
  // line shows just the name. A needs_you progress doesn't change that, but an agreed time is
  // added.
  plain.reason = std::nullopt;
  EXPECT_EQ(ItemText::rowSubtitle(plain), "Ana \u00B7 Your move");
  EXPECT_EQ(ItemText::cardLine(plain, std::nullopt), "Ana");
  plain.progress = progress("needs_you");
  EXPECT_EQ(ItemText::cardLine(plain, std::nullopt), "Ana");
  plain.progress = progress("agreed");
  EXPECT_EQ(ItemText::cardLine(plain, std::nullopt), "Ana \u00B7 Time agreed");

  api::CommitmentRow them = loop("them");
  EXPECT_EQ(ItemText::cardLine(them, std::nullopt), "Waiting on them");
  them.chatName = "Ben";
  api::LoopCorrection note;
  note.correction = "progress";
  // The note is trimmed before use, line break included, and then follows the name. With a chat
  // name, "Waiting on them" becomes "Waiting on Ben".
  note.note = " Sent on Monday \n";
  them.latestCorrection = note;
  EXPECT_EQ(ItemText::cardLine(them, std::nullopt), "Waiting on Ben \u00B7 Sent on Monday");
  EXPECT_EQ(ItemText::ownerNote(them), "Sent on Monday");

  // The prompt depends on the owner: following up for theirs, help for yours.
  EXPECT_EQ(ItemText::askPrompt(them), "Help me follow up on: Send the deck");
  EXPECT_EQ(ItemText::askPrompt(loop()), "Help me with: Send the deck");
}

TEST(ItemWhen, RowMoments) {
  struct Case {
    const char* name;
    std::function<void(api::CommitmentRow&)> edit;
    ItemMoment expected;
  };
  // Under one hour a due time counts down and is marked dueNow, so 59 minutes qualifies and a full
  // hour doesn't. A past due time is missed, unless a snooze still lies ahead and replaces it; a
  // snooze that has ended is ignored. Closing shows a bare time on the same day and a fuller
  // moment for the day before. Without a due time, what they last said is used, or else updatedAt.
  const Case cases[] = {
      {"due in 59 minutes", [](auto& r) { r.targetAt = at(59min); }, {noon + 59min, WhenStyle::countdown, Meaning::dueNow}},
      {"due in an hour", [](auto& r) { r.targetAt = at(1h); }, {noon + 1h, WhenStyle::moment, std::nullopt}},
      {"due a second ago", [](auto& r) { r.targetAt = at(-1s); }, {noon - 1s, WhenStyle::moment, Meaning::missed}},
      {"timing wins", [](auto& r) { r.targetAt = at(5h); r.timing.targetAt = at(2h); },
       {noon + 2h, WhenStyle::moment, std::nullopt}},
      {"snoozed ahead", [](auto& r) { r.targetAt = at(-1h); r.snoozedUntil = at(3h); },
       {noon + 3h, WhenStyle::moment, std::nullopt}},
      {"snooze passed", [](auto& r) { r.targetAt = at(-1h); r.snoozedUntil = at(-30min); },
       {noon - 1h, WhenStyle::moment, Meaning::missed}},
      {"closed today", [](auto& r) { r.lifecycleState = "completed"; r.closure = api::LoopClosure{"user", true, at(-2h), {}, "x"}; },
       {noon - 2h, WhenStyle::time, std::nullopt}},
      {"closed yesterday", [](auto& r) { r.status = "closed"; r.closure = api::LoopClosure{"user", true, at(-24h), {}, "x"}; },
       {noon - 24h, WhenStyle::moment, std::nullopt}},
      {"asked today", [](auto& r) { r.evidence = {said("them", "a", at(-3h)), said("you", "b", at(-1h))}; },
       {noon - 3h, WhenStyle::since, std::nullopt}},
      {"asked before", [](auto& r) { r.updatedAt = at(-48h); }, {noon - 48h, WhenStyle::day, std::nullopt}},
      {"check back", [](auto& r) { r.owner = api::LoopOwner("them"); r.checkState = api::CheckState("nudged"); r.fireAt = at(2h); },
       {noon + 2h, WhenStyle::moment, std::nullopt}},
  };
  for (const auto& c : cases) {
    api::CommitmentRow row = loop();
    // Set before the edit so that a case can replace it. Only the cases without a due, snooze,
    // closing or check time come down to it.
    row.updatedAt = at(-1h);
    c.edit(row);
    EXPECT_EQ(ItemWhen::row(row, noon, utc), c.expected) << c.name;
  }
}

TEST(ItemWhen, DueAskedAndCheckBack) {
  api::CommitmentRow row = loop();
  api::LoopAction accept;
  accept.kind = api::LoopAction::Kind("accept_time");
  accept.label = "Accept 3 PM";
  // The start of an accept_time action serves as the due time, as the row has no target of its
  // own. Changing only the kind to suggest_time removes it, since a mere suggestion isn't a
  // deadline.
  accept.start = at(3h);
  row.allowedActions = {accept};
  EXPECT_EQ(ItemWhen::due(row), noon + 3h);
  row.allowedActions[0].kind = api::LoopAction::Kind("suggest_time");
  EXPECT_EQ(ItemWhen::due(row), std::nullopt);

  row.updatedAt = at(-5h);
  EXPECT_EQ(ItemWhen::asked(row), noon - 5h);
  // Their message at four hours ago wins over both updatedAt and your newer message.
  row.evidence = {said("them", "a", at(-4h)), said("you", "b", at(-1h))};
  EXPECT_EQ(ItemWhen::asked(row), noon - 4h);

  api::CommitmentRow them = loop("them");
  them.fireAt = at(1h);
  // A check that has fired is over, even though its time is still ahead.
  them.checkState = api::CheckState("fired");
  EXPECT_FALSE(ItemWhen::isCheckBack(them, noon));
  them.checkState = api::CheckState("pending");
  EXPECT_TRUE(ItemWhen::isCheckBack(them, noon));
  // The time must lie strictly after now, so a check due exactly at noon no longer counts.
  them.fireAt = at(0s);
  EXPECT_FALSE(ItemWhen::isCheckBack(them, noon));
}

TEST(ItemWhen, BackAndCheckBackLines) {
  const design::WhenFormatter when{noon, utc, true};
  api::CommitmentRow row = loop("them");
  EXPECT_EQ(ItemWhen::backLine(row, when), std::nullopt);
  // A snooze that ended a minute ago gives no line, just like no snooze at all.
  row.snoozedUntil = at(-1min);
  EXPECT_EQ(ItemWhen::backLine(row, when), std::nullopt);
  row.snoozedUntil = at(24h);
  // The expected text is built with the same formatter, so this pins the prefix and the chosen
  // moment, not the date format.
  EXPECT_EQ(ItemWhen::backLine(row, when), "Back " + when.sentence(noon + 24h));
  row.fireAt = at(3h);
  row.checkState = api::CheckState("pending");
  EXPECT_EQ(ItemWhen::checkBackLine(row, when), "Vorn checks back " + when.sentence(noon + 3h));
  // The check time and state are still set, but the line is only for loops that wait on them.
  row.owner = api::LoopOwner("you");
  EXPECT_EQ(ItemWhen::checkBackLine(row, when), std::nullopt);
}

TEST(ItemWhen, NowRoundsHalvesAwayFromZero) {
  // Half a millisecond rounds up and 499 microseconds round down. Plain truncation would give 1000
  // for both.
  EXPECT_EQ(nowMilliseconds(wireTime(1000) + std::chrono::microseconds(500)), 1001);
  EXPECT_EQ(nowMilliseconds(wireTime(1000) + std::chrono::microseconds(499)), 1000);
}

}  // namespace
}  // namespace vorn::surfaces::items
