#pragma once
// The list sheet of one home list: its title and count, the sections and their headings, the
// keyboard's order and where focus lands, and the empty state while nothing can be listed.
//
//   auto sections = ItemListSheet::sections(ItemsList::waiting, {yours, waiting, handled}, now);
//   ItemSheetEmpty empty = ItemListSheet::empty(ItemsList::done, {phase, noLoops, readUnderWay});

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "api/wire/loops.h"
#include "state/root/load_phase.h"
#include "surfaces/items/item_list_row.h"
#include "surfaces/items/item_sections.h"

namespace vorn::surfaces::items {

struct ItemSheetRows {
  const std::vector<api::CommitmentRow>& yours;
  const std::vector<api::CommitmentRow>& waiting;
  const std::vector<api::CommitmentRow>& handledToday;
};

struct ItemSheetEmpty {
  enum class Kind { none, skeleton, failed, reading, nothing };
  Kind kind = Kind::none;
  std::string title;
  std::string message;       // failed: the failure's sentence
  std::string action;        // failed: "Try again"
  std::string mascotMood;    // reading: "thinking"; nothing: "happy"; else none
  bool operator==(const ItemSheetEmpty&) const = default;
};

struct ItemSheetEmptyInputs {
  state::LoadPhase phase;
  bool storeEmpty = true;     // the store holds no loop at all
  bool readUnderWay = false;  // the first read is receiving or reading, not a fresh start
  bool hasSections = false;
};

namespace ItemListSheet {

// "Up to you", "Waiting on them", "Done today".
std::string_view title(ItemsList list);
// The open rows of a list (none for done).
const std::vector<api::CommitmentRow>& openRows(ItemsList list, const ItemSheetRows& rows);
std::vector<ItemSection> sections(ItemsList list, const ItemSheetRows& rows, Instant now);
// The same sections, their rows left where they stand in `rows`.
std::vector<ItemSectionPlaces> placed(ItemsList list, const ItemSheetRows& rows, Instant now);
// The header's count: the counted open rows, or the handled rows for done.
int count(ItemsList list, const ItemSheetRows& rows);
// A section's heading; none for current and on the done list.
std::optional<std::string_view> heading(ItemsList list, ItemSectionID section);
// Every row's id, section after section.
std::vector<std::string> order(const std::vector<ItemSection>& sections);
std::vector<std::string> order(const std::vector<ItemSectionPlaces>& sections);
// Where focus lands when the keyboard comes to the sheet: the last row while still listed, else the first.
std::optional<std::string> focusTarget(const std::optional<std::string>& lastRow, const std::vector<std::string>& order);
ItemSheetEmpty empty(ItemsList list, const ItemSheetEmptyInputs& inputs);

}  // namespace ItemListSheet

}  // namespace vorn::surfaces::items
