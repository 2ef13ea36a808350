/*
 * Decodes UTF-8 by code point for trimming and repair, and hands whole strings to ICU for grapheme
 * clusters and full case mapping. Both trims run one template over next and previous and return
 * views into the caller's bytes, so their result lives only as long as the input. Lengths and
 * offsets pass through ICU's int32_t, so inputs are to stay below 2 GiB.
 */
#include "text/text.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <memory>

#include "text/ascii.h"

namespace vorn::text {
namespace {

// Decodes the code point at i (advancing i); invalid sequences give a negative value.
UChar32 next(std::string_view s, std::size_t& i) {
  UChar32 c = 0;
  auto length = static_cast<int32_t>(s.size());
  auto offset = static_cast<int32_t>(i);
  U8_NEXT(reinterpret_cast<const uint8_t*>(s.data()), offset, length, c);
  i = static_cast<std::size_t>(offset);
  return c;
}

// Decodes the code point ending just before i (moving i back); invalid gives a negative value.
UChar32 previous(std::string_view s, std::size_t& i) {
  // Needs i > 0. Goes back over at most three continuation bytes to a possible lead byte: for C3
  // A9 with i = 2, start moves from 1 to 0.
  std::size_t start = i - 1;
  while (start > 0 && i - start < 4 && (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80) --start;
  std::size_t at = start;
  UChar32 c = next(s, at);
  // The forward decode must end exactly at i. For 61 80 it starts at 61 and ends one byte short,
  // so only the last byte is given back, as invalid.
  if (at == i) {
    i = start;
    return c;
  }
  i -= 1;
  return -1;
}

template <class Keep>
std::string_view trim(std::string_view s, Keep isTrimmed) {
  std::size_t start = 0;
  while (start < s.size()) {
    std::size_t at = start;
    UChar32 c = next(s, at);
    // Invalid bytes are never trimmed; they end the loop and stay in the result.
    if (c < 0 || !isTrimmed(c)) break;
    start = at;
  }
  std::size_t end = s.size();
  // When everything was trimmed from the front, start equals end, so this loop is skipped and the
  // view is empty.
  while (end > start) {
    std::size_t at = end;
    UChar32 c = previous(s, at);
    if (c < 0 || !isTrimmed(c)) break;
    end = at;
  }
  return s.substr(start, end - start);
}

}  // namespace

std::string sanitizeUTF8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte < 0x80) {
      out.push_back(static_cast<char>(byte));
      ++i;
      continue;
    }
    std::size_t start = i;
    UChar32 c = next(bytes, i);
    if (c < 0) {
      // One U+FFFD for each failed decode; next has already moved i past the bad bytes, so the
      // loop goes on.
      out.append("\xEF\xBF\xBD");
    } else {
      out.append(bytes.substr(start, i - start));
    }
  }
  return out;
}

std::string_view trimWhitespace(std::string_view utf8) {
  return trim(utf8, [](UChar32 c) {
    return u_isUWhiteSpace(c) || c == 0x85 || (c >= 0x0A && c <= 0x0D);
  });
}

std::string_view trimSpacesAndTabs(std::string_view utf8) {
  // The tab needs its own test because it is a control character, not category Zs; the no-break
  // space U+00A0 is in Zs and is trimmed.
  return trim(utf8, [](UChar32 c) { return c == '\t' || u_charType(c) == U_SPACE_SEPARATOR; });
}

std::string graphemePrefix(std::string_view utf8, std::size_t count) {
  icu::UnicodeString string = icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::BreakIterator> it(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
  // Without an iterator, count is taken in UTF-16 units instead of clusters; graphemeCount falls
  // back to code points.
  if (U_FAILURE(status) || !it) {
    std::string all;
    string.tempSubString(0, static_cast<int32_t>(count)).toUTF8String(all);
    return all;
  }
  it->setText(string);
  int32_t end = it->first();
  for (std::size_t n = 0; n < count; ++n) {
    int32_t following = it->next();
    // A count beyond the text keeps the last boundary, so the whole text comes back; count 0
    // leaves end at 0 and gives an empty string.
    if (following == icu::BreakIterator::DONE) break;
    end = following;
  }
  std::string out;
  string.tempSubString(0, end).toUTF8String(out);
  return out;
}

std::size_t graphemeCount(std::string_view utf8) {
  icu::UnicodeString string = icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::BreakIterator> it(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
  if (U_FAILURE(status) || !it) return static_cast<std::size_t>(string.countChar32());
  it->setText(string);
  std::size_t n = 0;
  it->first();
  while (it->next() != icu::BreakIterator::DONE) ++n;
  return n;
}

std::string lowercased(std::string_view utf8, std::string_view locale) {
  const bool ascii = std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (ascii && locale.empty()) return asciiLower(utf8);
  icu::UnicodeString text = icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
  if (locale.empty()) {
    text.toLower(icu::Locale::getRoot());
  } else {
    text.toLower(icu::Locale(std::string(locale).c_str()));
  }
  std::string out;
  text.toUTF8String(out);
  return out;
}

bool startsWithUppercaseLetter(std::string_view utf8) {
  if (utf8.empty()) return false;
  std::size_t i = 0;
  UChar32 c = next(utf8, i);
  return c >= 0 && u_isUAlphabetic(c) && u_isUUppercase(c);
}

std::string replaceAll(std::string_view subject, std::string_view from, std::string_view to) {
  std::string out;
  // An empty from would match without moving pos on, and the loop would never end.
  if (from.empty()) return std::string(subject);
  std::size_t pos = 0;
  for (;;) {
    std::size_t hit = subject.find(from, pos);
    if (hit == std::string_view::npos) break;
    out.append(subject.substr(pos, hit - pos));
    out.append(to);
    // The search goes on behind the match in subject, so inserted text is not searched again: "aa"
    // to "b" turns "aaa" into "ba".
    pos = hit + from.size();
  }
  out.append(subject.substr(pos));
  return out;
}

}  // namespace vorn::text
