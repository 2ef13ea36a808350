/*
 * Borrows the proposal book and the accounts store from the root model; the context owns neither
 * of them.
 */
#include "surfaces/proposals/proposals_context.h"

#include "state/root/root_stores.h"

namespace vorn::surfaces {

ProposalsContext ProposalsContext::from(state::NativeVorn& model) {
  ProposalsContext context;
  context.book = &model.stores().proposals();
  context.accounts = &model.stores().accounts();
  return context;
}

}  // namespace vorn::surfaces
