#include "surfaces/items/item_list_sheet.h"

#include <gtest/gtest.h>

namespace vorn::surfaces::items {
namespace {

using state::LoadPhase;
using Kind = ItemSheetEmpty::Kind;

const Instant now = wireTime(1'767'000'000'000);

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
  row.owner = api::LoopOwner(owner);
  return row;
}

api::CommitmentRow closed(std::string id, std::string owner = "you") {
  auto row = loop(std::move(id), std::move(owner));
  row.status = "closed";
  row.lifecycleState = "completed";
  return row;
}

TEST(ItemListSheetTest, SectionsCountsAndHeadingsByList) {
  auto stale = loop("Y2");
  stale.timing.state = "older";
  std::vector<api::CommitmentRow> yours = {loop("Y1"), stale};
  std::vector<api::CommitmentRow> waiting = {loop("W1", "them")};
  std::vector<api::CommitmentRow> handled = {closed("H1"), closed("H2", "them")};
  ItemSheetRows rows{yours, waiting, handled};

  auto up = ItemListSheet::sections(ItemsList::upToYou, rows, now);
  EXPECT_EQ(ItemListSheet::order(up), (std::vector<std::string>{"Y1", "Y2", "H1"}));
  EXPECT_EQ(ItemListSheet::count(ItemsList::upToYou, rows), 1);  // the stale loop is not counted

  auto theirs = ItemListSheet::sections(ItemsList::waiting, rows, now);
  EXPECT_EQ(ItemListSheet::order(theirs), (std::vector<std::string>{"W1", "H2"}));

  auto done = ItemListSheet::sections(ItemsList::done, rows, now);
  ASSERT_EQ(done.size(), 1u);
  EXPECT_EQ(done[0].id, ItemSectionID::handled);
  EXPECT_EQ(ItemListSheet::order(done), (std::vector<std::string>{"H1", "H2"}));
  EXPECT_EQ(ItemListSheet::count(ItemsList::done, rows), 2);
  std::vector<api::CommitmentRow> none;
  EXPECT_TRUE(ItemListSheet::sections(ItemsList::done, {yours, waiting, none}, now).empty());

  EXPECT_EQ(ItemListSheet::title(ItemsList::waiting), "Waiting on them");
  EXPECT_EQ(ItemListSheet::heading(ItemsList::upToYou, ItemSectionID::current), std::nullopt);
  EXPECT_EQ(ItemListSheet::heading(ItemsList::upToYou, ItemSectionID::checkBack), "Vorn checks back");
  EXPECT_EQ(ItemListSheet::heading(ItemsList::waiting, ItemSectionID::handled), "Handled today");
  EXPECT_EQ(ItemListSheet::heading(ItemsList::done, ItemSectionID::handled), std::nullopt);
}

TEST(ItemListSheetTest, FocusLandsOnTheLastRowWhileListed) {
  std::vector<std::string> order = {"a", "b", "c"};
  EXPECT_EQ(ItemListSheet::focusTarget(std::string("b"), order), "b");
  EXPECT_EQ(ItemListSheet::focusTarget(std::string("gone"), order), "a");
  EXPECT_EQ(ItemListSheet::focusTarget(std::nullopt, order), "a");
  EXPECT_EQ(ItemListSheet::focusTarget(std::string("b"), {}), std::nullopt);
}

TEST(ItemListSheetTest, EmptyStatesInOrder) {
  auto failed = LoadPhase::failed(client::VornClientError::unreachable());
  struct Case {
    const char* name;
    ItemsList list;
    ItemSheetEmptyInputs inputs;
    Kind kind;
    std::string title;
    std::string mood;
  };
  const std::vector<Case> cases = {
      {"rows shown", ItemsList::upToYou, {LoadPhase::loading(), true, true, true}, Kind::none, "", ""},
      {"idle", ItemsList::upToYou, {LoadPhase::idle(), true, false, false}, Kind::skeleton, "", ""},
      {"loading while reading", ItemsList::waiting, {LoadPhase::loading(), true, true, false}, Kind::skeleton, "", ""},
      {"failed", ItemsList::upToYou, {failed, true, true, false}, Kind::failed, "Couldn't read your list.", ""},
      {"failed with loops kept", ItemsList::upToYou, {failed, false, false, false}, Kind::nothing,
       "Nothing is waiting on you.", "happy"},
      {"reading", ItemsList::upToYou, {LoadPhase::loaded(), true, true, false}, Kind::reading,
       "Still reading. What Vorn finds shows up here.", "thinking"},
      {"waiting", ItemsList::waiting, {LoadPhase::loaded(), true, false, false}, Kind::nothing,
       "Nobody owes you anything right now.", "happy"},
      {"done", ItemsList::done, {LoadPhase::loaded(), false, false, false}, Kind::nothing,
       "Nothing is done yet today.", "happy"},
  };
  for (const auto& c : cases) {
    auto empty = ItemListSheet::empty(c.list, c.inputs);
    EXPECT_EQ(empty.kind, c.kind) << c.name;
    EXPECT_EQ(empty.title, c.title) << c.name;
    EXPECT_EQ(empty.mascotMood, c.mood) << c.name;
  }
  auto shown = ItemListSheet::empty(ItemsList::upToYou, {failed, true, false, false});
  EXPECT_EQ(shown.message, client::VornClientError::unreachable().friendlyMessage());
  EXPECT_EQ(shown.action, "Try again");
}

}  // namespace
}  // namespace vorn::surfaces::items
