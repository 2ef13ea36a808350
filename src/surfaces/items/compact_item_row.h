#pragma once
// The one-line form of a loop inside the assistant's answers: the newest state the items store
// knows, dimmed with a check once closed, the face or the person's name, who it is with and its
// status, and its time. Pure functions of the row, the store and now; `open` records the answer's
// copy in the draft book so the card can show a loop the store does not hold.
//
//   CompactRowLook look = CompactItemRow::of(answerRow, items, face, now, calendar);
//   CompactItemRow::open(answerRow, book);   // then show the card

#include <optional>
#include <string>

#include "api/wire/loops.h"
#include "state/contacts/contacts_store.h"
#include "state/items/item_drafts.h"
#include "state/items/items_store.h"
#include "surfaces/items/item_when.h"

namespace vorn::surfaces::items {

struct CompactRowLook {
  api::CommitmentRow shown;  // the store's newer copy when it holds the loop
  std::string title;
  std::string detail;
  bool closed = false;           // dimmed, the checkmark in the done colour instead of the avatar
  std::string avatarName;
  std::optional<std::string> avatarPhoto;
  ItemMoment moment;
};

namespace CompactItemRow {

inline constexpr const char* hint = "Opens the item";

// Who (the face's first-name-in-group wording, else the short name) and the status label,
// joined with " · "; the status label alone without who.
std::string detail(const api::CommitmentRow& row, const std::optional<state::LoopFace>& face);
CompactRowLook of(const api::CommitmentRow& answer, const state::ItemsStore* items,
                  const std::optional<state::LoopFace>& face, Instant now, const design::Calendar& calendar);
// Records the answer's copy (not the store's) under its id.
void open(const api::CommitmentRow& answer, state::ItemDraftBook& book);

}  // namespace CompactItemRow

}  // namespace vorn::surfaces::items
