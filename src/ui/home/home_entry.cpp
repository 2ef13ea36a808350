#include "ui/home/home_entry.h"

#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QQuickWindow>

#include "ui/ask/ask_entry.h"
#include "ui/bridge/page_view_model.h"
#include "ui/calendar/calendar_entry.h"
#include "ui/contacts/contacts_entry.h"
#include "ui/conversation/conversation_entry.h"
#include "ui/history/history_entry.h"
#include "ui/items/items_entry.h"
#include "ui/loops/loops_entry.h"
#include "ui/meetings/meetings_entry.h"
#include "ui/proposals/proposals_entry.h"
#include "ui/reminders/reminders_agenda_view_model.h"
#include "ui/reminders/reminders_entry.h"
#include "ui/settings/settings_entry.h"
#include "ui/reminders/reminders_list_sheet_view_model.h"
#include "ui/home/source_menu.h"
#include "ui/design/avatar_photos.h"

namespace vorn::ui {

namespace {

HomeViewModel::Deps withBoard(HomeViewModel::Deps deps, GuideEntry& guide) {
  deps.guideAnchors = &guide.anchors();
  deps.guideBoard = guide.board();
  return deps;
}

}  // namespace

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
QObject* HomeEntry::photoLoader() const { return entries_.contacts ? entries_.contacts->photoLoaderOver(nullptr) : nullptr; }

std::optional<QImage> HomeEntry::cachedPhoto(const std::optional<std::string>& key) const {
  auto* handle = qobject_cast<AvatarPhotoLoaderHandle*>(photoLoader());
  if (!key || !handle) return std::nullopt;
  const QImage image = toQImage(handle->loader().cached(*key));
  if (image.isNull()) return std::nullopt;
  // Squared from the middle, as the discs show it.
  const int side = std::min(image.width(), image.height());
  return image.copy((image.width() - side) / 2, (image.height() - side) / 2, side, side);
}

void HomeEntry::warmPhotos() {
  auto keys = surfaces::SourceChoices::photoKeys(view_->sourceChoices());
  if (keys == warmedKeys_) return;
  warmedKeys_ = keys;
  warming_ = std::make_unique<OwnerGuard>();
  auto* handle = qobject_cast<AvatarPhotoLoaderHandle*>(photoLoader());
  if (!handle || !handle->loader().load || keys.empty()) return;
  warming_->spawn(view_->executor(), [](design::AvatarPhotoLoader loader, std::vector<std::string> pending) -> Task<void> {
    for (const auto& key : pending) {
      if (loader.cached(key)) continue;
      (void)co_await loader.load(key);
    }
  }(handle->loader(), std::move(keys)));
}

RemindersAgendaViewModel* HomeEntry::agenda(QObject* page, std::set<std::string> listed) {
  if (!entries_.reminders) return nullptr;
  QStringList ids;
  for (const auto& id : listed) ids << QString::fromStdString(id);
  return entries_.reminders->agendaFor(page, ids);
}

RemindersAgendaViewModel* HomeEntry::agendaFor(QObject* page) { return agenda(page, view_->listedLoops()); }
RemindersAgendaViewModel* HomeEntry::fullAgendaFor(QObject* page) { return agenda(page, {}); }

RemindersListSheetViewModel* HomeEntry::remindersSheetFor(QObject* page) {
  return entries_.reminders ? entries_.reminders->listSheetFor(page) : nullptr;
}

std::unique_ptr<QMenu> HomeEntry::sourceMenu() {
  const auto& choices = view_->sourceChoices();
  SourceMenu::Photo photo = [this](const std::optional<std::string>& key) { return cachedPhoto(key); };
  return SourceMenu::build(choices, view_->currentSource(), photo,
                           [view = view_.get()](const std::optional<std::string>& id) { view->pickSource(id); },
                           [view = view_.get()] { view->openAddAccount(); });
}

void HomeEntry::openSourceMenu(QQuickItem* anchor) {
  if (!anchor || !anchor->window()) return;
  auto menu = sourceMenu();
  const QPointF corner = anchor->mapToGlobal(QPointF(0, anchor->height() + SourceMenu::gap));
  menu->exec(corner.toPoint());
}

}  // namespace vorn::ui
