/*
 * Composes titles to NFC so that comparing their bytes gives the title order. A TitleKey composes
 * once, when built, while titleBefore composes both of its arguments on each call.
 */
#include "state/calendar/title_order.h"

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <algorithm>

namespace vorn::state {
namespace {

bool isASCII(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::string composedForm(std::string_view utf8) {
  if (isASCII(utf8)) return std::string(utf8);  // ASCII is already composed
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
  // Invalid UTF-8 reads as U+FFFD, so every title has a composed form.
  icu::UnicodeString text = icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
  // Without a normalizer the title still passes through UTF-16 and back, so invalid bytes become
  // U+FFFD here too and only the composition is lost.
  if (U_FAILURE(status) || !nfc) {
    std::string out;
    text.toUTF8String(out);
    return out;
  }
  icu::UnicodeString normal = nfc->normalize(text, status);
  std::string out;
  (U_SUCCESS(status) ? normal : text).toUTF8String(out);
  return out;
}

}  // namespace

TitleKey::TitleKey(std::string_view utf8) : composed_(composedForm(utf8)) {}

bool titleBefore(std::string_view a, std::string_view b) { return TitleKey(a) < TitleKey(b); }

}  // namespace vorn::state
