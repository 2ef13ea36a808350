#pragma once
// The settings layer's page choice, its tabs and the general section's blocks.
//
//   SettingsPage::Shown page = SettingsPage::shown(notesOpen, calendarsFor);   // notes win
//   GeneralBlocks blocks = GeneralBlocks::of({.hasTour = true, .tidiedShows = false, .ruleCount = 2});

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "state/root/navigator.h"

namespace vorn::surfaces::settings {

namespace SettingsPage {
enum class Shown { sheet, notes, calendars };
// Notes first, then the calendars of an account, else the sheet.
Shown shown(bool notesOpen, const std::optional<std::string>& calendarsFor);

inline constexpr std::array<std::pair<state::SettingsSection, std::string_view>, 3> tabs{{
    {state::SettingsSection::general, "General"},
    {state::SettingsSection::notifications, "Notifications"},
    {state::SettingsSection::connections, "Connections"},
}};
// What a screen reader calls the tabs.
inline constexpr std::string_view tabsName = "Settings sections";
int tabIndex(state::SettingsSection section);
state::SettingsSection tabAt(int index);  // out of range: general

inline constexpr double width = 560;
inline constexpr double layerHeight = 660;
inline constexpr std::string_view title = "Settings";
inline constexpr std::string_view accessibilityName = "Settings";
inline constexpr std::string_view titleSymbol = "gearshape";
inline constexpr std::string_view close = "Close";
inline constexpr std::string_view notesTitle = "About you";
inline constexpr std::string_view notesBack = "Settings";
inline constexpr std::string_view notesPlaceholder = "Add a note, like when you take calls";
// A list row's "More actions" as a screen reader hears it: named for the row it acts on (a
// calendar, a number, an account).
std::string moreActionsFor(std::string_view row);
}  // namespace SettingsPage

// What the sheet does when a value it follows changes.
struct SettingsSheetFollow {
  // The layer asked for another section: followed only while the sheet shows.
  static std::optional<state::SettingsSection> tabAfter(state::SettingsSection asked, SettingsPage::Shown shown);
  // A new success count: one settings reload per increase.
  static int reloadsFor(int before, int after) { return after > before ? after - before : 0; }
};

struct GeneralBlocks {
  struct Inputs {
    bool hasTour = false;
    bool tidiedShows = false;
    std::size_t ruleCount = 0;
  };
  bool header = true;
  bool aboutYou = true;
  bool learned = false;
  bool tour = false;
  bool tidied = false;
  bool accountLines = true;

  static GeneralBlocks of(const Inputs& inputs);
  bool operator==(const GeneralBlocks&) const = default;
};

namespace GeneralTexts {
inline constexpr std::string_view aboutYouTitle = "About you";
inline constexpr std::string_view aboutYouDetail = "Vorn keeps these in mind.";
inline constexpr std::string_view tourTitle = "Get to know Vorn";
inline constexpr std::string_view tourButton = "Take the tour";
inline constexpr std::string_view tourSymbol = "map";
}  // namespace GeneralTexts

}  // namespace vorn::surfaces::settings
