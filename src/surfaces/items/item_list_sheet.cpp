/*
 * Works out what a list sheet shows from three row vectors that the caller owns. placed() is the
 * base: it groups pointers to the caller's rows into sections, and sections() copies its result
 * for callers that need rows of their own. order() flattens either form into ids, and
 * focusTarget() picks from that order. When there are no sections, empty() chooses what stands in
 * their place from the loading state and the list.
 */
#include "surfaces/items/item_list_sheet.h"

#include <algorithm>

#include "state/items/item_rules.h"

namespace vorn::surfaces::items {

std::string_view ItemListSheet::title(ItemsList list) {
  switch (list) {
    case ItemsList::upToYou: return "Up to you";
    case ItemsList::waiting: return "Waiting on them";
    case ItemsList::done: return "Done today";
  }
  return {};
}

const std::vector<api::CommitmentRow>& ItemListSheet::openRows(ItemsList list, const ItemSheetRows& rows) {
  // Static because the function returns a reference, which must stay valid after the call for the
  // done list.
  static const std::vector<api::CommitmentRow> none;
  switch (list) {
    case ItemsList::upToYou: return rows.yours;
    case ItemsList::waiting: return rows.waiting;
    case ItemsList::done: return none;
  }
  return none;
}

std::vector<ItemSection> ItemListSheet::sections(ItemsList list, const ItemSheetRows& rows, Instant now) {
  return ItemSections::copied(placed(list, rows, now));
}

// The sections point into the vectors behind rows, so those must outlive the result and must not
// be changed while it is used. The done list is a single handled section in the order given; the
// other two are grouped by ItemSections.
std::vector<ItemSectionPlaces> ItemListSheet::placed(ItemsList list, const ItemSheetRows& rows, Instant now) {
  if (list == ItemsList::done) {
    // No section at all rather than an empty one.
    if (rows.handledToday.empty()) return {};
    ItemSectionPlaces handled{ItemSectionID::handled, {}};
    handled.rows.reserve(rows.handledToday.size());
    for (const auto& row : rows.handledToday) handled.rows.push_back(&row);
    return {std::move(handled)};
  }
  auto tab = list == ItemsList::waiting ? state::ItemRules::Tab::waiting : state::ItemRules::Tab::yours;
  return ItemSections::place(openRows(list, rows), rows.handledToday, tab, now);
}

int ItemListSheet::count(ItemsList list, const ItemSheetRows& rows) {
  // Done counts each handled row, while the open lists go through ItemRules::count, which is given
  // the open rows only and not the handled ones.
  if (list == ItemsList::done) return static_cast<int>(rows.handledToday.size());
  return state::ItemRules::count(openRows(list, rows));
}

std::optional<std::string_view> ItemListSheet::heading(ItemsList list, ItemSectionID section) {
  // The done list has just one section, which the sheet's title already names.
  if (list == ItemsList::done) return std::nullopt;
  switch (section) {
    case ItemSectionID::current: return std::nullopt;
    case ItemSectionID::shared: return "Shared";
    case ItemSectionID::checkBack: return "Vorn checks back";
    case ItemSectionID::snoozed: return "Snoozed";
    case ItemSectionID::earlier: return "Earlier";
    case ItemSectionID::low: return "Low priority";
    case ItemSectionID::handled: return "Handled today";
  }
  return std::nullopt;
}

std::vector<std::string> ItemListSheet::order(const std::vector<ItemSection>& sections) {
  std::vector<std::string> ids;
  for (const auto& section : sections) {
    for (const auto& row : section.rows) ids.push_back(row.id);
  }
  return ids;
}

std::vector<std::string> ItemListSheet::order(const std::vector<ItemSectionPlaces>& sections) {
  std::vector<std::string> ids;
  for (const auto& section : sections) {
    for (const auto* row : section.rows) ids.push_back(row->id);
  }
  return ids;
}

// With order a, b, c and last row b, focus stays on b; once b has left the list it goes to a. An
// empty order gives none.
std::optional<std::string> ItemListSheet::focusTarget(const std::optional<std::string>& lastRow,
                                                      const std::vector<std::string>& order) {
  if (lastRow && std::find(order.begin(), order.end(), *lastRow) != order.end()) return lastRow;
  if (order.empty()) return std::nullopt;
  return order.front();
}

// The checks run from strongest to weakest: existing sections rule out an empty state, then
// loading, then failure, then a read under way, and last the list's own sentence. Changing the
// order changes which one wins when several hold.
ItemSheetEmpty ItemListSheet::empty(ItemsList list, const ItemSheetEmptyInputs& inputs) {
  using Kind = ItemSheetEmpty::Kind;
  if (inputs.hasSections) return {};
  const auto phase = inputs.phase.kind;
  // Skeleton and failure both need an empty store. If the store holds loops but this list has
  // none, a failed load falls through to the texts below.
  if (inputs.storeEmpty &&
      (phase == state::LoadPhase::Kind::idle || phase == state::LoadPhase::Kind::loading)) {
    return {Kind::skeleton, {}, {}, {}, {}};
  }
  if (inputs.storeEmpty && phase == state::LoadPhase::Kind::failed) {
    // A failure without an error keeps the title and the button and leaves the message blank.
    std::string message = inputs.phase.error ? inputs.phase.error->friendlyMessage() : std::string();
    return {Kind::failed, "Couldn't read your list.", std::move(message), "Try again", {}};
  }
  if (inputs.readUnderWay) return {Kind::reading, "Still reading. What Vorn finds shows up here.", {}, {}, "thinking"};
  std::string title;
  switch (list) {
    case ItemsList::upToYou: title = "Nothing is waiting on you."; break;
    case ItemsList::waiting: title = "Nobody owes you anything right now."; break;
    case ItemsList::done: title = "Nothing is done yet today."; break;
  }
  return {Kind::nothing, std::move(title), {}, {}, "happy"};
}

}  // namespace vorn::surfaces::items
