/*
 * Makes the view models behind the settings, feedback and add-account layers and ties each one's
 * close to the navigator layer it belongs to. Each factory gives null unless available() holds,
 * builds its view model on the shared deps_ and passes it to ownedByPage with the asking page.
 * Only settingsFor first looks for a view model the page already has.
 */
#include "ui/settings/settings_entry.h"

#include <memory>

#include "ui/bridge/page_view_model.h"
#include "ui/settings/settings_view_model.h"

namespace vorn::ui {

// deps_ keeps the address of updateMessages, which is declared before it and so is built earlier
// and destroyed later.
SettingsEntry::SettingsEntry(state::NativeVorn& model, Executor& executor, VornClock& clock,
                             surfaces::settings::ImagePicker* picker, QObject* parent)
    : QObject(parent), deps_{surfaces::settings::SettingsStores::of(model), executor, clock, &updateMessages, picker, {}, [] {}} {}

SettingsEntry::~SettingsEntry() = default;

SettingsViewModel* SettingsEntry::settingsFor(QObject* page, const QString& section) {
  if (!available()) return nullptr;
  state::SettingsSection asked = state::SettingsSection::general;
  // An unknown name opens general here, while a view model already on the page ignores it and
  // keeps its section.
  if (section == QStringLiteral("notifications")) asked = state::SettingsSection::notifications;
  if (section == QStringLiteral("connections")) asked = state::SettingsSection::connections;
  // The layer's section changed while it is shown: the page keeps its view model, which
  // follows the new section in place (no new view, no reload).
  if (page) {
    if (auto* shown = page->findChild<SettingsViewModel*>(QString(), Qt::FindDirectChildrenOnly)) {
      shown->setSection(section);
      return shown;
    }
  }
  auto* navigator = deps_.stores.navigator;
  auto* view = ownedByPage(page, std::make_unique<SettingsViewModel>(deps_, asked, std::function<void()>{}));
  if (!view) return nullptr;
  // Set after construction because the closure needs the finished view. It reads the section when
  // it runs: a view opened on general and moved to connections closes the connections layer.
  view->setClose([navigator, view] { navigator->close(state::Layer::settings(view->currentSection())); });
  return view;
}

}  // namespace vorn::ui

namespace vorn::ui {

FeedbackSheetViewModel* SettingsEntry::feedbackFor(QObject* page) {
  if (!available()) return nullptr;
  auto* navigator = deps_.stores.navigator;
  return ownedByPage(page, std::make_unique<FeedbackSheetViewModel>(
                               deps_, [navigator] { navigator->close(state::Layer::feedback()); }));
}

AddAccountViewModel* SettingsEntry::addAccountFor(QObject* page, const QString& start) {
  if (!available()) return nullptr;
  state::AddAccount asked = state::AddAccount::choose;
  if (start == QStringLiteral("whatsApp")) asked = state::AddAccount::whatsApp;
  if (start == QStringLiteral("google")) asked = state::AddAccount::google;
  auto* navigator = deps_.stores.navigator;
  // The close names the start resolved above, so an unknown one closes the choose layer.
  return ownedByPage(page, std::make_unique<AddAccountViewModel>(
                               deps_, asked, [navigator, asked] { navigator->close(state::Layer::addAccount(asked)); }));
}

}  // namespace vorn::ui
