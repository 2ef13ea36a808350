/*
 * Builds the look of one row from the loop itself and from the place it is shown in, and maps a
 * key press to a row action. The place picks the subtitle, the time, the dimming and the
 * checkmark, while the loop's open state decides which actions are offered. Nothing is stored: the
 * current time and the calendar come in as arguments, so equal inputs are meant to be drawn alike.
 */
#include "surfaces/items/item_list_row.h"

#include "state/items/item_rules.h"
#include "surfaces/items/item_text.h"

namespace vorn::surfaces::items {

ItemRowLook ItemListRow::of(const api::CommitmentRow& row, const ItemListRowPlace& place, Instant now,
                            const design::WhenFormatter& formatter, const design::Calendar& calendar) {
  // A home widget row has no section, so all three flags are false there and it takes the plain
  // subtitle and a time.
  const bool handled = place.in(ItemSectionID::handled);
  const bool snoozed = place.in(ItemSectionID::snoozed);
  const bool checkBack = place.in(ItemSectionID::checkBack);
  const bool open = ItemText::isOpen(row);

  ItemRowLook look;
  look.title = ItemText::title(row);
  if (checkBack) {
    look.subtitle = ItemWhen::checkBackLine(row, formatter);
    // Without a check-back line the row falls back to the short name, as a snoozed row does
    // without its back line.
    if (!look.subtitle) look.subtitle = ItemText::shortName(row);
  } else if (snoozed) {
    look.subtitle = ItemWhen::backLine(row, formatter);
    if (!look.subtitle) look.subtitle = ItemText::shortName(row);
  } else {
    look.subtitle = ItemText::rowSubtitle(row);
  }
  look.showsNumberTag = !handled;
  look.checkmark = handled;
  if (!checkBack && !snoozed) look.time = ItemWhen::row(row, now, calendar);
  look.dimmed = snoozed || handled;
  look.emphasised = open && state::ItemRules::importance(row) == state::ItemRules::Importance::high;

  if (handled) {
    // A handled row offers Reopen or nothing; a missing closure counts as not reopenable.
    if (row.closure && row.closure->canReopen) look.actions.push_back(ItemRowAction::reopen);
  } else if (open) {
    // Nudge needs both an owner of "them" and WhatsApp as the source. An open row meeting both
    // outside the snoozed section gets nudge, done, later, in that order.
    if (row.owner && row.owner->rawValue() == "them" && row.source == "whatsapp") {
      look.actions.push_back(ItemRowAction::nudge);
    }
    look.actions.push_back(ItemRowAction::done);
    if (!snoozed) look.actions.push_back(ItemRowAction::later);
  }
  return look;
}

std::optional<ItemRowAction> ItemListRow::key(std::string_view key, ItemKeyModifiers modifiers,
                                              const api::CommitmentRow& row) {
  // Shift is not among the modifiers, which is why both letter cases are matched below.
  if (modifiers.control || modifiers.alt || modifiers.super || !ItemText::isOpen(row)) return std::nullopt;
  if (key == "d" || key == "D") return ItemRowAction::done;
  if (key == "l" || key == "L") return ItemRowAction::later;
  return std::nullopt;
}

std::string_view ItemListRow::title(ItemRowAction action) {
  switch (action) {
    case ItemRowAction::nudge: return "Nudge";
    case ItemRowAction::done: return "Done";
    case ItemRowAction::later: return "Later";
    case ItemRowAction::reopen: return "Reopen";
  }
  return {};
}

}  // namespace vorn::surfaces::items
