/*
 * Decodes and encodes UTF-8 and builds trimming, character counting, cutting and loose matching on
 * top. Input text passes through decodeUtf8 first, so ill-formed bytes turn into U+FFFD in the
 * same way for each helper. ICU supplies character categories, lower-casing and grapheme
 * boundaries, working on UTF-16 strings made by toUnicode. No state is kept between calls.
 */
#include "unicode_text.h"

#include <memory>

#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/locid.h>

namespace vorn::ocr {

namespace {

constexpr char32_t replacement = 0xFFFD;

// Tab to carriage return and U+0085 are control characters by category, so the separator test
// alone would miss them. The no-break space U+00A0 is a space separator and is trimmed as well.
bool isTrimmable(char32_t c) {
  if ((c >= 0x09 && c <= 0x0D) || c == 0x85) {
    return true;
  }
  const auto type = u_charType(static_cast<UChar32>(c));
  return type == U_SPACE_SEPARATOR || type == U_LINE_SEPARATOR || type == U_PARAGRAPH_SEPARATOR;
}

icu::UnicodeString toUnicode(std::string_view text) {
  // Goes through our own decoder so ill-formed input maps the same way everywhere.
  icu::UnicodeString result;
  for (const char32_t c : decodeUtf8(text)) {
    result.append(static_cast<UChar32>(c));
  }
  return result;
}

std::string toUtf8(const icu::UnicodeString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}

}  // namespace

std::u32string decodeUtf8(std::string_view text) {
  std::u32string out;
  // A scalar takes at least one byte, so the byte count is an upper bound.
  out.reserve(text.size());
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    if (b0 < 0x80) {
      out.push_back(b0);
      ++i;
      continue;
    }
    std::size_t length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    // C0 and C1 could only begin overlong forms and F5 upwards would exceed U+10FFFF. Those bytes
    // and stray continuation bytes each become one U+FFFD in the last branch.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
      length = 2;
      value = b0 & 0x1Fu;
      minimum = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
      length = 3;
      value = b0 & 0x0Fu;
      minimum = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
      length = 4;
      value = b0 & 0x07u;
      minimum = 0x10000;
    } else {
      out.push_back(replacement);
      ++i;
      continue;
    }
    std::size_t consumed = 1;
    bool ok = true;
    for (; consumed < length; ++consumed) {
      if (i + consumed >= n) {
        ok = false;
        break;
      }
      const auto b = static_cast<unsigned char>(text[i + consumed]);
      if ((b & 0xC0u) != 0x80u) {
        ok = false;
        break;
      }
      // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
      value = (value << 6) | (b & 0x3Fu);
    }
    // `minimum` rejects overlong forms, such as E0 80 80, which decodes to 0. Surrogates and
    // values above U+10FFFF are refused as well.
    if (!ok || value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
      out.push_back(replacement);
      // A complete but invalid sequence is skipped whole, so ED A0 80 gives one U+FFFD. A broken
      // one skips only the bytes accepted so far, so E2 82 41 gives U+FFFD and then "A".
      i += ok ? length : consumed;
      continue;
    }
    out.push_back(value);
    i += length;
  }
  return out;
}

// Expects a scalar value such as decodeUtf8 yields; the value alone selects one to four bytes.
void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// Works on scalars so that multi-byte spaces are recognised whole. Text made only of white space
// gives an empty string, and ill-formed bytes inside the kept part come back as U+FFFD.
std::string trimmed(std::string_view text) {
  const std::u32string scalars = decodeUtf8(text);
  std::size_t begin = 0;
  std::size_t end = scalars.size();
  while (begin < end && isTrimmable(scalars[begin])) {
    ++begin;
  }
  while (end > begin && isTrimmable(scalars[end - 1])) {
    --end;
  }
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = begin; i < end; ++i) {
    appendUtf8(out, scalars[i]);
  }
  return out;
}

namespace {

// Calls `boundary(offset)` for each grapheme boundary after the start, in UTF-16 offsets.
template <class F>
void forEachCharacterEnd(const icu::UnicodeString& text, F boundary) {
  // The root locale keeps the boundaries independent of the user's settings.
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::BreakIterator> it(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
  if (U_FAILURE(status) || !it) {
    // Without break data fall back to code points.
    for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) {
      // Passes the end of the code point, stepping over both halves of a surrogate pair. A false
      // return from the callback ends the walk.
      if (!boundary(text.moveIndex32(i, 1))) {
        return;
      }
    }
    return;
  }
  it->setText(text);
  it->first();
  for (int32_t pos = it->next(); pos != icu::BreakIterator::DONE; pos = it->next()) {
    if (!boundary(pos)) {
      return;
    }
  }
}

}  // namespace

std::size_t characterCount(std::string_view text) {
  if (text.empty()) {
    return 0;
  }
  const icu::UnicodeString u = toUnicode(text);
  std::size_t count = 0;
  forEachCharacterEnd(u, [&](int32_t) {
    ++count;
    return true;
  });
  return count;
}

std::string characterPrefix(std::string_view text, std::size_t count) {
  const icu::UnicodeString u = toUnicode(text);
  if (count == 0) {
    return {};
  }
  std::size_t seen = 0;
  // Starts at the full length, so a count beyond the number of characters returns the whole text.
  // For "e", U+0301, "x" and count 1 the cut lands at 2, keeping the accent with its letter.
  int32_t cut = u.length();
  forEachCharacterEnd(u, [&](int32_t pos) {
    ++seen;
    if (seen == count) {
      cut = pos;
      return false;
    }
    return true;
  });
  return toUtf8(icu::UnicodeString(u, 0, cut));
}

std::string squashed(std::string_view text) {
  icu::UnicodeString u = toUnicode(text);
  // Lower-casing comes before the filter because it can change the number of code points. The root
  // locale avoids language-specific mappings such as the Turkish dotless i.
  u.toLower(icu::Locale::getRoot());
  std::string out;
  out.reserve(text.size());
  for (int32_t i = 0; i < u.length(); i = u.moveIndex32(i, 1)) {
    const UChar32 c = u.char32At(i);
    const auto mask = U_GET_GC_MASK(c);
    // The number mask covers more than decimal digits, so "½" stays, while "42.50" becomes "4250".
    if ((mask & (U_GC_L_MASK | U_GC_M_MASK | U_GC_N_MASK)) != 0) {
      appendUtf8(out, static_cast<char32_t>(c));
    }
  }
  return out;
}

}  // namespace vorn::ocr
