#pragma once
// Vorn.Calendar's entry object: made by the composition root, it hands each home layout its own
// calendar widget view model. The stores come from the root model once it exists (`attach`);
// before that, `widget()` gives none.
//
//   CalendarEntry calendar({executor, clock, calendarSource, clockFormat});
//   calendar.attach({&store, &navigator, &status, &accounts, [&](const api::CalendarEvent& e) { ... }});
//   // QML: readonly property CalendarWidgetViewModel widget: page.calendar.widget(page)

#include <QObject>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

#include "api/wire/calendar.h"
#include "design/calendar_source.h"
#include "design/day_clock_reader.h"
#include "platform/clock_format.h"
#include "runtime/clock.h"
#include "runtime/executor.h"
#include "ui/calendar/calendar_widget_view_model.h"

namespace vorn::state {
class AccountsStore;
class CalendarStore;
class Navigator;
class StatusStore;
}  // namespace vorn::state

namespace vorn::ui {

class CalendarEntry : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("CalendarEntry is made by the composition root.")
 public:
  struct Deps {
    Executor& executor;
    VornClock& clock;
    const design::CalendarSource& calendars;
    const platform::ClockFormatDefaults& clockFormat;
    design::DayClockInputs clockInputs = {};
  };
  struct Stores {
    state::CalendarStore* calendar = nullptr;
    state::Navigator* navigator = nullptr;
    state::StatusStore* status = nullptr;
    state::AccountsStore* accounts = nullptr;
    // Shows the meeting card of an event; none: opening does nothing.
    std::function<void(const api::CalendarEvent&)> openMeeting;
  };

  explicit CalendarEntry(Deps deps, QObject* parent = nullptr);
  ~CalendarEntry() override;

  // The root model's stores; views asked for before this get none. The day clock follows the
  // navigator's presentation: it does not tick while the panel is off screen.
  void attach(Stores stores);
  void detach();

  // One widget's view model, owned by the page that asks.
  Q_INVOKABLE vorn::ui::CalendarWidgetViewModel* widget(QObject* page);

  design::DayClockReader& clockReader() { return reader_; }

 private:
  Deps deps_;
  design::DayClockReader reader_;
  std::optional<Stores> stores_;
  Connection presented_;
};

}  // namespace vorn::ui
