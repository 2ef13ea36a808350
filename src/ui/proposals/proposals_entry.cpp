/*
 * Builds the card lists that pages ask for, all over the one view model this entry holds.
 */
#include "ui/proposals/proposals_entry.h"

#include <memory>

#include "ui/bridge/page_view_model.h"

namespace vorn::ui {

ProposalsEntry::ProposalsEntry(state::ProposalBook& book, state::AccountsStore* accounts, Executor& executor,
                               VornClock& clock, QObject* parent)
    : QObject(parent), proposals_(book, accounts, executor, clock) {}

ProposalCardList* ProposalsEntry::cardsFor(QObject* page, const QStringList& ids) {
  auto list = std::make_unique<ProposalCardList>(proposals_);
  std::vector<std::string> wanted;
  for (const auto& id : ids) wanted.push_back(id.toStdString());
  // The ids are set before the page gets the list, so its cards are already published when QML
  // first reads it.
  list->setIDs(std::move(wanted));
  return ownedByPage(page, std::move(list));
}

}  // namespace vorn::ui
