/*
 * Builds a NativeVorn root model from fake stores and checks how it passes signals, commands and
 * timer ticks between them. The fakes append "name.call" lines to one shared Log, so the order
 * across stores can be compared, not just the calls. RootFixture hands the model a factory for
 * each store, and keeps raw pointers to the few that tests reach into. A test acts on the model,
 * then calls take(), which runs the executor until idle and returns the lines added since the last
 * take. The toast queue is a real one, and time moves only when a test moves it.
 */
#include "state/root/native_vorn.h"

#include <gtest/gtest.h>

#include "runtime/log.h"
#include "runtime/testing/manual_clock.h"
#include "support/client_scripted_api.h"
#include "support/test_wiring.h"

namespace vorn::state {
namespace {

using Log = std::vector<std::string>;

// The line is taken by value so that it lives in the coroutine frame; a reference could dangle
// once the caller's temporary is gone.
Task<void> note(Log* log, std::string line) {
  log->push_back(std::move(line));
  co_return;
}

// Second base of the fakes. say() logs at the time of the call, while task() returns a Task whose
// body does the logging, as fits the slots' asynchronous methods. Both write through a raw
// pointer, so the Log must outlive the fakes.
struct Recorder {
  Recorder(Log* l, std::string n) : log(l), name(std::move(n)) {}
  Log* log;
  std::string name;
  void say(const std::string& what) const { log->push_back(name + "." + what); }
  Task<void> task(const std::string& what) const { return note(log, name + "." + what); }
};

struct FakeOutbox : OutboxSlot, Recorder {
  using Recorder::Recorder;
  // Kept as state and not logged, so setting it does not show up in the expected lines.
  bool up = false;
  void handle(const client::VornEvent&) override { say("handle"); }
  void readAll() override { say("readAll"); }
  void rearm() override { say("rearm"); }
  void visibilityChanged(bool v) override { say(v ? "visible" : "hidden"); }
  bool streamUp() const override { return up; }
  void setStreamUp(bool u) override { up = u; }
};
struct FakeItems : ItemsSlot, Recorder {
  using Recorder::Recorder;
  void kick() override { say("kick"); }
  Task<void> reload() override { return task("reload"); }
  void handle(const client::VornTopic&, const std::string& type) override { say("handle(" + type + ")"); }
  // The age is cut to whole seconds, so 30.0 is logged as stale(30).
  void refreshIfStale(Seconds age) override { say("stale(" + std::to_string(int(age)) + ")"); }
  void expireHidden() override { say("expireHidden"); }
  void setAccountFilter(std::optional<std::string> f) override { say("filter(" + f.value_or("-") + ")"); }
};
struct FakeReminders : RemindersSlot, Recorder {
  using Recorder::Recorder;
  // Ids a test declares as already loaded; empty at first, so holds() is then false for any id.
  std::vector<std::string> held;
  void kick() override { say("kick"); }
  Task<void> reload() override { return task("reload"); }
  void refreshIfStale(Seconds) override { say("stale"); }
  bool holds(const std::string& id) const override { return std::find(held.begin(), held.end(), id) != held.end(); }
  Task<void> fetchOne(std::string id) override { return task("fetchOne(" + id + ")"); }
  void setAccountFilter(std::optional<std::string> f) override { say("filter(" + f.value_or("-") + ")"); }
};
struct FakeCalendar : CalendarSlot, Recorder {
  using Recorder::Recorder;
  Task<void> refresh() override { return task("refresh"); }
  void refreshIfStale(Seconds) override { say("stale"); }
  void resync() override { say("resync"); }
};
struct FakeReadiness : ReadinessSlot, Recorder {
  using Recorder::Recorder;
  void kick() override { say("kick"); }
  Task<void> reload() override { return task("reload"); }
  void setPanelVisible(bool v) override { say(v ? "visible" : "hidden"); }
  void updatePolling() override { say("updatePolling"); }
};
struct FakeStatus : StatusSlot, Recorder {
  using Recorder::Recorder;
  void handle(const client::VornEvent&) override { say("handle"); }
  Task<void> refresh() override { return task("refresh"); }
  void resync() override { say("resync"); }
  // This member hides the free note() inside FakeStatus, but Recorder::task() is unaffected,
  // because its call is looked up in Recorder's scope.
  void note(const client::VornClientError&) override { say("note"); }
  void noteSuccess() override { say("noteSuccess"); }
  void setServiceRefused(bool) override { say("refused"); }
  void panelVisibilityChanged(bool v) override { say(v ? "visible" : "hidden"); }
};
struct FakeContacts : ContactsSlot, Recorder {
  using Recorder::Recorder;
  void kick() override { say("kick"); }
  Task<void> reload() override { return task("reload"); }
  Task<void> refreshIfNeeded() override { return task("refreshIfNeeded"); }
  void resync() override { say("resync"); }
};
struct FakeSettings : SettingsSlot, Recorder {
  using Recorder::Recorder;
  void kick() override { say("kick"); }
  Task<void> reload() override { return task("reload"); }
  void resync() override { say("resync"); }
};
struct FakeConnections : ConnectionsSlot, Recorder {
  using Recorder::Recorder;
  void kick() override { say("kick"); }
  Task<void> reload() override { return task("reload"); }
  void resync() override { say("resync"); }
  void handle(const client::VornTopic&) override { say("handle"); }
};
struct FakeLink : WhatsAppLinkSlot, Recorder {
  using Recorder::Recorder;
  void apply(std::optional<std::string> s, std::optional<std::string>) override { say("apply(" + s.value_or("-") + ")"); }
  Task<void> connectionsChanged() override { return task("connectionsChanged"); }
  Task<void> start() override { return task("start"); }
};
struct FakeAccounts : AccountsSlot, Recorder {
  FakeAccounts(Log* log, std::string name) : Recorder(log, name), extra{log, "extraLink"} {}
  FakeLink extra;
  void kick() override { say("kick"); }
  Task<void> reload() override { return task("reload"); }
  void resync() override { say("resync"); }
  void handle(const client::VornTopic&) override { say("handle"); }
  Task<void> connectionsChanged() override { return task("connectionsChanged"); }
  std::string firstNumberID() const override { return "whatsapp:main"; }
  // Points into this object, so the caller must not keep it beyond the accounts fake. Ids other
  // than whatsapp:extra have no flow here.
  WhatsAppLinkSlot* flow(const std::string& id) override { return id == "whatsapp:extra" ? &extra : nullptr; }
  std::optional<TargetPlace> targetPlace(const std::optional<api::CalendarTarget>&) const override { return std::nullopt; }
  std::optional<std::string> numberName(const std::string&) const override { return std::nullopt; }
};
struct FakeLearned : LearnedSlot, Recorder {
  using Recorder::Recorder;
  void refreshIfStale() override { say("stale"); }
  Task<void> refresh() override { return task("refresh"); }
};
struct FakeActions : ActionsSlot, Recorder {
  FakeActions(Log* log, std::string name) : Recorder(log, name), watch{log, "outbox"} {}
  // Logged as outbox instead of actions.outbox, and owned here because outbox() returns a
  // reference that has to stay valid as long as the actions store.
  FakeOutbox watch;
  OutboxSlot& outbox() override { return watch; }
  void outboxChanged(const client::VornEvent&) override { say("outboxChanged"); }
  void readDeliveries() override { say("readDeliveries"); }
  bool hasSendHolds() const override { return false; }
  Task<bool> waitForSends(Seconds) override { co_return true; }
};
struct FakeOAuth : OAuthSlot, Recorder {
  using Recorder::Recorder;
  void connect(Service s) override { say(s == Service::google ? "connect(google)" : "connect(gcal)"); }
};

// Member order matters: model comes last and is destroyed first, while the log, client, clock and
// executor that it and its fakes refer to still exist.
struct RootFixture : ::testing::Test {
  ManualExecutor executor;
  ManualClock clock{executor};
  ThreadPool pool{1};
  testing::ScriptedAPIClient client;
  platform::MemoryUserDefaults defaults;
  Log log;
  // Owned by the model and filled in by the factories during construction, so these pointers
  // dangle once model is reset.
  FakeAccounts* accounts = nullptr;
  FakeReminders* reminders = nullptr;
  state::ToastQueue* toasts = nullptr;
  FakeActions* actions = nullptr;
  InertMachineServices* services = nullptr;
  std::unique_ptr<NativeVorn> model;

