/*
 * Wires the reminders store, item actions, toasts and navigator into one RemindersContext, from
 * which card() makes card models. Requests go to the scripted `client`, so a test sets the replies
 * there, and work moves on when the caller runs the executor and clock it passed in. The context
 * holds pointers to sibling members and a callback on `this`, so a CardWorld must stay where it
 * was built and outlive its cards.
 */
#pragma once
// The real reminders store, item actions and navigator over a scripted client, on the design
// kit's manual executor and clock, with a day clock pinned at Monday 5 January 2026 12:00 in
// Berlin: what a reminder card's view model is built on in the tests and samples.

#include <memory>
#include <string>
#include <vector>

#include "actions/item_actions.h"
#include "api/epoch_milliseconds.h"
#include "design/calendar_source.h"
#include "design/day_clock_reader.h"
#include "platform/clock_format.h"
#include "runtime/testing/manual_clock.h"
#include "state/items/items_store.h"
#include "state/reminders/reminders_store.h"
#include "state/root/navigator.h"
#include "state/root/toast_queue.h"
#include "support/client_scripted_api.h"
#include "surfaces/reminders/reminder_card_model.h"
#include "surfaces/reminders/reminders_context.h"
#include "ui/reminders/fake_picker.h"

namespace vorn::ui::testing {

// Members are built top to bottom and several take references to earlier ones, so their order
// matters: the calendars and client come before the stores, and the stores before the actions.
struct CardWorld {
  // By the time this body runs all members exist, so their addresses can go into the context. The
  // parameters hide the members of the same name but refer to the same objects.
  CardWorld(Executor& executor, ManualClock& clock) : executor(executor), clock(clock) {
    actions.timeZone = [] { return std::string("Europe/Berlin"); };
    context.client = &client;
    context.reminders = &reminders;
    context.actions = &actions;
    context.toasts = &toasts;
    context.navigator = &navigator;
    context.clock = &clock;
    context.executor = &executor;
    context.timeZone = [] { return std::string("Europe/Berlin"); };
    context.owner = [] { return surfaces::reminders::RemindersContext::Owner{"Sam Park", std::nullopt}; };
    // Both arguments are ignored: any person gets no photo and the contact "contact-ana". A test
    // that needs other faces replaces this callback.
    context.face = [](const std::string&, const std::optional<std::string>&) {
      return surfaces::reminders::RemindersContext::Face{std::nullopt, std::string("contact-ana")};
    };
    context.openProfile = [this](const std::string& id) { opened.push_back(id); };
  }

  static design::Calendar berlin() { return design::Calendar("Europe/Berlin"); }
  // The date is dereferenced unchecked, so the arguments must name a real time in January 2026.
  // For example at(5, 18) is Monday 18:00 in Berlin, which is 17:00 UTC.
  static design::Instant at(int day, int hour, int minute = 0) { return *berlin().date(2026, 1, day, hour, minute, 0); }
  static std::int64_t millis(design::Instant instant) { return epochMilliseconds(instant); }

  // A nudge from Ana with her quoted question, due this evening.
  static api::ReminderItem nudge(std::string id = "r1") {
    api::ReminderItem r;
    r.id = std::move(id);
    r.title = "Send Ana the slides";
    r.kind = api::ReminderKind("nudge");
    r.state = api::ReminderState("scheduled");
    r.origin = api::ReminderOrigin("reader");
    // Six hours after the pinned noon, so the reminder is still ahead and falls on the same day.
    r.fireAt = millis(at(5, 18));
    r.who = {"4917012345@s.whatsapp.net", "Ana Lima"};
    r.canMessage = true;
    r.messageThread = "4917012345@s.whatsapp.net";
    r.source.quote = "Can you send me the slides before Friday?";
    r.source.threadId = "4917012345@s.whatsapp.net";
    r.source.at = millis(at(5, 9, 40));
    return r;
  }

  std::shared_ptr<surfaces::reminders::ReminderCardModel> card(
      const std::string& id, surfaces::reminders::ReminderCardModel::Mode mode =
                                 surfaces::reminders::ReminderCardModel::Mode::actions) {
    return surfaces::reminders::ReminderCardModel::make(id, context, mode);
  }

  Executor& executor;
  ManualClock& clock;
  design::FixedCalendarSource calendars{berlin(), "en_US"};
  platform::NoClockFormatDefaults desktop;
  design::DayClockReader reader{clock, calendars, desktop, pinnedAt(at(5, 12), berlin())};
  vorn::testing::ScriptedAPIClient client;
  state::ItemsStore items{client, executor, clock, calendars};
  state::RemindersStore reminders{client, executor, clock, calendars};
  state::ToastQueue toasts{executor, clock};
  actions::ItemActions actions{client, items, reminders, toasts, executor, clock, calendars, [] { return false; }};
  state::Navigator navigator{clock, [](bool) {}};
  surfaces::reminders::RemindersContext context;
  // The ids passed to openProfile, in call order.
  std::vector<std::string> opened;
};

}  // namespace vorn::ui::testing
