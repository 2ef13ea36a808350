#pragma once
// A UTF-8 check without ICU, for layers that judge bytes before they take them as text (a file
// of the user's, a program's output). Header-only: every layer may use it.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vorn::text {

// Strict UTF-8: no overlong forms, surrogates or values past U+10FFFF, no sequence cut short.
constexpr bool isValidUTF8(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    std::size_t extra = 0;
    std::uint32_t value = 0;
    if ((c & 0xE0) == 0xC0) {
      extra = 1, value = c & 0x1Fu;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2, value = c & 0x0Fu;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3, value = c & 0x07u;
    } else {
      return false;
    }
    if (i + extra >= bytes.size()) return false;
    for (std::size_t k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(bytes[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      value = value << 6 | (next & 0x3Fu);
    }
    constexpr std::uint32_t least[] = {0, 0x80, 0x800, 0x10000};
    if (value < least[extra] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

}  // namespace vorn::text
