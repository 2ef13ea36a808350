/*
 * Chooses the words, tint and photo shown for linked accounts. Look-ups by account id resolve the
 * id to a list position first and build their answer from that entry, so name, tag and place agree
 * on label and tint. Position 0 counts as the first number, which makes the order of the list part
 * of the input. The code holds no state, and an id that is absent or not in the list gives no
 * result, except for the photo, which then falls back to the profile's.
 */
#include "state/accounts/account_names.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "text/text.h"

namespace vorn::state {

namespace {

// Positions of the first entry with the id.
std::optional<std::size_t> position(const Numbers& numbers, const std::optional<std::string>& id) {
  if (!id) return std::nullopt;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    if (numbers[i].id == *id) return i;
  }
  return std::nullopt;
}

}  // namespace

// A label of spaces alone trims to nothing and gets the fallback word, just like an empty one.
std::string accountLabel(const api::WhatsAppAccount& account, bool isFirst) {
  std::string label = std::string(text::trimWhitespace(account.label));
  if (!label.empty()) return label;
  return isFirst ? "Personal" : "Work";
}

// The label is trimmed before it is tested, while the e-mail address is only checked for being
// empty and returned as it stands.
std::string accountName(const api::CalendarAccount& account) {
  if (account.label) {
    std::string label = std::string(text::trimWhitespace(*account.label));
    if (!label.empty()) return label;
  }
  if (account.email && !account.email->empty()) return *account.email;
  return "Google Calendar";
}

std::string WhatsAppNumber::spaced(std::string_view text) {
  if (text.empty() || text.front() != '+') return std::string(text);
  std::vector<std::string> digits;
  std::vector<UChar32> values;
  int32_t i = 0;
  const auto length = static_cast<int32_t>(text.size());
  while (i < length) {
    int32_t start = i;
    UChar32 c;
    // Moves i past the whole character, or past an ill-formed sequence with c negative, so the
    // loop advances on bad UTF-8 too.
    U8_NEXT(text.data(), i, length, c);
    if (c < 0) continue;
    auto type = u_charType(c);
    if (type == U_DECIMAL_DIGIT_NUMBER || type == U_LETTER_NUMBER || type == U_OTHER_NUMBER) {
      digits.emplace_back(text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(i - start)));
      // Only decimal digits have a value here. Other number characters, such as Roman numerals,
      // are counted but store -1, so they cannot match a country code below.
      values.push_back(u_charDigitValue(c));
    }
  }
  auto join = [&](std::size_t from, std::size_t to) {
    std::string out;
    for (std::size_t k = from; k < to; ++k) out += digits[k];
    return out;
  };
  // The size is tested first, which keeps values[0] and values[1] in range. "+919876543210" has 12
  // digits: 2 to 6 give "98765" and 7 to 11 give "43210". The groups keep the script the digits
  // were written in; the prefix is ASCII.
  if (digits.size() == 12 && values[0] == 9 && values[1] == 1) {
    return "+91 " + join(2, 7) + " " + join(7, 12);
  }
  if (digits.size() == 11 && values[0] == 1) {
    return "+1 " + join(1, 4) + " " + join(4, 7) + " " + join(7, 11);
  }
  return std::string(text);
}

// Works with a single number too, unlike numberTag and numberPlace, which stay silent below two.
std::optional<std::string> numberName(const Numbers& numbers, const std::optional<std::string>& id) {
  auto at = position(numbers, id);
  if (!at) return std::nullopt;
  return accountLabel(numbers[*at], *at == 0);
}

std::optional<design::NumberTagLook> numberTag(const Numbers& numbers, const std::optional<std::string>& filter,
                                               const std::optional<std::string>& id) {
  if (numbers.size() < 2 || filter) return std::nullopt;
  auto at = position(numbers, id);
  if (!at) return std::nullopt;
  return design::NumberTagLook{accountLabel(numbers[*at], *at == 0), static_cast<long long>(*at)};
}

std::optional<NumberPlace> numberPlace(const Numbers& numbers, const std::optional<std::string>& id) {
  if (numbers.size() < 2) return std::nullopt;
  auto at = position(numbers, id);
  if (!at) return std::nullopt;
  const auto& entry = numbers[*at];
  std::optional<std::string> number;
  if (entry.number) number = WhatsAppNumber::spaced(*entry.number);
  return NumberPlace{accountLabel(entry, *at == 0), number, static_cast<long long>(*at)};
}

std::optional<std::string> ownerPhoto(const Numbers& numbers, const std::optional<std::string>& firstNumberID,
                                      const std::optional<std::string>& profilePhoto,
                                      const std::optional<std::string>& id) {
  auto at = position(numbers, id);
  if (!at) return profilePhoto;
  const auto& entry = numbers[*at];
  if (entry.photo) return entry.photo;
  // Reached only by a known number without a photo of its own. Any other number gets none, so the
  // profile's picture is not shown for it.
  if ((firstNumberID && entry.id == *firstNumberID) || entry.id == localWhatsAppID) return profilePhoto;
  return std::nullopt;
}

}  // namespace vorn::state
