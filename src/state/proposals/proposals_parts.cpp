/*
 * Adapts the proposal book to the root model's slot: the book's callbacks forward to the slot's
 * own, and the maker packages construction with the dependencies already bound.
 */
#include "state/proposals/proposals_parts.h"

namespace vorn::state {

ProposalBookSlot::ProposalBookSlot(const StoreDeps& deps, DeskStore& desk, Seconds pollInterval)
    : book_(deps.client, desk, deps.executor, deps.clock, deps.calendar, pollInterval) {
  // The root model sets the slot's callbacks after the book exists.
  book_.targetPlace = [this](const api::AssistantProposal& p) {
    // Looked up at call time, so the slot's callback may be set late; while it is unset the book
    // gets no place instead of std::bad_function_call.
    return targetPlace ? targetPlace(p) : std::optional<TargetPlace>();
  };
  book_.fromNumber = [this](const api::AssistantProposal& p) {
    return fromNumber ? fromNumber(p) : std::optional<std::string>();
  };
  book_.onChanged = [this] {
    if (onChanged) onChanged();
  };
}

void ProposalBookSlot::setToasts(ToastsSlot* toasts) { book_.toasts = toasts; }

NativeVornParts::Maker<ProposalsSlot, DeskStore&, Seconds> proposalsMaker(const StoreDeps& deps) {
  // The closure holds its own copy of deps, so it can outlive the caller's reference.
  return [deps](DeskStore& desk, Seconds pollInterval) { return std::make_unique<ProposalBookSlot>(deps, desk, pollInterval); };
}

}  // namespace vorn::state
