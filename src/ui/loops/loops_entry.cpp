/*
 * Makes a new loops column at each call, over whatever home the callback gives at that moment, and
 * hands it to the asking page to own.
 */
#include "ui/loops/loops_entry.h"

#include "surfaces/home/home_model.h"
#include "ui/bridge/page_view_model.h"
#include "ui/loops/loops_column_view_model.h"

namespace vorn::ui {

LoopsEntry::LoopsEntry(Executor& executor, VornClock& clock, std::function<surfaces::HomeModel*()> home, QObject* parent)
    : QObject(parent), executor_(executor), clock_(clock), home_(std::move(home)) {}

LoopsColumnViewModel* LoopsEntry::columnFor(QObject* page) {
  surfaces::HomeModel* home = home_ ? home_() : nullptr;
  // An unset callback, no home yet or a null page all give null.
  if (!home || !page) return nullptr;
  return ownedByPage(page, std::make_unique<LoopsColumnViewModel>(surfaces::loops::LoopsSources::from(*home),
                                                                  executor_, clock_));
}

}  // namespace vorn::ui
