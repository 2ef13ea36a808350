#pragma once
// Vorn.Proposals' entry object: the one ProposalsViewModel over the root model's book, and the
// card lists a page asks for (the loop card's booking, a test page). The turn and loop card view
// models make their own ProposalCardList over `proposals`.
//
//   ProposalsEntry entry(book, accounts, executor, clock);   // the composition root
//   // QML: readonly property ProposalCardList booking: page.proposalsEntry.cardsFor(page, [page.bookingId])

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include "ui/proposals/proposals_view_model.h"

namespace vorn::ui {

class ProposalsEntry : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("ProposalsEntry is made by the composition root.")
  Q_PROPERTY(vorn::ui::ProposalsViewModel* proposals READ proposals CONSTANT)

 public:
  ProposalsEntry(state::ProposalBook& book, state::AccountsStore* accounts, Executor& executor, VornClock& clock,
                 QObject* parent = nullptr);

  ProposalsViewModel* proposals() { return &proposals_; }

  // The cards of the given proposal ids, owned by the page.
  Q_INVOKABLE vorn::ui::ProposalCardList* cardsFor(QObject* page, const QStringList& ids);

 private:
  ProposalsViewModel proposals_;
};

}  // namespace vorn::ui
