// Vorn.Loops' samples for the QML load test: the column, a card and its parts over the sample
// service's loops.

#include <QObject>
#include <QVariant>

#include "surfaces/loops/loops_column.h"
#include "ui/design/design_test_kit.h"
#include "ui/loops/loops_column_view_model.h"
#include "ui/loops/loops_entry.h"
#include "ui/loops/loops_sample_home.h"
#include "ui/qml_samples.h"

namespace vorn::ui::testing::loops_samples {
namespace {

// Builds the column in dependency order: the design kit, then a home whose constructor has already
// loaded it, then the view model that draws on that home. The returned reference points at an
// object made through the store, so it must not be used once the store is gone.
LoopsColumnViewModel& column(QmlSampleStore& store) {
  store.make<DesignTestKit>();
  auto& home = store.make<SampleHome>();
  // The view model shares the home's own executor and clock, so advancing that manual clock moves
  // both together.
  return store.make<LoopsColumnViewModel>(surfaces::loops::LoopsSources::from(*home.home), home.executor, home.clock);
}

QVariantMap columnSample(QmlSampleStore& store) {
  // The map carries a pointer, not a copy, so the store has to outlive the map.
  return QVariantMap{{QStringLiteral("column"), QVariant::fromValue(&column(store))}};
}

QVariantMap cardSample(QmlSampleStore& store) {
  auto& model = column(store);
  // Guards front(), which is undefined on an empty list; with no loops the "card" key is still
  // present, holding a null pointer.
  LoopCardViewModel* card = model.cardIds().empty()
                                ? nullptr
                                : model.card(QString::fromStdString(model.cardIds().front()));
  return QVariantMap{{QStringLiteral("card"), QVariant::fromValue(card)}};
}

// No model is built here, and the empty map supplies no values.
QVariantMap controlSample(QmlSampleStore& store) {
  store.make<DesignTestKit>();
  return QVariantMap{};
}

QVariantMap faceSample(QmlSampleStore& store) {
  store.make<DesignTestKit>();
  return QVariantMap{{QStringLiteral("size"), 36}, {QStringLiteral("inner"), 27}, {QStringLiteral("name"), QStringLiteral("Ana")}};
}

const QmlSampleRegistration kSamples[] = {
    QmlSampleRegistration("Vorn/Loops/LoopsColumn.qml", columnSample),
    QmlSampleRegistration("Vorn/Loops/LoopsHeader.qml", columnSample),
    QmlSampleRegistration("Vorn/Loops/DoneTodayButton.qml", columnSample),
    QmlSampleRegistration("Vorn/Loops/LoopsQuietLine.qml", columnSample),
    QmlSampleRegistration("Vorn/Loops/AllClearBoard.qml", columnSample),
    QmlSampleRegistration("Vorn/Loops/LoopCard.qml", cardSample),
    QmlSampleRegistration("Vorn/Loops/FaceButton.qml", faceSample),
    QmlSampleRegistration("Vorn/Loops/DueLine.qml", controlSample),
    QmlSampleRegistration("Vorn/Loops/DoneCheck.qml", controlSample),
    QmlSampleRegistration("Vorn/Loops/DismissCross.qml", controlSample),
};

}  // namespace
}  // namespace vorn::ui::testing::loops_samples
