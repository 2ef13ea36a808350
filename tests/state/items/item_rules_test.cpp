/*
 * Pins the rules that sort, label and count loop rows, mostly as tables of inputs and expected
 * answers. The rules work on plain values and are handed the time, calendar or proposals they
 * need, so a test builds rows with loopRow, changes the few fields that matter and calls the rule;
 * no store or client is involved.
 */
#include "state/items/item_rules.h"

#include <gtest/gtest.h>

#include "design/calendar.h"
#include "state/items/loop_rows.h"

namespace vorn::state {
namespace {

using testing::loopRow;
using Kind = api::LoopAction::Kind;

api::LoopAction action(Kind::Case kind, std::string label, std::optional<std::string> proposal = std::nullopt,
                       std::optional<std::string> text = std::nullopt) {
  api::LoopAction a;
  a.kind = kind;
  a.label = std::move(label);
  a.proposalId = std::move(proposal);
  a.text = std::move(text);
  return a;
}

TEST(ItemRulesTest, TerminalStatesAreExactlyTheFinishedOnes) {
  for (const char* state : {"completed", "cancelled", "superseded", "expired", "dismissed"}) {
    EXPECT_TRUE(ItemRules::isTerminal(state)) << state;
  }
  for (const char* state : {"open", "Completed", "", "done", "snoozed"}) EXPECT_FALSE(ItemRules::isTerminal(state)) << state;
}

// A row with an empty owner falls to yours, so it still has a place. A reminder gets no tab at
// all, hence the optional result.
TEST(ItemRulesTest, TabAndImportanceTables) {
  auto mine = loopRow("a");
  auto theirs = loopRow("b", "them");
  auto unowned = loopRow("c", "");
  auto reminder = loopRow("d");
  reminder.intent = "reminder";
  EXPECT_EQ(ItemRules::tab(mine), ItemRules::Tab::yours);
  EXPECT_EQ(ItemRules::tab(theirs), ItemRules::Tab::waiting);
  EXPECT_EQ(ItemRules::tab(unowned), ItemRules::Tab::yours);
  EXPECT_EQ(ItemRules::tab(reminder), std::nullopt);

  struct Case {
    std::optional<std::string> importance;
    int priority;
    ItemRules::Importance expected;
  };
  // Word and number must agree: high needs priority 0 and low needs 2 or more, so high with 1 and
  // low with 1 both come out normal. A missing word, or one with another capital, is normal even
  // at priority 0.
  for (const Case& c : std::vector<Case>{{"high", 0, ItemRules::Importance::high},
                                         {"high", 1, ItemRules::Importance::normal},
                                         {"low", 1, ItemRules::Importance::normal},
                                         {"low", 2, ItemRules::Importance::low},
                                         {"low", 5, ItemRules::Importance::low},
                                         {std::nullopt, 0, ItemRules::Importance::normal},
                                         {"High", 0, ItemRules::Importance::normal}}) {
    auto row = loopRow("x");
    if (c.importance) row.importance = api::Importance(*c.importance);
    row.priority = c.priority;
    EXPECT_EQ(ItemRules::importance(row), c.expected) << c.importance.value_or("none") << " " << c.priority;
  }
}

TEST(ItemRulesTest, PrimaryActionTable) {
  using Yes = ItemRules::Yes;
  auto accept = action(Kind::Case::acceptTime, "Accept");
  auto reply = action(Kind::Case::reply, "Send", "p1", "See you then");
  struct Case {
    const char* name;
    std::vector<api::LoopAction> actions;
    std::string owner;
    std::string source;
    bool open;
    Yes expected;
  };
  // Accept wins even when listed after a reply. A reply needs text that is not blank, and only the
  // first reply is looked at, so a usable second one does not rescue a bare first. Review case
  // apart, an open whatsapp row then falls back to composing, labelled Reply for you and Follow up
  // for them, while a closed row or another source falls back to asking.
  std::vector<Case> cases = {
      {"accept wins over reply", {reply, accept}, "you", "whatsapp", true, {Yes::Kind::accept, accept, {}}},
      {"usable reply", {reply}, "you", "whatsapp", true, {Yes::Kind::reply, reply, {}}},
      {"only first reply looked at",
       {action(Kind::Case::reply, "Draft"), reply},
       "you",
       "whatsapp",
       true,
       {Yes::Kind::compose, std::nullopt, "Reply"}},
      {"blank reply text",
       {action(Kind::Case::reply, "Draft", "p", " \n ")},
       "them",
       "whatsapp",
       true,
       {Yes::Kind::compose, std::nullopt, "Follow up"}},
      {"reply text of Unicode spaces only",
       {action(Kind::Case::reply, "Draft", "p", "\u00A0\u2028\u3000")},
       "them",
       "whatsapp",
       true,
       {Yes::Kind::compose, std::nullopt, "Follow up"}},
      {"Done label is no primary",
       {action(Kind::Case::done, "Done"), action(Kind::Case::dismiss, "Dismiss")},
       "you",
       "whatsapp",
       true,
       {Yes::Kind::compose, std::nullopt, "Reply"}},
      {"lower-case done label", {action(Kind::Case::done, "done")}, "you", "whatsapp", true,
       {Yes::Kind::done, action(Kind::Case::done, "done"), {}}},
      {"review reply asks", {action(Kind::Case::reply, "Review draft")}, "you", "whatsapp", true,
       {Yes::Kind::ask, std::nullopt, "Review draft"}},
      {"other source without reply", {}, "you", "email", true, {Yes::Kind::ask, std::nullopt, "Help me with this"}},
      {"closed with reply", {action(Kind::Case::reply, "Write back")}, "you", "whatsapp", false,
       {Yes::Kind::ask, std::nullopt, "Write back"}},
      {"suggest before book",
       {action(Kind::Case::book, "Book"), action(Kind::Case::suggestTime, "Offer")},
       "you",
       "whatsapp",
       true,
       {Yes::Kind::suggest, action(Kind::Case::suggestTime, "Offer"), {}}},
  };
  for (const auto& c : cases) {
    auto row = loopRow("x", c.owner);
    row.allowedActions = c.actions;
    row.source = c.source;
    // Closing by status alone is enough; lifecycleState stays as loopRow made it.
    if (!c.open) row.status = "done";
    EXPECT_EQ(ItemRules::yes(row), c.expected) << c.name;
  }
}

TEST(ItemRulesTest, HandledTodayKeepsClosedRowsSinceTheDayStartNewestFirst) {
  design::Calendar calendar("UTC");
  auto now = std::chrono::system_clock::time_point(std::chrono::seconds(1767603600));  // 09:00 UTC
  // Midnight UTC of the same day in milliseconds, while now is built from seconds: 1767603600 -
  // 1767571200 = 32400 s, or nine hours.
  std::int64_t dayStart = 1767571200000;
  auto closed = [](std::string id, std::int64_t at) {
    auto row = loopRow(std::move(id));
    row.status = "done";
    row.closure = api::LoopClosure{"user", true, at, {}, "x"};
    return row;
  };
  // Only the lifecycle state and the closure mark this row as finished; its status is left alone,
  // yet it counts as handled.
  auto expiredOpen = loopRow("expired");
  expiredOpen.lifecycleState = "expired";
  expiredOpen.closure = api::LoopClosure{"vorn", false, dayStart + 10, {}, "x"};
  auto reminder = closed("reminder", dayStart + 20);
  reminder.intent = "reminder";
  auto noClosure = loopRow("none");
  noClosure.status = "done";
  // The day start is inclusive: first-ms at +0 stays and before at -1 goes. Newest first gives
  // expired at +10, then the two at +5 in their input order, so ties must not be reordered. The
  // reminder at +20 would lead if reminders were not left out.
  std::vector rows = {closed("first-ms", dayStart), closed("before", dayStart - 1), expiredOpen, reminder, noClosure,
                      closed("same-a", dayStart + 5), closed("same-b", dayStart + 5), loopRow("open")};
  std::vector<std::string> ids;
  for (const auto& row : ItemRules::handledToday(rows, now, calendar)) ids.push_back(row.id);
  EXPECT_EQ(ids, (std::vector<std::string>{"expired", "same-a", "same-b", "first-ms"}));
}

TEST(ItemRulesTest, CountLeavesOutStaleAndLowRows) {
  auto stale = loopRow("a");
  stale.timing.state = "time_passed";
  auto older = loopRow("b");
  older.timing.state = "older";
  auto low = loopRow("c");
  low.importance = api::Importance("low");
  low.priority = 3;
  // Five rows less time_passed, older, and low with priority 3 leave d and e.
  EXPECT_EQ(ItemRules::count({stale, older, low, loopRow("d"), loopRow("e")}), 2);
}

TEST(ItemRulesTest, FreshHashVouchesOnlyForAnUnchangedProposal) {
  api::AssistantProposal proposal;
  proposal.id = "p1";
  proposal.stateHash = "fresh";
  proposal.payload["text"] = api::JSONValue("See you then");
  auto reply = action(Kind::Case::reply, "Send", "p1", "See you then");
  reply.stateHash = "old";
  // The proposal's text equals the action's, so its newer hash may replace the old one. Once the
  // texts differ the old hash must stay, since the fresh one would vouch for words the action does
  // not hold.
  EXPECT_EQ(ItemRules::freshHash(reply, {proposal}), "fresh");
  reply.text = "Changed";
  EXPECT_EQ(ItemRules::freshHash(reply, {proposal}), "old");
  EXPECT_EQ(ItemRules::freshHash(action(Kind::Case::reply, "x", "missing"), {proposal}), "");
  // A number where text is expected counts as a mismatch, not as an error.
  proposal.payload["text"] = api::JSONValue(3.0);
  reply.text = "See you then";
  EXPECT_EQ(ItemRules::freshHash(reply, {proposal}), "old");

  api::AssistantProposal meeting;
  meeting.id = "m";
  meeting.stateHash = "fresh";
  // Builds the nested payload fields.start.dateTime and overwrites the former one, so one meeting
  // serves every case.
  auto timeAt = [&](std::string text) {
    api::JSONValue::Object start{{"dateTime", api::JSONValue(text)}};
    api::JSONValue::Object fields{{"start", api::JSONValue(start)}};
    meeting.payload["fields"] = api::JSONValue(fields);
  };
  auto accept = action(Kind::Case::acceptTime, "Accept", "m");
  accept.stateHash = "old";
  accept.start = 1767603600000;
  struct Case {
    std::string dateTime;
    std::string expected;
  };
  // The moment is compared, not the spelling: 10:00+01:00 is 09:00Z, equal to 1767603600000 ms. A
  // quarter second more is 1767603600250 and no match. Text with a space for the T and no zone, or
  // empty text, keeps the old hash.
  for (const Case& c : std::vector<Case>{{"2026-01-05T09:00:00Z", "fresh"},
                                         {"2026-01-05T10:00:00+01:00", "fresh"},
                                         {"2026-01-05T09:00:00.000Z", "fresh"},
                                         {"2026-01-05T09:00:00.250Z", "old"},
                                         {"2026-01-05 09:00", "old"},
                                         {"", "old"}}) {
    timeAt(c.dateTime);
    EXPECT_EQ(ItemRules::freshHash(accept, {meeting}), c.expected) << c.dateTime;
  }
  // Fraction digits past the third are cut, not rounded; rounding .9999 would give the next
  // second, 1767603601000.
  EXPECT_EQ(ItemRules::parseInternetDate("2026-01-05T09:00:00.9999Z"), 1767603600999);
}

}  // namespace
}  // namespace vorn::state
