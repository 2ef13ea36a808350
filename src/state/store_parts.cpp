/*
 * Fills one NativeVornParts with makers, some set here and the rest by the helpers of each area;
 * no calendar or contacts slot is built until its maker is called.
 */
#include "state/store_parts.h"

#include "state/items/items_parts.h"
#include "state/media/media_parts.h"
#include "state/proposals/proposals_parts.h"
#include "state/conversation/chat_parts.h"
#include "state/status_parts.h"
#include "state/pictures/pictures_parts.h"


namespace vorn::state {

NativeVornParts storeParts(StoreDeps deps) {
  NativeVornParts parts;
  // Captures deps by copy, since the maker outlives this call.
  parts.calendar = [deps] { return std::make_unique<CalendarStoreSlot>(deps); };
  parts.contacts = [deps] { return std::make_unique<ContactsStoreSlot>(deps); };
  itemsParts(parts, deps);
  parts.proposals = proposalsMaker(deps);
  parts.chat = chatSlotMaker(deps.client, deps.executor, deps.clock);
  addStatusParts(parts, deps);
  mediaParts(parts, deps);
  parts.pictures = picturesMaker(deps);
  return parts;
}

}  // namespace vorn::state
