#pragma once
// Small Unicode text helpers (UTF-8 in and out).

#include <cstddef>
#include <string>
#include <string_view>

namespace vorn::text {

// The bytes as UTF-8, each invalid sequence replaced by U+FFFD.
std::string sanitizeUTF8(std::string_view bytes);

// Trims Unicode white space (spaces, tabs, line breaks, line and paragraph separators).
std::string_view trimWhitespace(std::string_view utf8);
// Trims space separators (category Zs) and tabs, but not line breaks.
std::string_view trimSpacesAndTabs(std::string_view utf8);

// The first `count` user-perceived characters (grapheme clusters).
std::string graphemePrefix(std::string_view utf8, std::size_t count);
std::size_t graphemeCount(std::string_view utf8);

// The text lower-cased by Unicode's full mapping in the locale (an ICU identifier; empty: the
// root locale, the same everywhere). Invalid UTF-8 comes back repaired.
std::string lowercased(std::string_view utf8, std::string_view locale = {});

// Whether the first code point is an upper-case letter.
bool startsWithUppercaseLetter(std::string_view utf8);

// Replaces every occurrence of `from` with `to`.
std::string replaceAll(std::string_view subject, std::string_view from, std::string_view to);

}  // namespace vorn::text
