#pragma once
// The reminders column and the list sheet re-evaluate on the same sources: the store's groups,
// phase and account filter, the notices' permission and turn-on, and each minute of the day
// clock. Both keep the permission current on each summon and each return to Vorn.

#include "design/day_clock_reader.h"
#include "platform/app_activation.h"
#include "ui/bridge/view_model_scope.h"
#include "state/navigator.h"
#include "state/reminders_store.h"
#include "surfaces/reminders/reminder_notices.h"
#include "surfaces/reminders/reminders_context.h"

namespace vorn::ui {

template <class Refresh>
void watchReminders(ViewModelScope& scope, const surfaces::reminders::RemindersContext& context,
                    design::DayClockReader& clock, surfaces::reminders::ReminderNotices& notices,
                    platform::AppActivation* activation, Refresh refresh) {
  auto& store = *context.reminders;
  scope.observe(store.groups, [refresh](const auto&) { refresh(); });
  scope.observe(store.phase, [refresh](const auto&) { refresh(); });
  scope.observe(store.accountFilter, [refresh](const auto&) { refresh(); });
  scope.observe(notices.permission, [refresh](const auto&) { refresh(); });
  scope.observe(notices.turnedOn, [refresh](const auto&) { refresh(); });
  scope.observe(clock.now(), [refresh](const auto&) { refresh(); });
  if (activation && context.navigator) {
    scope.spawn(*context.executor, notices.keepCurrent(context.navigator->summonCount, *activation));
  } else {
    scope.spawn(*context.executor, notices.refresh());
  }
}

}  // namespace vorn::ui
