// The today side: whether it shows, the hand toggle and the put-away snapshot.
#include "state/calendar/calendar_store.h"
#include "state/items/items_store.h"
#include "state/reminders/reminders_store.h"
#include "surfaces/home/home_model.h"

namespace vorn::surfaces {

// Without a reminders store the groups are empty, so callers need no null check.
client::ReminderGroups HomeModel::shownReminders() const {
  return sources_.reminders ? sources_.reminders->shown() : client::ReminderGroups{};
}

state::TodayAway HomeModel::heldNow() const { return state::TodayAway::held(sources_.calendar, shownReminders(), now(), now()); }

// Tells whether the day now holds more than when the today side was put away. The first answer in
// a summon is kept until the next one, so a meeting added meanwhile does not bring the side back
// under the user's hands.
bool HomeModel::isOutgrown(const state::TodayAway& snapshot) {
  const int s = model_.navigator().summonCount.get();
  if (outgrown_ && outgrown_->summon == s) return outgrown_->result;
  const state::TodayAway current = heldNow();
  bool result = false;
  if (current.day == snapshot.day) {
    result = state::TodayAway::rose(current.meetings, snapshot.meetings) ||
             state::TodayAway::rose(current.reminders, snapshot.reminders);
  } else {
    // A snapshot from another day has no counterpart to compare with, so a single meeting or
    // reminder is enough; on an empty day the side stays away.
    result = !current.meetings.empty() || !current.reminders.empty();
  }
  outgrown_ = Outgrown{s, result};
  return result;
}

// The first rule that applies decides: a running tour shows the side, then a hand choice from this
// summon, then a snapshot not yet outgrown hides it, and last come the calendar and reminders. A
// choice made at summon 4 no longer counts at summon 5, where the snapshot takes over.
bool HomeModel::showsToday() {
  if (!guide_->phase->isOff()) return true;
  const int s = model_.navigator().summonCount.get();
  if (todayByHand_ && todayByHand_->summon == s) return todayByHand_->shown;
  if (todayAway.get() && !isOutgrown(*todayAway.get())) return false;
  if (state::HomeSides::needsCalendar(sources_.calendar)) return true;
  const auto groups = shownReminders();
  return !groups.now.empty() || !groups.missed.empty() || !groups.today.empty();
}

void HomeModel::toggleToday() {
  // Read before the hand choice is set, since showsToday() would then answer with the new value.
  const bool current = showsToday();
  todayByHand_ = HandChoice{!current, model_.navigator().summonCount.get()};
  todayByHandChanged_.emit();
  std::optional<state::TodayAway> snapshot;
  // Hiding stores what the day holds now; showing leaves the snapshot empty, which clears the
  // stored one too.
  if (current) snapshot = heldNow();
  todayAway = snapshot;
  // The cached result compared against the old snapshot, so it must not outlive it.
  outgrown_.reset();
  state::TodayAway::write(snapshot, model_.defaults);
}

void HomeModel::wireToday() {
  auto notify = [weak = guard_.weak(), this] {
    if (weak.alive()) todayInputsChanged.emit();
  };
  connections_.push_back(guide_->phase.observe([notify](const state::GuideModel::Phase&) { notify(); }));
  connections_.push_back(todayAway.observe([notify](const std::optional<state::TodayAway>&) { notify(); }));
  connections_.push_back(todayByHandChanged_.connect([notify] { notify(); }));
  connections_.push_back(model_.navigator().summonCount.observe([notify](const int&) { notify(); }));
  if (sources_.calendar) {
    connections_.push_back(sources_.calendar->observeDays([notify](const state::Instant&) { notify(); }));
  }
  if (sources_.reminders) {
    connections_.push_back(sources_.reminders->groups.observe([notify](const client::ReminderGroups&) { notify(); }));
    connections_.push_back(sources_.reminders->accountFilter.observe(
        [notify](const std::optional<std::string>&) { notify(); }));
  }
  // The generic parameter pack lets one callback serve signals with different values or with none.
  auto answers = [weak = guard_.weak(), this](const auto&...) {
    if (weak.alive()) answersChanged.emit();
  };
  // Chains the two signals, so the inputs of the today side connected above reach answersChanged
  // without a second connection.
  connections_.push_back(todayInputsChanged.connect(answers));
  if (auto* items = sources_.items) {
    connections_.push_back(items->phase.observe(answers));
    connections_.push_back(items->all.observe(answers));
    connections_.push_back(items->hidden.observe(answers));
    connections_.push_back(items->yours.observe(answers));
    connections_.push_back(items->waiting.observe(answers));
  }
}

}  // namespace vorn::surfaces
