/*
 * Gathers what a meeting card needs from the root model: plain pointers to its client, clock and
 * stores and to the caller's executor, plus a calendar-line lookup bound to the accounts store.
 * Only the pasteboard callback is moved in and owned, so the executor too must outlive each card.
 */
#include "surfaces/calendar/meeting_card_parts.h"

#include <utility>

#include "state/accounts/accounts_store.h"
#include "state/calendar/calendar_store.h"
#include "state/root/root_stores.h"

namespace vorn::surfaces::calendar {

std::optional<MeetingCardModel::Deps> meetingCardDeps(state::NativeVorn& model, Executor& executor,
                                                      MeetingCardModel::Pasteboard pasteboard) {
  const state::RootStores& stores = model.stores();
  MeetingCardModel::Deps deps;
  deps.client = &model.client;
  deps.calendar = &stores.calendar();
  deps.toasts = &stores.toasts();
  deps.clock = &model.clock;
  deps.executor = &executor;
  deps.pasteboard = std::move(pasteboard);
  {
    // The store lives as long as the model, which outlives every card it makes.
    const state::AccountsStore* store = &stores.accounts();
    // Captures the pointer by value, so the callback stays usable after this function returns and
    // asks the store afresh on each call.
    deps.calendarPlace = [store](const api::CalendarEvent& event) -> std::optional<MeetingCardModel::CalendarWords> {
      auto place = store->calendarPlace(event);
      if (!place) return std::nullopt;
      return MeetingCardModel::CalendarWords{place->words, static_cast<int>(place->color)};
    };
  }
  return deps;
}

}  // namespace vorn::surfaces::calendar
