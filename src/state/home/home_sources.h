#pragma once
// The stores the home, the tour and the release notes read, taken from the root model's slots.
// A store whose slot is still empty is null and reads as its empty answer (no loops, no
// reminders, no meetings, no status line, no numbers, no toast).
//
//   HomeSources sources = surfaces::homeSources(model);   // surfaces/home/home_parts.h
//   sources.items = &itemsStore;                // once its slot exists

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "api/wire/loops.h"
#include "design/when_formatter.h"

namespace vorn::state {

class ToastQueue;

class AccountsStore;
class CalendarStore;
class ContactsStore;
class ItemsStore;
class ReadinessStore;
class RemindersStore;
class SettingsStore;
class StatusStore;

struct HomeSources {
  using Instant = std::chrono::system_clock::time_point;

  ItemsStore* items = nullptr;
  RemindersStore* reminders = nullptr;
  CalendarStore* calendar = nullptr;
  StatusStore* status = nullptr;
  ReadinessStore* readiness = nullptr;
  AccountsStore* accounts = nullptr;
  SettingsStore* settings = nullptr;
  ContactsStore* contacts = nullptr;
  ToastQueue* toasts = nullptr;
  // Starts the feedback draft with a text (SettingsStore.startFeedback); none while unset.
  std::function<void(const std::string&)> startFeedback;
  // The ranked cards of the loops column's "yours" tab at a time, pointing into the items
  // store's rows: read them before the store changes. None while unset.
  using CardRefs = std::vector<const api::CommitmentRow*>;
  std::function<CardRefs(Instant)> yoursCards;
  // Clock wording at a time in the user's calendar with the user's 24-hour choice; while unset,
  // the calendar store's calendar (else UTC) on a 24-hour clock.
  std::function<design::WhenFormatter(Instant)> formatter;

  CardRefs cards(Instant now) const { return yoursCards ? yoursCards(now) : CardRefs{}; }
};

}  // namespace vorn::state
