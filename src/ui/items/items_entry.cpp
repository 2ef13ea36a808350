/*
 * Builds the view models for item lists, cards, compact rows and reports, wiring each to the
 * stores it needs. Each request asks home_ afresh for the home model; without one, the page-facing
 * calls return null, while compact rows still get made with fewer sources. Cards also need
 * setCardSources() first, since cardContext() refuses to build without reads and drafts. Calls
 * that take a page hand their object to ownedByPage and return a plain pointer; the make calls
 * return a unique pointer that the caller owns.
 */
#include "ui/items/items_entry.h"

#include "state/accounts/account_names.h"
#include "state/accounts/accounts_store.h"
#include "state/items/items_parts.h"
#include "state/proposals/proposals_parts.h"
#include "state/root/root_stores.h"
#include "state/root/store_parts.h"
#include "state/settings/settings_store.h"
#include "state/status/status_parts.h"
#include "surfaces/home/home_model.h"
#include "surfaces/loops/loop_later_model.h"
#include "surfaces/loops/loops_column.h"
#include "ui/bridge/page_view_model.h"
#include "ui/items/items_list_sheet_view_model.h"

namespace vorn::ui {

// Home is stored as a function, not a pointer, so this object can be built before a home model
// exists.
ItemsEntry::ItemsEntry(Executor& executor, VornClock& clock, std::function<surfaces::HomeModel*()> home, QObject* parent)
    : QObject(parent), executor_(executor), clock_(clock), home_(std::move(home)) {}

// Returns null without a home model or for an unknown list name, so the page has to handle null.
ItemsListSheetViewModel* ItemsEntry::listSheetFor(QObject* page, const QString& list) {
  surfaces::HomeModel* home = home_ ? home_() : nullptr;
  if (!home) return nullptr;
  // The names match exactly: "done" gives the done list, but "Done" matches nothing, leaves kind
  // empty and ends in null rather than in some default list.
  std::optional<surfaces::items::ItemsList> kind;
  if (list == QLatin1String("upToYou")) kind = surfaces::items::ItemsList::upToYou;
  if (list == QLatin1String("waiting")) kind = surfaces::items::ItemsList::waiting;
  if (list == QLatin1String("done")) kind = surfaces::items::ItemsList::done;
  if (!kind) return nullptr;
  return ownedByPage(page, std::make_unique<ItemsListSheetViewModel>(*kind, surfaces::loops::LoopsSources::from(*home),
                                                                     executor_, clock_));
}

}  // namespace vorn::ui

namespace vorn::ui {

TidiedLineModel* ItemsEntry::tidiedLineFor(QObject* page) {
  surfaces::HomeModel* home = home_ ? home_() : nullptr;
  if (!home) return nullptr;
  return ownedByPage(page, std::make_unique<TidiedLineModel>(home->model().stores().tidied(), executor_));
}

}  // namespace vorn::ui


