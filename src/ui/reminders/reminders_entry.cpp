/*
 * Makes the reminder view models that a page asks for from QML. Each method turns the QString ids
 * it takes into the std::string ids the stores use, builds its model over the same context, clock
 * and executor, and hands it to ownedByPage with the page. The notification settings are read when
 * an agenda or list sheet is built, so setNotifications has to come before those calls; a later
 * change does not reach models already made.
 */
#include "ui/reminders/reminders_entry.h"

#include "surfaces/reminders/reminder_card_model.h"
#include "ui/bridge/page_view_model.h"
#include "ui/reminders/closed_reminder_line_model.h"
#include "ui/reminders/later_menu_model.h"
#include "ui/reminders/reminder_card_view_model.h"

namespace vorn::ui {

using surfaces::reminders::ReminderCardModel;

RemindersEntry::RemindersEntry(surfaces::reminders::RemindersContext context, design::DayClockReader& clock,
                               Executor& executor, HistoryEntry* histories, QObject* parent)
    : QObject(parent), context_(std::move(context)), clock_(clock), executor_(executor), histories_(histories) {}

ReminderCardViewModel* RemindersEntry::cardFor(QObject* page, const QString& reminderID, const QString& intent) {
  const std::string id = reminderID.toStdString();
  state::CardIntent kind = state::CardIntent::view;
  // Any other text, an empty one included, stays view. "later" changes only the layer the card
  // closes: its mode is still actions, as for view.
  if (intent == QLatin1String("compose")) kind = state::CardIntent::compose;
  if (intent == QLatin1String("later")) kind = state::CardIntent::later;
  auto card = ReminderCardModel::make(id, context_,
                                      kind == state::CardIntent::compose ? ReminderCardModel::Mode::compose
                                                                         : ReminderCardModel::Mode::actions);
  // The card closes the layer it was made for, not whichever card of the reminder is on top then.
  std::function<void()> close;
  // Without a navigator close stays an empty function. The lambda copies the navigator pointer and
  // the layer, so it needs neither this entry nor the locals when it runs.
  if (auto* navigator = context_.navigator) {
    close = [navigator, layer = state::Layer::itemCard(state::ItemRef::reminder(id), kind)] { navigator->close(layer); };
  }
  return ownedByPage(page, std::make_unique<ReminderCardViewModel>(std::move(card), clock_, executor_, std::move(close),
                                                                   histories_));
}

LaterMenuModel* RemindersEntry::laterFor(QObject* page, const QString& reminderID) {
  const auto id = reminderID.toStdString();
  auto card = ReminderCardModel::make(id, context_, ReminderCardModel::Mode::later);
  // The title is read once, here. If the store does not hold the reminder the menu is still made,
  // with no subject.
  std::optional<std::string> subject;
  if (auto reminder = context_.reminders->reminder(id)) subject = reminder->title;
  return ownedByPage(page, std::make_unique<LaterMenuModel>(std::move(card), clock_, executor_, std::move(subject)));
}

ClosedReminderLineModel* RemindersEntry::closedLineFor(QObject* page, const QString& reminderID) {
  auto reminder = context_.reminders->reminder(reminderID.toStdString());
  // QML gets null here, so a caller must expect no line for an unknown id.
  if (!reminder) return nullptr;
  return ownedByPage(page, std::make_unique<ClosedReminderLineModel>(std::move(*reminder), *context_.actions, executor_));
}

RemindersAgendaViewModel* RemindersEntry::agendaFor(QObject* page, const QStringList& listed) {
  // The set drops ids the page lists twice.
  std::set<std::string> ids;
  for (const auto& id : listed) ids.insert(id.toStdString());
  auto agenda = std::make_unique<RemindersAgendaViewModel>(
      context_, clock_,
      surfaces::reminders::ReminderNotices::from(notifications_.permission, notifications_.guide),
      notifications_.activation, std::move(ids));
  if (notifications_.putAway) agenda->putAway = notifications_.putAway;
  return ownedByPage(page, std::move(agenda));
}

RemindersListSheetViewModel* RemindersEntry::listSheetFor(QObject* page) {
  auto sheet = std::make_unique<RemindersListSheetViewModel>(
      context_, clock_, surfaces::reminders::ReminderNotices::from(notifications_.permission, notifications_.guide),
      notifications_.activation);
  // An unset put-away is passed over so the sheet keeps its own do-nothing default; copying an
  // empty function over it would make a later call throw.
  if (notifications_.putAway) sheet->putAway = notifications_.putAway;
  return ownedByPage(page, std::move(sheet));
}

}  // namespace vorn::ui
