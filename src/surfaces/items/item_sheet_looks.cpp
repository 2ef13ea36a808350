/*
 * Keeps built row looks by loop id and stamps each with the pass that last asked for it, so begin,
 * the row calls and end must run in that order.
 */
#include "surfaces/items/item_sheet_looks.h"

namespace vorn::surfaces::items {

void ItemSheetLooks::begin(Instant now, const design::WhenFormatter& formatter, const design::Calendar& calendar) {
  ++pass_;
  // The optionals are empty before the first call, which therefore stores the values that build
  // dereferences.
  if (formatter_ && calendar_ && now_ == now && *formatter_ == formatter && *calendar_ == calendar) return;
  kept_.clear();
  now_ = now;
  formatter_ = formatter;
  calendar_ = calendar;
}

std::shared_ptr<const ItemSheetRow> ItemSheetLooks::build(const api::CommitmentRow& row,
                                                          const ItemListRowPlace& place) const {
  return std::make_shared<const ItemSheetRow>(
      ItemSheetRow{row, place, ItemListRow::of(row, place, now_, *formatter_, *calendar_)});
}

std::shared_ptr<const ItemSheetRow> ItemSheetLooks::row(const api::CommitmentRow& row, const ItemListRowPlace& place) {
  auto [found, made] = kept_.try_emplace(row.id);
  Kept& kept = found->second;
  // Without this, two listings with different places would replace each other's entry on every
  // pass.
  if (!made && kept.pass == pass_) return build(row, place);
  kept.pass = pass_;
  // The row is compared where it stands and copied only when it changed.
  if (!kept.entry || kept.entry->place != place || kept.entry->row != row) kept.entry = build(row, place);
  return kept.entry;
}

void ItemSheetLooks::end() {
  std::erase_if(kept_, [this](const auto& entry) { return entry.second.pass != pass_; });
}

}  // namespace vorn::surfaces::items
