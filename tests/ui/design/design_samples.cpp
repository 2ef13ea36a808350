// Vorn.Design's samples for the QML load test: every file loads with the kit's test context
// installed (the controls take their defaults; the focus ring is handed a look of its own).

#include <QVariantMap>

#include "ui/design/control_looks.h"
#include "ui/design/design_test_kit.h"
#include "ui/design/tooltips.h"
#include "ui/qml_samples.h"

namespace vorn::ui::testing::design_samples {
namespace {

// Pairs Vorn.Design QML paths with functions that prepare what a file needs to load. Each function
// first makes a kit in the store it is given, then returns a map of values by name, with the
// objects those values point to made in the same store. The table at the end ties path to
// function, and nearly all its rows share the function that needs no values.
QVariantMap installKit(QmlSampleStore& store) {
  // The kit is made in the store and not as a local, because its last member is the installation
  // of the tokens: a local kit would be destroyed at the return, taking the tokens away before the
  // caller could load the QML file.
  store.make<DesignTestKit>();
  // An empty map hands over no values by name, so a file prepared this way has to load on its
  // defaults and the installed tokens alone.
  return {};
}

QVariantMap ringSample(QmlSampleStore& store) {
  store.make<DesignTestKit>();
  // The variant holds a bare PressableLook pointer and owns nothing. The look therefore has to
  // come from the store, since the address of a local would dangle as soon as the map was
  // returned.
  return {{QStringLiteral("look"), QVariant::fromValue(&store.make<PressableLook>())}};
}

QVariantMap tipSample(QmlSampleStore& store) {
  store.make<DesignTestKit>();
  // As with the ring's look, the map carries only a pointer, here under the key "requests", and
  // the store's object has to outlive whatever reads it.
  return {{QStringLiteral("requests"), QVariant::fromValue(&store.make<TooltipRequests>())}};
}

// The array has internal linkage and nothing here reads it, so its rows take effect through their
// constructors, which run during static initialisation. FocusRing.qml and TooltipLabel.qml have
// functions of their own because each is handed an object; a row added for a file that needs one
// must name such a function too, as installKit would pass it nothing.
const QmlSampleRegistration kSamples[] = {
    QmlSampleRegistration("Vorn/Design/AccountDot.qml", installKit),
    QmlSampleRegistration("Vorn/Design/Avatar.qml", installKit),
    QmlSampleRegistration("Vorn/Design/BandGlyph.qml", installKit),
    QmlSampleRegistration("Vorn/Design/BandSwitch.qml", installKit),
    QmlSampleRegistration("Vorn/Design/BrandMark.qml", installKit),
    QmlSampleRegistration("Vorn/Design/Breathing.qml", installKit),
    QmlSampleRegistration("Vorn/Design/Bubble.qml", installKit),
    QmlSampleRegistration("Vorn/Design/Count.qml", installKit),
    QmlSampleRegistration("Vorn/Design/RollingDigits.qml", installKit),
    QmlSampleRegistration("Vorn/Design/DotStrip.qml", installKit),
    QmlSampleRegistration("Vorn/Design/DraftFrame.qml", installKit),
    QmlSampleRegistration("Vorn/Design/DraftText.qml", installKit),
    QmlSampleRegistration("Vorn/Design/EmptyState.qml", installKit),
    QmlSampleRegistration("Vorn/Design/EyeGlyph.qml", installKit),
    QmlSampleRegistration("Vorn/Design/FaintScrollBar.qml", installKit),
    QmlSampleRegistration("Vorn/Design/FormDivider.qml", installKit),
    QmlSampleRegistration("Vorn/Design/FormGroup.qml", installKit),
    QmlSampleRegistration("Vorn/Design/FocusRing.qml", ringSample),
    QmlSampleRegistration("Vorn/Design/FormNote.qml", installKit),
    QmlSampleRegistration("Vorn/Design/GlassSurface.qml", installKit),
    QmlSampleRegistration("Vorn/Design/IconChoice.qml", installKit),
    QmlSampleRegistration("Vorn/Design/InlineConfirm.qml", installKit),
    QmlSampleRegistration("Vorn/Design/ListSection.qml", installKit),
    QmlSampleRegistration("Vorn/Design/ListSectionTitle.qml", installKit),
    QmlSampleRegistration("Vorn/Design/ListSheet.qml", installKit),
    QmlSampleRegistration("Vorn/Design/LogoButton.qml", installKit),
    QmlSampleRegistration("Vorn/Design/MarkToggle.qml", installKit),
    QmlSampleRegistration("Vorn/Design/MenuDivider.qml", installKit),
    QmlSampleRegistration("Vorn/Design/MenuPopup.qml", installKit),
    QmlSampleRegistration("Vorn/Design/MenuRow.qml", installKit),
    QmlSampleRegistration("Vorn/Design/NumberPlaceLine.qml", installKit),
    QmlSampleRegistration("Vorn/Design/NumberTag.qml", installKit),
    QmlSampleRegistration("Vorn/Design/PanelVeil.qml", installKit),
    QmlSampleRegistration("Vorn/Design/SettingLabel.qml", installKit),
    QmlSampleRegistration("Vorn/Design/SettingRow.qml", installKit),
    QmlSampleRegistration("Vorn/Design/SwitchRow.qml", installKit),
    QmlSampleRegistration("Vorn/Design/SwitchTrack.qml", installKit),
    QmlSampleRegistration("Vorn/Design/Symbol.qml", installKit),
    QmlSampleRegistration("Vorn/Design/SymbolSwap.qml", installKit),
    QmlSampleRegistration("Vorn/Design/TaggedLine.qml", installKit),
    QmlSampleRegistration("Vorn/Design/TooltipHost.qml", installKit),
    QmlSampleRegistration("Vorn/Design/TooltipLabel.qml", tipSample),
    QmlSampleRegistration("Vorn/Design/VoiceText.qml", installKit),
    QmlSampleRegistration("Vorn/Design/VornButton.qml", installKit),
    QmlSampleRegistration("Vorn/Design/VornLockup.qml", installKit),
    QmlSampleRegistration("Vorn/Design/VornMark.qml", installKit),
    QmlSampleRegistration("Vorn/Design/VornPane.qml", installKit),
    QmlSampleRegistration("Vorn/Design/VornPressable.qml", installKit),
    QmlSampleRegistration("Vorn/Design/VornRing.qml", installKit),
    QmlSampleRegistration("Vorn/Design/VornRingMark.qml", installKit),
    QmlSampleRegistration("Vorn/Design/VornSheet.qml", installKit),
    QmlSampleRegistration("Vorn/Design/VornSwitch.qml", installKit),
    QmlSampleRegistration("Vorn/Design/VornTextField.qml", installKit),
    QmlSampleRegistration("Vorn/Design/VornTransition.qml", installKit),
    QmlSampleRegistration("Vorn/Design/VornWordmark.qml", installKit),
    QmlSampleRegistration("Vorn/Design/ZoomCard.qml", installKit),
    QmlSampleRegistration("Vorn/Design/Zuduvi.qml", installKit),
};

}  // namespace
}  // namespace vorn::ui::testing::design_samples
