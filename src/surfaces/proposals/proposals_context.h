#pragma once
// What the proposal cards read of the root model: the book, and the accounts store whose Google
// accounts and WhatsApp numbers name a card's calendar and sending number. Either is null while
// its slot is empty.
//
//   auto context = ProposalsContext::from(model);
//   if (context.book) entry = std::make_unique<ui::ProposalsEntry>(*context.book, context.accounts, ...);

#include "state/accounts/accounts_store.h"
#include "state/proposals/proposal_book.h"
#include "state/root/native_vorn.h"

namespace vorn::surfaces {

struct ProposalsContext {
  state::ProposalBook* book = nullptr;
  state::AccountsStore* accounts = nullptr;

  static ProposalsContext from(state::NativeVorn& model);
};

}  // namespace vorn::surfaces
