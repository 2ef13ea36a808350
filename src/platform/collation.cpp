/*
 * Compares names the way the user's locale sorts them, with ICU doing the ordering and byte order
 * settling ties. The environment gives the locale name, a per-thread cache supplies the collator
 * for it, and a comparison that ICU calls equal or cannot do falls through to codePointOrder.
 */
#include "platform/collation.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/stringpiece.h>

#include <map>
#include <memory>

namespace vorn::platform {

std::string collationLocale(const EnvironmentLookup& environment) {
  std::string value;
  for (const char* name : {"LC_ALL", "LC_COLLATE", "LANG"}) {
    // A variable set to an empty text counts as unset, so the next name is tried.
    if (auto found = environment(name); found && !found->empty()) {
      value = *found;
      break;
    }
  }
  // Cut before the test for C, so that C.UTF-8 also gives the root order.
  value = value.substr(0, value.find_first_of(".@"));
  if (value == "C" || value == "POSIX") return {};
  return value;
}

namespace {

std::unique_ptr<icu::Collator> makeCollator(const std::string& locale) {
  UErrorCode status = U_ZERO_ERROR;
  icu::Locale icuLocale = locale.empty() ? icu::Locale::getRoot() : icu::Locale::createCanonical(locale.c_str());
  std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(icuLocale, status));
  if (U_FAILURE(status) || !collator) {
    status = U_ZERO_ERROR;
    collator.reset(icu::Collator::createInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status)) return nullptr;
  }
  // Secondary strength compares letters and accents but leaves out case, so Item and item come out
  // equal here and are separated later by codePointOrder.
  collator->setStrength(icu::Collator::SECONDARY);
  status = U_ZERO_ERROR;
  collator->setAttribute(UCOL_NUMERIC_COLLATION, UCOL_ON, status);
  return collator;
}

// Collators are not shared between threads: one per thread and locale.
icu::Collator* collatorFor(std::string_view locale) {
  thread_local std::map<std::string, std::unique_ptr<icu::Collator>, std::less<>> collators;
  auto found = collators.find(locale);
  // A null collator is cached as well, so that locale keeps code point order on this thread
  // without another attempt.
  if (found == collators.end()) found = collators.emplace(std::string(locale), makeCollator(std::string(locale))).first;
  return found->second.get();
}

int codePointOrder(std::string_view a, std::string_view b) {
  int result = a.compare(b);  // UTF-8 byte order is code point order
  return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

}  // namespace

int localizedStandardCompare(std::string_view a, std::string_view b, std::string_view locale) {
  if (auto* collator = collatorFor(locale)) {
    UErrorCode status = U_ZERO_ERROR;
    auto result = collator->compareUTF8(icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
                                        icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status);
    if (U_SUCCESS(status) && result != UCOL_EQUAL) return result == UCOL_LESS ? -1 : 1;
  }
  return codePointOrder(a, b);
}

int localizedStandardCompare(std::string_view a, std::string_view b) {
  static const std::string locale = collationLocale(processEnvironment());
  return localizedStandardCompare(a, b, locale);
}

}  // namespace vorn::platform
