// Vorn.Linking's samples for the QML load test: the screen over a link model showing a code, and
// the content alone in the fixed preparing phase.

#include <QVariant>

#include "ui/linking/link_world.h"
#include "ui/linking/qr_link_view_model.h"
#include "ui/qml_samples.h"

namespace vorn::ui::testing::linking_samples {
namespace {

// Registers two linking screens with the properties they are created with. The full view gets a
// LinkWorld driven to a shown code, while the content alone gets a view model with a fixed phase
// and needs no link model or client.
const QmlSampleRegistration kSamples[] = {
    QmlSampleRegistration("Vorn/Linking/QRLinkView.qml",
                          [](QmlSampleStore& store) {
                            auto& world = store.make<LinkWorld>();
                            // The code is reached before the view model is made, so the view
                            // starts on it. reach() also stops polling, so no later status answer
                            // replaces the code.
                            world.reach(state::WhatsAppLinkState::showing("2@sample-code"));
                            auto& view = store.make<QRLinkViewModel>(
                                world.link, world.kit.executor, world.kit.clock,
                                QRLinkViewModel::Options{.isRelink = true, .hasClose = true, .showsTitle = true});
                            return QVariantMap{{QStringLiteral("link"), QVariant::fromValue(&view)}};
                          }),
    QmlSampleRegistration("Vorn/Linking/QRLinkContent.qml",
                          [](QmlSampleStore& store) {
                            store.make<DesignTestKit>();
                            auto& view = store.make<QRLinkViewModel>(
                                surfaces::QRPhase::of(surfaces::QRPhase::Kind::preparing), QRLinkViewModel::Options{});
                            return QVariantMap{{QStringLiteral("content"), QVariant::fromValue(&view)}};
                          }),
};

}  // namespace
}  // namespace vorn::ui::testing::linking_samples
