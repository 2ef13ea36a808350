#pragma once
// What every settings view model is made with: the stores, the main executor and the clock, and
// the host's actions.

#include <functional>
#include <string>

#include "runtime/clock.h"
#include "runtime/executor.h"
#include "runtime/signal.h"
#include "surfaces/settings/feedback_sheet.h"
#include "surfaces/settings/settings_stores.h"

namespace vorn::ui {

struct SettingsDeps {
  surfaces::settings::SettingsStores stores;
  Executor& executor;
  VornClock& clock;
  // Update-state messages with a text for the user (the self-update's answers).
  Signal<std::string>* updateMessages = nullptr;
  surfaces::settings::ImagePicker* picker = nullptr;
  // The guided tour, when the home offers one.
  std::function<void()> takeTheTour;
  // The desktop's put-away of the panel.
  std::function<void()> putAway = [] {};
};

}  // namespace vorn::ui
