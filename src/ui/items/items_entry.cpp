#include "ui/items/items_entry.h"

#include "state/home/home_model.h"
#include "state/items/items_parts.h"
#include "surfaces/loops/loops_column.h"
#include "ui/bridge/page_view_model.h"
#include "ui/items/items_list_sheet_view_model.h"

namespace vorn::ui {

ItemsEntry::ItemsEntry(Executor& executor, VornClock& clock, std::function<state::HomeModel*()> home, QObject* parent)
    : QObject(parent), executor_(executor), clock_(clock), home_(std::move(home)) {}

ItemsListSheetViewModel* ItemsEntry::listSheetFor(QObject* page, const QString& list) {
  state::HomeModel* home = home_ ? home_() : nullptr;
  if (!home) return nullptr;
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
  state::HomeModel* home = home_ ? home_() : nullptr;
  if (!home) return nullptr;
  auto* slot = dynamic_cast<state::TidiedStoreSlot*>(home->model().tidied.get());
  if (!slot) return nullptr;
  return ownedByPage(page, std::make_unique<TidiedLineModel>(slot->store(), executor_));
}

}  // namespace vorn::ui
