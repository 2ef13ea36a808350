/*
 * Adapts the concrete stores to the slot interfaces that the root model calls. Each slot owns its
 * store and forwards to it, and the items and reminders slots also hold the calendar source their
 * store refers to. itemCalendars settles which source that is, and itemsParts puts it into the
 * makers.
 */
#pragma once
// The loops, reminders and tidied stores and the toast queue behind the root model's slots.
//
//   NativeVornParts parts;
//   itemsParts(parts, deps);   // items, reminders, tidied, toasts

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "design/calendar_source.h"
#include "state/items/items_store.h"
#include "state/items/tidied_store.h"
#include "state/reminders/reminders_store.h"
#include "state/root/native_vorn.h"
#include "state/root/toast_queue.h"

namespace vorn::state {

struct StoreDeps;

class ItemsStoreSlot final : public ItemsSlot {
 public:
  using Calendars = std::shared_ptr<const design::CalendarSource>;
  // The store is given the member, because the parameter has already been moved from. calendars
  // must not be null, since it is dereferenced here.
  ItemsStoreSlot(client::APIClient& client, Executor& executor, VornClock& clock, Calendars calendars,
                 ThreadPool* pool = nullptr)
      : calendars_(std::move(calendars)), store_(client, executor, clock, *calendars_, pool) {}

  void kick() override { store_.reload(); }
  // Hands back the reloader's task so that a caller can await the pass, whereas kick only asks for
  // one.
  Task<void> reload() override { return store_.reloader().run(); }
  void handle(const client::VornTopic& topic, const std::string& eventType) override;
  void refreshIfStale(Seconds maxAge) override { store_.refreshIfStale(maxAge); }
  void expireHidden() override { store_.expireHidden(); }
  void setAccountFilter(std::optional<std::string> accountId) override { store_.setAccountFilter(std::move(accountId)); }
  ItemsStore& store() { return store_; }

 private:
  // Must stay above store_: members are built in this order and destroyed in reverse, so the
  // source is there for the store's whole life.
  Calendars calendars_;
  ItemsStore store_;
};

class RemindersStoreSlot final : public RemindersSlot {
 public:
  using Calendars = std::shared_ptr<const design::CalendarSource>;
  RemindersStoreSlot(client::APIClient& client, Executor& executor, VornClock& clock, Calendars calendars)
      : calendars_(std::move(calendars)), store_(client, executor, clock, *calendars_) {}

  void kick() override { store_.reload(); }
  Task<void> reload() override { return store_.reloader().run(); }
  void refreshIfStale(Seconds maxAge) override { store_.refreshIfStale(maxAge); }
  // Answers from what the store has at the moment of the call.
  bool holds(const std::string& reminderID) const override { return store_.reminder(reminderID).has_value(); }
  Task<void> fetchOne(std::string reminderID) override;
  void setAccountFilter(std::optional<std::string> accountId) override { store_.accountFilter = std::move(accountId); }
  RemindersStore& store() { return store_; }

 private:
  // Kept above store_ for the same reason as in ItemsStoreSlot.
  Calendars calendars_;
  RemindersStore store_;
};

// Passes the store's change signal on to the slot's own callback. The constructor's lambda
// captures this, so the slot must stay at its address.
class TidiedStoreSlot final : public TidiedSlot {
 public:
  TidiedStoreSlot(client::APIClient& client, Executor& executor, VornClock& clock);

  void refreshIfStale() override { store_.refreshIfStale(); }
  TidiedStore& store() { return store_; }

 private:
  TidiedStore store_;
};

// The calendar source the items and reminders stores and the item actions word days with, and
// whether clock times show 24 hours.
struct ItemCalendars {
  // May be a borrowed pointer, so holding it does not always keep the source alive.
  std::shared_ptr<const design::CalendarSource> calendars;
  // Filled by itemCalendars even when deps brings no function; the answer then follows the
  // source's current locale at each call.
  std::function<bool()> uses24Hour;
};
ItemCalendars itemCalendars(const StoreDeps& deps);

// Fills the items, reminders, tidied and toasts makers.
void itemsParts(NativeVornParts& parts, const StoreDeps& deps);

}  // namespace vorn::state
