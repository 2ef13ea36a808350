/*
 * Builds the settings rows for one account's calendars, with their colours, notes and controls,
 * and words the page's title and failure messages. Each row carries a key joined from account and
 * calendar ids, and the row whose key equals the one being saved is shown busy.
 */
#include "surfaces/settings/calendars_page.h"

#include "design/avatar.h"
#include "state/accounts/account_names.h"
#include "surfaces/settings/settings_page.h"

namespace vorn::surfaces::settings {

// The account id keeps equal calendar ids in two accounts apart. The saving value given to of()
// must be built the same way to match.
std::string CalendarRows::key(std::string_view account, std::string_view calendar) {
  return std::string(account) + "/" + std::string(calendar);
}

design::Rgba CalendarRows::color(const api::CalendarItem& calendar) {
  if (calendar.color) {
    // The view is trimmed at both ends without copying: " #ff8000" becomes "ff8000", then
    // 0xff8000.
    std::string_view text = *calendar.color;
    while (!text.empty() && (text.front() == '#' || text.front() == ' ')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == '#' || text.back() == ' ')) text.remove_suffix(1);
    if (text.size() == 6) {
      std::uint32_t value = 0;
      bool hex = true;
      for (char c : text) {
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        if (digit < 0) {
          hex = false;
          break;
        }
        value = value * 16 + static_cast<std::uint32_t>(digit);
      }
      if (hex) return design::Rgba::hex(value);
    }
  }
  // Reached without a colour, with a length other than six such as "#abc", or with a non-hex
  // character; the tint then follows from the name.
  return design::AvatarTint::of(calendar.name).bright;
}

std::vector<CalendarRow> CalendarRows::of(const api::CalendarAccount& account,
                                          const std::optional<std::string>& saving) {
  std::vector<CalendarRow> rows;
  rows.reserve(account.calendars.size());
  for (const auto& calendar : account.calendars) {
    CalendarRow row;
    row.id = calendar.id;
    row.key = key(account.id, calendar.id);
    row.name = calendar.name;
    row.read = calendar.read;
    row.isDefault = calendar.isDefault;
    row.swatch = color(calendar);
    const bool alwaysRead = account.id == "composio_calendar" && calendar.primary;
    // This note wins over the one below, so an always-read calendar that is not writable still
    // says "Always read".
    if (alwaysRead) {
      row.note = "Always read";
    } else if (!calendar.writable) {
      row.note = "Vorn can't add events here";
    }
    row.showsMakeDefault = calendar.writable && !calendar.isDefault;
    row.switchEnabled = !alwaysRead;
    // An empty saving equals no key, so no row is busy then.
    row.busy = saving == row.key;
    // Taken before the push, so the first row has no divider.
    row.divider = !rows.empty();
    row.switchLabel = "Read " + calendar.name;
    row.moreLabel = SettingsPage::moreActionsFor(calendar.name);
    rows.push_back(std::move(row));
  }
  return rows;
}

std::string CalendarRows::title(const std::optional<api::CalendarAccount>& account) {
  if (!account) return "Calendars";
  return state::accountName(*account);
}

std::string CalendarRows::toggleFailed(std::string_view name) {
  return "Couldn't change " + std::string(name) + ". Try again.";
}

std::string CalendarRows::defaultFailed(std::string_view name) {
  return "Couldn't make " + std::string(name) + " the default. Try again.";
}

}  // namespace vorn::surfaces::settings
