#include "ui/conversation/conversation_entry.h"

namespace vorn::ui {

ConversationEntry::ConversationEntry(ConversationContext context, QObject* parent)
    : QObject(parent), context_(std::move(context)), transcript_(std::make_unique<ConversationViewModel>(context_)) {}

ConversationEntry::~ConversationEntry() = default;

void ConversationEntry::readProposals(ConversationContext& context, state::ProposalBook& book) {
  // A turn's proposals follow their successors as far as the book's other walks (17 links).
  context.currentProposals = [&book](const std::vector<std::string>& ids) {
    return book.currentIDs(ids, state::ProposalBook::successorLimit);
  };
  context.proposal = [&book](const std::string& id) -> std::optional<api::AssistantProposal> {
    const auto* card = book.card(id);
    if (!card) return std::nullopt;
    return card->proposal;
  };
}

}  // namespace vorn::ui
