#pragma once
// What the later menu needs of the thing it moves (a reminder card, a loop card's later step):
// the choice inputs, the free-text field's state and the two moves. Adopters are shared,
// main-thread models; `changed` fires whenever one of the read values changes.
//
//   auto choices = ReminderRules::laterChoices(picker.presets(), now, calendar, picker.sleep());
//   spawn(executor, picker.later(choices.front()));   // the task holds the picker

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "api/wire/reminders.h"
#include "runtime/clock.h"
#include "runtime/signal.h"
#include "runtime/task.h"
#include "state/reminders/reminder_time_preview.h"
#include "state/reminders/sleep_hours.h"
#include "surfaces/reminders/reminder_rules.h"

namespace vorn::surfaces::reminders {

class LaterPicker {
 public:
  virtual ~LaterPicker() = default;

  virtual std::vector<api::ReminderPreset> presets() const = 0;
  virtual state::SleepHours sleep() const = 0;
  // The free-text field is shown instead of the grid.
  virtual bool isPicking() const = 0;
  virtual state::ReminderTimePreview& pickTime() = 0;
  // Why the last typed time was refused.
  virtual std::optional<std::string> pickRefusal() const = 0;
  // A move of the item is in flight.
  virtual bool isBusy() const = 0;
  virtual void startPicking() = 0;
  virtual void stopPicking() = 0;
  virtual Task<void> later(ReminderRules::LaterChoice choice) = 0;
  // Reads the typed words now and moves the item when they give a time ahead; else a refusal.
  virtual Task<void> commitPickedTime() = 0;

  Signal<> changed;
};

// The typed time a picker commits: the moment ahead it reads as, or why it is refused (no refusal
// when nothing was typed).
struct PickedTime {
  static constexpr const char* unreadable = "Vorn couldn't read that. Try again.";
  static constexpr const char* noTimeFound = "Vorn couldn't find a time in that.";
  static constexpr const char* notAhead = "Choose a time in the future.";

  std::optional<std::chrono::system_clock::time_point> at;
  std::optional<std::string> refusal;

  // Reads the words at once; a moment not after the clock's now is refused.
  static Task<PickedTime> read(state::ReminderTimePreview& preview, VornClock& clock);
};

}  // namespace vorn::surfaces::reminders
