#pragma once
// A list sheet's row looks kept between recomputes, by loop id: a loop whose row and place are
// unchanged keeps its entry, the same object, so a recompute that changed one loop builds one
// look and copies one row. Another now, formatter or calendar builds every look again.
//
//   looks.begin(now, formatter, calendar);
//   for (const auto* row : section.rows) records.push_back(looks.row(*row, place));
//   looks.end();   // forgets the loops this recompute did not list

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "api/wire/loops.h"
#include "design/calendar.h"
#include "design/when_formatter.h"
#include "surfaces/items/item_list_row.h"

namespace vorn::surfaces::items {

// One loop's row in a list sheet, where it stands and how it looks there.
struct ItemSheetRow {
  api::CommitmentRow row;
  ItemListRowPlace place;
  ItemRowLook look;
  bool operator==(const ItemSheetRow&) const = default;
};

class ItemSheetLooks {
 public:
  // Starts a recompute at `now`; a now, formatter or calendar other than the last one's drops
  // every kept look.
  void begin(Instant now, const design::WhenFormatter& formatter, const design::Calendar& calendar);
  // The loop's entry in this recompute: the kept one while its row and place are unchanged, else
  // built. A loop listed a second time in one recompute gets an entry of its own, not kept.
  std::shared_ptr<const ItemSheetRow> row(const api::CommitmentRow& row, const ItemListRowPlace& place);
  // Forgets the loops this recompute did not ask for.
  void end();
  std::size_t size() const { return kept_.size(); }

 private:
  struct Kept {
    std::shared_ptr<const ItemSheetRow> entry;
    std::uint64_t pass = 0;
  };
  std::shared_ptr<const ItemSheetRow> build(const api::CommitmentRow& row, const ItemListRowPlace& place) const;

  std::unordered_map<std::string, Kept> kept_;
  std::optional<design::WhenFormatter> formatter_;
  std::optional<design::Calendar> calendar_;
  Instant now_{};
  std::uint64_t pass_ = 0;
};

}  // namespace vorn::surfaces::items
