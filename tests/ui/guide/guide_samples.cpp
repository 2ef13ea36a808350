// Vorn.Guide's and Vorn.WhatsNew's samples for the QML load test: the tour in its offer with the
// overlay's scene and look, and the release notes of 2.9.9.

#include <QVariant>

#include "state/whatsnew/whatsnew_model.h"
#include "ui/guide/guide_look.h"
#include "ui/guide/guide_world.h"
#include "ui/qml_samples.h"
#include "ui/whatsnew/whatsnew_dialog_view_model.h"
#include "ui/whatsnew/whatsnew_look.h"

namespace vorn::ui::testing::guide_samples {
namespace {

// Supplies the objects under which the tour's and the release notes' QML files are loaded on their
// own. The table at the end pairs a QML path with a function; that function makes its objects in
// the store and returns them in a map keyed by QML property name. The maps hold bare pointers into
// those objects, so they are made in the store and not on the function's stack. A kit is made
// first, since both worlds are built on its clock.
GuideWorld& world(QmlSampleStore& store) {
  auto& kit = store.make<DesignTestKit>();
  auto& w = store.make<GuideWorld>(kit);
  w.guide.phase = state::GuideModel::Phase::offer();
  return w;
}

QVariantMap overlay(QmlSampleStore& store) {
  return {{QStringLiteral("overlay"), QVariant::fromValue(world(store).entry.overlay())}};
}

QVariantMap withLook(QmlSampleStore& store) {
  auto& w = world(store);
  auto& look = store.make<GuideLook>();
  // No anchor frame is reported to this world, so the scene is computed for 1440 by 900 with no
  // target placed.
  return {{QStringLiteral("overlay"), QVariant::fromValue(w.entry.overlay())},
          {QStringLiteral("look"), QVariant::fromValue(&look)},
          {QStringLiteral("scene"), w.entry.overlay()->scene(1440, 900)}};
}

QVariantMap kitOnly(QmlSampleStore& store) {
  store.make<DesignTestKit>();
  return {};
}

QVariantMap lookOnly(QmlSampleStore& store) {
  store.make<DesignTestKit>();
  return {{QStringLiteral("look"), QVariant::fromValue(&store.make<GuideLook>())}};
}

// Members are built top down: the model is constructed from the navigator and the defaults, and
// the view model from the model, so this order must stay.
struct NotesWorld {
  explicit NotesWorld(DesignTestKit& kit) : navigator(kit.clock, [](bool) {}) {
    // Set by hand, so the dialog has a release without consider() being run.
    notes.release = state::WhatsNewNotes::firstRelease();
  }
  platform::MemoryUserDefaults defaults;
  state::Navigator navigator;
  state::WhatsNewModel notes{navigator, defaults, "2.9.9", true};
  WhatsNewDialogViewModel dialog{notes, [] {}};
};

QVariantMap dialog(QmlSampleStore& store) {
  auto& kit = store.make<DesignTestKit>();
  auto& w = store.make<NotesWorld>(kit);
  return {{QStringLiteral("dialog"), QVariant::fromValue(&w.dialog)}};
}

QVariantMap row(QmlSampleStore& store) {
  auto& kit = store.make<DesignTestKit>();
  auto& w = store.make<NotesWorld>(kit);
  auto& look = store.make<WhatsNewLook>();
  // Index 1 is the second note; value() gives an invalid QVariant instead of asserting when the
  // list is shorter.
  return {{QStringLiteral("modelData"), w.dialog.notes().value(1)}, {QStringLiteral("look"), QVariant::fromValue(&look)}};
}

const QmlSampleRegistration kSamples[] = {
    QmlSampleRegistration("Vorn/Guide/GuideOverlay.qml", overlay),
    QmlSampleRegistration("Vorn/Guide/GuideTip.qml", withLook),
    QmlSampleRegistration("Vorn/Guide/GuideTipContent.qml", withLook),
    QmlSampleRegistration("Vorn/Guide/GuideOpeningDialog.qml", withLook),
    QmlSampleRegistration("Vorn/Guide/GuideClosingDialog.qml", withLook),
    QmlSampleRegistration("Vorn/Guide/GuideSurface.qml", lookOnly),
    QmlSampleRegistration("Vorn/Guide/GuideButton.qml", kitOnly),
    QmlSampleRegistration("Vorn/WhatsNew/WhatsNewDialog.qml", dialog),
    QmlSampleRegistration("Vorn/WhatsNew/WhatsNewRow.qml", row),
};

}  // namespace
}  // namespace vorn::ui::testing::guide_samples
