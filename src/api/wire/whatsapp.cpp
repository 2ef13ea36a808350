/*
 * Picks the numeric characters out of a text with ICU and builds a WhatsApp person handle from
 * them, refusing numbers that are too short.
 */
#include "api/wire/whatsapp.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cstdint>

namespace vorn::api::whatsapp {

namespace {

bool isNumeral(UChar32 c) {
  auto type = u_charType(c);
  return type == U_DECIMAL_DIGIT_NUMBER || type == U_LETTER_NUMBER || type == U_OTHER_NUMBER;
}

}  // namespace

std::string numerals(std::string_view text) {
  std::string out;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  auto length = static_cast<std::int32_t>(text.size());
  std::int32_t i = 0;
  while (i < length) {
    std::int32_t start = i;
    UChar32 c = 0;
    U8_NEXT(bytes, i, length, c);
    // U8_NEXT moves i past the character and sets c below zero for malformed UTF-8, which is left
    // out.
    if (c >= 0 && isNumeral(c)) out.append(text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(i - start)));
  }
  return out;
}

std::optional<std::string> personHandleOfPhone(std::string_view phone) {
  std::string digits = numerals(phone);
  std::size_t count = 0;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(digits.data());
  auto length = static_cast<std::int32_t>(digits.size());
  // Counts characters, not bytes: eight Arabic-Indic digits take 16 bytes but count as 8.
  for (std::int32_t i = 0; i < length; ++count) U8_FWD_1(bytes, i, length);
  if (count < 8) return std::nullopt;
  return digits + std::string(personSuffix);
}

}  // namespace vorn::api::whatsapp
