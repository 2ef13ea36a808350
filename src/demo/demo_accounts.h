#pragma once
// The sample WhatsApp numbers and Google calendar accounts, changed in place by the account
// routes of the sample service.
//
//   DemoAccounts accounts = DemoAccounts::one();
//   std::string id = accounts.addNumber();          // "vorn_2", then "vorn_3" ...

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "api/wire/types.h"

namespace vorn::demo {

struct DemoAccounts {
  std::vector<api::WhatsAppAccount> numbers;
  std::vector<api::CalendarAccount> google;
  bool multi = false;
  std::optional<api::CalendarTarget> defaultTarget;
  // The suffix of the newest "vorn_" id; it only grows, so no id is handed out twice.
  std::int64_t lastNumberSuffix = 0;

  // The one sample set: the owner's number, the owner's Google account with three calendars.
  static DemoAccounts one();

  // Appends a new number waiting for its QR link and returns its id.
  std::string addNumber();
  std::optional<api::WhatsAppAccount> rename(std::string_view id, std::string label);
  std::optional<api::CalendarItem> setRead(bool read, std::string_view account, std::string_view calendar);
  std::optional<api::CalendarTarget> makeDefault(std::string_view account, std::string_view calendar);
  // Removes the numbers with this id, never the default one.
  void removeNumber(std::string_view id);
  // Removes the accounts with this id, never the owner's own.
  void removeGoogle(std::string_view id);
};

// The sample owner, shared by the accounts and the profile.
inline constexpr std::string_view sampleOwnerName = "Alex Morgan";
inline constexpr std::string_view sampleOwnerEmail = "alex.morgan@sample-mail.example";

}  // namespace vorn::demo
