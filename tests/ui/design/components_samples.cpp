// The design components' samples for the QML load test: every file loads with the kit's and the
// relative times' test context installed (the components take their defaults).

#include <QQuickItem>
#include <QVariantMap>

#include "ui/design/components_test_kit.h"
#include "ui/qml_samples.h"

namespace vorn::ui::testing::components_samples {
namespace {

// Pairs each listed QML file with a function that prepares what the file needs in a QmlSampleStore
// and returns a map of named values for it. Nearly all the files share the function that only
// makes the test kit and returns an empty map; the soft shadow has its own, which adds an item and
// passes it as `source`. The table at the end ties paths to functions, which take the store as an
// argument and so keep no state between samples here.
QVariantMap installComponents(QmlSampleStore& store) {
  store.make<ComponentsTestKit>();
  return {};
}

// A shadow needs the item it falls from.
QVariantMap shadowOfAnItem(QmlSampleStore& store) {
  // Made in the store, not as a local, which would be destroyed on return and take its installed
  // sources with it.
  store.make<ComponentsTestKit>();
  auto& item = store.make<QQuickItem>();
  // A new QQuickItem is 0 by 0, which would leave the shadow no area to fall from.
  item.setSize({40, 24});
  // The variant holds a bare pointer and owns nothing, so the item must stay in the store for as
  // long as the map or the loaded file uses it.
  return {{QStringLiteral("source"), QVariant::fromValue<QObject*>(&item)}};
}

// Nothing here reads the array; its effect lies in constructing the entries as the program starts.
// A file that works on its defaults needs one more row with installComponents, while one that must
// be given a value needs a function of its own, as SoftShadow does.
const QmlSampleRegistration kSamples[] = {
    QmlSampleRegistration("Vorn/Design/ListRow.qml", installComponents),
    QmlSampleRegistration("Vorn/Design/MessageGist.qml", installComponents),
    QmlSampleRegistration("Vorn/Design/MessageStage.qml", installComponents),
    QmlSampleRegistration("Vorn/Design/PriorityPicker.qml", installComponents),
    QmlSampleRegistration("Vorn/Design/QRCodeImage.qml", installComponents),
    QmlSampleRegistration("Vorn/Design/QuietPill.qml", installComponents),
    QmlSampleRegistration("Vorn/Design/QuoteLine.qml", installComponents),
    QmlSampleRegistration("Vorn/Design/SegmentedTabs.qml", installComponents),
    QmlSampleRegistration("Vorn/Design/Skeleton.qml", installComponents),
    QmlSampleRegistration("Vorn/Design/StatusLine.qml", installComponents),
    QmlSampleRegistration("Vorn/Design/StepButton.qml", installComponents),
    QmlSampleRegistration("Vorn/Design/StepProgress.qml", installComponents),
    QmlSampleRegistration("Vorn/Design/Toast.qml", installComponents),
    QmlSampleRegistration("Vorn/Design/WaitingDots.qml", installComponents),
    QmlSampleRegistration("Vorn/Design/WhenText.qml", installComponents),
    QmlSampleRegistration("Vorn/Design/WiggleRule.qml", installComponents),
    QmlSampleRegistration("Vorn/Design/DotLoader.qml", installComponents),
    QmlSampleRegistration("Vorn/Design/GroupMark.qml", installComponents),
    QmlSampleRegistration("Vorn/Design/GroupStack.qml", installComponents),
    QmlSampleRegistration("Vorn/Design/PersonRow.qml", installComponents),
    QmlSampleRegistration("Vorn/Design/ReplyBubble.qml", installComponents),
    QmlSampleRegistration("Vorn/Design/ReplyKindToggle.qml", installComponents),
    QmlSampleRegistration("Vorn/Design/SentBubble.qml", installComponents),
    QmlSampleRegistration("Vorn/Design/ShineText.qml", installComponents),
    QmlSampleRegistration("Vorn/Design/StarField.qml", installComponents),
    QmlSampleRegistration("Vorn/Design/WorkingLine.qml", installComponents),
    QmlSampleRegistration("Vorn/Design/MarkButtonStyle.qml", installComponents),
    QmlSampleRegistration("Vorn/Design/StarMark.qml", installComponents),
    QmlSampleRegistration("Vorn/Design/ImportantStar.qml", installComponents),
    QmlSampleRegistration("Vorn/Design/PriorityMarks.qml", installComponents),
    QmlSampleRegistration("Vorn/Design/RailFade.qml", installComponents),
    QmlSampleRegistration("Vorn/Design/RailSurface.qml", installComponents),
    QmlSampleRegistration("Vorn/Design/SoftProgressBar.qml", installComponents),
    QmlSampleRegistration("Vorn/Design/CastGlow.qml", installComponents),
    QmlSampleRegistration("Vorn/Design/SoftShadow.qml", shadowOfAnItem),
};

}  // namespace
}  // namespace vorn::ui::testing::components_samples
