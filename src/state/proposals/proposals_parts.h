#pragma once
// The proposal book behind the root model's proposals slot.
//
//   parts.proposals = proposalsMaker(deps);   // in storeParts()

#include "state/proposals/proposal_book.h"
#include "state/root/native_vorn.h"
#include "state/root/store_parts.h"

namespace vorn::state {

class ProposalBookSlot final : public ProposalsSlot {
 public:
  ProposalBookSlot(const StoreDeps& deps, DeskStore& desk, Seconds pollInterval);

  // Announcements go to the app-wide toast queue.
  void setToasts(ToastsSlot* toasts) override;
  ProposalBook& book() { return book_; }

 private:
  ProposalBook book_;
};

NativeVornParts::Maker<ProposalsSlot, DeskStore&, Seconds> proposalsMaker(const StoreDeps& deps);

}  // namespace vorn::state
