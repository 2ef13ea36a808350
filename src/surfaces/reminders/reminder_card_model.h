#pragma once
// The state and operations behind one reminder's card: its step (actions, the later menu, the
// typed time, the reply, the edit form), what is being written, the two time readers and the
// refusals, and the close, move, reply and edit that go through the item actions. Shared; main
// thread. Each operation's task holds the model until it ends, so dropping the card never cancels
// a request; `onFinished` runs after a successful close, move or reply and may drop the last
// reference to the model.
//
//   auto card = ReminderCardModel::make(id, *context, ReminderCardModel::Mode::actions);
//   card->onFinished = [&] { context->closeCard(id); };
//   spawn(executor, card->load());
//   spawn(executor, card->close(ReminderRules::Close::done));

#include <memory>
#include <optional>
#include <string>

#include "runtime/observable.h"
#include "runtime/signal.h"
#include "state/reminders/reminder_time_preview.h"
#include "surfaces/reminders/later_picker.h"
#include "surfaces/reminders/reminders_context.h"

namespace vorn::surfaces::reminders {

class ReminderCardModel final : public LaterPicker, public std::enable_shared_from_this<ReminderCardModel> {
  struct Key {};

 public:
  enum class Mode { actions, later, pickTime, compose, edit };

  static constexpr const char* unreadable = PickedTime::unreadable;
  static constexpr const char* noTimeFound = PickedTime::noTimeFound;
  static constexpr const char* notAhead = PickedTime::notAhead;

  static std::shared_ptr<ReminderCardModel> make(std::string id, RemindersContext context, Mode startIn);
  ReminderCardModel(Key, std::string id, RemindersContext context, Mode startIn);
  ReminderCardModel(const ReminderCardModel&) = delete;
  ReminderCardModel& operator=(const ReminderCardModel&) = delete;
  ~ReminderCardModel() override;

  const std::string id;
  const RemindersContext context;
  Observable<Mode> mode;
  Observable<bool> loadFailed{false};
  Observable<std::string> message;
  Observable<bool> quote{true};
  Observable<std::string> editTitle;
  state::ReminderTimePreview editWhen;
  Observable<std::optional<std::string>> refusal;
  Observable<bool> saving{false};
  // Derived: the stored reminder's draft, trimmed; the reply can go.
  Observable<std::optional<std::string>> draft;
  Observable<bool> canSend{false};
  std::function<void()> onFinished = [] {};

  Task<void> load();
  void show(Mode target);
  Task<void> close(ReminderRules::Close close);
  Task<void> send();
  Task<void> saveEdit();

  // The later picker.
  std::vector<api::ReminderPreset> presets() const override;
  state::SleepHours sleep() const override;
  bool isPicking() const override { return mode.get() == Mode::pickTime; }
  state::ReminderTimePreview& pickTime() override { return pickTime_; }
  std::optional<std::string> pickRefusal() const override { return pickRefusal_.get(); }
  // An action on the reminder is in flight, or an edit is being saved.
  bool isBusy() const override { return busy_.get(); }
  void startPicking() override { show(Mode::pickTime); }
  void stopPicking() override { show(Mode::later); }
  Task<void> later(ReminderRules::LaterChoice choice) override;
  Task<void> commitPickedTime() override;

 private:
  using Self = std::shared_ptr<ReminderCardModel>;
  static Task<void> loading(Self self);
  static Task<void> closing(Self self, ReminderRules::Close close);
  static Task<void> moving(Self self, actions::ItemActions::LaterChoice choice);
  static Task<void> committing(Self self);
  static Task<void> sending(Self self);
  static Task<void> savingEdit(Self self);
  std::optional<api::ReminderItem> stored() const;
  void finish();
  void recompute();

  state::ReminderTimePreview pickTime_;
  Observable<std::optional<std::string>> pickRefusal_;
  Observable<bool> busy_{false};
  std::vector<Connection> connections_;
};

}  // namespace vorn::surfaces::reminders
