/*
 * Pins the rules that sort a loop into one section, the order in which sections are built, and the
 * buttons and menu a card offers. Section tests edit one plain loop and compare ids, while card
 * tests pass a row, a mode and a canAsk flag to ItemCardPlan::make and read back buttons, quiet()
 * and menu(). Closing a loop overrides both: the row goes to the handled section and its card
 * offers at most a reopen. Row times are milliseconds, so the tests keep the same moment both as
 * an Instant and as a number.
 */
#include "surfaces/items/item_sections.h"

#include <gtest/gtest.h>

#include <functional>

namespace vorn::surfaces::items {
namespace {

using namespace std::chrono_literals;
using state::ItemRules;
using A = ItemCardAction;
using K = ItemCardAction::Kind;

const Instant now = wireTime(1'767'000'000'000);
const std::int64_t nowMs = nowMilliseconds(now);

// An empty owner string leaves the field unset, which is how the tests make a loop that belongs to
// nobody. Priority 1 matters too: it keeps a row out of the low section even when its importance
// is low.
api::CommitmentRow loop(std::string id, std::string owner = "you") {
  api::CommitmentRow row;
  row.id = std::move(id);
  row.title = "Send the deck";
  row.status = "open";
  row.lifecycleState = "open";
  row.intent = "follow_up";
  row.source = "whatsapp";
  row.threadId = "4915111111111@s.whatsapp.net";
  row.timing.state = "fresh";
  row.priority = 1;
  if (!owner.empty()) row.owner = api::LoopOwner(owner);
  return row;
}

// A missing proposal or text stays unset in the action, so a test can tell a ready reply from a
// bare offer.
api::LoopAction action(std::string kind, std::string label, std::optional<std::string> proposal = {},
                       std::optional<std::string> text = {}) {
  api::LoopAction a;
  a.kind = api::LoopAction::Kind(std::move(kind));
  a.label = std::move(label);
  a.proposalId = std::move(proposal);
  a.text = std::move(text);
  return a;
}

// Passing no value for canReopen leaves the closure itself out, which is a different input from a
// closure that says false. Both must give a card with no way to reopen.
api::CommitmentRow closed(api::CommitmentRow row, std::optional<bool> canReopen) {
  row.status = "closed";
  row.lifecycleState = "completed";
  if (canReopen) {
    api::LoopClosure closure;
    closure.canReopen = *canReopen;
    closure.actor = "user";
    closure.reason = "done";
    row.closure = closure;
  }
  return row;
}

std::vector<std::string> ids(const std::vector<api::CommitmentRow>& rows) {
  std::vector<std::string> out;
  for (const auto& row : rows) out.push_back(row.id);
  return out;
}

TEST(ItemSectionsTest, SectionTakesTheFirstRuleThatApplies) {
  struct Case {
    const char* name;
    std::function<void(api::CommitmentRow&)> edit;
    ItemSectionID expected;
  };
  // Several rules can match one row, and the first wins: low, then stale, then snoozed. A snooze
  // counts only while it lies strictly after now, so nowMs + 1 is snoozed and nowMs is current
  // again. A loop without an owner is treated like one of yours.
  const std::vector<Case> cases = {
      {"plain", [](auto&) {}, ItemSectionID::current},
      {"no owner", [](auto& r) { r.owner.reset(); }, ItemSectionID::current},
      {"shared", [](auto& r) { r.owner = api::LoopOwner("shared"); }, ItemSectionID::shared},
      {"low needs priority 2",
       [](auto& r) { r.importance = api::Importance("low"); },
       ItemSectionID::current},
      {"low and stale and snoozed",
       [](auto& r) {
         // Low needs both low importance and a priority of at least 2, as the case before this one
         // stays current with priority 1. Here the stale and snooze rules match as well, and low
         // still wins.
         r.importance = api::Importance("low");
         r.priority = 2;
         r.timing.state = "older";
         r.snoozedUntil = nowMs + 1000;
       },
       ItemSectionID::low},
      {"stale over snoozed",
       [](auto& r) {
         // The snooze is still ahead, but a passed time ranks higher, so snoozing a stale loop
         // doesn't take it out of the earlier section.
         r.timing.state = "time_passed";
         r.snoozedUntil = nowMs + 1000;
       },
       ItemSectionID::earlier},
      {"snoozed ahead", [](auto& r) { r.snoozedUntil = nowMs + 1; }, ItemSectionID::snoozed},
      {"snooze ended", [](auto& r) { r.snoozedUntil = nowMs; }, ItemSectionID::current},
      {"check back",
       [](auto& r) {
         // A check back is a loop owned by them with a pending check whose time is still ahead,
         // here by 60,000 ms, which is one minute.
         r.owner = api::LoopOwner("them");
         r.fireAt = nowMs + 60'000;
         r.checkState = api::CheckState("pending");
       },
       ItemSectionID::checkBack},
  };
  for (const auto& c : cases) {
    auto row = loop("L");
    c.edit(row);
    EXPECT_EQ(ItemSections::section(row, now), c.expected) << c.name;
  }
}

TEST(ItemSectionsTest, BuildListsSectionsInOrderAndSortsTheLowOne) {
  // Priority 3 also meets the low rule, so timing and snooze can vary freely without moving these
  // rows to another section.
  auto low = [](std::string id, std::string timing, std::optional<std::int64_t> snooze) {
    auto row = loop(std::move(id));
    row.importance = api::Importance("low");
    row.priority = 3;
    row.timing.state = std::move(timing);
    row.snoozedUntil = snooze;
    return row;
  };
  auto shared = loop("S", "shared");
  // The input is mixed on purpose, so neither the order of sections nor the order inside the low
  // one can come from the input by luck.
  std::vector<api::CommitmentRow> open = {low("stale", "older", {}), shared, low("snoozed", "fresh", nowMs + 5),
                                          loop("C1"), low("plain", "fresh", {}), loop("C2"),
                                          low("plain2", "fresh", {})};
  auto sections = ItemSections::build(open, {}, ItemRules::Tab::yours, now);
  ASSERT_EQ(sections.size(), 3u);
  EXPECT_EQ(sections[0].id, ItemSectionID::current);
  // Inside the current section rows keep their input order; only the low section is sorted.
  EXPECT_EQ(ids(sections[0].rows), (std::vector<std::string>{"C1", "C2"}));
  EXPECT_EQ(sections[1].id, ItemSectionID::shared);
  EXPECT_EQ(sections[2].id, ItemSectionID::low);
  // Low rows sort as plain, snoozed, stale. The input order was stale, snoozed, plain, plain2, and
  // the two plain rows keep their relative order, so the sort has to be stable.
  EXPECT_EQ(ids(sections[2].rows), (std::vector<std::string>{"plain", "plain2", "snoozed", "stale"}));

  // Sections without rows are left out, so no open and no handled rows give an empty result, not a
  // list of empty sections.
  EXPECT_TRUE(ItemSections::build({}, {}, ItemRules::Tab::yours, now).empty());
}

TEST(ItemSectionsTest, HandledRowsFollowTheTab) {
  // This reminder is closed and belongs to you, yet no tab lists it: reminders are left out of the
  // handled rows.
  auto reminder = closed(loop("R"), true);
  reminder.intent = "reminder";
  std::vector<api::CommitmentRow> handled = {closed(loop("mine"), true), closed(loop("theirs", "them"), true),
                                             reminder, closed(loop("nobody", ""), false)};
  struct Case {
    std::optional<ItemRules::Tab> tab;
    std::vector<std::string> expected;
  };
  // Yours takes your rows and those without an owner, and waiting takes theirs. Without a tab, no
  // handled rows are listed.
  for (const auto& c : std::vector<Case>{{ItemRules::Tab::yours, {"mine", "nobody"}},
                                         {ItemRules::Tab::waiting, {"theirs"}},
                                         {std::nullopt, {}}}) {
    auto sections = ItemSections::build({}, handled, c.tab, now);
    if (c.expected.empty()) {
      EXPECT_TRUE(sections.empty());
      // There is no section to look at in this case, so the size check below must be skipped.
      continue;
    }
    ASSERT_EQ(sections.size(), 1u);
    EXPECT_EQ(sections[0].id, ItemSectionID::handled);
    EXPECT_EQ(ids(sections[0].rows), c.expected);
  }
  // When the filter removes the only handled row, the section goes with it.
  EXPECT_TRUE(ItemSections::build({}, {reminder}, ItemRules::Tab::yours, now).empty());
}

TEST(ItemSectionsTest, SectionIdsReadTheirRawValuesOnly) {
  // Each id must survive the trip to its raw value and back. A new section has to be added to
  // kItemSectionIDs to be covered here.
  for (ItemSectionID id : kItemSectionIDs) EXPECT_EQ(sectionID(rawValue(id)), id);
  EXPECT_EQ(rawValue(ItemSectionID::checkBack), "checkBack");
  EXPECT_FALSE(sectionID("check_back"));
  EXPECT_FALSE(sectionID(""));
}

api::CommitmentRow replyLoop() {
  auto row = loop("L");
  // The reply carries a proposal and its text, so the card can send it as it stands. The second
  // action gives the card a time to offer.
  row.allowedActions = {action("reply", "Send reply", "P1", "Sounds good"), action("suggest_time", "Suggest")};
  return row;
}

TEST(ItemCardPlanTest, WorkedExample) {
  // A reply with text becomes the send button, with later beside it, and the other actions go to
  // rest in a fixed order. The suggest_time action appears as "Offer a time", not under the label
  // it came with.
  auto plan = ItemCardPlan::make(replyLoop(), ItemCardMode::normal(), true);
  EXPECT_EQ(plan.buttons, (std::vector<A>{A::of(K::send), A::of(K::later)}));
  EXPECT_EQ(plan.rest, (std::vector<A>{A::of(K::pickTime, "Offer a time"), A::of(K::done), A::of(K::notNeeded),
                                       A::of(K::notMine), A::of(K::wrong), A::of(K::ask)}));
  EXPECT_EQ(plan.quiet(), A::of(K::pickTime, "Offer a time"));
  // The menu is rest without the quiet action, and ask moves up from last place to just behind
  // done.
  EXPECT_EQ(plan.menu(), (std::vector<A>{A::of(K::done), A::of(K::ask), A::of(K::notNeeded), A::of(K::notMine),
                                         A::of(K::wrong)}));
}

TEST(ItemCardPlanTest, PlansByLoopAndMode) {
  auto theirsDone = loop("L", "them");
  theirsDone.source = "email";
  // A done action with its own label becomes doneLike. The plain done then says the same thing and
  // is dropped from the card, which leaves no quiet action: notNeeded stays in the menu and isn't
  // promoted.
  theirsDone.allowedActions = {action("done", "Mark paid")};
  auto unsure = loop("L");
  // For an unsure loop, canAsk decides the first button: ask when it is true, otherwise done. When
  // ask takes the place, done becomes the quiet action and later moves to the menu.
  unsure.unsure = true;
  unsure.source = "email";
  auto accept = loop("L");
  // With a time to accept, the other offer reads "Offer another time". Once picking has started
  // from such a card, the second button cancels the picking; with pickingSlot(false) it is later.
  accept.allowedActions = {action("accept_time", "Accept Tue 3 PM"), action("suggest_time", "Suggest")};
  // These two have no allowed actions, so the owner decides the first button: nudge for theirs and
  // "Reply" for yours.
  auto nudge = loop("L", "them");
  auto write = loop("L");
  auto book = loop("L");
  book.allowedActions = {action("book", "Book it")};
  book.source = "email";

  struct Case {
    const char* name;
    api::CommitmentRow row;
    ItemCardMode mode;
    bool canAsk;
    std::vector<A> buttons;
    std::optional<A> quiet;
    std::vector<A> menu;
  };
  const std::vector<Case> cases = {
      {"done by them repeats done", theirsDone, ItemCardMode::normal(), false,
       {A::of(K::doneLike, "Mark paid"), A::of(K::later)}, std::nullopt,
       {A::of(K::notNeeded), A::of(K::notMine), A::of(K::wrong)}},
      {"unsure", unsure, ItemCardMode::normal(), false, {A::of(K::done), A::of(K::notMine)}, A::of(K::later),
       {A::of(K::notNeeded), A::of(K::wrong)}},
      {"unsure asks", unsure, ItemCardMode::normal(), true, {A::of(K::ask), A::of(K::notMine)}, A::of(K::done),
       {A::of(K::later), A::of(K::notNeeded), A::of(K::wrong)}},
      {"accept offers another time", accept, ItemCardMode::normal(), false,
       {A::of(K::accept, "Accept Tue 3 PM"), A::of(K::later)}, A::of(K::pickTime, "Offer another time"),
       {A::of(K::done), A::of(K::notNeeded), A::of(K::notMine), A::of(K::wrong)}},
      {"picking from accept", accept, ItemCardMode::pickingSlot(true), false,
       {A::of(K::offer), A::of(K::cancelPicking)}, A::of(K::done),
       {A::of(K::later), A::of(K::notNeeded), A::of(K::notMine), A::of(K::wrong)}},
      {"picking", accept, ItemCardMode::pickingSlot(false), false, {A::of(K::offer), A::of(K::later)},
       A::of(K::done), {A::of(K::notNeeded), A::of(K::notMine), A::of(K::wrong)}},
      {"nudge", nudge, ItemCardMode::normal(), false, {A::of(K::nudge), A::of(K::done)}, A::of(K::later),
       {A::of(K::notNeeded), A::of(K::notMine), A::of(K::wrong)}},
      {"write", write, ItemCardMode::normal(), false, {A::of(K::write, "Reply"), A::of(K::later)}, A::of(K::done),
       {A::of(K::notNeeded), A::of(K::notMine), A::of(K::wrong)}},
      {"book", book, ItemCardMode::normal(), false, {A::of(K::book, "Book it"), A::of(K::later)}, A::of(K::done),
       {A::of(K::notNeeded), A::of(K::notMine), A::of(K::wrong)}},
      {"composing", book, ItemCardMode::composing(), true, {A::of(K::send), A::of(K::cancelCompose)}, {}, {}},
      {"booking", book, ItemCardMode::booking(), true, {A::of(K::cancelBooking)}, {}, {}},
      {"closed reopens", closed(book, true), ItemCardMode::composing(), true, {A::of(K::reopen)}, {}, {}},
  };
  for (const auto& c : cases) {
    // Composing and booking replace the normal plan with their own buttons and leave the quiet
    // action and menu empty. A closed row ignores the mode, so even composing gives just reopen.
    auto plan = ItemCardPlan::make(c.row, c.mode, c.canAsk);
    EXPECT_EQ(plan.buttons, c.buttons) << c.name;
    EXPECT_EQ(plan.quiet(), c.quiet) << c.name;
    EXPECT_EQ(plan.menu(), c.menu) << c.name;
  }
  // A closed row that can't be reopened must offer nothing in any of these modes, although canAsk
  // is true and the row still carries a book action.
  for (auto mode : {ItemCardMode::normal(), ItemCardMode::pickingSlot(true), ItemCardMode::composing(),
                    ItemCardMode::booking()}) {
    for (std::optional<bool> reopen : {std::optional<bool>(false), std::optional<bool>()}) {
      auto plan = ItemCardPlan::make(closed(book, reopen), mode, true);
      EXPECT_TRUE(plan.buttons.empty());
      EXPECT_TRUE(plan.rest.empty());
    }
  }
}

TEST(ItemCardPlanTest, InitialMode) {
  auto suggest = loop("L");
  suggest.allowedActions = {action("suggest_time", "Suggest")};
  auto email = loop("L");
  email.source = "email";
  struct Case {
    api::CommitmentRow row;
    CardIntent intent;
    ItemCardMode expected;
  };
  // A suggested time opens the slot picker for both compose and later, and with false, since it
  // didn't start from an accept. Without one, compose opens the composer for this chat loop, but
  // the email loop stays normal. Viewing and closed rows stay normal too, even where the closed
  // row could be reopened.
  for (const auto& c : std::vector<Case>{
           {suggest, CardIntent::compose, ItemCardMode::pickingSlot(false)},
           {suggest, CardIntent::later, ItemCardMode::pickingSlot(false)},
           {loop("L"), CardIntent::compose, ItemCardMode::composing()},
           {loop("L"), CardIntent::view, ItemCardMode::normal()},
           {email, CardIntent::compose, ItemCardMode::normal()},
           {closed(suggest, true), CardIntent::compose, ItemCardMode::normal()},
       }) {
    EXPECT_EQ(ItemCardPlan::initialMode(c.row, c.intent), c.expected);
  }
}

// A symbol depends on where the action is drawn: accept has one only as a button, and pickTime
// only in the menu. An empty string stands for no symbol.
TEST(ItemCardPlanTest, SymbolsOfButtonsAndMenu) {
  EXPECT_EQ(A::of(K::accept, "x").systemImage(), "checkmark");
  EXPECT_EQ(A::of(K::accept, "x").menuImage(), "");
  EXPECT_EQ(A::of(K::pickTime, "x").systemImage(), "");
  EXPECT_EQ(A::of(K::pickTime, "x").menuImage(), "calendar");
  EXPECT_EQ(A::of(K::notMine).menuImage(), "person.crop.circle.badge.xmark");
  EXPECT_EQ(A::of(K::write, "Reply").systemImage(), "arrowshape.turn.up.left");
  EXPECT_EQ(A::of(K::cancelCompose).systemImage(), "");
  // This comparison is what removes doubles from a card. A doneLike action repeats done whatever
  // its label, but two pickTime actions with different labels don't repeat each other.
  EXPECT_TRUE(A::of(K::doneLike, "Paid").repeats(A::of(K::done)));
  EXPECT_FALSE(A::of(K::pickTime, "Offer a time").repeats(A::of(K::pickTime, "Offer another time")));
}

}  // namespace
}  // namespace vorn::surfaces::items
