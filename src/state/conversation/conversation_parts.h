#pragma once
// The conversation model built from the root model's filled slots: the conversation store,
// the loops, reminders and calendar stores, the desk, the navigator, the client, the clock and
// the proposal book (through BookProposals).
//
//   auto conversation = RootConversation::from(vorn);   // none while a slot is empty
//   conversation->model.ask("What is left for today?");

#include <memory>
#include <string>
#include <vector>

#include "state/conversation/conversation_model.h"
#include "state/proposals/proposal_book.h"
#include "state/root/native_vorn.h"

namespace vorn::state {

// The proposal book as the conversation model uses it.
class BookProposals final : public ConversationProposals {
 public:
  explicit BookProposals(ProposalBook& book) : book_(book) {}

  Task<std::vector<api::AssistantProposal>> proposalsMade(ChatStore::Turn turn) override {
    return book_.proposalsMade(turn.askedAt);
  }
  void adopt(const api::AssistantProposal& proposal) override { book_.adopt(proposal); }
  std::string newestID(const std::string& id) const override { return book_.newestID(id); }
  std::string copy(const client::VornClientError& error) const override;

 private:
  ProposalBook& book_;
};

// One conversation model with the proposal adapter it reaches the book through.
class RootConversation {
 public:
  // None while the chat, items, reminders, calendar or proposals slot holds no store of its own.
  // laterMenu: the reminder cards' time pickers (none: pickers without a model of their own).
  static std::unique_ptr<RootConversation> from(NativeVorn& vorn, ConversationModel::LaterMenuMaker laterMenu = {});

  RootConversation(NativeVorn& vorn, ChatStore& chat, ItemsStore& items, RemindersStore& reminders,
                   CalendarStore& calendar, ProposalBook& book, ConversationModel::LaterMenuMaker laterMenu);
  RootConversation(const RootConversation&) = delete;
  RootConversation& operator=(const RootConversation&) = delete;

  BookProposals proposals;
  ConversationModel model;
};

}  // namespace vorn::state
