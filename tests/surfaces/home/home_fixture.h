#pragma once
// A root model with real stores over the scripted client, on the manual executor and clock
// (Monday 5 January 2026, 09:00 UTC), for the home, tour and release-notes tests.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "api/epoch_milliseconds.h"
#include "client/records/envelopes.h"
#include "design/calendar_source.h"
#include "runtime/testing/manual_clock.h"
#include "state/accounts/accounts_store.h"
#include "state/calendar/calendar_store.h"
#include "state/items/items_store.h"
#include "state/reminders/reminders_store.h"
#include "state/root/feedback_log.h"
#include "state/root/toast_queue.h"
#include "state/status/readiness_store.h"
#include "state/status/status_store.h"
#include "state/whatsnew/notes_at.h"
#include "support/client_scripted_api.h"
#include "support/test_wiring.h"
#include "surfaces/home/home_model.h"

namespace vorn::state::testing {

using namespace std::chrono;
using Instant = system_clock::time_point;

// Live machine services as far as the home can tell; everything else inert.
class LiveStandIn final : public MachineServices {
 public:
  bool isLive() const override { return true; }
  // Reports success and restarts nothing.
  bool restartBackend() override { return true; }
  void setMemoryEnabled(bool) override {}
  void panelVisibilityChanged(bool) override {}
  // Calls that must return a built result go to the inert services, so no real system is touched.
  Task<NoticeState> noticeState() override { return inert_.noticeState(); }
  Task<NoticeState> setNoticeMode(AttentionNotificationMode mode) override { return inert_.setNoticeMode(mode); }
  void openNotificationSettings() override {}
  std::unique_ptr<OAuthStarting> makeOAuthStarter(OAuthFlowSink& flow, std::function<OAuthAnchor*()> anchor) override {
    return inert_.makeOAuthStarter(flow, std::move(anchor));
  }
  // Equals the default version of build(), so the services and the release notes agree.
  std::string appVersion() const override { return "2.9.9"; }
  void checkForUpdates() override {}

 private:
  InertMachineServices inert_;
};

inline api::CalendarEvent meeting(std::string id, Instant start, Instant end) {
  api::CalendarEvent e;
  // Copied, not moved, because the title below still needs the id.
  e.id = id;
  e.title = "Meeting " + id;
  e.startMs = epochMilliseconds(start);
  e.endMs = epochMilliseconds(end);
  e.calendarId = "primary";
  e.kind = "meeting";
  e.status = "confirmed";
  return e;
}

inline api::ReminderItem reminderItem(std::string id) {
  api::ReminderItem r;
  r.id = id;
  r.title = "Reminder " + id;
  return r;
}

// Has no chat name, so the headline introduces it with "Up first".
inline api::CommitmentRow card(std::string id) {
  api::CommitmentRow row;
  row.id = std::move(id);
  // Reads row.id, as the parameter has already been moved from.
  row.title = "Loop " + row.id;
  row.threadId = "49151@s.whatsapp.net";
  return row;
}

// The order of the members matters: stores are constructed from the executor, clock, client and
// calendars above them, and the status store takes the address of readiness. Moving one up would
// hand it something not yet constructed.
struct HomeFixture : ::testing::Test {
  ManualExecutor executor;
  ManualClock clock{executor};
  ThreadPool pool{1};
  ::vorn::testing::ScriptedAPIClient client;
  platform::MemoryUserDefaults defaults;
  FeedbackLog feedback{clock};
  design::FixedCalendarSource calendars{design::Calendar("UTC"), "en_US"};
  std::vector<api::CalendarEvent> events;  // every day's meetings
  std::vector<api::CommitmentRow> cards;   // the "yours" cards

  CalendarStore calendar{client, clock, executor, design::Calendar("UTC")};
  ItemsStore items{client, executor, clock, calendars};
  RemindersStore reminders{client, executor, clock, calendars};
  ReadinessStore readiness{client, clock, executor, 4};
  StatusStore status{client, clock, executor, &readiness, 30, [](Instant) { return std::string("9:00 AM"); }};
  AccountsStore accounts{client, clock, executor, defaults, feedback};
  state::ToastQueue toasts{executor, clock};

  std::unique_ptr<NativeVorn> model;
  // Not owned. It points into the home made by the last build(), so it dangles once that home is
  // reset; the same goes for conversation.
  PlainAsk* ask = nullptr;
  QuietConversation* conversation = nullptr;
  std::unique_ptr<surfaces::HomeModel> home;

