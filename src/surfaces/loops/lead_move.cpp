/*
 * Turns a loop's primary action into a button title and a kind, then carries out that kind when
 * the button is pressed. Accepting runs as a spawned task, composing and opening show the loop's
 * card, and asking goes to the conversation. The move does not hold its loop, so perform needs the
 * same row the move was made from.
 */
#include "surfaces/loops/lead_move.h"

#include "actions/item_actions.h"
#include "runtime/executor.h"
#include "state/home/home_inputs.h"
#include "state/items/item_rules.h"
#include "state/root/navigator.h"

namespace vorn::surfaces::loops {

std::optional<LeadMove> LeadMove::of(const api::CommitmentRow& row) {
  using Kind = state::ItemRules::Yes::Kind;
  const state::ItemRules::Yes yes = state::ItemRules::yes(row);
  // The action's own label wins over the general one; a reply uses neither and has a fixed title.
  const std::string label = yes.action ? yes.action->label : yes.label;
  switch (yes.kind) {
    case Kind::accept: return LeadMove{label, LeadMove::Kind::accept};
    case Kind::reply: return LeadMove{"Reply", LeadMove::Kind::compose};
    case Kind::suggest:
    case Kind::book: return LeadMove{label, LeadMove::Kind::open};
    case Kind::done: return std::nullopt;
    case Kind::compose: return LeadMove{label, LeadMove::Kind::compose};
    case Kind::ask: return LeadMove{label, LeadMove::Kind::ask};
  }
  return std::nullopt;
}

namespace {

// Runs on the main executor outside any view's scope; the item actions report the outcome.
Task<void> accept(actions::ItemActions& actions, api::CommitmentRow row) {
  // The coroutine owns its copy of the row, since the caller's row may be gone before the accept
  // finishes. The actions are held by reference and must outlive the task.
  co_await actions.acceptTime(std::move(row));
}

}  // namespace

void LeadMoves::perform(const LeadMove& move, const api::CommitmentRow& row) const {
  using state::CardIntent;
  using state::ItemRef;
  using state::Layer;
  switch (move.kind) {
    case LeadMove::Kind::accept:
      spawn(executor_, accept(actions_, row));
      return;
    case LeadMove::Kind::compose:
      navigator_.show(Layer::itemCard(ItemRef::loop(row.id), CardIntent::compose));
      return;
    case LeadMove::Kind::open:
      navigator_.show(Layer::itemCard(ItemRef::loop(row.id), CardIntent::view));
      return;
    case LeadMove::Kind::ask: {
      if (!conversation_) return;
      const auto outcome = conversation_->ask(move.title, row.id);
      // Only this outcome opens the conversation from here; after the others, perform returns
      // without navigating.
      if (outcome == state::HomeConversation::AskOutcome::stillAnswering) {
        conversation_->loadIfNeeded();
        conversation_->startAtLatest();
        navigator_.show(Layer::conversation());
      }
      return;
    }
  }
}

}  // namespace vorn::surfaces::loops
