#pragma once
// How a list sheet groups its loops, and what a loop's full card offers in each mode. Pure
// functions of the rows; now is handed in.
//
//   auto sections = ItemSections::build(open, closedToday, ItemRules::Tab::yours, now);
//   ItemCardPlan plan = ItemCardPlan::make(row, ItemCardMode::normal(), canAsk);
//   plan.quiet();  plan.menu();

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "api/wire/loops.h"
#include "state/items/item_rules.h"
#include "state/root/navigator.h"
#include "surfaces/items/item_when.h"

namespace vorn::surfaces::items {

// Display order.
enum class ItemSectionID { current, shared, checkBack, snoozed, earlier, low, handled };

inline constexpr ItemSectionID kItemSectionIDs[] = {ItemSectionID::current,   ItemSectionID::shared,
                                                    ItemSectionID::checkBack, ItemSectionID::snoozed,
                                                    ItemSectionID::earlier,   ItemSectionID::low,
                                                    ItemSectionID::handled};

std::string_view rawValue(ItemSectionID id);
std::optional<ItemSectionID> sectionID(std::string_view raw);

struct ItemSection {
  ItemSectionID id = ItemSectionID::current;
  std::vector<api::CommitmentRow> rows;
  bool operator==(const ItemSection&) const = default;
};

// A section whose rows stand where they are, in the lists it was placed from: good while those
// lists are unchanged.
struct ItemSectionPlaces {
  ItemSectionID id = ItemSectionID::current;
  std::vector<const api::CommitmentRow*> rows;
};

namespace ItemSections {

ItemSectionID section(const api::CommitmentRow& row, Instant now);
// tab: the sheet's tab; none stands for a tab of neither list (reminders), which lists no handled rows.
std::vector<ItemSection> build(const std::vector<api::CommitmentRow>& open,
                               const std::vector<api::CommitmentRow>& closedToday,
                               std::optional<state::ItemRules::Tab> tab, Instant now);
// The same sections without copying a row.
std::vector<ItemSectionPlaces> place(const std::vector<api::CommitmentRow>& open,
                                     const std::vector<api::CommitmentRow>& closedToday,
                                     std::optional<state::ItemRules::Tab> tab, Instant now);
// The sections with copies of their rows.
std::vector<ItemSection> copied(const std::vector<ItemSectionPlaces>& sections);

}  // namespace ItemSections

// The mode a full card is in.
struct ItemCardMode {
  enum class Kind { pickingSlot, normal, composing, booking };
  Kind kind = Kind::normal;
  bool fromAccept = false;  // pickingSlot only: chosen instead of accepting the other side's time

  static ItemCardMode pickingSlot(bool fromAccept) { return {Kind::pickingSlot, fromAccept}; }
  static ItemCardMode normal() { return {}; }
  static ItemCardMode composing() { return {Kind::composing, false}; }
  static ItemCardMode booking() { return {Kind::booking, false}; }
  bool operator==(const ItemCardMode&) const = default;
};

// What the card was opened for (view, compose, later).
using CardIntent = state::CardIntent;

struct ItemCardAction {
  enum class Kind {
    accept, pickTime, book, doneLike, write,  // these carry a label
    send, offer, cancelPicking, cancelBooking, cancelCompose, nudge, later, done, notNeeded, notMine, wrong, ask,
    reopen
  };
  Kind kind = Kind::done;
  std::string label;

  static ItemCardAction of(Kind kind, std::string label = {}) { return {kind, std::move(label)}; }
  bool operator==(const ItemCardAction&) const = default;

  // Symbol names of the card's buttons and of the More menu; empty: none.
  std::string_view systemImage() const;
  std::string_view menuImage() const;
  // doneLike of any label and done are the same action.
  bool repeats(const ItemCardAction& other) const;
};

struct ItemCardPlan {
  std::vector<ItemCardAction> buttons;  // at most two
  std::vector<ItemCardAction> rest;

  // The quiet pill beside the buttons.
  std::optional<ItemCardAction> quiet() const;
  // The "More actions" menu: rest without the quiet action, notNeeded, notMine and wrong last.
  std::vector<ItemCardAction> menu() const;

  static ItemCardMode initialMode(const api::CommitmentRow& row, CardIntent intent);
  static ItemCardPlan make(const api::CommitmentRow& row, ItemCardMode mode, bool canAsk);

  bool operator==(const ItemCardPlan&) const = default;
};

}  // namespace vorn::surfaces::items
