/*
 * Checks how one loop becomes a list row: its actions, subtitle, time, emphasis and keyboard
 * shortcuts. The outcome depends on the loop's own fields and also on the place it is shown in,
 * either the widget or a section of the sheet. Tests start from a shared open or handled loop and
 * change only the fields that matter to the case. A fixed clock and a UTC calendar keep the
 * time-based results the same on every run.
 */
#include "surfaces/items/item_list_row.h"

#include <gtest/gtest.h>

#include "surfaces/items/item_text.h"

namespace vorn::surfaces::items {
namespace {

using Action = ItemRowAction;

// The constants below are built from this one in declaration order, so it has to stay above them.
const Instant now = wireTime(1'767'000'000'000);
const std::int64_t nowMs = nowMilliseconds(now);
const design::Calendar utc("UTC");
const design::WhenFormatter when{now, utc, true};

// Builds an open loop due one hour after the fixed time (3'600'000 ms), with priority 1 so that it
// is not emphasised by default. An empty owner leaves the field unset instead of storing an empty
// value.
api::CommitmentRow loop(std::string owner = "you", std::string source = "whatsapp") {
  api::CommitmentRow row;
  row.id = "L1";
  row.title = "Send the deck";
  row.status = "open";
  row.lifecycleState = "open";
  row.intent = "follow_up";
  row.source = std::move(source);
  row.threadId = "4915111111111@s.whatsapp.net";
  row.chatName = "Mara Lindqvist";
  row.timing.state = "fresh";
  row.priority = 1;
  row.targetAt = nowMs + 3'600'000;
  if (!owner.empty()) row.owner = api::LoopOwner(owner);
  return row;
}

// Starts from the open loop and changes both status fields along with the closure, so the row is
// consistently closed. The canReopen flag is what decides whether the handled section offers
// Reopen.
api::CommitmentRow handledLoop(bool canReopen) {
  auto row = loop();
  row.status = "closed";
  row.lifecycleState = "completed";
  api::LoopClosure closure;
  closure.canReopen = canReopen;
  closure.actor = "user";
  closure.reason = "done";
  row.closure = closure;
  return row;
}

const auto widget = ItemListRowPlace::widget(ItemsList::upToYou);
// Only the section varies between sheet places; the list stays the same as the widget's.
ItemListRowPlace sheet(ItemSectionID id) { return ItemListRowPlace::sheet(ItemsList::upToYou, id); }

TEST(ItemListRowTest, ActionsByPlaceAndLoop) {
  auto snoozed = loop();
  snoozed.snoozedUntil = nowMs + 86'400'000;
  struct Case {
    const char* name;
    api::CommitmentRow row;
    ItemListRowPlace place;
    std::vector<Action> actions;
  };
  // Order matters in the expected actions, with Nudge ahead of the others. It appears for someone
  // else's WhatsApp loop, but not for your own or for the email one. A closed loop gets Reopen in
  // the handled section only, so the widget shows no actions even when reopening is allowed.
  const std::vector<Case> cases = {
      {"mine", loop(), widget, {Action::done, Action::later}},
      {"theirs on whatsapp", loop("them"), widget, {Action::nudge, Action::done, Action::later}},
      {"theirs by mail", loop("them", "email"), sheet(ItemSectionID::current), {Action::done, Action::later}},
      {"snoozed", snoozed, sheet(ItemSectionID::snoozed), {Action::done}},
      {"closed in widget", handledLoop(true), widget, {}},
      {"handled reopens", handledLoop(true), sheet(ItemSectionID::handled), {Action::reopen}},
      {"handled for good", handledLoop(false), sheet(ItemSectionID::handled), {}},
  };
  // The case name is printed on failure, as the loop otherwise gives no hint which entry broke.
  for (const auto& c : cases) EXPECT_EQ(ItemListRow::of(c.row, c.place, now, when, utc).actions, c.actions) << c.name;
}

TEST(ItemListRowTest, LooksBySection) {
  auto plain = ItemListRow::of(loop(), widget, now, when, utc);
  EXPECT_EQ(plain.title, "Send the deck");
  // The expected subtitle comes from the same helper the rest of the code can call, so this checks
  // which text is chosen, not its wording.
  EXPECT_EQ(plain.subtitle, ItemText::rowSubtitle(loop()));
  EXPECT_TRUE(plain.showsNumberTag);
  EXPECT_FALSE(plain.checkmark);
  EXPECT_EQ(plain.time, ItemWhen::row(loop(), now, utc));
  EXPECT_FALSE(plain.dimmed);

  auto handled = ItemListRow::of(handledLoop(true), sheet(ItemSectionID::handled), now, when, utc);
  EXPECT_TRUE(handled.checkmark);
  EXPECT_FALSE(handled.showsNumberTag);
  EXPECT_TRUE(handled.dimmed);
  EXPECT_TRUE(handled.time.has_value());

  // Snoozed until one day ahead (86'400'000 ms). The return time moves into the subtitle, which is
  // why the separate time is absent.
  auto snoozedRow = loop();
  snoozedRow.snoozedUntil = nowMs + 86'400'000;
  auto snoozed = ItemListRow::of(snoozedRow, sheet(ItemSectionID::snoozed), now, when, utc);
  EXPECT_EQ(snoozed.subtitle, ItemWhen::backLine(snoozedRow, when));
  // An empty optional must end the test here, because the next line dereferences it.
  ASSERT_TRUE(snoozed.subtitle);
  EXPECT_TRUE(snoozed.subtitle->starts_with("Back "));
  EXPECT_FALSE(snoozed.time);
  EXPECT_TRUE(snoozed.dimmed);

  // A back line that says nothing falls back to the short name.
  auto ended = ItemListRow::of(loop(), sheet(ItemSectionID::snoozed), now, when, utc);
  // This loop has no snooze time, so the section alone puts it on the snoozed path.
  EXPECT_EQ(ended.subtitle, ItemText::shortName(loop()));

  // A pending check two hours ahead (7'200'000 ms) also replaces the time with a subtitle, but
  // unlike a snoozed row it is not dimmed.
  auto checkRow = loop("them");
  checkRow.fireAt = nowMs + 7'200'000;
  checkRow.checkState = api::CheckState("pending");
  auto check = ItemListRow::of(checkRow, sheet(ItemSectionID::checkBack), now, when, utc);
  ASSERT_TRUE(check.subtitle);
  EXPECT_TRUE(check.subtitle->starts_with("Vorn checks back "));
  EXPECT_FALSE(check.time);
  EXPECT_FALSE(check.dimmed);
}

TEST(ItemListRowTest, EmphasisOnlyForOpenHighLoops) {
  // Emphasis needs high importance, priority 0 and an open loop together. Raising the priority
  // number to 1 removes it, and so does closing the loop with the other two still in place.
  auto high = loop();
  high.importance = api::Importance("high");
  high.priority = 0;
  EXPECT_TRUE(ItemListRow::of(high, widget, now, when, utc).emphasised);
  high.priority = 1;
  EXPECT_FALSE(ItemListRow::of(high, widget, now, when, utc).emphasised);
  auto closedHigh = handledLoop(true);
  closedHigh.importance = api::Importance("high");
  closedHigh.priority = 0;
  EXPECT_FALSE(ItemListRow::of(closedHigh, widget, now, when, utc).emphasised);
}

TEST(ItemListRowTest, KeysTable) {
  struct Case {
    const char* key;
    ItemKeyModifiers modifiers;
    bool open;
    std::optional<Action> expected;
  };
  // Letters match in either case, but any single modifier cancels the shortcut, so "D" works while
  // "D" with the third modifier set does nothing. Unknown keys give no action.
  const std::vector<Case> cases = {
      {"d", {}, true, Action::done},          {"D", {}, true, Action::done},
      {"l", {}, true, Action::later},         {"L", {}, true, Action::later},
      {"d", {true, false, false}, true, {}},  {"l", {false, true, false}, true, {}},
      {"D", {false, false, true}, true, {}},  {"d", {}, false, {}},
      {"x", {}, true, {}},                    {"", {}, true, {}},
  };
  for (const auto& c : cases) {
    // The closed row can be reopened, yet "d" still yields nothing: the shortcuts act on open
    // loops only.
    auto row = c.open ? loop() : handledLoop(true);
    EXPECT_EQ(ItemListRow::key(c.key, c.modifiers, row), c.expected) << c.key;
  }
  EXPECT_EQ(ItemListRow::title(Action::nudge), "Nudge");
  EXPECT_EQ(ItemListRow::title(Action::reopen), "Reopen");
}

}  // namespace
}  // namespace vorn::surfaces::items
