/*
 * Checks how a flat list of mixed find results becomes titled sections of rows, and how a
 * message's words are cleaned for display. Small helpers build one result of each kind, and the
 * tests pass them in mixed order. The selection is a position in the flat list, so a row has to
 * keep its flat index after grouping.
 */
#include "surfaces/ask/find_results.h"

#include <gtest/gtest.h>

namespace vorn::surfaces {
namespace {

namespace ConversationWire = client::ConversationWire;

// The tier goes in as text and shows up as the row's important flag; notRead shows up as
// stopsReading.
state::AskFindResult person(std::string id, std::string name, std::string tier = "normal", bool notRead = false) {
  api::ContactBookEntry entry;
  entry.id = std::move(id);
  entry.displayName = std::move(name);
  entry.tier = decltype(entry.tier)(tier);
  entry.notRead = api::DefaultFalse(notRead);
  return {entry};
}
state::AskFindResult item(std::string id, std::string title) {
  return {ConversationWire::Item{std::move(id), std::move(title), std::string("Family")}};
}
state::AskFindResult meeting(std::string id) {
  return {ConversationWire::Meeting{std::move(id), "Dentist", 1'700'000'000'000, 1'700'000'360'000, std::nullopt}};
}
// The text matters only when the snippet is empty, as the cleaning test shows.
state::AskFindResult hit(std::string id, std::string snippet, std::string text = "", bool mine = false) {
  ConversationWire::Hit h;
  h.id = std::move(id);
  h.sender = "Rosa";
  h.isFromUser = mine;
  h.snippet = std::move(snippet);
  h.text = std::move(text);
  h.timestamp = 1'700'000'000'000;
  return {h};
}

TEST(FindResults, InterleavedKindsGroupInSectionOrderAndKeepTheirFlatPlace) {
  const std::vector<state::AskFindResult> results = {hit("h1", "see you"), person("c1", "Rosa Okafor", "important"),
                                                     item("l1", "Pay rent"), meeting("e1"),
                                                     person("c2", "Theo", "low", true)};
  // Flat places are h1 0, c1 1, l1 2, e1 3 and c2 4, so selection 4 is the second row under
  // People, not a row of the fourth section.
  auto sections = findSections(results, 4);
  ASSERT_EQ(sections.size(), 4u);
  EXPECT_EQ(sections[0].title, "People");
  EXPECT_EQ(sections[1].title, "Items");
  EXPECT_EQ(sections[2].title, "Meetings");
  EXPECT_EQ(sections[3].title, "Messages");
  ASSERT_EQ(sections[0].rows.size(), 2u);
  EXPECT_EQ(sections[0].rows[0].id, "p:c1");
  EXPECT_EQ(sections[0].rows[0].index, 1u);
  EXPECT_TRUE(sections[0].rows[0].important);
  EXPECT_FALSE(sections[0].rows[1].important);
  EXPECT_TRUE(sections[0].rows[1].stopsReading);
  EXPECT_TRUE(sections[0].rows[1].selected);  // flat place 4
  EXPECT_EQ(sections[1].rows[0].symbol, "checklist");
  EXPECT_EQ(sections[1].rows[0].detail, "Family");
  EXPECT_EQ(sections[2].rows[0].symbol, "calendar");
  EXPECT_EQ(sections[2].rows[0].detail, std::nullopt);
  // The meeting's start went in as milliseconds; the row holds the same moment as a time point.
  EXPECT_EQ(sections[2].rows[0].when, std::chrono::system_clock::time_point(std::chrono::seconds(1'700'000'000)));
  EXPECT_EQ(sections[3].rows[0].tooltip, "Ask Vorn about this message");
  EXPECT_EQ(sections[3].rows[0].detail, "Rosa");
}

TEST(FindResults, SelectionOutsideTheListAndOneKind) {
  const std::vector<state::AskFindResult> results = {item("l1", "a"), item("l2", "b")};
  // Valid places are 0 and 1, so these lie just outside on either side. The rows stay, and none is
  // selected.
  for (int selection : {-1, 2}) {
    auto sections = findSections(results, selection);
    // A kind without results gets no section.
    ASSERT_EQ(sections.size(), 1u);
    EXPECT_EQ(sections[0].id, "items");
    for (const auto& row : sections[0].rows) EXPECT_FALSE(row.selected);
  }
  EXPECT_TRUE(findSections({}, 0).empty());
}

TEST(FindResults, CleanedMessageWords) {
  auto words = [](const state::AskFindResult& r) { return cleanedSnippet(std::get<ConversationWire::Hit>(r.value)); };
  EXPECT_EQ(words(hit("h", "the [b]rent[/b] is\ndue")), "the rent is due");
  // An empty snippet falls back to the text. Only the line feed turns into a space; the carriage
  // return stays.
  EXPECT_EQ(words(hit("h", "", "from the text\r\nhere")), "from the text\r here");
  EXPECT_EQ(words(hit("h", "", "")), "");
  auto sections = findSections({hit("h", "x", "", true)}, 0);
  EXPECT_EQ(sections[0].rows[0].detail, "You");  // the user's own message
}

}  // namespace
}  // namespace vorn::surfaces