  explicit RootFixture(bool sampleData = false) {
    // Requests fail at once as unreachable, so what a test sees cannot depend on server data.
    client.onSend = [](client::APIRequest) { return testing::ScriptedAPIClient::failWith(client::VornClientError::unreachable()); };
    NativeVornParts parts;
    parts.items = [&] { return std::make_unique<FakeItems>(&log, "items"); };
    parts.reminders = [&] {
      auto r = std::make_unique<FakeReminders>(&log, "reminders");
      reminders = r.get();
      return r;
    };
    parts.calendar = [&] { return std::make_unique<FakeCalendar>(&log, "calendar"); };
    // The factories also check several intervals and limits the model passes, so changing one
    // there means changing it here.
    parts.readiness = [&](Seconds poll) {
      EXPECT_EQ(poll, 4.0);
      return std::make_unique<FakeReadiness>(&log, "readiness");
    };
    // A non-null readiness shows that the readiness store is built before status, which is given a
    // pointer to it.
    parts.status = [&](ReadinessSlot* readiness, Seconds poll) {
      EXPECT_NE(readiness, nullptr);
      EXPECT_EQ(poll, 30.0);
      return std::make_unique<FakeStatus>(&log, "status");
    };
    parts.contacts = [&] { return std::make_unique<FakeContacts>(&log, "contacts"); };
    parts.settings = [&](MachineServices&, Seconds, Seconds) { return std::make_unique<FakeSettings>(&log, "settings"); };
    parts.connections = [&] { return std::make_unique<FakeConnections>(&log, "connections"); };
    parts.accounts = [&] {
      auto a = std::make_unique<FakeAccounts>(&log, "accounts");
      accounts = a.get();
      return a;
    };
    parts.learned = [&] { return std::make_unique<FakeLearned>(&log, "learned"); };
    parts.toasts = [&] {
      auto t = std::make_unique<state::ToastQueue>(executor, clock);
      toasts = t.get();
      return t;
    };
    // Comparing with toasts shows that the queue was built first and that actions gets the same
    // one the tests look at.
    parts.actions = [&](ItemsSlot* items, RemindersSlot*, DeskStore&, ToastsSlot* t, Seconds poll, int limit) {
      EXPECT_NE(items, nullptr);
      EXPECT_EQ(t, toasts);
      EXPECT_EQ(poll, 1.5);
      EXPECT_EQ(limit, 40);
      auto a = std::make_unique<FakeActions>(&log, "actions");
      actions = a.get();
      return a;
    };
    parts.oauth = [&](MachineServices&, int attempts, Seconds) {
      EXPECT_EQ(attempts, 6);
      return std::make_unique<FakeOAuth>(&log, "oauth");
    };
    parts.whatsAppLink = [&](Seconds, Seconds) { return std::make_unique<FakeLink>(&log, "link"); };
    auto inert = std::make_unique<InertMachineServices>();
    services = inert.get();
    model = std::make_unique<NativeVorn>(
        NativeVorn::Context{.client = client,
                            .clock = clock,
                            .executor = executor,
                            .pool = pool,
                            .defaults = defaults,
                            .isDemo = sampleData,
                            .services = std::move(inert),
                            .visibilitySink = {},
                            .isDisplayAwake = ::vorn::testing::none(Slot::sessionEvents)}, std::move(parts));
  }

