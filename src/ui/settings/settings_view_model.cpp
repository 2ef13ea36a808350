/*
 * Runs the settings layer: it maps section names to enum values, asks Page::shown whether the
 * sheet, the notes or one account's calendars are on screen, and starts the store reloads. Calls
 * from QML change tab_, notesOpen_ or calendarsFor_ and emit pageChanged, so that the bound
 * properties are read again. The pass begun by sheetAppeared is held in sheetScope_, while a
 * reload after a sign-in is spawned outside it. Child view models are built on the same deps_ and
 * passed to ownedByPage with the page that asked.
 */
#include "ui/settings/settings_view_model.h"

#include <memory>
#include <utility>

#include "runtime/race.h"
#include "runtime/task.h"
#include "ui/bridge/page_view_model.h"
#include "ui/contacts/notes_view_model.h"
#include "ui/settings/calendars_page_view_model.h"
#include "ui/settings/connections_view_model.h"
#include "ui/settings/general_view_model.h"
#include "ui/settings/notifications_view_model.h"

namespace vorn::ui {

namespace Page = surfaces::settings::SettingsPage;
using state::SettingsSection;

namespace {

// QML receives these names through tabs() and hands them back to setTab, where sectionOf compares
// against the same text.
QString raw(SettingsSection section) {
  switch (section) {
    case SettingsSection::general: return QStringLiteral("general");
    case SettingsSection::notifications: return QStringLiteral("notifications");
    case SettingsSection::connections: return QStringLiteral("connections");
  }
  // Reached only by a value outside the enumerators. Without a default label the compiler can warn
  // when a new section has no name.
  return QStringLiteral("general");
}

// Searches Page::tabs only, so a section without a tab is refused even if raw can name it. The
// match is exact: "General" gives nullopt, and the callers then change nothing.
std::optional<SettingsSection> sectionOf(const QString& value) {
  for (const auto& [section, title] : Page::tabs) {
    if (raw(section) == value) return section;
  }
  return std::nullopt;
}

// Both reloads side by side; each joins a pass already running.
Task<void> reloadBoth(state::SettingsStore* settings, state::ConnectionsStore* connections) {
  co_await bothOf(settings->reloader().run(), connections->reloader().run());
}

}  // namespace

SettingsViewModel::SettingsViewModel(SettingsDeps& deps, SettingsSection section, std::function<void()> onClose,
                                     QObject* parent)
    : QObject(parent), deps_(deps), section_(section), tab_(section), onClose_(std::move(onClose)) {
  // The first count is where the sign-ins start; each later one reloads the shown sheet.
  scope_.observeNow(deps_.stores.oauth->successCount, [this, first = true](const int& count) mutable {
    if (std::exchange(first, false)) {
      successes_ = count;
      return;
    }
    const int reloads = surfaces::settings::SettingsSheetFollow::reloadsFor(successes_, count);
    // Moved on before the visibility check, so sign-ins that succeed while notes or calendars
    // cover the sheet count as seen and are not made up for later. With 2 stored and a count of 3,
    // the next comparison starts from 3.
    successes_ = count;
    if (!showsSheet()) return;
    for (int i = 0; i < reloads; ++i) reloadSettings();
  });
}

SettingsViewModel::~SettingsViewModel() = default;

QVariantList SettingsViewModel::tabs() const {
  QVariantList list;
  for (const auto& [section, title] : Page::tabs) {
    list.push_back(QVariantMap{{QStringLiteral("value"), raw(section)},
                               {QStringLiteral("title"), QString::fromUtf8(title.data(), static_cast<int>(title.size()))}});
  }
  return list;
}

QString SettingsViewModel::tab() const { return raw(tab_); }
QString SettingsViewModel::section() const { return raw(section_); }

// section_ is set and announced before the tab moves, so a sectionChanged handler still sees the
// old tab.
void SettingsViewModel::setSection(const QString& value) {
  const auto asked = sectionOf(value);
  if (!asked || *asked == section_) return;
  section_ = *asked;
  Q_EMIT sectionChanged();
  // tabAfter may give nothing for the page on screen; the section has then changed while the tab
  // stays.
  if (auto tab = surfaces::settings::SettingsSheetFollow::tabAfter(*asked, shown())) setTab(raw(*tab));
}

// Worked out afresh on each call. The two fields are set independently, so Page::shown settles
// which page wins when both are set.
Page::Shown SettingsViewModel::shown() const { return Page::shown(notesOpen_, calendarsFor_); }

// These four are converted without a length, so the constants have to be null-terminated; the tab
// titles above pass their size instead.
QString SettingsViewModel::title() const { return QString::fromUtf8(Page::title.data()); }
QString SettingsViewModel::titleSymbol() const { return QString::fromUtf8(Page::titleSymbol.data()); }
QString SettingsViewModel::closeTitle() const { return QString::fromUtf8(Page::close.data()); }
QString SettingsViewModel::tabsName() const { return QString::fromUtf8(Page::tabsName.data()); }

// Leaves section_ alone, because the close action made by SettingsEntry uses it to name the layer.
void SettingsViewModel::setTab(const QString& value) {
  const auto section = sectionOf(value);
  if (!section || *section == tab_) return;
  tab_ = *section;
  Q_EMIT pageChanged();
}

void SettingsViewModel::showAllNotes() {
  if (notesOpen_) return;
  notesOpen_ = true;
  Q_EMIT pageChanged();
}

void SettingsViewModel::closeNotes() {
  if (!notesOpen_) return;
  notesOpen_ = false;
  Q_EMIT pageChanged();
}

// There is no equality check: asking again for the same account emits pageChanged once more.
void SettingsViewModel::showCalendars(const QString& accountID) {
  calendarsFor_ = accountID.toStdString();
  Q_EMIT pageChanged();
}

void SettingsViewModel::closeCalendars() {
  if (!calendarsFor_) return;
  calendarsFor_.reset();
  Q_EMIT pageChanged();
}

void SettingsViewModel::close() {
  if (onClose_) onClose_();
}

void SettingsViewModel::sheetAppeared() {
  // Lets go of an earlier appearance's pass first, so repeated calls do not pile up work in the
  // scope.
  sheetScope_.reset();
  ++reloads_;
  auto* settings = deps_.stores.settings;
  auto* connections = deps_.stores.connections;
  sheetScope_.spawn(deps_.executor, [settings, connections]() -> Task<void> { co_await reloadBoth(settings, connections); });
}

void SettingsViewModel::sheetDisappeared() { sheetScope_.reset(); }

void SettingsViewModel::reloadSettings() {
  // Not tied to the view: the store's reloader owns the pass.
  auto* settings = deps_.stores.settings;
  // The task captures the store pointer and not this, since the view may be gone before the pass
  // ends.
  spawn(deps_.executor, [settings]() -> Task<void> { co_await settings->reloader().run(); });
}

GeneralSettingsViewModel* SettingsViewModel::generalFor(QObject* page) {
  return ownedByPage(page, std::make_unique<GeneralSettingsViewModel>(deps_));
}

NotificationSettingsViewModel* SettingsViewModel::notificationsFor(QObject* page) {
  return ownedByPage(page, std::make_unique<NotificationSettingsViewModel>(deps_));
}

ConnectionsSettingsViewModel* SettingsViewModel::connectionsFor(QObject* page) {
  auto* view = ownedByPage(page, std::make_unique<ConnectionsSettingsViewModel>(deps_));
  // The child asks for an account's calendars by signal, and showCalendars then switches the page.
  // Qt drops the connection when either object is destroyed.
  QObject::connect(view, &ConnectionsSettingsViewModel::calendarsRequested, this, &SettingsViewModel::showCalendars);
  return view;
}

CalendarsPageViewModel* SettingsViewModel::calendarsPageFor(QObject* page) {
  // The account is taken when the page model is made; the id is empty if no calendars are open.
  return ownedByPage(page, std::make_unique<CalendarsPageViewModel>(deps_, calendarsFor_.value_or("")));
}

NotesViewModel* SettingsViewModel::notesEditorFor(QObject* page) {
  // An aliasing pointer with an empty owner: it refers to the store's aboutYou without counting or
  // deleting it, so the store has to outlive the notes view model.
  std::shared_ptr<state::NotesController> notes(std::shared_ptr<void>{}, &deps_.stores.settings->aboutYou);
  return ownedByPage(page, std::make_unique<NotesViewModel>(
                               notes, deps_.executor,
                               NotesViewModel::Texts{std::string(Page::notesTitle), std::string(Page::notesBack),
                                                     std::string(Page::notesPlaceholder)},
                               true, [this] { showAllNotes(); }));
}

// Works on the same controller as notesEditorFor, but passes false for the flag and a callback
// that closes the notes page instead of opening it.
NotesViewModel* SettingsViewModel::notesPageFor(QObject* page) {
  std::shared_ptr<state::NotesController> notes(std::shared_ptr<void>{}, &deps_.stores.settings->aboutYou);
  return ownedByPage(page, std::make_unique<NotesViewModel>(
                               notes, deps_.executor,
                               NotesViewModel::Texts{std::string(Page::notesTitle), std::string(Page::notesBack),
                                                     std::string(Page::notesPlaceholder)},
                               false, [this] { closeNotes(); }));
}

TidiedLineModel* SettingsViewModel::tidiedLineFor(QObject* page) {
  if (!deps_.stores.tidied) return nullptr;
  return ownedByPage(page, std::make_unique<TidiedLineModel>(*deps_.stores.tidied, deps_.executor));
}

}  // namespace vorn::ui
