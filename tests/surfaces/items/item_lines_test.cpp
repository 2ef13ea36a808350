/*
 * Checks the short status lines shown for items: the WhatsApp sending state with its words and
 * ticks, and the line about items that were tidied away. Both are computed from plain values, so
 * each test builds an input and reads the result with no store or view running. The helper
 * functions build tidied batches whose stated count can differ from the number of items they hold.
 */
#include "surfaces/items/item_lines.h"

#include <gtest/gtest.h>

namespace vorn::surfaces::items {
namespace {

using Outgoing = actions::ItemActions::Outgoing;
using Phase = Outgoing::Phase;

TEST(SentOnWhatsAppTest, StateWordsAndTicks) {
  struct Case {
    Phase phase;
    bool delivered;
    std::optional<SentState> state;
  };
  // The delivered flag counts only once the phase is sent: a sending message flagged as delivered
  // still reads as sending. Failed and uncertain messages have no state at all, so the flag cannot
  // turn a failure into a delivery.
  for (const auto& c : std::vector<Case>{{Phase::holding, false, SentState::sending},
                                         {Phase::sending, true, SentState::sending},
                                         {Phase::sent, false, SentState::sent},
                                         {Phase::sent, true, SentState::delivered},
                                         {Phase::failed, true, std::nullopt},
                                         {Phase::uncertain, false, std::nullopt}}) {
    Outgoing outgoing;
    outgoing.phase = c.phase;
    outgoing.delivered = c.delivered;
    EXPECT_EQ(SentOnWhatsApp::state(outgoing), c.state);
  }
  EXPECT_EQ(SentOnWhatsApp::text(SentState::sending), "Sending on WhatsApp");
  // The visible text is the same for sent and delivered, so the ticks and the spoken words carry
  // the difference.
  EXPECT_EQ(SentOnWhatsApp::text(SentState::sent), SentOnWhatsApp::text(SentState::delivered));
  EXPECT_EQ(SentOnWhatsApp::spoken(SentState::sent), "Sent on WhatsApp");
  EXPECT_EQ(SentOnWhatsApp::spoken(SentState::delivered), "Delivered on WhatsApp");
  EXPECT_EQ(SentOnWhatsApp::ticks(SentState::sending), 0);
  EXPECT_EQ(SentOnWhatsApp::ticks(SentState::sent), 1);
  EXPECT_EQ(SentOnWhatsApp::ticks(SentState::delivered), 2);
}

// The count is passed separately from the items because the line's number and its list depend on
// different fields.
api::TidiedResponse tidied(std::int64_t count, std::vector<api::TidiedItem> items) {
  api::TidiedResponse response;
  response.count = count;
  response.items = std::move(items);
  response.visible = true;
  return response;
}

api::TidiedItem item(std::string id, std::optional<std::string> chat) {
  api::TidiedItem entry;
  entry.id = std::move(id);
  entry.title = "Send the deck";
  entry.chatName = std::move(chat);
  return entry;
}

TEST(TidiedLineTest, CountWords) {
  EXPECT_EQ(TidiedLine::countWords(1), "1 item");
  EXPECT_EQ(TidiedLine::countWords(0), "0 items");
  EXPECT_EQ(TidiedLine::countWords(12), "12 items");
}

TEST(TidiedLineTest, LineByStoreState) {
  auto batch = tidied(2, {item("a", "Mara"), item("b", "")});
  // The first value of the state gates everything: when false, the line stays hidden even with a
  // full batch and the list opened.
  EXPECT_FALSE(TidiedLine::of({false, batch, {}, false, false}, true).visible);

  auto closed = TidiedLine::of({true, batch, {}, false, false}, false);
  EXPECT_TRUE(closed.visible);
  EXPECT_EQ(closed.text, "Vorn tidied 2 items");
  EXPECT_EQ(closed.seeTitle, "See");
  EXPECT_TRUE(closed.undoEnabled);
  EXPECT_FALSE(closed.showsList);
  EXPECT_FALSE(closed.refusal);

  // Here the last two flags of the state are both set, which disables undo and brings up the
  // refusal text, while the opened list stays on screen.
  auto seeing = TidiedLine::of({true, batch, {}, true, true}, true);
  EXPECT_EQ(seeing.seeTitle, "Hide");
  EXPECT_FALSE(seeing.undoEnabled);
  EXPECT_EQ(seeing.refusal, "Couldn't put those back. Try again.");
  // Stops the test if the list is not shown, since the checks below index into its items.
  ASSERT_TRUE(seeing.showsList);
  EXPECT_EQ(seeing.items.size(), 2u);
  EXPECT_EQ(TidiedLine::chatName(seeing.items[0]), "Mara");
  EXPECT_EQ(TidiedLine::chatName(seeing.items[1]), std::nullopt);

  // A put-back count takes over the line: the text uses 1 rather than the batch's 2, and the list
  // stays closed although it was opened.
  auto back = TidiedLine::of({true, batch, 1, false, false}, true);
  EXPECT_EQ(back.text, "Put back 1 item");
  EXPECT_FALSE(back.showsSeeAndUndo);
  EXPECT_FALSE(back.showsList);

  // A put-back count of 0 is still a result, distinct from having none, so the wording changes
  // here too.
  EXPECT_EQ(TidiedLine::of({true, batch, 0, false, false}, false).text, "Put back 0 items");
  EXPECT_EQ(TidiedLine::of({true, std::nullopt, {}, false, false}, true).text, "Vorn tidied 0 items");
  // A count of 3 with no items behind it leaves nothing to list, so opening has no effect.
  EXPECT_FALSE(TidiedLine::of({true, tidied(3, {}), {}, false, false}, true).showsList);
}

}  // namespace
}  // namespace vorn::surfaces::items
