#pragma once
// What one loop's row shows in the home's list widget and in a list sheet's sections, and the
// two keys it answers. Pure functions; now, the formatter and the calendar are handed in.
//
//   ItemRowLook look = ItemListRow::of(row, ItemListRowPlace::sheet(ItemsList::upToYou, ItemSectionID::snoozed),
//                                      now, formatter, calendar);
//   ItemListRow::key("d", {}, row) == ItemRowAction::done;

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "api/wire/loops.h"
#include "design/calendar.h"
#include "design/when_formatter.h"
#include "surfaces/items/item_sections.h"
#include "surfaces/items/item_when.h"

namespace vorn::surfaces::items {

enum class ItemsList { upToYou, waiting, done };

// A row of the home's list widget (no section) or of one section of a list sheet.
struct ItemListRowPlace {
  ItemsList list = ItemsList::upToYou;
  std::optional<ItemSectionID> section;

  static ItemListRowPlace widget(ItemsList list) { return {list, std::nullopt}; }
  static ItemListRowPlace sheet(ItemsList list, ItemSectionID section) { return {list, section}; }
  bool in(ItemSectionID id) const { return section == id; }
  bool operator==(const ItemListRowPlace&) const = default;
};

enum class ItemRowAction { nudge, done, later, reopen };

struct ItemRowLook {
  std::string title;
  std::optional<std::string> subtitle;
  bool showsNumberTag = true;      // the account's tag, when the account has one
  bool checkmark = false;          // a done checkmark in place of the face
  std::optional<ItemMoment> time;  // none: no time
  bool dimmed = false;
  bool emphasised = false;
  std::vector<ItemRowAction> actions;
  bool operator==(const ItemRowLook&) const = default;
};

struct ItemKeyModifiers {
  bool control = false;
  bool alt = false;
  bool super = false;
};

namespace ItemListRow {

ItemRowLook of(const api::CommitmentRow& row, const ItemListRowPlace& place, Instant now,
               const design::WhenFormatter& formatter, const design::Calendar& calendar);
// d and l in either case, while the loop is open and without Ctrl, Alt or Super; else none (passes on).
std::optional<ItemRowAction> key(std::string_view key, ItemKeyModifiers modifiers, const api::CommitmentRow& row);
// "Nudge", "Done", "Later", "Reopen".
std::string_view title(ItemRowAction action);

}  // namespace ItemListRow

}  // namespace vorn::surfaces::items
