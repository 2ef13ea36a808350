#pragma once
// ASCII helpers for protocol and file text (header lines, desktop entries, URLs, extensions), where
// only ASCII spaces and letters have meaning. Header-only, without ICU: every layer may use them.

#include <string>
#include <string_view>

namespace vorn::text {

// Space, tab, line feed, carriage return, vertical tab, form feed.
constexpr bool isASCIIWhitespace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

constexpr std::string_view trimASCIIWhitespace(std::string_view text) {
  while (!text.empty() && isASCIIWhitespace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isASCIIWhitespace(text.back())) text.remove_suffix(1);
  return text;
}

// A to Z lowered; every other byte kept.
inline std::string asciiLower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

}  // namespace vorn::text
