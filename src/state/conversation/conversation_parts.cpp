/*
 * Builds a conversation model on the stores, desk, navigator, client, clock, executor and pictures
 * that a NativeVorn hands out. The factory collects the stores, and the constructor passes them on
 * together with an adapter over the proposal book. Error wording for proposals comes from
 * ProposalRules, not from the book.
 */
#include "state/conversation/conversation_parts.h"

#include "state/conversation/chat_parts.h"
#include "state/items/items_parts.h"
#include "state/proposals/proposal_rules.h"
#include "state/proposals/proposals_parts.h"
#include "state/root/root_stores.h"
#include "state/root/store_parts.h"

namespace vorn::state {

std::string BookProposals::copy(const client::VornClientError& error) const { return ProposalRules::copy(error); }

// Members are built in declaration order, so proposals exists before model receives it. The
// adapter keeps a plain reference, so the book has to outlive this object.
RootConversation::RootConversation(NativeVorn& vorn, ChatStore& chat, ItemsStore& items, RemindersStore& reminders,
                                   CalendarStore& calendar, ProposalBook& book,
                                   ConversationModel::LaterMenuMaker laterMenu)
    : proposals(book),
      model({chat, items, reminders, calendar, vorn.desk(), vorn.navigator(), vorn.client, vorn.clock,
             vorn.executor(), proposals, vorn.pictures.get(), std::move(laterMenu)}) {}

std::unique_ptr<RootConversation> RootConversation::from(NativeVorn& vorn,
                                                         ConversationModel::LaterMenuMaker laterMenu) {
  const RootStores& stores = vorn.stores();
  return std::make_unique<RootConversation>(vorn, stores.chat(), stores.items(), stores.reminders(), stores.calendar(),
                                            stores.proposals(), std::move(laterMenu));
}

}  // namespace vorn::state
