/*
 * Checks that a text is well-formed UTF-8, then percent-encodes it byte by byte into one path
 * segment. Multi-byte characters need no decoding at that stage, because none of their bytes is in
 * the allowed set.
 */
#include "api/wire/path_segment.h"

#include <cstdint>

namespace vorn::api {
namespace {

// Unreserved characters, sub-delimiters, ":" and "@": what a path segment may hold as is.
bool allowedInSegment(unsigned char c) {
  // Explicit ranges keep the test to ASCII and independent of the locale.
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  switch (c) {
    case '-': case '.': case '_': case '~':
    case '!': case '$': case '&': case '\'': case '(': case ')': case '*': case '+': case ',':
    case ';': case '=': case ':': case '@':
      return true;
    default:
      return false;
  }
}

bool isValidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    std::uint32_t point = 0;
    if (lead < 0x80) {
      ++i;
      continue;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2;
      point = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3;
      point = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4;
      point = lead & 0x07;
    } else {
      // A stray continuation byte (0x80 to 0xBF) or a lead byte from 0xF8 up.
      return false;
    }
    // Must come before the loop, which would otherwise read past a sequence cut short by the end.
    if (i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      point = (point << 6) | (next & 0x3F);
    }
    // Refuses overlong forms: C0 AF decodes to 0x2F, a "/", below the two-byte minimum of 0x80.
    const std::uint32_t smallest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    if (point < smallest || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

}  // namespace

std::optional<std::string> encodePathSegment(std::string_view text) {
  if (text.empty() || !isValidUtf8(text)) return std::nullopt;
  // Dots are allowed characters, so the loop would pass these two texts through unchanged.
  if (text == ".") return std::string("%2E");
  if (text == "..") return std::string("%2E%2E");
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (allowedInSegment(c)) {
      out += ch;
    } else {
      // "%" is not allowed as is either, so input already encoded is encoded again: "%2F" becomes
      // "%252F".
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  }
  return out;
}

}  // namespace vorn::api