  HomeFixture() {
    // Reads events at the moment of the request, so a later change needs a reload to reach the
    // calendar store. Any other path fails as unreachable.
    client.onSend = [this](client::APIRequest request) -> Task<std::string> {
      if (request.path == "/calendar/events") {
        client::CalendarEventsResponse response;
        response.events = events;
        return ::vorn::testing::ScriptedAPIClient::answer(api::encode(response));
      }
      return ::vorn::testing::ScriptedAPIClient::failWith(client::VornClientError::unreachable());
    };
  }

  ~HomeFixture() override {
    // The home goes first because it was built on a reference to the model. The stores, being
    // members, outlast both.
    home.reset();
    model.reset();
  }

  HomeSources sources() {
    HomeSources s;
    s.items = &items;
    s.reminders = &reminders;
    s.calendar = &calendar;
    s.status = &status;
    s.readiness = &readiness;
    s.accounts = &accounts;
    s.toasts = &toasts;
    // Gives pointers into cards, collected anew on each call. Changing cards can invalidate
    // earlier pointers, but the next call sees the new list.
    s.yoursCards = [this](Instant) {
      HomeSources::CardRefs refs;
      for (const auto& card : cards) refs.push_back(&card);
      return refs;
    };
    return s;
  }

  // With live false the services pointer stays null.
  void makeModel(bool live = true, bool demo = false) {
    std::unique_ptr<MachineServices> services;
    if (live) services = std::make_unique<LiveStandIn>();
    model = std::make_unique<NativeVorn>(
        NativeVorn::Context{.client = client,
                            .clock = clock,
                            .executor = executor,
                            .pool = pool,
                            .defaults = defaults,
                            .isDemo = demo,
                            .services = std::move(services),
                            .visibilitySink = {},
                            .isDisplayAwake = ::vorn::testing::none(Slot::sessionEvents)});
  }

  surfaces::HomeModel& build(bool live = true, bool demo = false, std::string version = "2.9.9") {
    // An existing model is kept, so live and demo take effect only when there is none. To change
    // them, reset the home and then the model; resetting just the home keeps the navigator and its
    // layers.
    if (!model) makeModel(live, demo);
    auto a = std::make_unique<PlainAsk>();
    auto c = std::make_unique<QuietConversation>();
    // Taken before the owners are moved into the home below, after which a and c are empty.
    ask = a.get();
    conversation = c.get();
    // The release notes' rules run on the notes of 2.9.9, whatever the project's version.
    home = std::make_unique<surfaces::HomeModel>(
        *model, surfaces::HomeParts{sources(), std::move(a), std::move(c), version, testing::releasesOf299()});
    return *home;
  }

  Navigator& nav() { return model->navigator(); }
  // The day defaults to the 5th, the date on the fixture's clock, and the time is read as UTC.
  Instant at(int hour, int minute = 0, int day = 5) { return *design::Calendar("UTC").date(2026, 1, day, hour, minute); }

  // Loads the day holding `day` with `events`.
  void loadMeetings(std::vector<api::CalendarEvent> list, std::optional<Instant> day = std::nullopt) {
    // Set before the reload, since the scripted answer is made from this list.
    events = std::move(list);
    auto handle = spawn(executor, calendar.reload(day.value_or(clock.wallNow())));
    // The spawned reload makes no progress by itself; the manual executor has to be run until
    // nothing is left.
    executor.runUntilIdle();
    // In a helper this assertion returns only from the helper; the test goes on, marked as failed.
    ASSERT_TRUE(handle.isDone());
  }

  // Replaces all three groups, so a group that isn't passed ends up empty.
  void setReminders(std::vector<std::string> now, std::vector<std::string> missed = {},
                    std::vector<std::string> today = {}) {
    client::ReminderGroups g;
    for (auto& id : now) g.now.push_back(reminderItem(id));
    for (auto& id : missed) g.missed.push_back(reminderItem(id));
    for (auto& id : today) g.today.push_back(reminderItem(id));
    reminders.groups = g;
  }

  // The panel is shown again.
  void summon() {
    // Hide and show come as a pair before the home hears of the summon. Open layers stay as they
    // are.
    nav().panelDidHide();
    nav().panelDidShow();
    home->summoned();
  }
};

}  // namespace vorn::state::testing
