// Vorn.Panel's sample entry objects for the QML load test.

#include <QVariant>

#include "ui/design/design_test_kit.h"
#include "ui/items/items_entry.h"
#include "ui/loops/loops_entry.h"
#include "design/calendar_source.h"
#include "platform/clock_format.h"
#include "runtime/testing/manual_clock.h"
#include "runtime/testing/manual_executor.h"
#include "ui/calendar/calendar_entry.h"
#include "ui/panel/panel_entry.h"
#include "ui/qml_samples.h"

namespace vorn::ui::testing::panel_samples {
namespace {

const QmlSampleRegistration kPanelWindow("Vorn/Panel/PanelWindow.qml", [](QmlSampleStore& store) {
  // The store owns every object made here; the map at the end carries bare pointers to four of
  // them.
  auto& panel = store.make<PanelEntry>();
  auto& kit = store.make<DesignTestKit>();
  // The kit comes first because loops, items and calendar all take its executor and clock. The
  // loops and items entries get a function that returns null, so both are shown with nothing
  // behind them.
  auto& loops = store.make<LoopsEntry>(kit.executor, kit.clock, [] { return nullptr; });
  auto& items = store.make<ItemsEntry>(kit.executor, kit.clock, [] { return nullptr; });
  // The calendar is pinned to UTC and en_US instead of taking the machine's settings.
  auto& calendars = store.make<design::FixedCalendarSource>(design::Calendar("UTC"), "en_US");
  auto& format = store.make<platform::NoClockFormatDefaults>();
  // Deps is filled by position, so the order of executor, clock, calendars and format must match
  // its fields.
  auto& calendar = store.make<CalendarEntry>(CalendarEntry::Deps{kit.executor, kit.clock, calendars, format});
  return QVariantMap{{QStringLiteral("panel"), QVariant::fromValue(&panel)},
                     {QStringLiteral("loops"), QVariant::fromValue(&loops)},
                     {QStringLiteral("items"), QVariant::fromValue(&items)},
                     {QStringLiteral("calendar"), QVariant::fromValue(&calendar)}};
});

}  // namespace
}  // namespace vorn::ui::testing::panel_samples
