// Vorn.Ask's samples for the QML load test: the bar, its field, chip, token and button over the
// ask model on the sample service.

#include <QVariant>

#include "ui/ask/ask_test_root.h"
#include "ui/qml_samples.h"

namespace vorn::ui::testing::ask_samples {
namespace {

// The map carries a bare pointer into a root made in the store, so it can be used only while that
// root lives.
QVariantMap barSample(QmlSampleStore& store) {
  auto& root = store.make<AskTestRoot>();
  return QVariantMap{{QStringLiteral("bar"), QVariant::fromValue(&root.bar)}};
}

QVariantMap paneSample(QmlSampleStore& store) {
  auto& root = store.make<AskTestRoot>();
  // The message case is chosen before the pane is read, so the QML loads over a bar already in
  // that state.
  root.ask.choose(state::ChipMode::Case::message);
  return QVariantMap{{QStringLiteral("pane"), QVariant::fromValue(root.bar.pane())}};
}

QVariantMap confettiSample(QmlSampleStore& store) {
  auto& root = store.make<AskTestRoot>();
  // The click is marked first, so the confetti is read from a bar that has already been clicked.
  root.bar.markClicked();
  return QVariantMap{{QStringLiteral("confetti"), QVariant::fromValue(root.bar.confetti())}};
}

QVariantMap hintsSample(QmlSampleStore& store) {
  auto& root = store.make<AskTestRoot>();
  return QVariantMap{{QStringLiteral("hints"), QVariant::fromValue(root.bar.hints())}};
}

// The chip takes a plain mode string and no model object, so the store goes unused; the parameter
// stays to fit the table below.
QVariantMap chipSample(QmlSampleStore&) { return QVariantMap{{QStringLiteral("mode"), QStringLiteral("find")}}; }

// The kit is made only to exist in the store; the empty map means these files are given no initial
// properties.
QVariantMap kitSample(QmlSampleStore& store) {
  store.make<DesignTestKit>();
  return {};
}

QVariantMap chipKitSample(QmlSampleStore& store) {
  store.make<DesignTestKit>();
  return chipSample(store);
}

// One function may serve several files: barSample stands behind the bar, its field and the person
// token.
const QmlSampleRegistration kSamples[] = {
    QmlSampleRegistration("Vorn/Ask/AskAccessory.qml", paneSample),
    QmlSampleRegistration("Vorn/Ask/AskBar.qml", barSample),
    QmlSampleRegistration("Vorn/Ask/ConfettiBurst.qml", confettiSample),
    QmlSampleRegistration("Vorn/Ask/AskField.qml", barSample),
    QmlSampleRegistration("Vorn/Ask/PersonToken.qml", barSample),
    QmlSampleRegistration("Vorn/Ask/PlaceholderHints.qml", hintsSample),
    QmlSampleRegistration("Vorn/Ask/Chip.qml", chipKitSample),
    QmlSampleRegistration("Vorn/Ask/RoundBarButton.qml", kitSample),
    QmlSampleRegistration("Vorn/Ask/GlimmerEdge.qml", kitSample),
};

}  // namespace
}  // namespace vorn::ui::testing::ask_samples
