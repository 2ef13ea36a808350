#pragma once
// The localized standard order of names: locale-aware, case-insensitive (accents count), runs
// of digits by their numeric value, ties broken by code points so the order is total.
//
//   localizedStandardCompare("Item 2", "item 10") < 0

#include <string>
#include <string_view>

#include "platform/environment.h"

namespace vorn::platform {

// The user's collation locale: LC_ALL, else LC_COLLATE, else LANG, without encoding or
// modifier ("de_DE.UTF-8" gives "de_DE"); empty (the root order) for C, POSIX or none.
std::string collationLocale(const EnvironmentLookup& environment);

// Negative, zero or positive. Zero only for equal texts. Never fails: a locale ICU does not
// know falls back to the root order. Not valid UTF-8 compares by its replacement characters.
int localizedStandardCompare(std::string_view a, std::string_view b, std::string_view locale);
// The same in the process's collation locale (read once).
int localizedStandardCompare(std::string_view a, std::string_view b);

}  // namespace vorn::platform
