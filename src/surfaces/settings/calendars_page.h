#pragma once
// The calendars page of one Google account: its rows, the swatch colour and the one busy mark.
//
//   auto rows = CalendarRows::of(account, saving);
//   design::Rgba swatch = CalendarRows::color(calendar);   // "#1A73E8", else the name's tint

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "api/wire/calendar.h"
#include "design/color.h"

namespace vorn::surfaces::settings {

struct CalendarRow {
  std::string id;
  std::string key;  // account id, "/", calendar id
  std::string name;
  bool read = false;
  bool isDefault = false;
  design::Rgba swatch;
  std::optional<std::string> note;  // "Always read" or "Vorn can't add events here"
  bool showsMakeDefault = false;
  bool switchEnabled = true;
  bool busy = false;
  bool divider = false;
  std::string switchLabel;
  std::string moreLabel;  // its "More actions", named for the calendar
  bool operator==(const CalendarRow&) const = default;
};

namespace CalendarRows {
std::string key(std::string_view account, std::string_view calendar);
design::Rgba color(const api::CalendarItem& calendar);
std::vector<CalendarRow> of(const api::CalendarAccount& account, const std::optional<std::string>& saving);
std::string title(const std::optional<api::CalendarAccount>& account);
std::string toggleFailed(std::string_view name);
std::string defaultFailed(std::string_view name);
inline constexpr std::string_view intro =
    "Vorn reads the calendars that are on. Turn one off and its meetings leave Vorn until you turn it back on. "
    "New events go to the default one.";
inline constexpr std::string_view back = "Connections";
inline constexpr std::string_view makeDefault = "Make default";
inline constexpr std::string_view makeDefaultSymbol = "checkmark.circle";
}  // namespace CalendarRows

// The page's busy mark and failure: a toggle's end clears the mark only while it is still its own.
class CalendarChanges {
 public:
  const std::optional<std::string>& saving() const { return saving_; }
  const std::optional<std::string>& failure() const { return failure_; }
  void toggleStarted(std::string key) {
    saving_ = std::move(key);
    failure_.reset();
  }
  void toggleEnded(const std::string& key, std::optional<std::string> failure) {
    if (failure) failure_ = std::move(failure);
    if (saving_ == key) saving_.reset();
  }
  void defaultStarted() { failure_.reset(); }
  void defaultEnded(std::optional<std::string> failure) {
    if (failure) failure_ = std::move(failure);
  }

 private:
  std::optional<std::string> saving_;
  std::optional<std::string> failure_;
};

}  // namespace vorn::surfaces::settings
