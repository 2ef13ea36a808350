#include "state/home/home_parts.h"

#include "state/store_parts.h"

namespace vorn::state {

HomeSources homeSources(NativeVorn& model) {
  HomeSources sources;
  if (auto* slot = dynamic_cast<CalendarStoreSlot*>(model.calendar.get())) sources.calendar = &slot->store();
  if (auto* slot = dynamic_cast<ContactsStoreSlot*>(model.contacts.get())) sources.contacts = &slot->store();
  return sources;
}

HomeParts homeParts(NativeVorn& model) {
  HomeParts parts;
  parts.sources = homeSources(model);
  return parts;
}

}  // namespace vorn::state
