#pragma once
// Which time a loop shows, in which wording and colour, and the lines that say when a snoozed
// loop comes back and when the assistant checks back. Pure functions; now and the calendar are
// handed in.
//
//   ItemMoment m = ItemWhen::row(row, now, calendar);   // {due, countdown, dueNow}
//   ItemWhen::backLine(row, formatter);                 // "Back tomorrow at 9 AM"
//   auto formatter = ItemWhen::formatter(fixedNow, sources);

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "api/wire/loops.h"
#include "design/calendar.h"
#include "design/color.h"
#include "design/item_when.h"
#include "design/when_formatter.h"

namespace vorn::surfaces::items {

using Instant = std::chrono::system_clock::time_point;

// A time to show for a loop: the date, its wording style and its colour (none: neutral).
struct ItemMoment {
  Instant date;
  design::WhenStyle style = design::WhenStyle::moment;
  std::optional<design::Meaning> meaning;
  bool operator==(const ItemMoment&) const = default;
};

// Now in whole epoch milliseconds, halves away from zero.
std::int64_t nowMilliseconds(Instant now);
// A wire time as an instant (clamped to the time type's range).
Instant wireTime(std::int64_t milliseconds);

namespace ItemWhen {

ItemMoment row(const api::CommitmentRow& row, Instant now, const design::Calendar& calendar);
std::optional<Instant> due(const api::CommitmentRow& row);
Instant asked(const api::CommitmentRow& row);
bool isCheckBack(const api::CommitmentRow& row, Instant now);
// "Back " and the sentence of the snooze's end while it lies ahead of the formatter's now.
std::optional<std::string> backLine(const api::CommitmentRow& row, const design::WhenFormatter& formatter);
// "Vorn checks back " and the sentence of fireAt while the loop is a check-back loop.
std::optional<std::string> checkBackLine(const api::CommitmentRow& row, const design::WhenFormatter& formatter);

inline design::WhenFormatter formatter(std::optional<Instant> now, const design::ItemWhen::Sources& sources) {
  return design::ItemWhen::formatter(now, sources);
}

}  // namespace ItemWhen

}  // namespace vorn::surfaces::items
