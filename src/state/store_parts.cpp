#include "state/store_parts.h"

#include "state/status_parts.h"


namespace vorn::state {

NativeVornParts storeParts(StoreDeps deps) {
  NativeVornParts parts;
  parts.calendar = [deps] { return std::make_unique<CalendarStoreSlot>(deps); };
  parts.contacts = [deps] { return std::make_unique<ContactsStoreSlot>(deps); };
  addStatusParts(parts, deps);
  return parts;
}

}  // namespace vorn::state
