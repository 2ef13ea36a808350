// Vorn.Proposals' samples for the QML load test: one card of each state from a sample book.

#include <QVariantMap>

#include "ui/proposals/proposal_samples.h"
#include "ui/qml_samples.h"

namespace vorn::ui::testing::proposals_samples {
namespace {

// Every call puts another ProposalSamples into the store, so a factory calls this once and takes
// both the view model and the card data from that one kit.
ProposalSamples& samples(QmlSampleStore& store) { return store.make<ProposalSamples>(); }

// Builds the three properties the card's part files share. `role` is the key looked up in the
// card's map and `as` is the QML property that receives the value, so ("meeting", "email",
// "email") hands the meeting card's email entry to a property called email. A role the card lacks
// yields an invalid QVariant.
QVariantMap section(QmlSampleStore& store, const char* id, const char* role, const char* as) {
  auto& kit = samples(store);
  const auto card = kit.cardProperties(id);
  return {{QStringLiteral("proposals"), QVariant::fromValue(&kit.proposals)},
          {QStringLiteral("proposalId"), QString::fromUtf8(id)},
          {QString::fromUtf8(as), card.value(QString::fromUtf8(role))}};
}

// Constructing the array is what registers the samples: it happens during static initialisation,
// and the factories themselves run later, when a load asks for its file.
const QmlSampleRegistration kSamples[] = {
    QmlSampleRegistration("Vorn/Proposals/ProposalCard.qml",
                          [](QmlSampleStore& store) { return samples(store).cardProperties("patch"); }),
    QmlSampleRegistration("Vorn/Proposals/ProposalCards.qml",
                          [](QmlSampleStore& store) {
                            auto& kit = samples(store);
                            // The list refers to the kit's view model; the store destroys in
                            // reverse order of making, so the list goes first.
                            auto& list = store.make<ProposalCardList>(kit.proposals);
                            list.setIDs(ProposalSamples::pageIDs());
                            return QVariantMap{{QStringLiteral("list"), QVariant::fromValue(&list)}};
                          }),
    QmlSampleRegistration("Vorn/Proposals/ProposalRow.qml",
                          [](QmlSampleStore& store) {
                            auto& kit = samples(store);
                            const auto rows = kit.cardProperties("meeting").value(QStringLiteral("rows")).toList();
                            // value(0) on an empty list gives an invalid QVariant, where indexing
                            // would assert.
                            return QVariantMap{{QStringLiteral("proposals"), QVariant::fromValue(&kit.proposals)},
                                               {QStringLiteral("row"), rows.value(0)}};
                          }),
    QmlSampleRegistration("Vorn/Proposals/ProposalEmailBlock.qml",
                          [](QmlSampleStore& store) { return section(store, "meeting", "email", "email"); }),
    QmlSampleRegistration("Vorn/Proposals/ProposalRecurrence.qml",
                          [](QmlSampleStore& store) { return section(store, "patch", "recurrence", "recurrence"); }),
    QmlSampleRegistration("Vorn/Proposals/ProposalAvailability.qml",
                          [](QmlSampleStore& store) {
                            auto properties = section(store, "patch", "availability", "availability");
                            // An initial property that a component does not declare draws a QML
                            // warning, and the load test fails on any message.
                            properties.remove(QStringLiteral("proposalId"));
                            return properties;
                          }),
    QmlSampleRegistration("Vorn/Proposals/ProposalActions.qml",
                          [](QmlSampleStore& store) { return section(store, "meeting", "actions", "actions"); }),
    QmlSampleRegistration("Vorn/Proposals/ProposalEvidence.qml",
                          [](QmlSampleStore& store) { return section(store, "evidence", "evidence", "evidence"); }),
};

}  // namespace
}  // namespace vorn::ui::testing::proposals_samples
