// Vorn.Settings' samples for the QML load test: the settings layer on each tab and each page
// over the sample service.

#include <QObject>
#include <QVariant>

#include "ui/qml_samples.h"
#include "ui/settings/add_account_view_model.h"
#include "ui/settings/calendars_page_view_model.h"
#include "ui/settings/feedback_view_model.h"
#include "ui/settings/connections_view_model.h"
#include "ui/settings/general_view_model.h"
#include "ui/settings/notifications_view_model.h"
#include "ui/settings/settings_test_root.h"
#include "ui/settings/settings_view_model.h"

namespace vorn::ui::testing::settings_samples {
namespace {

// Builds a loaded root in the store and returns its settings view model opened on the given
// section. Root and page are made through the store because the returned reference is used after
// this function ends; locals would leave it dangling. Each call makes a new root, so two calls
// give unrelated settings. The pointer from settingsFor is dereferenced unchecked, so section must
// be one it accepts.
SettingsViewModel& settingsOn(QmlSampleStore& store, const char* section) {
  auto& root = store.make<SettingsTestRoot>();
  root.load();
  // Vorn.Contacts' note chips report a binding loop of their own width when the editor is laid
  // out inside a settings group; the load test keeps the owner's notes empty (the renders draw them).
  root.stores.settings->aboutYou.list = state::NotesList{};
  // Comes after the notes are cleared, so the view model is created over the empty list.
  auto& page = store.make<QObject>();
  return *root.entry.settingsFor(&page, QString::fromUtf8(section));
}

// Pairs each QML file with a function that returns its initial properties; the map keys must match
// the property names the view declares. The entries are constructed during static initialization,
// but the lambdas capture nothing and build their state only when called with a store. The array
// has internal linkage, so other sources can't refer to it by name: a new view is added by adding
// an entry here.
const QmlSampleRegistration kSamples[] = {
    QmlSampleRegistration("Vorn/Settings/SettingsView.qml",
                          [](QmlSampleStore& store) {
                            return QVariantMap{{QStringLiteral("settings"),
                                                QVariant::fromValue(&settingsOn(store, "general"))}};
                          }),
    QmlSampleRegistration("Vorn/Settings/SettingsSheet.qml",
                          [](QmlSampleStore& store) {
                            // Takes the same property as SettingsView.qml but opens on
                            // connections, so the two samples cover different sections.
                            return QVariantMap{{QStringLiteral("settings"),
                                                QVariant::fromValue(&settingsOn(store, "connections"))}};
                          }),
    QmlSampleRegistration("Vorn/Settings/GeneralSettings.qml",
                          [](QmlSampleStore& store) {
                            // Kept in a reference because both properties must come from one view
                            // model. Calling settingsOn once for each would give the view a
                            // general model and a notes editor from two separate roots, and a
                            // change in one would not reach the other.
                            auto& settings = settingsOn(store, "general");
                            auto& page = store.make<QObject>();
                            return QVariantMap{{QStringLiteral("general"), QVariant::fromValue(settings.generalFor(&page))},
                                               {QStringLiteral("notesEditor"),
                                                QVariant::fromValue(settings.notesEditorFor(&page))}};
                          }),
    QmlSampleRegistration("Vorn/Settings/AccountHeader.qml",
                          [](QmlSampleStore& store) {
                            // This object is the owner passed to generalFor; settingsOn makes
                            // another of its own for the settings view model. Both sit in the
                            // store, so they last beyond the lambda, as the returned map holds
                            // only a pointer to the model.
                            auto& page = store.make<QObject>();
                            return QVariantMap{{QStringLiteral("general"),
                                                QVariant::fromValue(settingsOn(store, "general").generalFor(&page))}};
                          }),
    QmlSampleRegistration("Vorn/Settings/GoogleSignInButton.qml",
                          [](QmlSampleStore& store) {
                            auto& page = store.make<QObject>();
                            return QVariantMap{{QStringLiteral("general"),
                                                QVariant::fromValue(settingsOn(store, "general").generalFor(&page))}};
                          }),
    QmlSampleRegistration("Vorn/Settings/LearnedRulesSection.qml",
                          [](QmlSampleStore& store) {
                            auto& page = store.make<QObject>();
                            return QVariantMap{{QStringLiteral("general"),
                                                QVariant::fromValue(settingsOn(store, "general").generalFor(&page))}};
                          }),
    QmlSampleRegistration("Vorn/Settings/NotificationSettings.qml",
                          [](QmlSampleStore& store) {
                            auto& page = store.make<QObject>();
                            // The section matches the model asked for: settings are opened on
                            // notifications before notificationsFor is called, just as the
                            // connections sample below opens its own section first.
                            return QVariantMap{
                                {QStringLiteral("notifications"),
                                 QVariant::fromValue(settingsOn(store, "notifications").notificationsFor(&page))}};
                          }),
    QmlSampleRegistration("Vorn/Settings/ConnectionsSettings.qml",
                          [](QmlSampleStore& store) {
                            auto& page = store.make<QObject>();
                            return QVariantMap{{QStringLiteral("connections"),
                                                QVariant::fromValue(settingsOn(store, "connections").connectionsFor(&page))}};
                          }),
    QmlSampleRegistration("Vorn/Settings/CalendarsPage.qml",
                          [](QmlSampleStore& store) {
                            // Does by hand what settingsOn does, because the account list has to
                            // be read from the root and settingsOn returns only the settings. The
                            // owner's notes are left as loaded here, since this page does not show
                            // the notes editor.
                            auto& root = store.make<SettingsTestRoot>();
                            root.load();
                            auto& owner = store.make<QObject>();
                            auto& settings = *root.entry.settingsFor(&owner, QStringLiteral("connections"));
                            const auto& google = root.stores.accounts->google.get();
                            // Picks the first Google account and guards against an empty list,
                            // where front() would be undefined. The render test asserts that the
                            // list has an account; here the sample is still built without one. The
                            // call comes before calendarsPageFor, so the account is already chosen
                            // when the page model is requested.
                            settings.showCalendars(QString::fromStdString(google.empty() ? "" : google.front().id));
                            auto& page = store.make<QObject>();
                            return QVariantMap{{QStringLiteral("page"), QVariant::fromValue(settings.calendarsPageFor(&page))}};
                          }),
    QmlSampleRegistration("Vorn/Settings/FeedbackSheet.qml",
                          [](QmlSampleStore& store) {
                            auto& root = store.make<SettingsTestRoot>();
                            root.load();
                            // Started before feedbackFor, so the view model is made over a draft
                            // that already has text. No screenshots are attached, which leaves the
                            // sheet in its text-only form; the render test draws it with shots.
                            root.stores.settings->startFeedback("The list jumped.");
                            auto& page = store.make<QObject>();
                            return QVariantMap{{QStringLiteral("feedback"), QVariant::fromValue(root.entry.feedbackFor(&page))}};
                          }),
    QmlSampleRegistration("Vorn/Settings/AddAccountView.qml",
                          [](QmlSampleStore& store) {
                            // Stays on the opening choice and takes no further step. The later
                            // pages of the flow, such as scanning, naming and the Google phases,
                            // are reached only in the render test.
                            auto& root = store.make<SettingsTestRoot>();
                            root.load();
                            auto& page = store.make<QObject>();
                            return QVariantMap{{QStringLiteral("add"),
                                                QVariant::fromValue(root.entry.addAccountFor(&page, QStringLiteral("choose")))}};
                          }),
    QmlSampleRegistration("Vorn/Settings/DialogTitle.qml", [](QmlSampleStore& store) {
      // Made for its effect alone, so the returned reference is dropped; the store holds the kit.
      // The views from here down take plain strings, so they need neither a settings root nor a
      // view model.
      store.make<DesignTestKit>();
      return QVariantMap{{QStringLiteral("text"), QStringLiteral("Add an account")}};
    }),
    QmlSampleRegistration("Vorn/Settings/DialogLine.qml", [](QmlSampleStore& store) {
      store.make<DesignTestKit>();
      return QVariantMap{{QStringLiteral("text"), QStringLiteral("Name this number")}};
    }),
    QmlSampleRegistration("Vorn/Settings/AddServiceRow.qml", [](QmlSampleStore& store) {
      store.make<DesignTestKit>();
      // The mark is passed as a name in a string, not as an image, so the row has to resolve it
      // itself.
      return QVariantMap{{QStringLiteral("mark"), QStringLiteral("WhatsAppLogo")},
                         {QStringLiteral("title"), QStringLiteral("WhatsApp")},
                         {QStringLiteral("line"), QStringLiteral("Your other number")}};
    }),
    QmlSampleRegistration("Vorn/Settings/QuietDisclosure.qml", [](QmlSampleStore& store) {
      store.make<DesignTestKit>();
      return QVariantMap{{QStringLiteral("title"), QStringLiteral("Calendars")}};
    }),
    QmlSampleRegistration("Vorn/Settings/AddAccountRow.qml", [](QmlSampleStore& store) {
      // Both texts are given so that the row is loaded with its note filled in as well as its
      // title.
      store.make<DesignTestKit>();
      return QVariantMap{{QStringLiteral("title"), QStringLiteral("Add another WhatsApp")},
                         {QStringLiteral("note"), QStringLiteral("Up to 2 numbers")}};
    }),
};

}  // namespace
}  // namespace vorn::ui::testing::settings_samples
