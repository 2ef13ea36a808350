/*
 * Holds the small decisions behind the settings layer: which page shows, how sections map to tab
 * numbers and back, and which general blocks appear. Each is a pure function of its arguments.
 */
#include "surfaces/settings/settings_page.h"

namespace vorn::surfaces::settings {

std::string SettingsPage::moreActionsFor(std::string_view row) { return "More actions for " + std::string(row); }

SettingsPage::Shown SettingsPage::shown(bool notesOpen, const std::optional<std::string>& calendarsFor) {
  if (notesOpen) return Shown::notes;
  if (calendarsFor) return Shown::calendars;
  return Shown::sheet;
}

int SettingsPage::tabIndex(state::SettingsSection section) {
  for (std::size_t i = 0; i < tabs.size(); ++i) {
    if (tabs[i].first == section) return static_cast<int>(i);
  }
  // A section without a tab falls back to index 0, the general tab.
  return 0;
}

state::SettingsSection SettingsPage::tabAt(int index) {
  // Tested before the cast, because a negative index would become a huge size_t.
  if (index < 0 || index >= static_cast<int>(tabs.size())) return state::SettingsSection::general;
  return tabs[static_cast<std::size_t>(index)].first;
}

std::optional<state::SettingsSection> SettingsSheetFollow::tabAfter(state::SettingsSection asked,
                                                                    SettingsPage::Shown shown) {
  // Under the notes or calendars page the request is dropped, not kept for later.
  if (shown != SettingsPage::Shown::sheet) return std::nullopt;
  return asked;
}

GeneralBlocks GeneralBlocks::of(const Inputs& inputs) {
  GeneralBlocks blocks;
  blocks.learned = inputs.ruleCount > 0;
  blocks.tour = inputs.hasTour;
  blocks.tidied = inputs.tidiedShows;
  return blocks;
}

}  // namespace vorn::surfaces::settings
