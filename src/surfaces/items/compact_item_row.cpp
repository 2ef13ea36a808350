/*
 * Works out how a loop in an answer looks on one line. The answer's row may be old, so the store's
 * copy replaces it before the title, detail, avatar and time are derived, which keeps them in
 * agreement.
 */
#include "surfaces/items/compact_item_row.h"

#include "state/items/item_rules.h"
#include "surfaces/items/item_text.h"

namespace vorn::surfaces::items::CompactItemRow {

std::string detail(const api::CommitmentRow& row, const std::optional<state::LoopFace>& face) {
  std::optional<std::string> who;
  if (face) who = face->who();
  if (!who) who = ItemText::shortName(row);
  const std::string status = ItemText::statusLabel(row);
  // An empty name counts as nobody, so no stray separator precedes the status.
  if (!who || who->empty()) return status;
  return *who + " \u00b7 " + status;
}

CompactRowLook of(const api::CommitmentRow& answer, const state::ItemsStore* items,
                  const std::optional<state::LoopFace>& face, Instant now, const design::Calendar& calendar) {
  CompactRowLook look;
  // The store may be null; the answer's own row is then shown.
  std::optional<api::CommitmentRow> stored = items ? items->item(answer.id) : std::nullopt;
  look.shown = stored ? *stored : answer;
  const auto& row = look.shown;
  look.title = row.title;
  look.detail = detail(row, face);
  look.closed = !state::ItemRules::isOpen(row);
  if (face && !face->name.empty()) {
    look.avatarName = face->name;
  } else {
    // Without a named face the avatar goes by the row's person, and by the loop's title when there
    // is none.
    look.avatarName = ItemText::person(row).value_or(row.title);
  }
  if (face) look.avatarPhoto = face->photo;
  look.moment = ItemWhen::row(row, now, calendar);
  return look;
}

void open(const api::CommitmentRow& answer, state::ItemDraftBook& book) { book.known[answer.id] = answer; }

}  // namespace vorn::surfaces::items::CompactItemRow