namespace vorn::ui {

// Replaces the sources and settles which day clock cards get. A supplied dayClock wins; otherwise
// one is built from calendars and clockFormat and owned here. Without calendars there is none,
// even if a dayClock was supplied, and cardContext() then leaves out the later picker.
void ItemsEntry::setCardSources(CardSources sources) {
  cards_ = std::move(sources);
  // Cleared before the owned reader is destroyed, since it may point at that reader.
  dayClock_ = nullptr;
  ownDayClock_.reset();
  if (cards_.calendars && cards_.dayClock) {
    dayClock_ = cards_.dayClock;
  } else if (cards_.calendars && cards_.clockFormat) {
    ownDayClock_ = std::make_unique<design::DayClockReader>(clock_, *cards_.calendars, *cards_.clockFormat);
    dayClock_ = ownDayClock_.get();
  }
}

// Gathers what a card needs, or gives nullopt when the home model, reads, drafts, items or actions
// are missing. Contacts, askVorn and the later picker are optional and are simply left unset.
std::optional<surfaces::items::ItemCardContext> ItemsEntry::cardContext() {
  surfaces::HomeModel* home = home_ ? home_() : nullptr;
  if (!home || !cards_.reads || !cards_.drafts) return std::nullopt;
  auto sources = surfaces::loops::LoopsSources::from(*home);
  if (!sources.items || !sources.actions) return std::nullopt;
  state::NativeVorn& model = home->model();
  surfaces::items::ItemCardContext context;
  context.client = &model.client;
  context.items = sources.items;
  context.actions = sources.actions;
  context.book = cards_.drafts;
  context.reads = cards_.reads;
  context.navigator = &model.navigator();
  context.proposals = &model.stores().proposals();
  context.clock = &clock_;
  context.executor = &executor_;
  // The context holds plain pointers into the model and its stores; this weak handle lets their
  // holder find out whether the model is still alive.
  context.modelOwner = model.weak();
  // A function rather than a value, so the zone is asked for at each use and a later change is
  // seen.
  context.timeZone = [actions = sources.actions] { return actions->timeZone(); };
  context.formatter = home->sources().formatter;
  context.askVorn = cards_.askVorn;
  // Captures sources by value, because the local ends with this call while the function lives on
  // in the card.
  context.face = [sources](const api::CommitmentRow& row, const Reads& reads) { return sources.face(row, reads); };
  if (auto* contacts = sources.contacts) {
    context.senderFace = [contacts](const std::optional<std::string>& handle, const std::optional<std::string>& name) {
      return contacts->face(handle, name);
    };
    // Looks up by handle alone; no name is passed, unlike the photo function in makeReport().
    context.photo = [contacts](const std::optional<std::string>& handle) { return contacts->photo(handle, std::nullopt); };
    context.followFaces = [contacts](const Reads& reads) { contacts->followFaces(reads); };
    context.openProfile = [weak = model.weak(), contacts, navigator = context.navigator](const std::string& id) {
      // Has to come first: contacts and navigator are plain pointers that must not be touched once
      // the model is gone.
      if (!weak.alive()) return;
      // Set before the layer is shown, so the ID is already in place when contacts open.
      contacts->profileToOpen = id;
      navigator->show(state::Layer::contacts());
    };
  }
  // The number's place (also under a number filter) and the owner's name and photo on it.
  state::AccountsStore* accounts = &model.stores().accounts();
  state::SettingsStore* settings = &model.stores().settings();
  context.numberPlace = [accounts](const std::optional<std::string>& id, const Reads& reads) {
    return state::numberPlace(reads.read(accounts->numbers), id);
  };
  context.ownerName = [settings](const Reads& reads) {
    // ownerName() takes no reads, so the profile is followed by hand; otherwise the caller's reads
    // would not know that the name depends on it. The owner's photo below does the same.
    reads.follow(settings->profile);
    return settings->ownerName();
  };
  context.ownerPhoto = [accounts, settings](const std::optional<std::string>& id, const Reads& reads) {
    reads.follow(settings->profile);
    return state::ownerPhoto(reads.read(accounts->numbers), accounts->firstNumberID(), settings->whatsAppPhoto(), id);
  };
  if (cards_.calendars && dayClock_) {
    // Captures the model by reference and this entry by pointer, so it may be called only while
    // both live. The calendars are looked up at the call, not copied here.
    context.laterPicker = [&model, this](const std::string& loopID, std::function<void(surfaces::items::Instant)> onChoose)
        -> std::shared_ptr<surfaces::reminders::LaterPicker> {
      return surfaces::loops::LoopLaterModel::from(model, executor_, *cards_.calendars, loopID, std::move(onChoose));
    };
  }
  return context;
}

// Needs a filled context, which it consumes. The histories are asked for per card, and both a
// missing function and a null answer pass on as null, which the view model accepts.
std::unique_ptr<ItemCardViewModel> ItemsEntry::makeCard(surfaces::items::ItemCardContext context,
                                                        const std::string& loopID, state::CardIntent intent,
                                                        std::optional<api::CommitmentRow> fallback,
                                                        surfaces::items::ItemCardOpening opening) {
  auto card = std::make_unique<surfaces::items::ItemCardModel>(std::move(context), loopID, intent, std::move(fallback),
                                                               std::move(opening));
  HistoryEntry* histories = cards_.histories ? cards_.histories() : nullptr;
  return std::make_unique<ItemCardViewModel>(std::move(card), executor_, histories, dayClock_);
}

ItemCardViewModel* ItemsEntry::cardFor(QObject* page, const QString& loopID, const QString& intent,
                                       const QString& booking, bool showsSource) {
  auto context = cardContext();
  if (!context || loopID.isEmpty()) return nullptr;
  // View is the default: "compose" and "later" replace it, and any other text, such as an empty
  // string, still opens the card for viewing.
  state::CardIntent kind = state::CardIntent::view;
  if (intent == QLatin1String("compose")) kind = state::CardIntent::compose;
  if (intent == QLatin1String("later")) kind = state::CardIntent::later;
  surfaces::items::ItemCardOpening opening;
  // An empty booking stays unset instead of becoming an empty ID.
  if (!booking.isEmpty()) opening.booking = booking.toStdString();
  opening.showsSource = showsSource;
  return ownedByPage(page, makeCard(std::move(*context), loopID.toStdString(), kind, std::nullopt, std::move(opening)));
}

// Never fails: without a home model the result holds just the clock and the drafts, with no items,
// formatter or open action.
CompactRowSources ItemsEntry::compactRowSources() {
  CompactRowSources sources;
  sources.clock = &clock_;
  sources.book = cards_.drafts;
  surfaces::HomeModel* home = home_ ? home_() : nullptr;
  if (!home) return sources;
  sources.items = home->sources().items;
  sources.formatter = home->sources().formatter;
  sources.onOpen = [weak = home->model().weak(), navigator = &home->model().navigator()](const api::CommitmentRow& row) {
    if (!weak.alive()) return;
    navigator->show(state::Layer::itemCard(state::ItemRef::loop(row.id), state::CardIntent::view));
  };
  return sources;
}

std::unique_ptr<CompactItemRowModel> ItemsEntry::makeCompactRow(api::CommitmentRow loop,
                                                                std::optional<state::LoopFace> face) {
  return std::make_unique<CompactItemRowModel>(std::move(loop), compactRowSources(), std::move(face));
}

// Returns null unless home, items, actions and toasts are all there; the reminders source is
// passed on unchecked.
std::unique_ptr<ReportSheetViewModel> ItemsEntry::makeReport(state::ItemRef subject) {
  surfaces::HomeModel* home = home_ ? home_() : nullptr;
  if (!home) return nullptr;
  auto sources = surfaces::loops::LoopsSources::from(*home);
  state::NativeVorn& model = home->model();
  if (!sources.items || !sources.actions || !model.toasts) return nullptr;
  surfaces::items::ReportContext context;
  context.items = sources.items;
  context.reminders = home->sources().reminders;
  context.actions = sources.actions;
  context.toasts = model.toasts.get();
  context.navigator = &model.navigator();
  context.defaults = &model.defaults;
  context.executor = &executor_;
  context.modelOwner = model.weak();
  // The report's face function receives no reads from its caller, so a PlainReads stands in.
  context.face = [sources](const api::CommitmentRow& row) { return sources.face(row, PlainReads{}); };
  if (auto* contacts = sources.contacts) {
    context.photo = [contacts](const std::optional<std::string>& handle, const std::optional<std::string>& name) {
      return contacts->photo(handle, name);
    };
  }
  {
    // The ID and words are taken by value, so they belong to the coroutine and do not depend on
    // the caller's strings during the wait.
    context.sendReport = [store = &model.stores().settings()](std::string id, std::string words,
                                                    bool include) -> Task<surfaces::items::ReportOutcome> {
      auto outcome = co_await store->sendLoopReport(std::move(id), std::move(words), include);
      surfaces::items::ReportOutcome out;
      // Translates the store's outcome into the sheet's type. Any kind but maybeSent and failed
      // leaves the default kind. Only a failure carries a message, empty if the store gave none.
      if (outcome.kind == state::ReportOutcome::Kind::maybeSent) out.kind = surfaces::items::ReportOutcome::Kind::maybeSent;
      if (outcome.kind == state::ReportOutcome::Kind::failed) {
        out.kind = surfaces::items::ReportOutcome::Kind::failed;
        out.message = outcome.message.value_or("");
      }
      co_return out;
    };
  }
  // Copies subject, and so must be made before subject is moved into the sheet model below; built
  // later, it would close a layer for a moved-from item.
  auto closeLayer = [weak = model.weak(), navigator = &model.navigator(), subject] {
    if (weak.alive()) navigator->close(state::Layer::report(subject));
  };
  return std::make_unique<ReportSheetViewModel>(
      std::make_unique<surfaces::items::ReportSheetModel>(std::move(context), std::move(subject), std::move(closeLayer)));
}

ReportSheetViewModel* ItemsEntry::reportFor(QObject* page, const QString& kind, const QString& itemID) {
  if (itemID.isEmpty()) return nullptr;
  // Only "reminder" selects a reminder; every other kind is treated as a loop.
  auto subject = kind == QLatin1String("reminder") ? state::ItemRef::reminder(itemID.toStdString())
                                                   : state::ItemRef::loop(itemID.toStdString());
  auto sheet = makeReport(std::move(subject));
  if (!sheet) return nullptr;
  return ownedByPage(page, std::move(sheet));
}

}  // namespace vorn::ui
