/*
 * Lets the user choose when one loop comes back, from a ready choice or from typed time words, and
 * passes the time to a callback instead of changing the loop. Both routes move the time out of the
 * night first. Changes in the picker's own state, the reminders store or the busy set all lead to
 * one `changed` signal, after which readers ask the getters again.
 */
#include "surfaces/loops/loop_later_model.h"

#include "actions/item_actions.h"
#include "state/items/items_parts.h"
#include "state/root/native_vorn.h"
#include "state/root/root_stores.h"

namespace vorn::surfaces::loops {

std::shared_ptr<LoopLaterModel> LoopLaterModel::make(Deps deps, std::string loopID,
                                                     std::function<void(Instant)> onChoose) {
  // The constructor is private, so std::make_shared could not call it. Shared ownership is
  // required because the operations use shared_from_this().
  return std::shared_ptr<LoopLaterModel>(new LoopLaterModel(std::move(deps), std::move(loopID), std::move(onChoose)));
}

std::shared_ptr<LoopLaterModel> LoopLaterModel::from(state::NativeVorn& model, Executor& executor,
                                                     const design::CalendarSource& calendars, std::string loopID,
                                                     std::function<void(Instant)> onChoose) {
  const state::RootStores& stores = model.stores();
  actions::ItemActions* items = &stores.actions();
  // The system zone's id, asked at each read.
  std::function<std::string()> zone = [items] { return items->timeZone ? items->timeZone() : std::string(); };
  return make({model.client, model.clock, executor, stores.reminders(), *items, calendars, std::move(zone)},
              std::move(loopID), std::move(onChoose));
}

LoopLaterModel::LoopLaterModel(Deps deps, std::string loopID, std::function<void(Instant)> onChoose)
    : deps_(std::move(deps)),
      loopID_(std::move(loopID)),
      onChoose_(std::move(onChoose)),
      pickTime_(deps_.client, deps_.clock, deps_.executor, previewDebounce, deps_.timeZone) {
  // The callbacks hold a bare `this`. connections_ is the last member declared, so it is destroyed
  // before the model's own observables.
  auto tell = [this](const auto&) { changed.emit(); };
  connections_.push_back(isPicking_.observe(tell));
  connections_.push_back(pickRefusal_.observe(tell));
  connections_.push_back(deps_.reminders.presets.observe(tell));
  connections_.push_back(deps_.reminders.sleep.observe(tell));
  connections_.push_back(deps_.actions.busy.observe(tell));
}

LoopLaterModel::~LoopLaterModel() = default;

std::vector<api::ReminderPreset> LoopLaterModel::presets() const { return deps_.reminders.presets.get(); }

state::SleepHours LoopLaterModel::sleep() const { return deps_.reminders.sleep.get(); }

bool LoopLaterModel::isBusy() const { return deps_.actions.busy.get().contains(loopID_); }

void LoopLaterModel::startPicking() {
  // Cleared before the picker opens, so an observer told of the opening does not find an old
  // refusal.
  pickRefusal_ = std::nullopt;
  isPicking_ = true;
}

void LoopLaterModel::stopPicking() {
  pickRefusal_ = std::nullopt;
  isPicking_ = false;
}

// Sleep hours and calendar are read at each call, so a change made while the picker is open still
// counts.
LoopLaterModel::Instant LoopLaterModel::outOfTheNight(Instant at) const {
  return deps_.reminders.sleep.get().afterTheNight(at, deps_.calendars.currentCalendar());
}

Task<void> LoopLaterModel::later(reminders::ReminderRules::LaterChoice choice) {
  return choosing(shared_from_this(), choice.at);
}

// `self` is taken by value and lives in the coroutine's frame, which keeps the model alive until
// the task is done.
Task<void> LoopLaterModel::choosing(std::shared_ptr<LoopLaterModel> self, Instant at) {
  const Instant moved = self->outOfTheNight(at);
  if (self->onChoose_) self->onChoose_(moved);
  co_return;
}

Task<void> LoopLaterModel::commitPickedTime() { return committing(shared_from_this()); }

Task<void> LoopLaterModel::committing(std::shared_ptr<LoopLaterModel> self) {
  const auto picked = co_await reminders::PickedTime::read(self->pickTime_, self->deps_.clock);
  if (!picked.at) {
    // Without a usable time the refusal is stored and onChoose_ is not called. Neither outcome
    // changes isPicking_; closing is left to stopPicking().
    self->pickRefusal_ = picked.refusal;
    co_return;
  }
  const Instant moved = self->outOfTheNight(*picked.at);
  if (self->onChoose_) self->onChoose_(moved);
}

}  // namespace vorn::surfaces::loops
