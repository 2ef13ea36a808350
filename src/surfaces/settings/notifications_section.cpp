/*
 * Maps the notice mode and the reminder settings to plain values for drawing. It keeps no state,
 * so equal inputs give equal results.
 */
#include "surfaces/settings/notifications_section.h"

namespace vorn::surfaces::settings {

using Mode = state::AttentionNotificationMode;

NoticeSwitches NoticeSwitches::of(Mode mode, bool pending) {
  NoticeSwitches s;
  s.firstOn = mode != Mode::off;
  s.urgentOn = mode == Mode::urgent;
  s.urgentEnabled = mode != Mode::off;
  s.busy = pending;
  // Off goes to hourly, so urgent is reached only through the second switch.
  s.firstTarget = mode == Mode::off ? Mode::hourly : Mode::off;
  // Leaving urgent lands on hourly, not off, so the first switch stays on.
  s.urgentTarget = mode == Mode::urgent ? Mode::hourly : Mode::urgent;
  return s;
}

RemindersBlock RemindersBlock::of(const std::optional<api::ReminderSettings>& settings, bool saving,
                                  bool readFailed) {
  RemindersBlock block;
  // Settings in hand win over a failed read; with neither, the block keeps its default of
  // checking.
  if (settings) {
    block.shown = Shown::settings;
    block.notifyOn = settings->remindersNotify;
    block.notifyBusy = saving;
    block.pickerEnabled = settings->remindersNotify && !saving;
    block.pickerOpacity = settings->remindersNotify ? 1.0 : 0.38;
    block.alert = settings->remindersSound ? state::ReminderAlert::sound : state::ReminderAlert::silent;
  } else if (readFailed) {
    block.shown = Shown::unread;
    block.onPane = false;
  }
  block.alertDetail = block.alert == state::ReminderAlert::sound ? NotificationTexts::soundDetail
                                                                 : NotificationTexts::silentDetail;
  return block;
}

}  // namespace vorn::surfaces::settings
