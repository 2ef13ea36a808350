/*
 * Holds the stores between attach and detach and builds a widget view model from them on request.
 * The view models share one day clock reader, which attach ties to the navigator's presentation.
 */
#include "ui/calendar/calendar_entry.h"

#include "state/calendar/calendar_store.h"
#include "state/root/navigator.h"
#include "ui/bridge/page_view_model.h"
#include "ui/calendar/calendar_widget_view_model.h"

namespace vorn::ui {

CalendarEntry::CalendarEntry(Deps deps, QObject* parent)
    : QObject(parent), deps_(deps), reader_(deps.clock, deps.calendars, deps.clockFormat, deps.clockInputs) {}

CalendarEntry::~CalendarEntry() = default;

void CalendarEntry::attach(Stores stores) {
  stores_ = std::move(stores);
  presented_ = {};
  if (stores_->navigator) {
    presented_ = stores_->navigator->isPresented.observe([this](bool presented) { reader_.setOnScreen(presented); });
    // The subscription reports later changes only, so the current value is passed by hand.
    reader_.setOnScreen(stores_->navigator->isPresented.get());
  }
}

void CalendarEntry::detach() {
  presented_ = {};
  // With no navigator left to report presentation, the reader goes back to on screen instead of
  // keeping the last value.
  reader_.setOnScreen(true);
  stores_.reset();
}

CalendarWidgetViewModel* CalendarEntry::widget(QObject* page) {
  // Only these two are dereferenced below; status and accounts are passed on as pointers.
  if (!stores_ || !stores_->calendar || !stores_->navigator) return nullptr;
  auto model = std::make_unique<CalendarWidgetViewModel>(CalendarWidgetViewModel::Model::Deps{
      *stores_->calendar, *stores_->navigator, reader_, deps_.executor, stores_->status, stores_->accounts});
  model->model().onOpenMeeting = stores_->openMeeting;
  return ownedByPage(page, std::move(model));
}

}  // namespace vorn::ui
