#include "surfaces/proposals/proposals_context.h"

#include "state/proposals/proposals_parts.h"
#include "state/status_parts.h"

namespace vorn::surfaces {

ProposalsContext ProposalsContext::from(state::NativeVorn& model) {
  ProposalsContext context;
  if (auto* slot = dynamic_cast<state::ProposalBookSlot*>(model.proposals.get())) context.book = &slot->book();
  if (auto* slot = dynamic_cast<state::AccountsStoreSlot*>(model.accounts.get())) context.accounts = &slot->store;
  return context;
}

}  // namespace vorn::surfaces
