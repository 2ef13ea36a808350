/*
 * Gives QML page properties that are computed from tab_, notesOpen_ and calendarsFor_ and share
 * one change signal, pageChanged. The section is the only writable property and has its own
 * signal, because it follows the layer on the navigator while the tab follows what is picked in
 * the sheet. Child view models come from the factories, and their requests lead back into
 * showAllNotes, closeNotes and showCalendars.
 */
#pragma once
// SettingsViewModel: the settings layer. It keeps the shown tab and page, reloads the settings
// and connections stores while the sheet is on screen, reloads the settings once per browser
// sign-in that succeeded, and makes each section's view model when that section is shown.
//
//   auto* view = entry.settingsFor(page, "connections");
//   view->sheetAppeared();        // the sheet came on screen: both reloads, side by side
//   view->setTab("general");

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>
#include <string>

#include "state/root/navigator.h"
#include "surfaces/settings/settings_page.h"
#include "ui/bridge/view_model_scope.h"
#include "ui/contacts/notes_view_model.h"
#include "ui/items/tidied_line_model.h"
#include "ui/settings/calendars_page_view_model.h"
#include "ui/settings/connections_view_model.h"
#include "ui/settings/general_view_model.h"
#include "ui/settings/notifications_view_model.h"
#include "ui/settings/settings_deps.h"

namespace vorn::ui {


// Code that changes the tab, the notes flag or the calendars account has to emit pageChanged, or
// QML bindings keep their old values.
class SettingsViewModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by SettingsEntry::settingsFor")
  Q_PROPERTY(QVariantList tabs READ tabs CONSTANT)
  Q_PROPERTY(QString tabsName READ tabsName CONSTANT)
  Q_PROPERTY(QString tab READ tab NOTIFY pageChanged)
  Q_PROPERTY(QString section READ section WRITE setSection NOTIFY sectionChanged)
  Q_PROPERTY(bool showsSheet READ showsSheet NOTIFY pageChanged)
  Q_PROPERTY(bool showsNotes READ showsNotes NOTIFY pageChanged)
  Q_PROPERTY(bool showsCalendars READ showsCalendars NOTIFY pageChanged)
  Q_PROPERTY(bool showsGeneral READ showsGeneral NOTIFY pageChanged)
  Q_PROPERTY(bool showsNotifications READ showsNotifications NOTIFY pageChanged)
  Q_PROPERTY(bool showsConnections READ showsConnections NOTIFY pageChanged)
  Q_PROPERTY(QString calendarsFor READ calendarsFor NOTIFY pageChanged)
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(QString titleSymbol READ titleSymbol CONSTANT)
  Q_PROPERTY(QString closeTitle READ closeTitle CONSTANT)
  Q_PROPERTY(double height READ height CONSTANT)

 public:
  // onClose may be empty; close() then does nothing until setClose supplies an action.
  SettingsViewModel(SettingsDeps& deps, state::SettingsSection section, std::function<void()> onClose,
                    QObject* parent = nullptr);
  ~SettingsViewModel() override;

  QVariantList tabs() const;
  QString tab() const;
  QString section() const;
  void setSection(const QString& section);
  // The next three tests compare with this one value, so at most one of them is true at a time.
  surfaces::settings::SettingsPage::Shown shown() const;
  bool showsSheet() const { return shown() == surfaces::settings::SettingsPage::Shown::sheet; }
  bool showsNotes() const { return shown() == surfaces::settings::SettingsPage::Shown::notes; }
  bool showsCalendars() const { return shown() == surfaces::settings::SettingsPage::Shown::calendars; }
  // These three look at the tab alone: with tab_ at general, showsGeneral stays true while the
  // notes or calendars page is open.
  bool showsGeneral() const { return tab_ == state::SettingsSection::general; }
  bool showsNotifications() const { return tab_ == state::SettingsSection::notifications; }
  bool showsConnections() const { return tab_ == state::SettingsSection::connections; }
  // Gives an empty string when no account is set.
  QString calendarsFor() const { return QString::fromStdString(calendarsFor_.value_or("")); }
  QString title() const;
  QString titleSymbol() const;
  QString closeTitle() const;
  QString tabsName() const;
  double height() const { return surfaces::settings::SettingsPage::layerHeight; }
  state::SettingsSection currentTab() const { return tab_; }
  state::SettingsSection currentSection() const { return section_; }
  // Lets the owner install an action that refers to this very object, which it cannot do before
  // construction.
  void setClose(std::function<void()> onClose) { onClose_ = std::move(onClose); }
  // Counts the sheetAppeared calls; reloads after a sign-in are not included.
  int reloadsStarted() const { return reloads_; }

  // Takes a value from tabs(); an unknown name or the current tab changes nothing and emits
  // nothing.
  Q_INVOKABLE void setTab(const QString& value);
  Q_INVOKABLE void showAllNotes();
  Q_INVOKABLE void closeNotes();
  Q_INVOKABLE void showCalendars(const QString& accountID);
  Q_INVOKABLE void closeCalendars();
  Q_INVOKABLE void close();
  // The sheet came on screen, or left it.
  Q_INVOKABLE void sheetAppeared();
  // Affects only the pass begun by sheetAppeared; a reload begun by a sign-in is left alone.
  Q_INVOKABLE void sheetDisappeared();

  // Each call of these factories makes a new view model; they do not look for one the page already
  // has.
  Q_INVOKABLE vorn::ui::GeneralSettingsViewModel* generalFor(QObject* page);
  Q_INVOKABLE vorn::ui::NotificationSettingsViewModel* notificationsFor(QObject* page);
  Q_INVOKABLE vorn::ui::ConnectionsSettingsViewModel* connectionsFor(QObject* page);
  Q_INVOKABLE vorn::ui::CalendarsPageViewModel* calendarsPageFor(QObject* page);
  Q_INVOKABLE vorn::ui::NotesViewModel* notesEditorFor(QObject* page);
  Q_INVOKABLE vorn::ui::NotesViewModel* notesPageFor(QObject* page);
  // The tidied loops line of the General tab; none without the tidied store.
  Q_INVOKABLE vorn::ui::TidiedLineModel* tidiedLineFor(QObject* page);

 Q_SIGNALS:
  void pageChanged();
  void sectionChanged();

 private:
  void reloadSettings();

  // Refers to the deps of the SettingsEntry that made this object, so a tour or put-away set later
  // is visible here too. The entry has to outlive this view model.
  SettingsDeps& deps_;
  // The section that names the layer to close; setTab does not touch it.
  state::SettingsSection section_;
  // Starts equal to section_ and may then differ, for example after setTab("connections") on a
  // layer opened on general.
  state::SettingsSection tab_;
  bool notesOpen_ = false;
  // Unset means no calendars page; closeCalendars tests the optional itself and not its text.
  std::optional<std::string> calendarsFor_;
  std::function<void()> onClose_;
  // The sign-in count last seen, from which the next count is measured.
  int successes_ = 0;
  int reloads_ = 0;
  ViewModelScope sheetScope_;
  // Declared last and so destroyed first, before the fields its observer uses.
  ViewModelScope scope_;
};

}  // namespace vorn::ui
