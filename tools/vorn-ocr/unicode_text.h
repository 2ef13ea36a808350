// Unicode helpers over UTF-8 strings: scalars, trimming, user-perceived characters.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vorn::ocr {

// The scalars of a UTF-8 text; an ill-formed sequence becomes U+FFFD.
std::u32string decodeUtf8(std::string_view text);
void appendUtf8(std::string& out, char32_t scalar);

// Strips leading and trailing white space and line breaks (separators, U+0009..U+000D, U+0085).
std::string trimmed(std::string_view text);

// Number of extended grapheme clusters.
std::size_t characterCount(std::string_view text);

// The first `count` extended grapheme clusters.
std::string characterPrefix(std::string_view text, std::size_t count);

// Lower-cased, keeping only letters, marks and digits of every script.
std::string squashed(std::string_view text);

}  // namespace vorn::ocr
