#pragma once
// The stores that fill the root model's slots, each behind the slot the root model uses.
//
//   state::FeedbackLog feedback(clock);
//   auto parts = state::storeParts({client, executor, clock, feedback, calendar});
//   state::NativeVorn model(context, std::move(parts));

#include <functional>
#include <string>

#include "design/calendar.h"
#include "design/calendar_source.h"
#include "platform/audio_output.h"
#include "platform/media_places.h"
#include "platform/user_defaults.h"
#include "runtime/clock.h"
#include "runtime/executor.h"
#include "runtime/thread_pool.h"
#include "state/calendar/calendar_store.h"
#include "state/contacts/contacts_store.h"
#include "state/root/feedback_log.h"
#include "state/root/native_vorn.h"

namespace vorn::client {
class APIClient;
}

namespace vorn::state {

struct StoreDeps;

// The maker of the actions slot, which the actions layer gives (actions::withItemActions).
using ActionsMaker = decltype(NativeVornParts::actions);
using ActionsPart = std::function<ActionsMaker(const StoreDeps&)>;

struct StoreDeps {
  client::APIClient& client;
  Executor& executor;
  VornClock& clock;
  FeedbackLog& feedback;
  design::Calendar calendar;  // the user's calendar and zone, for the calendar store's days
  // The user's current calendar and locale, for loops and reminders; none: `calendar` in en_US.
  const design::CalendarSource* calendars = nullptr;
  std::function<bool()> uses24Hour{};  // none: the locale's hour cycle
  platform::UserDefaults* defaults = nullptr;  // the accounts and learned rules stores' keys
  ThreadPool* pool = nullptr;                  // background work; none: on the main executor
  std::string locale = "en_US";                // the user's locale, for the status line's times
  const platform::MediaPlaces* mediaPlaces = nullptr;  // live media places; none: this computer's, no bus
  platform::AudioOutput* audio = nullptr;              // the voice player's output; none: no voice slot
  ThreadPool* decodePool = nullptr;  // where the loops overview decodes; none: on the main executor
  ActionsPart actions{};             // the item actions; none: the actions slot stays empty
};

// The calendar store behind its slot.
class CalendarStoreSlot final : public CalendarSlot {
 public:
  explicit CalendarStoreSlot(const StoreDeps& deps) : store_(deps.client, deps.clock, deps.executor, deps.calendar) {}

  Task<void> refresh() override { return store_.refresh(); }
  void refreshIfStale(Seconds maxAge) override { store_.refreshIfStale(maxAge); }
  void resync() override { store_.resync(); }
  CalendarStore& store() { return store_; }

 private:
  CalendarStore store_;
};

// The contacts store behind its slot.
class ContactsStoreSlot final : public ContactsSlot {
 public:
  explicit ContactsStoreSlot(const StoreDeps& deps) : store_(deps.client, deps.executor, deps.clock, deps.feedback) {
    // The root model sets the slot's callbacks after the store exists.
    store_.onRankingChanged = [this] {
      if (onRankingChanged) onRankingChanged();
    };
    store_.onLoaded = [this](const std::vector<std::string>& paths) {
      if (onLoaded) onLoaded(paths);
    };
  }

  void kick() override { store_.reloader().kick(); }
  Task<void> reload() override { return store_.reloader().run(); }
  Task<void> refreshIfNeeded() override { return store_.refreshIfNeeded(); }
  void resync() override { store_.resync(); }
  ContactsStore& store() { return store_; }

 private:
  ContactsStore store_;
};

// Makers for every slot whose store has landed; the other makers stay empty.
NativeVornParts storeParts(StoreDeps deps);

}  // namespace vorn::state
