#include "design/short_name.h"

#include <memory>

#include <unicode/regex.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

namespace vorn::design::ShortName {

std::string_view trimWhitespace(std::string_view text) {
  const auto* s = reinterpret_cast<const uint8_t*>(text.data());
  auto length = static_cast<int32_t>(text.size());
  int32_t begin = 0;
  while (begin < length) {
    int32_t next = begin;
    UChar32 c;
    U8_NEXT(s, next, length, c);
    if (c < 0 || !u_isUWhiteSpace(c)) break;
    begin = next;
  }
  int32_t end = length;
  while (end > begin) {
    int32_t prev = end;
    UChar32 c;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
    U8_PREV(s, 0, prev, c);
#pragma GCC diagnostic pop
    if (c < 0 || !u_isUWhiteSpace(c)) break;
    end = prev;
  }
  return text.substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin));
}

std::string of(std::string_view name) {
  std::string trimmed(trimWhitespace(name));
  if (trimmed.empty()) return trimmed;

  UErrorCode status = U_ZERO_ERROR;
  thread_local std::unique_ptr<icu::RegexPattern> pattern;
  if (!pattern) {
    pattern.reset(icu::RegexPattern::compile(icu::UnicodeString(u"\\s*(?://|\\||\\(|\\[|,|\\s-\\s).*$"), 0, status));
    if (U_FAILURE(status)) {
      pattern.reset();
      return trimmed;
    }
  }
  icu::UnicodeString text = icu::UnicodeString::fromUTF8(trimmed);
  std::unique_ptr<icu::RegexMatcher> matcher(pattern->matcher(text, status));
  if (U_FAILURE(status) || !matcher->find(status) || U_FAILURE(status)) return trimmed;
  int32_t start = matcher->start(status);
  if (U_FAILURE(status)) return trimmed;
  std::string before;
  text.tempSubString(0, start).toUTF8String(before);
  std::string cut(trimWhitespace(before));
  return cut.empty() ? trimmed : cut;
}

}  // namespace vorn::design::ShortName
