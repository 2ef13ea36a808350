#pragma once
// Vorn.Home's entry object: made once per panel by the composition root over the root model
// and the panel's home model. It holds the home's view model and the other modules' entries the
// home places (loops column, calendar widget, reminders, ask bar, list sheets, cards, pictures,
// contacts), and makes the view models only the home asks for (the agenda, the reminders list).
//
//   HomeEntry home({model, homeModel, executor, clock, dayClock, putAway}, entries);
//   // QML: HomeView { entry: home }
//
// It owns the tour's entry (whose board the home's marked views report to) and the release
// notes' entry, both over the home model, so they go before it.
//
// Main thread only.

#include <QObject>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

#include "platform/app_activation.h"
#include "runtime/owner_guard.h"
#include "platform/notification_permission.h"
#include "surfaces/reminders/reminders_context.h"
#include "ui/guide/guide_entry.h"
#include "ui/home/home_view_model.h"
#include "ui/whatsnew/whatsnew_entry.h"
#include "ui/reminders/reminders_agenda_view_model.h"
#include "ui/reminders/reminders_list_sheet_view_model.h"

class QMenu;

namespace vorn::ui {

class AskEntry;
class CalendarEntry;
class ContactsEntry;
class ConversationEntry;
class HistoryEntry;
class ItemsEntry;
class LoopsEntry;
class MeetingsEntry;
class ProposalsEntry;
class RemindersEntry;
class SettingsEntry;

class HomeEntry : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the composition root")
  Q_PROPERTY(vorn::ui::HomeViewModel* view READ view CONSTANT)
  Q_PROPERTY(QObject* loops READ loops CONSTANT)
  Q_PROPERTY(QObject* items READ items CONSTANT)
  Q_PROPERTY(QObject* calendar READ calendar CONSTANT)
  Q_PROPERTY(QObject* reminders READ reminders CONSTANT)
  Q_PROPERTY(QObject* ask READ ask CONSTANT)
  Q_PROPERTY(QObject* meetings READ meetings CONSTANT)
  Q_PROPERTY(QObject* history READ history CONSTANT)
  Q_PROPERTY(QObject* contacts READ contacts CONSTANT)
  Q_PROPERTY(QObject* conversation READ conversation CONSTANT)
  Q_PROPERTY(QObject* proposals READ proposals CONSTANT)
  Q_PROPERTY(QObject* settings READ settings CONSTANT)
  Q_PROPERTY(vorn::ui::GuideEntry* guide READ guide CONSTANT)
  Q_PROPERTY(vorn::ui::WhatsNewEntry* whatsNew READ whatsNew CONSTANT)
  Q_PROPERTY(QObject* photoLoader READ photoLoader CONSTANT)
  Q_PROPERTY(bool hasLoops READ hasLoops CONSTANT)
  Q_PROPERTY(bool hasCalendar READ hasCalendar CONSTANT)
  Q_PROPERTY(bool hasReminders READ hasReminders CONSTANT)
  Q_PROPERTY(bool hasAsk READ hasAsk CONSTANT)
  Q_PROPERTY(bool hasItems READ hasItems CONSTANT)
  Q_PROPERTY(bool hasMeetings READ hasMeetings CONSTANT)
  Q_PROPERTY(bool hasHistory READ hasHistory CONSTANT)
  Q_PROPERTY(bool hasContacts READ hasContacts CONSTANT)
  Q_PROPERTY(bool hasConversation READ hasConversation CONSTANT)
  Q_PROPERTY(bool hasProposals READ hasProposals CONSTANT)
  Q_PROPERTY(bool hasSettings READ hasSettings CONSTANT)

 public:
  // The other modules' entries; each may be absent (its part of the home stays empty).
  struct Entries {
    LoopsEntry* loops = nullptr;
    ItemsEntry* items = nullptr;
    CalendarEntry* calendar = nullptr;
    RemindersEntry* reminders = nullptr;
    AskEntry* ask = nullptr;
    MeetingsEntry* meetings = nullptr;
    HistoryEntry* history = nullptr;
    ContactsEntry* contacts = nullptr;
    ConversationEntry* conversation = nullptr;
    ProposalsEntry* proposals = nullptr;  // the booking cards of loop cards
    SettingsEntry* settings = nullptr;    // the settings, feedback and add-account layers
  };
  struct Reminders {
    std::optional<surfaces::reminders::RemindersContext> context;
    platform::NotificationPermission* permission = nullptr;  // none: reads allowed
    platform::AppActivation* activation = nullptr;           // none: the entry's own, never activated
  };

  HomeEntry(HomeViewModel::Deps deps, Entries entries, Reminders reminders, QObject* parent = nullptr);
  ~HomeEntry() override;

  HomeViewModel* view() { return view_.get(); }
  QObject* loops() const;
  QObject* items() const;
  QObject* calendar() const;
  QObject* reminders() const;
  QObject* ask() const;
  QObject* meetings() const;
  QObject* history() const;
  QObject* contacts() const;
  QObject* conversation() const;
  QObject* proposals() const;
  QObject* settings() const;
  GuideEntry* guide() { return guide_.get(); }
  WhatsNewEntry* whatsNew() { return whatsNew_.get(); }
  // The avatar photos of the home and its layers (the people surface's loader); none without it.
  QObject* photoLoader() const;
  bool hasLoops() const { return entries_.loops; }
  bool hasCalendar() const { return entries_.calendar; }
  bool hasReminders() const { return reminders_.context.has_value(); }
  bool hasAsk() const { return entries_.ask; }
  bool hasItems() const { return entries_.items; }
  bool hasMeetings() const { return entries_.meetings; }
  bool hasHistory() const { return entries_.history; }
  bool hasContacts() const { return entries_.contacts; }
  bool hasConversation() const { return entries_.conversation; }
  bool hasProposals() const { return entries_.proposals; }
  bool hasSettings() const;

  // The home's reminders column, leaving out the loops the loops column lists; null without reminders.
  Q_INVOKABLE vorn::ui::RemindersAgendaViewModel* agendaFor(QObject* page);
  // The conversation's agenda: nothing left out.
  Q_INVOKABLE vorn::ui::RemindersAgendaViewModel* fullAgendaFor(QObject* page);
  // The reminders list sheet; null without reminders.
  Q_INVOKABLE vorn::ui::RemindersListSheetViewModel* remindersSheetFor(QObject* page);
  // Opens the number switch's menu under the anchor (its lower-left corner + 6).
  Q_INVOKABLE void openSourceMenu(QQuickItem* anchor);

  // The menu of the number switch for the current choices; the caller owns it.
  std::unique_ptr<QMenu> sourceMenu();

 private:
  RemindersAgendaViewModel* agenda(QObject* page, std::set<std::string> listed);
  // The menu reads only the loader's cache: its photos are loaded ahead, one at a time, again
  // whenever the choices' photo keys change.
  void warmPhotos();
  std::optional<QImage> cachedPhoto(const std::optional<std::string>& key) const;

  Executor& executor_;
  // Before the view model, which reports to the tour's board.
  std::unique_ptr<GuideEntry> guide_;
  std::unique_ptr<WhatsNewEntry> whatsNew_;
  std::unique_ptr<HomeViewModel> view_;
  Entries entries_;
  Reminders reminders_;
  platform::AppActivation ownActivation_;
  // The reminders entry the home makes over its context when none is handed in.
  std::unique_ptr<RemindersEntry> ownReminders_;
  std::vector<std::string> warmedKeys_;
  std::unique_ptr<OwnerGuard> warming_;
};

}  // namespace vorn::ui
