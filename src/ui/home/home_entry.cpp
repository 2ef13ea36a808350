/*
 * Joins the home's view model to the other modules' entries and hands both to QML. The constructor
 * makes the tour and release-notes entries first, passes the tour's board into the view model,
 * fills in a reminders entry if none was given, and attaches the ask bar. From then on each
 * stateChanged of the view model runs warmPhotos(), which keeps the avatar cache filled for the
 * source menu.
 */
#include "ui/home/home_entry.h"

#include <QQuickWindow>

#include "ui/ask/ask_entry.h"
#include "ui/bridge/page_view_model.h"
#include "ui/calendar/calendar_entry.h"
#include "ui/contacts/contacts_entry.h"
#include "ui/conversation/conversation_entry.h"
#include "ui/history/history_entry.h"
#include "ui/items/items_entry.h"
#include "ui/loops/loops_entry.h"
#include "ui/calendar/meetings_entry.h"
#include "ui/proposals/proposals_entry.h"
#include "ui/reminders/reminders_agenda_view_model.h"
#include "ui/reminders/reminders_entry.h"
#include "ui/settings/settings_entry.h"
#include "ui/reminders/reminders_list_sheet_view_model.h"
#include "ui/design/avatar_photos.h"

namespace vorn::ui {

namespace {

HomeViewModel::Deps withBoard(HomeViewModel::Deps deps, GuideEntry& guide) {
  deps.guideAnchors = &guide.anchors();
  deps.guideBoard = guide.board();
  return deps;
}

}  // namespace

// guide_ and whatsNew_ read deps before view_ moves it away. Members are initialised in the order
// the class declares them, so moving view_ above either of them there would read a moved-from
// deps.
HomeEntry::HomeEntry(HomeViewModel::Deps deps, Entries entries, Reminders reminders, QObject* parent)
    : QObject(parent),
      executor_(deps.executor),
      guide_(std::make_unique<GuideEntry>(deps.home.guide())),
      whatsNew_(std::make_unique<WhatsNewEntry>(deps.home.whatsNew(), deps.model.navigator())),
      view_(std::make_unique<HomeViewModel>(withBoard(std::move(deps), *guide_))),
      entries_(entries),
      reminders_(std::move(reminders)) {
  // Without a reminders entry, the home makes its own over the context: the agenda and the list
  // sheet have one factory, the reminders module's.
  if (!entries_.reminders && reminders_.context) {
    // Built after view_, because it takes the view model's day clock.
    ownReminders_ = std::make_unique<RemindersEntry>(*reminders_.context, view_->dayClock(), executor_, entries_.history);
    ownReminders_->setNotifications(
        {reminders_.permission, nullptr, reminders_.activation ? reminders_.activation : &ownActivation_, {}});
    entries_.reminders = ownReminders_.get();
  }
  if (entries_.ask) view_->attachAskBar(entries_.ask->bar());
  connect(view_.get(), &HomeViewModel::stateChanged, this, [this] { warmPhotos(); });
  warmPhotos();
}

HomeEntry::~HomeEntry() = default;

QObject* HomeEntry::loops() const { return entries_.loops; }
QObject* HomeEntry::items() const { return entries_.items; }
QObject* HomeEntry::calendar() const { return entries_.calendar; }
QObject* HomeEntry::reminders() const { return entries_.reminders; }
QObject* HomeEntry::ask() const { return entries_.ask; }
QObject* HomeEntry::meetings() const { return entries_.meetings; }
QObject* HomeEntry::history() const { return entries_.history; }
QObject* HomeEntry::contacts() const { return entries_.contacts; }
QObject* HomeEntry::conversation() const { return entries_.conversation; }
QObject* HomeEntry::proposals() const { return entries_.proposals; }
QObject* HomeEntry::settings() const { return entries_.settings; }
bool HomeEntry::hasSettings() const { return entries_.settings && entries_.settings->available(); }
// The same loader serves warmPhotos(); without a contacts entry it is null and no photo is loaded
// ahead.
QObject* HomeEntry::photoLoader() const { return entries_.contacts ? entries_.contacts->photoLoaderOver(nullptr) : nullptr; }

void HomeEntry::warmPhotos() {
  auto keys = surfaces::SourceChoices::photoKeys(view_->sourceChoices());
  // stateChanged comes with every refresh of the view model, so equal keys return here; otherwise
  // each refresh would start the batch again.
  if (keys == warmedKeys_) return;
  warmedKeys_ = keys;
  // Replacing the guard destroys the one that held the batch for the earlier keys, also when the
  // new keys are empty and no batch follows.
  warming_ = std::make_unique<OwnerGuard>();
  auto* handle = qobject_cast<AvatarPhotoLoaderHandle*>(photoLoader());
  if (!handle || !handle->loader().load || keys.empty()) return;
  // The lambda captures nothing and takes the loader and the keys as parameters: those are kept in
  // the coroutine's frame, while captures would sit in a closure that is gone after this
  // statement.
  warming_->spawn(view_->executor(), [](design::AvatarPhotoLoader loader, std::vector<std::string> pending) -> Task<void> {
    for (const auto& key : pending) {
      // Asked just before each load, so a photo that reached the cache while an earlier key was
      // awaited is not loaded again.
      if (loader.cached(key)) continue;
      (void)co_await loader.load(key);
    }
  }(handle->loader(), std::move(keys)));
}

RemindersAgendaViewModel* HomeEntry::agenda(QObject* page, Followed<std::set<std::string>> listed) {
  if (!entries_.reminders) return nullptr;
  return entries_.reminders->agendaFor(page, listed);
}

RemindersAgendaViewModel* HomeEntry::agendaFor(QObject* page) {
  return agenda(page, Followed<std::set<std::string>>(view_->listedInput()));
}
RemindersAgendaViewModel* HomeEntry::fullAgendaFor(QObject* page) {
  return agenda(page, Followed<std::set<std::string>>(noneListed_));
}

RemindersListSheetViewModel* HomeEntry::remindersSheetFor(QObject* page) {
  return entries_.reminders ? entries_.reminders->listSheetFor(page) : nullptr;
}

}  // namespace vorn::ui
