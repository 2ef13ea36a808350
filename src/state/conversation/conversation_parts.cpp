#include "state/conversation/conversation_parts.h"

#include "state/conversation/chat_parts.h"
#include "state/items/items_parts.h"
#include "state/proposals/proposal_rules.h"
#include "state/proposals/proposals_parts.h"
#include "state/store_parts.h"

namespace vorn::state {

std::string BookProposals::copy(const client::VornClientError& error) const { return ProposalRules::copy(error); }

RootConversation::RootConversation(NativeVorn& vorn, ChatStore& chat, ItemsStore& items, RemindersStore& reminders,
                                   CalendarStore& calendar, ProposalBook& book,
                                   ConversationModel::LaterMenuMaker laterMenu)
    : proposals(book),
      model({chat, items, reminders, calendar, vorn.desk(), vorn.navigator(), vorn.client, vorn.clock,
             vorn.executor(), proposals, vorn.pictures.get(), std::move(laterMenu)}) {}

std::unique_ptr<RootConversation> RootConversation::from(NativeVorn& vorn,
                                                         ConversationModel::LaterMenuMaker laterMenu) {
  auto* chat = dynamic_cast<ChatStoreSlot*>(vorn.chat.get());
  auto* items = dynamic_cast<ItemsStoreSlot*>(vorn.items.get());
  auto* reminders = dynamic_cast<RemindersStoreSlot*>(vorn.reminders.get());
  auto* calendar = dynamic_cast<CalendarStoreSlot*>(vorn.calendar.get());
  auto* book = dynamic_cast<ProposalBookSlot*>(vorn.proposals.get());
  if (!chat || !items || !reminders || !calendar || !book) return nullptr;
  return std::make_unique<RootConversation>(vorn, chat->store(), items->store(), reminders->store(), calendar->store(),
                                            book->book(), std::move(laterMenu));
}

}  // namespace vorn::state
