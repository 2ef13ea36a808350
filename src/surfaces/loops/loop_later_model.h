#pragma once
// The later picker of one loop: the reminders store's presets and sleep hours, a reader of typed
// time words, refusals of words it cannot use, and the chosen time (moved out of the owner's
// night) handed to its creator, which snoozes the loop. It never changes the loop itself.
// Shared: every operation's task holds it. Main thread.
//
//   auto later = LoopLaterModel::make(deps, loopID, [](Instant at) { /* actions.later(...) */ });
//   spawn(executor, later->commitPickedTime());

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "design/calendar_source.h"
#include "runtime/clock.h"
#include "runtime/observable.h"
#include "state/reminders/reminder_time_preview.h"
#include "state/reminders/reminders_store.h"
#include "surfaces/reminders/later_picker.h"

namespace vorn::actions {
class ItemActions;
}
namespace vorn::state {
class NativeVorn;
}

namespace vorn::surfaces::loops {

class LoopLaterModel final : public reminders::LaterPicker, public std::enable_shared_from_this<LoopLaterModel> {
 public:
  using Instant = std::chrono::system_clock::time_point;
  static constexpr double previewDebounce = 0.25;
  static constexpr std::string_view unreadable = reminders::PickedTime::unreadable;
  static constexpr std::string_view noTimeFound = reminders::PickedTime::noTimeFound;
  static constexpr std::string_view notAhead = reminders::PickedTime::notAhead;

  struct Deps {
    client::APIClient& client;
    VornClock& clock;
    Executor& executor;
    state::RemindersStore& reminders;
    actions::ItemActions& actions;
    const design::CalendarSource& calendars;
    std::function<std::string()> timeZone;  // the system zone's id, asked at each read
  };

  static std::shared_ptr<LoopLaterModel> make(Deps deps, std::string loopID, std::function<void(Instant)> onChoose);
  // Over the root model's reminders store, item actions, client and clock; none while its
  // reminders or actions slot holds no such store.
  static std::shared_ptr<LoopLaterModel> from(state::NativeVorn& model, Executor& executor,
                                              const design::CalendarSource& calendars, std::string loopID,
                                              std::function<void(Instant)> onChoose);
  ~LoopLaterModel() override;

  std::vector<api::ReminderPreset> presets() const override;
  state::SleepHours sleep() const override;
  bool isPicking() const override { return isPicking_.get(); }
  state::ReminderTimePreview& pickTime() override { return pickTime_; }
  std::optional<std::string> pickRefusal() const override { return pickRefusal_.get(); }
  bool isBusy() const override;
  void startPicking() override;
  void stopPicking() override;
  Task<void> later(reminders::ReminderRules::LaterChoice choice) override;
  Task<void> commitPickedTime() override;

  const std::string& loopID() const { return loopID_; }

 private:
  LoopLaterModel(Deps deps, std::string loopID, std::function<void(Instant)> onChoose);
  static Task<void> choosing(std::shared_ptr<LoopLaterModel> self, Instant at);
  static Task<void> committing(std::shared_ptr<LoopLaterModel> self);
  Instant outOfTheNight(Instant at) const;

  Deps deps_;
  std::string loopID_;
  std::function<void(Instant)> onChoose_;
  Observable<bool> isPicking_{false};
  Observable<std::optional<std::string>> pickRefusal_;
  state::ReminderTimePreview pickTime_;
  std::vector<Connection> connections_;
};

}  // namespace vorn::surfaces::loops
