/*
 * Shortens a display name by trimming it, finding the first note separator with an ICU regular
 * expression and trimming what stands before it. Any ICU error falls back to the trimmed name.
 */
#include "design/short_name.h"

#include "text/text.h"

#include <memory>

#include <unicode/regex.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

namespace vorn::design::ShortName {


std::string of(std::string_view name) {
  std::string trimmed(text::trimWhitespace(name));
  if (trimmed.empty()) return trimmed;

  UErrorCode status = U_ZERO_ERROR;
  // Compiled once per thread and reused; a failed compile leaves it null, so the next call tries
  // again.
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
  // This index counts UTF-16 units, so the cut is made on the ICU string and not on the UTF-8
  // bytes.
  int32_t start = matcher->start(status);
  if (U_FAILURE(status)) return trimmed;
  std::string before;
  text.tempSubString(0, start).toUTF8String(before);
  std::string cut(text::trimWhitespace(before));
  // For "(work)" the match starts at 0 and nothing is left, so the whole name is returned.
  return cut.empty() ? trimmed : cut;
}

}  // namespace vorn::design::ShortName
