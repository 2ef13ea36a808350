// Vorn.Reminders's samples for the QML load test: the later menu over a picker with presets,
// a reminder card in each of its trays over the real stores, and the closed line; the kit's
// More menu too.

#include <QVariant>

#include "api/epoch_milliseconds.h"
#include "design/calendar_source.h"
#include "design/day_clock_reader.h"
#include "platform/clock_format.h"
#include "ui/design/design_test_kit.h"
#include "ui/qml_samples.h"
#include "ui/reminders/fake_picker.h"
#include "ui/reminders/card_world.h"
#include "ui/reminders/closed_reminder_line_model.h"
#include "ui/reminders/later_menu_model.h"
#include "ui/reminders/reminder_card_view_model.h"
#include "ui/reminders/notification_guide_line_model.h"
#include "ui/reminders/reminders_agenda_view_model.h"
#include "ui/reminders/reminders_list_sheet_view_model.h"

namespace vorn::ui::testing::reminders_samples {
namespace {

// Builds a later menu with two presets around a fixed Monday noon in UTC. The kit, calendars,
// desktop, reader and picker are made in the store rather than as locals, because the menu is used
// after this function has returned.
LaterMenuModel& laterSample(QmlSampleStore& store) {
  auto& kit = store.make<DesignTestKit>();
  const design::Calendar utc("UTC");
  auto& calendars = store.make<design::FixedCalendarSource>(utc, "en_US");
  auto& desktop = store.make<platform::NoClockFormatDefaults>();
  // The presets below are chosen against this instant: 18:00 is six hours on, and "Tomorrow" is
  // 09:00 the next day.
  const auto now = *utc.date(2026, 1, 5, 12, 0, 0);
  auto& reader = store.make<design::DayClockReader>(kit.clock, calendars, desktop,
                                                    pinnedAt(now, utc));
  auto& picker = store.make<std::shared_ptr<FakePicker>>(std::make_shared<FakePicker>(kit.clock, kit.executor));
  picker->setPresets({{epochMilliseconds(*utc.date(2026, 1, 5, 18, 0, 0)), "evening", "This evening"},
                      {epochMilliseconds(*utc.date(2026, 1, 6, 9, 0, 0)), "tomorrow", "Tomorrow"}});
  return store.make<LaterMenuModel>(picker, reader, kit.executor, std::string("Pay rent"));
}

// The mode decides which tray the card opens with, so one builder serves the card itself, its
// reply and compose parts and its edit form.
QVariantMap cardSample(QmlSampleStore& store, surfaces::reminders::ReminderCardModel::Mode mode) {
  auto& kit = store.make<DesignTestKit>();
  auto& world = store.make<CardWorld>(kit.executor, kit.clock);
  // The reminder goes into the world's store before the card is made, since the card is asked for
  // by the id "r1" and not given the item.
  world.reminders.place(CardWorld::nudge());
  auto& card = store.make<ReminderCardViewModel>(world.card("r1", mode), world.reader, kit.executor);
  // The key is the name of the QML property that receives the value, as in "ReminderCardView {
  // card: ... }", so it has to change along with the QML.
  return QVariantMap{{QStringLiteral("card"), QVariant::fromValue(&card)}};
}

QVariantMap closedSample(QmlSampleStore& store) {
  auto& kit = store.make<DesignTestKit>();
  auto& world = store.make<CardWorld>(kit.executor, kit.clock);
  auto done = CardWorld::nudge();
  // Changes a copy and hands it straight to the line. Nothing is placed in the world's store,
  // because this model takes the item itself rather than an id.
  done.state = api::ReminderState("done");
  auto& line = store.make<ClosedReminderLineModel>(done, world.actions, kit.executor);
  return QVariantMap{{QStringLiteral("closed"), QVariant::fromValue(&line)}};
}

// Returns the view model instead of a finished map, because some registrations pass on the agenda
// and others just its look.
RemindersAgendaViewModel& agendaSample(QmlSampleStore& store) {
  auto& kit = store.make<DesignTestKit>();
  auto& world = store.make<CardWorld>(kit.executor, kit.clock);
  world.reminders.place(CardWorld::nudge());
  // Null stands in for the notification sources and the app activation, so this agenda is built
  // from the reminders alone.
  return store.make<RemindersAgendaViewModel>(world.context, world.reader,
                                              surfaces::reminders::ReminderNotices::from(nullptr, nullptr), nullptr,
                                              std::set<std::string>{});
}

QVariantMap sheetSample(QmlSampleStore& store) {
  auto& kit = store.make<DesignTestKit>();
  auto& world = store.make<CardWorld>(kit.executor, kit.clock);
  world.reminders.place(CardWorld::nudge());
  // Takes the same world and the same null desktop parts as the agenda sample, but comes back
  // ready wrapped since a single registration uses it.
  auto& sheet = store.make<RemindersListSheetViewModel>(
      world.context, world.reader, surfaces::reminders::ReminderNotices::from(nullptr, nullptr), nullptr);
  return QVariantMap{{QStringLiteral("sheet"), QVariant::fromValue(&sheet)}};
}

QVariantMap guideSample(QmlSampleStore& store) {
  auto& kit = store.make<DesignTestKit>();
  auto& activation = store.make<platform::AppActivation>();
  // The permission is a null pointer here, while the activation is passed as an object and so has
  // to live in the store beside the guide.
  auto& guide = store.make<surfaces::reminders::NotificationGuide>(kit.executor, kit.clock, nullptr, activation);
  auto& line = store.make<NotificationGuideLineModel>(guide);
  return QVariantMap{{QStringLiteral("guide"), QVariant::fromValue(&line)}};
}

// For QML files that are given no sample values: the kit is still made in the store, but the map
// stays empty.
QVariantMap kitOnly(QmlSampleStore& store) {
  store.make<DesignTestKit>();
  return {};
}

using Mode = surfaces::reminders::ReminderCardModel::Mode;

// The array is never read in this file; constructing its entries before main is what matters, so
// this object file has to be linked into the test program. Builders that take just the store are
// passed as they are, while lambdas fill in a card mode or wrap a returned model. A new QML file
// gets its sample by adding an entry with its path.
const QmlSampleRegistration kSamples[] = {
    QmlSampleRegistration("Vorn/Design/MoreMenu.qml", kitOnly),
    QmlSampleRegistration("Vorn/Reminders/RefusalLine.qml", kitOnly),
    QmlSampleRegistration("Vorn/Reminders/ReminderCardView.qml",
                          [](QmlSampleStore& store) { return cardSample(store, Mode::actions); }),
    QmlSampleRegistration("Vorn/Reminders/ReminderReply.qml",
                          [](QmlSampleStore& store) { return cardSample(store, Mode::compose); }),
    QmlSampleRegistration("Vorn/Reminders/ReminderCompose.qml",
                          [](QmlSampleStore& store) { return cardSample(store, Mode::compose); }),
    QmlSampleRegistration("Vorn/Reminders/ReminderEditForm.qml",
                          [](QmlSampleStore& store) { return cardSample(store, Mode::edit); }),
    QmlSampleRegistration("Vorn/Reminders/ClosedReminderLine.qml", closedSample),
    QmlSampleRegistration("Vorn/Reminders/RemindersAgenda.qml",
                          [](QmlSampleStore& store) {
                            // The agenda is passed by address, so the map points at the object
                            // held in the store and does not own it.
                            return QVariantMap{{QStringLiteral("agenda"), QVariant::fromValue(&agendaSample(store))}};
                          }),
    QmlSampleRegistration("Vorn/Reminders/RemindersQuietLine.qml",
                          [](QmlSampleStore& store) {
                            // A whole agenda is built to obtain its look, which keeps the sample
                            // tied to what the view model really produces. The agenda stays in the
                            // store afterwards.
                            return QVariantMap{{QStringLiteral("look"), QVariant::fromValue(agendaSample(store).look())}};
                          }),
    QmlSampleRegistration("Vorn/Reminders/ReminderAgendaRow.qml",
                          [](QmlSampleStore& store) {
                            return QVariantMap{{QStringLiteral("look"), QVariant::fromValue(agendaSample(store).look())}};
                          }),
    QmlSampleRegistration("Vorn/Reminders/ReminderNextCard.qml",
                          [](QmlSampleStore& store) {
                            return QVariantMap{{QStringLiteral("look"), QVariant::fromValue(agendaSample(store).look())}};
                          }),
    QmlSampleRegistration("Vorn/Reminders/ReminderDetailRow.qml",
                          [](QmlSampleStore& store) {
                            // Each of these entries calls agendaSample afresh, so every one gets
                            // its own kit, world and agenda and none sees another's changes.
                            return QVariantMap{{QStringLiteral("look"), QVariant::fromValue(agendaSample(store).look())}};
                          }),
    QmlSampleRegistration("Vorn/Reminders/RemindersListSheet.qml", sheetSample),
    QmlSampleRegistration("Vorn/Reminders/NotificationGuideLine.qml", guideSample),
    QmlSampleRegistration("Vorn/Reminders/LaterMenu.qml",
                          [](QmlSampleStore& store) {
                            // The menu and its tile use the same model type under different
                            // property names, "later" here and "menu" below, which is why
                            // laterSample returns the bare model.
                            return QVariantMap{{QStringLiteral("later"), QVariant::fromValue(&laterSample(store))}};
                          }),
    QmlSampleRegistration("Vorn/Reminders/LaterTile.qml",
                          [](QmlSampleStore& store) {
                            return QVariantMap{{QStringLiteral("menu"), QVariant::fromValue(&laterSample(store))}};
                          }),
};

}  // namespace
}  // namespace vorn::ui::testing::reminders_samples
