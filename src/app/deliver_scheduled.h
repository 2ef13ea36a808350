#pragma once
// `vorn --deliver-scheduled`, what the backstop timer runs: without Qt and before the display
// check, it shows the scheduled notifications that are due when no Vorn runs (com.vorn.Vorn has
// no owner), moves them to the record of what is shown, and arms the timer for the next one.
//
//   if (line.deliverScheduled) return deliverScheduled(environment, executable);

#include <chrono>
#include <string>
#include <vector>

#include "platform/environment.h"
#include "platform/linux/backstop_timer.h"
#include "platform/notification_record.h"

namespace vorn::app {

// The program the timer runs: <root>/current/bin/vorn of an installed tree, else this one, with
// the session's bus, display and runtime folder.
platform::BackstopProgram backstopProgram(const platform::EnvironmentLookup& env, const std::string& executable);

// Takes the scheduled entries due at now out of the record, earliest first.
std::vector<platform::NotificationEntry> takeDue(platform::NotificationRecord& record,
                                                 std::chrono::system_clock::time_point now);

int deliverScheduled(const platform::EnvironmentLookup& env, const std::string& executable);

}  // namespace vorn::app
