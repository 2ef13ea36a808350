/*
 * Builds the sample set of numbers and calendar accounts and edits it in place. Edits look their
 * record up by id and hand back a copy of the changed one, or nothing when no id matches.
 * makeDefault keeps two views of the default calendar in step: the isDefault flag on each calendar
 * and the separate defaultTarget. Ids for added numbers come from a counter that removal doesn't
 * touch.
 */
#include "demo/demo_accounts.h"

#include <algorithm>

namespace vorn::demo {
namespace {

api::CalendarItem calendar(std::string id, std::string name, std::string color, bool isDefault, bool primary,
                           bool read, bool writable) {
  api::CalendarItem item;
  item.id = std::move(id);
  item.name = std::move(name);
  item.color = std::move(color);
  item.isDefault = isDefault;
  item.primary = primary;
  item.read = read;
  item.writable = writable;
  return item;
}

// one() creates the account under this id and removeGoogle refuses it, so both have to use the
// same constant.
constexpr std::string_view ownerAccount = "composio_calendar";

}  // namespace

DemoAccounts DemoAccounts::one() {
  DemoAccounts accounts;
  api::WhatsAppAccount number;
  number.id = "whatsapp:local";
  number.isDefault = true;
  number.label = "Personal";
  number.linkedAt = 1759000000000;
  number.number = "+91 98765 43210";
  number.status = "connected";
  accounts.numbers.push_back(std::move(number));

  api::CalendarAccount google;
  google.id = std::string(ownerAccount);
  google.email = std::string(sampleOwnerEmail);
  google.color = 0;
  google.status = api::CalendarAccount::Status::Case::connected;
  google.calendars = {calendar("primary", std::string(sampleOwnerName), "#7986cb", true, true, true, true),
                      calendar("family", "Family", "#33b679", false, false, true, true),
                      calendar("holidays", "Holidays in India", "#e67c73", false, false, false, false)};
  accounts.google.push_back(std::move(google));
  accounts.multi = false;
  api::CalendarTarget target;
  target.accountId = std::string(ownerAccount);
  target.calendarId = "primary";
  target.calendarName = "Calendar";
  target.email = std::string(sampleOwnerEmail);
  accounts.defaultTarget = std::move(target);
  // One number in the set makes this 1, so the first addNumber returns "vorn_2".
  accounts.lastNumberSuffix = static_cast<std::int64_t>(accounts.numbers.size());
  return accounts;
}

std::string DemoAccounts::addNumber() {
  // Counted up before use and never down: after "vorn_2" is removed, the next number is still
  // "vorn_3".
  ++lastNumberSuffix;
  api::WhatsAppAccount number;
  number.id = "vorn_" + std::to_string(lastNumberSuffix);
  number.isDefault = false;
  number.label = "Work";
  number.status = "qr";
  numbers.push_back(number);
  return number.id;
}

std::optional<api::WhatsAppAccount> DemoAccounts::rename(std::string_view id, std::string label) {
  for (api::WhatsAppAccount& number : numbers) {
    if (number.id == id) {
      number.label = std::move(label);
      return number;
    }
  }
  return std::nullopt;
}

std::optional<api::CalendarItem> DemoAccounts::setRead(bool read, std::string_view account, std::string_view id) {
  for (api::CalendarAccount& a : google) {
    if (a.id != account) continue;
    for (api::CalendarItem& c : a.calendars) {
      if (c.id == id) {
        c.read = read;
        return c;
      }
    }
    // The account was found but has no such calendar, so the remaining accounts are not searched.
    return std::nullopt;
  }
  return std::nullopt;
}

// Both lookups finish before anything is written, so an unknown account or calendar leaves flags
// and target as they were.
std::optional<api::CalendarTarget> DemoAccounts::makeDefault(std::string_view account, std::string_view id) {
  auto found = std::find_if(google.begin(), google.end(), [&](const api::CalendarAccount& a) { return a.id == account; });
  if (found == google.end()) return std::nullopt;
  auto chosen = std::find_if(found->calendars.begin(), found->calendars.end(),
                             [&](const api::CalendarItem& c) { return c.id == id; });
  if (chosen == found->calendars.end()) return std::nullopt;
  api::CalendarTarget target;
  target.accountId = std::string(account);
  target.calendarId = std::string(id);
  target.calendarName = chosen->name;
  target.email = found->email;
  for (api::CalendarAccount& a : google) {
    // Assigned on the calendars of every account, which also clears the previous default. Both ids
    // are compared because a calendar id such as "primary" says nothing about its account.
    for (api::CalendarItem& c : a.calendars) c.isDefault = a.id == account && c.id == id;
  }
  defaultTarget = target;
  return target;
}

void DemoAccounts::removeNumber(std::string_view id) {
  // The default number stays even when its id is given; an unknown id removes nothing.
  std::erase_if(numbers, [&](const api::WhatsAppAccount& n) { return n.id == id && !n.isDefault; });
}

void DemoAccounts::removeGoogle(std::string_view id) {
  if (id == ownerAccount) return;
  std::erase_if(google, [&](const api::CalendarAccount& a) { return a.id == id; });
}

}  // namespace vorn::demo
