// Vorn.Onboarding's samples for the QML load test: every step view over one world, the rows
// alone with their data.

#include <QVariant>
#include <QVariantMap>

#include "ui/onboarding/onboarding_world.h"
#include "ui/qml_samples.h"

namespace vorn::ui::testing::onboarding_samples {
namespace {

// The store keeps each world it makes, since the map returned here holds only a pointer into it.
// The loaded QML must therefore be gone before the store drops the world.
QVariantMap withWorld(QmlSampleStore& store) {
  auto& world = store.make<OnboardingWorld>();
  // People go in before any QML binds to the view, so one set-up serves every step, including
  // those that list people.
  world.somePeople();
  return QVariantMap{{QStringLiteral("vm"), QVariant::fromValue(&world.view)}};
}

// Serves the components that need a single string and takes the property's name from the caller:
// "title" for the done card, "text" for the step lines. A name the component doesn't declare would
// leave its real property unset. The name is read as Latin-1, so keep it plain ASCII.
QVariantMap texted(QmlSampleStore& store, const char* property) {
  // Nothing from the kit enters the map; it is made only so that it exists in the store while the
  // component loads.
  store.make<DesignTestKit>();
  return QVariantMap{{QString::fromLatin1(property), QStringLiteral("Bring in your day")}};
}

// The entries are built during static initialisation, but their functions run only when called
// with a store, so no world or kit is made at start-up. A new component needs a path and a
// function that fills its required properties.
const QmlSampleRegistration kSamples[] = {
    QmlSampleRegistration("Vorn/Onboarding/OnboardingWindow.qml", withWorld),
    QmlSampleRegistration("Vorn/Onboarding/OnboardingView.qml", withWorld),
    QmlSampleRegistration("Vorn/Onboarding/OnboardingSplash.qml", withWorld),
    QmlSampleRegistration("Vorn/Onboarding/WelcomeStep.qml", withWorld),
    QmlSampleRegistration("Vorn/Onboarding/ConnectStep.qml", withWorld),
    QmlSampleRegistration("Vorn/Onboarding/WhatsAppStep.qml", withWorld),
    QmlSampleRegistration("Vorn/Onboarding/PeopleStep.qml", withWorld),
    QmlSampleRegistration("Vorn/Onboarding/NotifyStep.qml", withWorld),
    QmlSampleRegistration("Vorn/Onboarding/DoneStep.qml", withWorld),
    QmlSampleRegistration("Vorn/Onboarding/ServiceRow.qml",
                          [](QmlSampleStore& store) {
                            // No people are added, because a service row reads only the view's own
                            // list of rows.
                            auto& world = store.make<OnboardingWorld>();
                            // Index 2 is the third row, and the same 2 is passed as "index" so
                            // that the row and its position agree. The view must give at least
                            // three rows: a missing "rows" value becomes an empty list, and at(2)
                            // would then be out of range.
                            return QVariantMap{{QStringLiteral("service"), world.view.s()[QStringLiteral("rows")].toList().at(2)},
                                               {QStringLiteral("index"), 2}};
                          }),
    QmlSampleRegistration("Vorn/Onboarding/PersonRow.qml",
                          [](QmlSampleStore& store) {
                            auto& world = store.make<OnboardingWorld>();
                            // This must come before the "people" list is read below, as at(0)
                            // needs at least one entry.
                            world.somePeople();
                            // The row gets one person's data and, separately, the view's whole map
                            // to take its wording from.
                            return QVariantMap{{QStringLiteral("person"), world.view.s()[QStringLiteral("people")].toList().at(0)},
                                               {QStringLiteral("texts"), world.view.s()}};
                          }),
    QmlSampleRegistration("Vorn/Onboarding/SkeletonRow.qml",
                          [](QmlSampleStore& store) {
                            // This row needs no view. Its modelData, which a repeater would
                            // normally supply, is given directly as a double.
                            store.make<DesignTestKit>();
                            return QVariantMap{{QStringLiteral("modelData"), 180.0}};
                          }),
    QmlSampleRegistration("Vorn/Onboarding/CountTile.qml",
                          [](QmlSampleStore& store) {
                            auto& world = store.make<OnboardingWorld>();
                            // The tile's value is passed on just as the view built it, from a
                            // world with no people added.
                            return QVariantMap{{QStringLiteral("tile"), world.view.s()[QStringLiteral("needsTile")]}};
                          }),
    QmlSampleRegistration("Vorn/Onboarding/DoneCard.qml", [](QmlSampleStore& store) { return texted(store, "title"); }),
    QmlSampleRegistration("Vorn/Onboarding/StepTitle.qml", [](QmlSampleStore& store) { return texted(store, "text"); }),
    QmlSampleRegistration("Vorn/Onboarding/StepSubtitle.qml",
                          [](QmlSampleStore& store) { return texted(store, "text"); }),
    QmlSampleRegistration("Vorn/Onboarding/StepErrorLine.qml",
                          [](QmlSampleStore& store) { return texted(store, "text"); }),
};

}  // namespace
}  // namespace vorn::ui::testing::onboarding_samples
