#pragma once
// How numbers and Google accounts are named everywhere, the phone-number wording, and the
// look-ups by account id that the root model forwards (name, tag, place, owner photo).
//
//   accountLabel(account, /*isFirst=*/true);     // "Personal" when unlabelled
//   WhatsAppNumber::spaced("+91 98765-43210");   // "+91 98765 43210"
//   numberTag(numbers, filter, item.accountId);  // none with one number or a chosen filter
//
// `numbers` lists the default number first; a number's tint is its position there.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "api/wire/accounts.h"
#include "api/wire/calendar.h"
#include "design/looks.h"

namespace vorn::state {

// The account id that stands for the default number when the service marks none.
inline constexpr std::string_view localWhatsAppID = "whatsapp:local";

// The trimmed label, else "Personal" for the first number and "Work" for any other.
std::string accountLabel(const api::WhatsAppAccount& account, bool isFirst);
// The trimmed label, else the e-mail address, else "Google Calendar".
std::string accountName(const api::CalendarAccount& account);

namespace WhatsAppNumber {
// "+91 " and two groups of five, or "+1 " and groups of three, three and four; any other text
// unchanged. Digits of every script count.
std::string spaced(std::string_view text);
}  // namespace WhatsAppNumber

struct NumberPlace {
  std::string name;
  std::optional<std::string> number;
  long long tint = 0;
  bool operator==(const NumberPlace&) const = default;
};

using Numbers = std::vector<api::WhatsAppAccount>;

std::optional<std::string> numberName(const Numbers& numbers, const std::optional<std::string>& id);
std::optional<design::NumberTagLook> numberTag(const Numbers& numbers, const std::optional<std::string>& filter,
                                               const std::optional<std::string>& id);
std::optional<NumberPlace> numberPlace(const Numbers& numbers, const std::optional<std::string>& id);
// The number's own photo; the profile's WhatsApp photo for an unknown id or for the default
// number (firstNumberID or "whatsapp:local") without one.
std::optional<std::string> ownerPhoto(const Numbers& numbers, const std::optional<std::string>& firstNumberID,
                                      const std::optional<std::string>& profilePhoto,
                                      const std::optional<std::string>& id);

}  // namespace vorn::state