  // Running the executor first matters: work queued by the last call would otherwise log into the
  // next step's expectation.
  Log take() {
    executor.runUntilIdle();
    return std::exchange(log, {});
  }
  static client::StreamSignal event(client::VornTopic::Case topic, std::string type = "x", api::JSONValue data = {}) {
    return {client::VornEvent{client::VornTopic(topic), std::move(type), std::move(data)}};
  }
};

using Topic = client::VornTopic::Case;

TEST_F(RootFixture, ConstructionSendsNothingAndStartsNothing) {
  executor.runUntilIdle();
  EXPECT_TRUE(client.sent().empty());
  EXPECT_TRUE(client.streams().empty());
  EXPECT_FALSE(model->started());
  EXPECT_TRUE(log.empty());
}

TEST_F(RootFixture, EventsReachTheStoresInOrder) {
  struct Case {
    client::StreamSignal signal;
    Log expected;
  };
  // Ordinary events share one frame: outbox, actions and items first, and status, connections and
  // accounts later. Topic extras go between, such as reminders.kick for loop, or after, such as
  // learned.refresh for rules. A WhatsApp event picks its link by account_id: whatsapp:local and a
  // payload that is not an object reach the main link, whatsapp:extra the accounts store's flow,
  // and an unknown id none. A resync skips the event handlers and tells the stores to catch up
  // instead.
  const std::vector<Case> cases{
      {event(Topic::loop), {"outbox.handle", "actions.outboxChanged", "items.handle(x)", "reminders.kick", "status.handle",
                            "connections.handle", "accounts.handle"}},
      {event(Topic::meeting), {"outbox.handle", "actions.outboxChanged", "items.handle(x)", "calendar.resync", "status.handle",
                               "connections.handle", "accounts.handle"}},
      {event(Topic::readiness), {"outbox.handle", "actions.outboxChanged", "items.handle(x)", "readiness.kick",
                                 "status.handle", "connections.handle", "accounts.handle"}},
      {event(Topic::connection), {"outbox.handle", "actions.outboxChanged", "items.handle(x)", "status.handle",
                                  "connections.handle", "accounts.handle", "link.connectionsChanged",
                                  "accounts.connectionsChanged"}},
      {event(Topic::rules), {"outbox.handle", "actions.outboxChanged", "items.handle(x)", "status.handle",
                             "connections.handle", "accounts.handle", "learned.refresh"}},
      {event(Topic::whatsapp, "x", api::JSONValue::Object{{"state", "open"}, {"account_id", "whatsapp:local"}}),
       {"outbox.handle", "actions.outboxChanged", "items.handle(x)", "status.handle", "connections.handle",
        "accounts.handle", "link.apply(open)"}},
      {event(Topic::whatsapp, "x", api::JSONValue::Object{{"state", "qr"}, {"account_id", "whatsapp:extra"}}),
       {"outbox.handle", "actions.outboxChanged", "items.handle(x)", "status.handle", "connections.handle",
        "accounts.handle", "extraLink.apply(qr)"}},
      {event(Topic::whatsapp, "x", api::JSONValue::Object{{"state", "qr"}, {"account_id", "whatsapp:unknown"}}),
       {"outbox.handle", "actions.outboxChanged", "items.handle(x)", "status.handle", "connections.handle",
        "accounts.handle"}},
      {event(Topic::whatsapp, "x", api::JSONValue("not an object")),
       {"outbox.handle", "actions.outboxChanged", "items.handle(x)", "status.handle", "connections.handle",
        "accounts.handle", "link.apply(-)"}},
      {{client::ResyncReason::wake}, {"items.kick", "reminders.kick", "calendar.resync", "readiness.kick", "status.resync",
                                      "contacts.resync", "settings.resync", "connections.resync", "accounts.resync",
                                      "outbox.readAll", "learned.refresh"}},
  };
  for (const auto& c : cases) {
    model->route(c.signal);
    EXPECT_EQ(take(), c.expected);
  }
}

TEST_F(RootFixture, UnknownTopicIsLoggedAndStillReachesTheStores) {
  // The fixture's log member does not get in the way here, since a name before :: is looked up
  // only among namespaces and types.
  auto sink = std::make_shared<log::MemorySink>();
  log::ScopedLogSink scope(sink);
  model->route({client::VornEvent{client::VornTopic::other("weather"), "x", {}}});
  // Six lines are the shared frame alone: outbox, actions, items, status, connections and
  // accounts, with no topic extra.
  EXPECT_EQ(take().size(), 6u);
  ASSERT_FALSE(sink->entries().empty());
  EXPECT_EQ(sink->entries().back().message, "unknown stream topic weather");
}

TEST_F(RootFixture, ConnectionSignalsRearmOnlyOnChange) {
  using State = client::StreamConnectionState;
  model->route({State::open()});
  model->route({State::open()});
  // The first open logs noteSuccess and rearm, the second only noteSuccess, since the stream was
  // already up.
  EXPECT_EQ(take(), (Log{"status.noteSuccess", "outbox.rearm", "status.noteSuccess"}));
  model->route({State::unauthorized()});
  EXPECT_EQ(take(), (Log{"status.refused", "outbox.readAll"}));
  model->route({State::waiting(std::chrono::seconds(2))});
  EXPECT_TRUE(take().empty());
}

TEST_F(RootFixture, StartRunsOnceAndPanelOpeningsSpaceTheAssistantRefresh) {
  model->start();
  model->start();
  auto first = take();
  for (const auto& line : {"items.reload", "reminders.reload", "contacts.refreshIfNeeded", "calendar.refresh",
                           "readiness.reload", "status.refresh", "settings.reload", "accounts.reload"}) {
    // start() was called twice, so a count of 2 would mean that the second call loaded again.
    EXPECT_EQ(std::count(first.begin(), first.end(), line), 1) << line;
  }
  EXPECT_EQ(client.streams().size(), 1u);

  auto refreshes = [&] {
    int n = 0;
    for (const auto& r : client.sent()) n += r.path == "/assistant/refresh";
    return n;
  };
  model->panelOpened();
  take();
  clock.advance(std::chrono::seconds(10));
  // The openings fall at 0, 10 and 30 seconds. The one at 10 comes too soon after the first
  // refresh and sends none, yet still counts as a summon; the one at 30 refreshes again.
  model->panelOpened();
  take();
  EXPECT_EQ(refreshes(), 1);
  EXPECT_EQ(model->desk().summonCount.get(), 2);
  clock.advance(std::chrono::seconds(20));
  model->panelOpened();
  take();
  EXPECT_EQ(refreshes(), 2);

  // This moves the clock from 30 to 90 seconds, past a single minute mark, hence one sweep.
  clock.advance(std::chrono::seconds(60));
  auto swept = take();
  EXPECT_EQ(std::count(swept.begin(), swept.end(), "items.expireHidden"), 1) << ::testing::PrintToString(swept);
}

// The sweep keeps its minute on the minute's beat of the continuous clock, where the other polls
// of a hidden panel wake too, whenever the model started.
TEST_F(RootFixture, TheSweepRunsOnTheMinuteBeat) {
  using namespace std::chrono_literals;
  const auto origin = clock.continuousNow();
  ASSERT_EQ(origin % 60s, 0s);  // virtual time starts on a beat
  // Starting off the beat is what gives the test its force: a sweep counted from the start would
  // come at 73, 133 and 193 seconds, not at 60, 120 and 180.
  clock.advance(13s);
  model->start();
  std::vector<std::chrono::seconds> sweeps;
  // 240 steps from 13 end at 253 seconds, past the fourth beat but short of the fifth. Steps of
  // one second let a sweep be dated exactly.
  for (int second = 0; second < 4 * 60; ++second) {
    clock.advance(1s);
    for (const auto& line : take()) {
      if (line == "items.expireHidden")
        sweeps.push_back(std::chrono::duration_cast<std::chrono::seconds>(clock.continuousNow() - origin));
    }
  }
  EXPECT_EQ(sweeps, (std::vector<std::chrono::seconds>{60s, 120s, 180s, 240s}));
  // A suspend counts: the sweep that fell due during one runs on waking.
  clock.suspend(90s);
  // The suspend runs from 253 to 343 seconds and covers just the beat at 300.
  executor.runUntilIdle();
  const auto woke = take();
  EXPECT_EQ(std::count(woke.begin(), woke.end(), "items.expireHidden"), 1);
}

// The sample-data model: its service is in this process and its event stream says nothing
// until something changes.
struct SampleRootFixture : RootFixture {
  SampleRootFixture() : RootFixture(true) {}
};

// Settled and idle, the sample-data model wakes only on the shared beat: its quiet stream is not
// taken for a stall, so it is never reconnected and the stores are not reloaded again.
TEST_F(SampleRootFixture, AQuietStreamWakesOnlyOnTheBeatAndReloadsNothing) {
  using namespace std::chrono_literals;
  const auto origin = clock.continuousNow();
  ASSERT_EQ(origin % 60s, 0s);  // virtual time starts on a beat
  clock.advance(13s);
  model->start();
  executor.runUntilIdle();
  ASSERT_EQ(client.streams().size(), 1u);
  // A line starting with a colon is a comment in an event stream, so the stream shows itself
  // connected without delivering an event.
  client.last()->line(": connected");
  client.last()->line("");
  take();
  std::vector<std::chrono::seconds> offBeat;
  Log later;
  // Gives advanceToNextTimer() a last stop at 613 seconds, which the check below exempts because
  // it is the test's own timer.
  executor.postAfter(10min, [] {});  // where the count ends
  while (clock.continuousNow() - origin < 10min + 13s && executor.advanceToNextTimer()) {
    const auto at = std::chrono::duration_cast<std::chrono::seconds>(clock.continuousNow() - origin);
    // Wakes must land on multiples of 30 seconds; a 30-second timer counted from the start would
    // show up at 43.
    if (at % 30s != 0s && at != 10min + 13s) offBeat.push_back(at);
    for (auto& line : take()) later.push_back(std::move(line));
  }
  EXPECT_EQ(offBeat, std::vector<std::chrono::seconds>{});
  EXPECT_EQ(client.streams().size(), 1u);
  EXPECT_FALSE(client.last()->ended());
  // calendar.resync is part of what a resync sends, as the routing cases show, so its absence
  // means no such reload took place.
  EXPECT_EQ(std::count(later.begin(), later.end(), "calendar.resync"), 0) << ::testing::PrintToString(later);
  // The beats from 60 to 600 seconds make ten.
  EXPECT_EQ(std::count(later.begin(), later.end(), "items.expireHidden"), 10);
}

TEST_F(RootFixture, RaiseFetchesOnlyAnUnheldReminderWhilePresented) {
  model->raiseReminder("r1");
  EXPECT_TRUE(take().empty());
  model->navigator().panelDidShow();
  // Showing the panel may log lines of its own, which are thrown away here.
  take();
  reminders->held = {"r2"};
  model->raiseReminder("r2");
  EXPECT_TRUE(take().empty());
  model->raiseReminder("r1");
  EXPECT_EQ(take(), (Log{"reminders.fetchOne(r1)"}));
}

TEST_F(RootFixture, FixesAndLandings) {
  model->perform(StatusSlot::Fix::restartService);
  EXPECT_EQ(take(), (Log{"status.noteSuccess"}));
  EXPECT_EQ(services->calls().back(), "restartBackend");
  model->perform(StatusSlot::Fix::reconnectCalendar);
  model->perform(StatusSlot::Fix::confirmGoogle);
  EXPECT_EQ(take(), (Log{"oauth.connect(gcal)", "oauth.connect(google)"}));
  model->perform(StatusSlot::Fix::relinkWhatsApp);
  // Opening the settings layer may log other lines first, so only the last one is compared.
  auto relink = take();
  EXPECT_EQ(model->navigator().layers->back(), Layer::settings(SettingsSection::connections));
  EXPECT_EQ(relink.back(), "link.start");

  model->landed(Layer::settings(SettingsSection::general));
  EXPECT_TRUE(take().empty());
  // Landing on a list kicks the store behind it: reminders for the reminders sheet, items for the
  // done sheet. The general settings layer, above, kicks neither.
  model->landed(Layer::listSheet(ListKind::reminders));
  model->landed(Layer::listSheet(ListKind::done));
  EXPECT_EQ(take(), (Log{"reminders.kick", "items.kick"}));
  model->landed(Layer::itemCard(ItemRef::reminder("zz"), CardIntent::view));
  EXPECT_EQ(take(), (Log{"reminders.fetchOne(zz)"}));
}

TEST_F(RootFixture, LearnedToastKeepsAnUndoToastWithTimeLeft) {
  auto rule = [](std::string text) { return api::LearnedRule{0, "id", 1, std::move(text)}; };
  model->sayLearned({});
  EXPECT_FALSE(toasts->current.get());
  model->sayLearned({rule("Mute newsletters")});
  ASSERT_TRUE(toasts->current.get());
  const auto& learned = *toasts->current.get();
  EXPECT_EQ(learned.tone, state::ToastQueue::Tone::info);
  // A single rule is shown by its text; two are shown as a count, "2 new rules" below.
  EXPECT_EQ(learned.detail, "Mute newsletters");
  EXPECT_EQ(learned.title, "Vorn learned from your corrections");
  EXPECT_EQ(learned.prompt, std::nullopt);
  EXPECT_FALSE(learned.hasUndo());
  EXPECT_EQ(learned.expiresAt, clock.wallNow() + std::chrono::seconds(8));
  ASSERT_EQ(learned.choices.size(), 1u);
  EXPECT_EQ(learned.choices.front().label, "See");

  for (auto [left, kept] : {std::pair{5.0, true}, std::pair{0.5, false}}) {
    // A copy, because dismiss() changes the waiting list while the loop walks it. Clearing it
    // keeps the undo toast saved in the first round out of the second round's count.
    const auto earlier = toasts->waiting.get();
    for (const auto& waiting : earlier) toasts->dismiss(waiting.id);
    toasts->show(state::ToastQueue::Tone::done, "Marked done",
                 {.seconds = left, .undo = []() -> Task<void> { co_return; }});
    model->sayLearned({rule("a"), rule("b")});
    EXPECT_EQ(toasts->current.get()->detail, "2 new rules");
    // An undo toast with 5 seconds left is set aside behind the learned one; with half a second
    // left it is dropped.
    ASSERT_EQ(toasts->waiting->size(), kept ? 1u : 0u);
    if (kept) {
      EXPECT_EQ(toasts->waiting->front().title, "Marked done");
    }
  }
  // Index 0 is the See choice checked above, which leads to the general settings.
  spawn(executor, toasts->choose(toasts->current.get()->id, 0));
  executor.runUntilIdle();
  EXPECT_EQ(model->navigator().layers->back(), Layer::settings(SettingsSection::general));
}

TEST_F(RootFixture, WiringForwardsBetweenStores) {
  // The callbacks are invoked directly, which shows that the model attached them during
  // construction, before any start().
  accounts->onFilterChanged(std::string("n2"));
  EXPECT_EQ(take(), (Log{"items.filter(n2)", "reminders.filter(n2)"}));
  model->navigator().onSignIn();
  EXPECT_EQ(take(), (Log{"oauth.connect(google)"}));
  actions->onError(client::VornClientError::unreachable());
  EXPECT_EQ(take(), (Log{"status.note"}));
}

TEST_F(RootFixture, AGoneModelStopsItsStreamAndDropsWork) {
  model->start();
  take();
  // Fetched before the reset so that its end can still be checked once the model is gone.
  auto stream = client.last();
  ASSERT_TRUE(stream);
  model.reset();
  executor.runUntilIdle();
  EXPECT_TRUE(stream->ended());
  // 120 seconds cross two minute marks, so a sweep left alive would have logged
  // items.expireHidden.
  clock.advance(std::chrono::seconds(120));
  EXPECT_TRUE(take().empty());
}

}  // namespace
}  // namespace vorn::state
