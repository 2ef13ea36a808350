#include "surfaces/calendar/meeting_card_parts.h"

#include <utility>

#include "state/store_parts.h"
#include "state/status_parts.h"

namespace vorn::surfaces::calendar {

std::optional<MeetingCardModel::Deps> meetingCardDeps(state::NativeVorn& model, Executor& executor,
                                                      MeetingCardModel::Pasteboard pasteboard) {
  auto* calendar = dynamic_cast<state::CalendarStoreSlot*>(model.calendar.get());
  if (!calendar || !model.toasts) return std::nullopt;
  MeetingCardModel::Deps deps;
  deps.client = &model.client;
  deps.calendar = &calendar->store();
  deps.toasts = model.toasts.get();
  deps.clock = &model.clock;
  deps.executor = &executor;
  deps.pasteboard = std::move(pasteboard);
  if (auto* accounts = dynamic_cast<state::AccountsStoreSlot*>(model.accounts.get())) {
    // The slot lives as long as the model, which outlives every card it makes.
    const state::AccountsStore* store = &accounts->store;
    deps.calendarPlace = [store](const api::CalendarEvent& event) -> std::optional<MeetingCardModel::CalendarWords> {
      auto place = store->calendarPlace(event);
      if (!place) return std::nullopt;
      return MeetingCardModel::CalendarWords{place->words, static_cast<int>(place->color)};
    };
  }
  return deps;
}

}  // namespace vorn::surfaces::calendar
