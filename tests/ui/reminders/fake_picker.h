#pragma once
// A later picker the tests steer: presets, sleep, the field's face, busy and refusal by hand;
// its moves and commits are counted. Its time reader asks a scripted client.

#include <QQuickItem>
#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "design/day_clock_reader.h"
#include "runtime/clock.h"
#include "runtime/executor.h"
#include "support/client_scripted_api.h"
#include "surfaces/reminders/later_picker.h"

namespace vorn::ui::testing {

// The item of that object name in the visual tree under `root` (delegates have no QObject parent).
inline QQuickItem* findItem(QQuickItem* root, const QString& name) {
  if (!root) return nullptr;
  if (root->objectName() == name) return root;
  for (auto* child : root->childItems()) {
    if (auto* found = findItem(child, name)) return found;
  }
  return nullptr;
}

// A day clock fixed at `now` in the calendar's zone.
inline design::DayClockInputs pinnedAt(design::Instant now, design::Calendar calendar) {
  design::DayClockInputs inputs;
  inputs.pinned = now;
  inputs.calendar = std::move(calendar);
  return inputs;
}

class FakePicker final : public surfaces::reminders::LaterPicker {
 public:
  FakePicker(VornClock& clock, Executor& executor)
      : preview_(client, clock, executor, 0.25, [] { return std::string("UTC"); }) {}

  std::vector<api::ReminderPreset> presets() const override { return presets_; }
  state::SleepHours sleep() const override { return sleep_; }
  bool isPicking() const override { return picking_; }
  state::ReminderTimePreview& pickTime() override { return preview_; }
  std::optional<std::string> pickRefusal() const override { return refusal_; }
  bool isBusy() const override { return busy_; }
  void startPicking() override {
    picking_ = true;
    refusal_.reset();
    changed.emit();
  }
  void stopPicking() override {
    picking_ = false;
    changed.emit();
  }
  Task<void> later(surfaces::reminders::ReminderRules::LaterChoice choice) override {
    moves.push_back(choice.id);
    co_return;
  }
  Task<void> commitPickedTime() override {
    ++commits;
    co_return;
  }

  void setPresets(std::vector<api::ReminderPreset> presets) {
    presets_ = std::move(presets);
    changed.emit();
  }
  void setSleep(state::SleepHours sleep) {
    sleep_ = sleep;
    changed.emit();
  }
  void setBusy(bool busy) {
    busy_ = busy;
    changed.emit();
  }
  void setRefusal(std::optional<std::string> refusal) {
    refusal_ = std::move(refusal);
    changed.emit();
  }

  vorn::testing::ScriptedAPIClient client;
  std::vector<std::string> moves;
  int commits = 0;

 private:
  std::vector<api::ReminderPreset> presets_;
  state::SleepHours sleep_{0, 0, 600};
  bool picking_ = false;
  bool busy_ = false;
  std::optional<std::string> refusal_;
  state::ReminderTimePreview preview_;
};

}  // namespace vorn::ui::testing
