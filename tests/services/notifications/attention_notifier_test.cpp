/*
 * Drives the attention notifier through whole polling cycles on a manual executor and clock, with
 * feed, permission, banner and ledger storage replaced by closures over one struct. The closures
 * read its switches when they are called, so a test can build the notifier first and change the
 * feed or a failure between cycles or in the middle of one. Fetches, permission requests, posts
 * and withdrawals go into one event list, which lets the tests check order as well as presence. A
 * test advances the clock, spawns a poll and runs the executor until it is idle.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/user_defaults.h"
#include "runtime/testing/manual_clock.h"
#include "runtime/testing/manual_executor.h"
#include "services/notifications/attention_notifier.h"
#include "services/notifications/reminder_notifier.h"

namespace vorn::services::notifications {
namespace {

using namespace std::chrono_literals;
using Item = AttentionNotificationSnapshot::Item;
using Auth = AttentionAuthorization;

// The closures made by deps() capture this, so a world must stay at one address and outlive every
// notifier built from it. The executor stands before the clock because the clock's initializer
// uses it.
struct AttentionWorld {
  ManualExecutor executor;
  ManualClock clock{executor};
  platform::MemoryUserDefaults defaults;
  std::vector<Item> items;  // what the feed lists, stamped now
  std::vector<std::string> events;
  Auth permission = Auth::authorized;
  bool asleep = false, refusePost = false, failPersist = false;
  int fetches = 0;
  std::function<void(int fetch)> onFetch;  // runs inside a fetch, as if meanwhile
  std::function<void()> onPost;
  std::vector<AttentionNotificationLedger> saved;

  double nowMs() const { return std::chrono::duration<double>(clock.wallNow().time_since_epoch()).count() * 1000; }
  // targetIn is an offset in milliseconds, made absolute here, so an item's target draws nearer as
  // the clock moves on. The item stays fresh for 86'400'000 ms, a day, and its episode began one
  // second ago.
  Item item(std::string id, std::optional<double> targetIn = std::nullopt, bool urgent = false) const {
    return Item{std::move(id), "1", targetIn ? std::optional<double>(nowMs() + *targetIn) : std::nullopt, urgent,
                std::nullopt, nowMs() + 86'400'000, nowMs() - 1000};
  }

  // Passing nullopt makes the notifier load the mode from defaults or the ledger from its file;
  // the default arguments spare a test both.
  AttentionNotifier::Deps deps(std::optional<AttentionMode> mode = AttentionMode::hourly,
                               std::optional<AttentionNotificationLedger> ledger = AttentionNotificationLedger{}) {
    AttentionNotifier::Deps d;
    d.settings = mode;
    d.ledger = std::move(ledger);
    d.defaults = &defaults;
    d.wallClock = [this] { return clock.wallNow(); };
    d.uptime = [this] { return std::chrono::duration<double>(clock.monotonicNow().time_since_epoch()).count(); };
    d.fetch = [this]() -> Task<std::optional<AttentionNotificationSnapshot>> {
      ++fetches;
      events.push_back("fetch");
      if (onFetch) onFetch(fetches);
      co_return AttentionNotificationSnapshot{nowMs(), items};
    };
    d.readAuthorization = [this]() -> Task<Auth> { co_return permission; };
    d.requestAuthorization = [this]() -> Task<Auth> {
      events.push_back("request");
      permission = Auth::authorized;
      co_return permission;
    };
    d.postAlert = [this](AttentionNotifier::Alert alert) -> Task<std::optional<std::string>> {
      // Logged before the refusal is decided, so a refused post still shows among the events. An
      // empty result means accepted, a string is the refusal.
      events.push_back("post " + alert.title);
      if (onPost) onPost();
      if (refusePost) co_return std::string("no");
      co_return std::nullopt;
    };
    d.clearAlerts = [this] { events.push_back("clear"); };
    d.persistLedger = [this](const AttentionNotificationLedger& l) {
      if (failPersist) return false;
      saved.push_back(l);
      return true;
    };
    d.isAsleep = [this] { return asleep; };
    d.sleep = continuousSleep(clock);
    return d;
  }
  std::vector<std::string> take() { return std::exchange(events, {}); }
};

struct AttentionTest : ::testing::Test {
  AttentionWorld w;
  // Has to be declared after w: it is built from w and, as members are destroyed in reverse order,
  // ends while the world its closures point to still exists.
  std::unique_ptr<AttentionNotifier> n = std::make_unique<AttentionNotifier>(w.executor, w.deps());
  void cycle() {
    auto h = spawn(w.executor, n->poll());
    w.executor.runUntilIdle();
    h.result();
  }
  // A minute passes and a cycle runs.
  void minute() {
    w.clock.advance(60s);
    cycle();
  }
};

TEST_F(AttentionTest, UrgentAtOnceDigestAfterAnHourAndOnePostPerHour) {
  // a is ordinary and b urgent, so the urgent alert goes out alone and a waits for the digest. The
  // feed is read twice because a selection is confirmed against a second reading before it is
  // posted.
  w.items = {w.item("a"), w.item("b", 20 * 60'000.0)};  // b falls due in 20 minutes: urgent
  cycle();
  // The first cycle also withdraws a notice left from an earlier run (no expiry recorded).
  EXPECT_EQ(w.take(), (std::vector<std::string>{"clear", "fetch", "fetch", "post Needs attention soon"}));
  EXPECT_FALSE(n->noticeCleared());
  EXPECT_EQ(n->ledger().delivered.size(), 1u);
  EXPECT_TRUE(n->ledger().pending.empty());
  EXPECT_TRUE(n->canPresentNotification());

  // a is new but the hour gate holds while the notice shows; cycles go on to check it.
  for (int i = 0; i < 58; ++i) minute();
  auto events = w.take();
  EXPECT_EQ(std::count(events.begin(), events.end(), "post Your open loops"), 0);
  minute();
  minute();
  events = w.take();
  EXPECT_EQ(std::count(events.begin(), events.end(), "post Your open loops"), 1);
  EXPECT_EQ(n->ledger().delivered.size(), 2u);
}

TEST_F(AttentionTest, UrgentModeWaitsForTheTarget) {
  n = std::make_unique<AttentionNotifier>(w.executor, w.deps(AttentionMode::urgent));
  // 30 * 60'000 + 1000 is 1'801'000 ms, just over the 1'800'000 ms within which a target is
  // urgent; a minute later 1'741'000 ms remain. The first cycle reads once, as it has no selection
  // to confirm.
  w.items = {w.item("a", 30 * 60'000.0 + 1000)};  // 30 min 1 s away: not yet urgent
  cycle();
  EXPECT_EQ(w.take(), (std::vector<std::string>{"clear", "fetch"}));
  minute();  // 29 min 1 s away
  auto events = w.take();
  EXPECT_EQ(std::count(events.begin(), events.end(), "post Needs attention soon"), 1) << events.size();
}

TEST_F(AttentionTest, ReAnchoringAfterGaps) {
  w.items = {w.item("a")};
  cycle();
  w.take();
  struct Case {
    std::chrono::seconds uptime;
    std::chrono::seconds wallJump;
    bool fetches;
  };
  // Uptime and wall clock are both compared with the previous cycle. 181 s of uptime is too long a
  // gap, 180 s is not. With 60 s of uptime, a wall clock that moved 60 - 66 = -6 s or 60 + 121 =
  // 181 s is refused, while 60 - 65 = -5 s still passes.
  const Case cases[] = {{181s, 0s, false}, {60s, -66s, false}, {60s, 121s, false}, {180s, 0s, true}, {60s, -65s, true}};
  // Each case counts from the cycle before it, so a cycle that merely re-anchors must store its
  // times too; otherwise the 180 s case would be measured from an older cycle and would not fetch.
  for (const auto& c : cases) {
    w.clock.advance(c.uptime);
    if (c.wallJump != 0s) w.clock.setWall(w.clock.wallNow() + c.wallJump);
    const double before = n->digestAnchor();
    w.fetches = 0;
    cycle();
    EXPECT_EQ(w.fetches > 0, c.fetches) << c.uptime.count() << " " << c.wallJump.count();
    if (!c.fetches) {
      EXPECT_GT(n->digestAnchor(), before);
    }
    w.take();
  }
}

TEST_F(AttentionTest, AGenerationChangedDuringEachSuspensionDropsTheResult) {
  struct Case {
    int atFetch;      // 1 or 2: the panel opens during that fetch; 0: during the post
    bool posted;
  };
  // Fetches are counted from 1, so 0 matches none of them and leaves the change to onPost. Each
  // case gets its own world and notifier, since an episode already delivered would not be posted
  // again.
  for (const Case c : {Case{1, false}, Case{2, false}, Case{0, true}}) {
    AttentionWorld world;
    world.items = {world.item("u", std::nullopt, true)};
    AttentionNotifier notifier(world.executor, world.deps());
    world.onFetch = [&](int fetch) {
      if (fetch == c.atFetch) notifier.panelVisibilityChanged(true);
    };
    world.onPost = [&] {
      if (c.atFetch == 0) notifier.panelVisibilityChanged(true);
    };
    auto h = spawn(world.executor, notifier.poll());
    world.executor.runUntilIdle();
    h.result();
    auto events = world.take();
    EXPECT_EQ(std::count(events.begin(), events.end(), "post Needs attention soon"), c.posted ? 1 : 0) << c.atFetch;
    // Shown while posting: withdrawn right after, the episode stays delivered.
    EXPECT_EQ(notifier.ledger().delivered.size(), c.posted ? 1u : 0u);
    EXPECT_TRUE(notifier.ledger().pending.empty());
    EXPECT_TRUE(notifier.noticeCleared());
    EXPECT_FALSE(notifier.checking());
  }
}

TEST_F(AttentionTest, FailuresRollBack) {
  w.items = {w.item("u", std::nullopt, true)};
  w.refusePost = true;
  cycle();
  // The attempt is recorded before the post, so a refusal has to undo it: the pending key goes,
  // the attempt time is reset and a clear follows. If the attempt time stayed, the hour gate would
  // block the retry a minute later.
  EXPECT_EQ(w.take(), (std::vector<std::string>{"clear", "fetch", "fetch", "post Needs attention soon", "clear"}));
  EXPECT_TRUE(n->ledger().pending.empty());
  EXPECT_TRUE(n->ledger().delivered.empty());
  EXPECT_FALSE(n->lastAttemptUptime());
  EXPECT_TRUE(n->noticeCleared());
  // Tried again at the next cycle, and posted.
  w.refusePost = false;
  minute();
  EXPECT_EQ(n->ledger().delivered.size(), 1u);

  // A pending record that cannot be stored posts nothing.
  AttentionWorld other;
  other.items = {other.item("u", std::nullopt, true)};
  // Storing comes after both readings and before the post, hence two fetches and no alert. An
  // alert without a stored record could be repeated after a restart.
  other.failPersist = true;
  AttentionNotifier failing(other.executor, other.deps());
  auto h = spawn(other.executor, failing.poll());
  other.executor.runUntilIdle();
  h.result();
  EXPECT_EQ(other.take(), (std::vector<std::string>{"clear", "fetch", "fetch"}));

  // The item dropped before the second reading: nothing posted, nothing recorded.
  AttentionWorld dropped;
  dropped.items = {dropped.item("u", std::nullopt, true)};
  dropped.onFetch = [&](int fetch) {
    if (fetch == 1) dropped.items.clear();
  };
  AttentionNotifier d(dropped.executor, dropped.deps());
  auto dh = spawn(dropped.executor, d.poll());
  dropped.executor.runUntilIdle();
  dh.result();
  EXPECT_TRUE(dropped.saved.empty());
}

TEST_F(AttentionTest, WithdrawsWhenNothingQualifiesAndOnExpiry) {
  w.items = {w.item("u", std::nullopt, true)};
  cycle();
  w.take();
  w.items = {};
  minute();
  // A single reading, since an empty feed selects nothing to confirm. It is made although the last
  // attempt was a minute ago, because a showing notice has to be checked; once that is withdrawn,
  // the hour gate stops the next cycle.
  EXPECT_EQ(w.take(), (std::vector<std::string>{"fetch", "clear"}));
  minute();
  EXPECT_TRUE(w.take().empty());  // withdrawn and gated: no request at all
}

TEST_F(AttentionTest, MigrationNeverPosts) {
  AttentionNotificationLedger old;
  old.episodeVersion.reset();
  old.delivered["x"] = 5;
  n = std::make_unique<AttentionNotifier>(w.executor, w.deps(AttentionMode::hourly, old));
  w.items = {w.item("u", std::nullopt, true)};
  cycle();
  EXPECT_EQ(w.take(), (std::vector<std::string>{"clear", "fetch"}));
  EXPECT_EQ(n->ledger().episodeVersion, 2);
  EXPECT_EQ(n->ledger().baseline.size(), 1u);
  // The item known at migration is never announced; a later episode is.
  w.clock.advance(3600s);
  w.items = {w.item("u", std::nullopt, true), w.item("v", std::nullopt, true)};
  // item() stamps episode_at from the current clock, now an hour later. Taking off 3'600'000 ms
  // gives u its first episode time back, before the migration watermark, while v began 3'599 s
  // after the migration.
  w.items[0].episode_at = w.items[0].episode_at - 3'600'000;
  cycle();  // the long gap re-anchors first
  minute();
  auto events = w.take();
  EXPECT_EQ(std::count(events.begin(), events.end(), "post Needs attention soon"), 1);
  EXPECT_EQ(n->ledger().delivered.size(), 2u);  // x and v
}

TEST_F(AttentionTest, UnusableLedgerNeverFetches) {
  const auto folder = std::filesystem::temp_directory_path() / (std::string("vorn-attention-bad-") + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const auto file = folder / "attention-notification-receipts.json";
  std::ofstream(file) << "{broken";
  auto deps = w.deps(AttentionMode::hourly, std::nullopt);
  deps.ledgerFile = file;
  deps.persistLedger = {};
  n = std::make_unique<AttentionNotifier>(w.executor, std::move(deps));
  EXPECT_FALSE(n->ledgerUsable());
  w.items = {w.item("u", std::nullopt, true)};
  cycle();
  minute();
  // Two cycles ran, yet the leftover notice is withdrawn once and the feed is not asked: without a
  // record of what was delivered, any alert could be a repeat.
  EXPECT_EQ(w.take(), std::vector<std::string>{"clear"});
  auto s = spawn(w.executor, n->state());
  w.executor.runUntilIdle();
  EXPECT_EQ(std::get<std::string>(s.result().at("message")), AttentionNotifier::pausedSentence);
  auto given = spawn(w.executor, n->state(std::string("Given.")));
  w.executor.runUntilIdle();
  EXPECT_EQ(std::get<std::string>(given.result().at("message")), "Given.");
  std::ifstream in(file);
  std::string content;
  std::getline(in, content);
  EXPECT_EQ(content, "{broken");
  std::filesystem::remove_all(folder);
}

TEST_F(AttentionTest, StartWaitsAMinute) {
  w.items = {w.item("a")};
  n->start();
  // The second start must not add a second loop, or the count after one minute would be 2. The
  // digest of a is not due yet, so each cycle makes one fetch.
  n->start();
  w.clock.advance(59s);
  EXPECT_EQ(w.fetches, 0);
  w.clock.advance(1s);
  EXPECT_EQ(w.fetches, 1);
  w.clock.advance(60s);
  EXPECT_EQ(w.fetches, 2);

  // With the live wait the first check still comes a minute after the start, the later ones on
  // the minute's beat of the continuous clock, where the other hidden polls wake too.
  AttentionWorld world;
  world.items = {world.item("a")};
  std::vector<std::chrono::seconds> checks;
  const auto origin = world.clock.continuousNow();
  ASSERT_EQ(origin % 60s, 0s);  // virtual time starts on a beat
  auto deps = world.deps();
  auto fetch = deps.fetch;
  deps.fetch = [&, fetch]() {
    checks.push_back(std::chrono::duration_cast<std::chrono::seconds>(world.clock.continuousNow() - origin));
    return fetch();
  };
  deps.beatSleep = continuousBeatSleep(world.clock);
  AttentionNotifier onBeat(world.executor, std::move(deps));
  world.clock.advance(17s);
  onBeat.start();
  world.clock.advance(4min);
  // Started at 17 s, the first check comes at 17 + 60 = 77 s. The next wait ends 43 s later on the
  // beat at 120 s; plain minute waits would give 137, 197 and 257 s. The clock stops at 257 s,
  // before the beat at 300 s.
  EXPECT_EQ(checks, (std::vector<std::chrono::seconds>{77s, 120s, 180s, 240s}));
}

TEST(AttentionSettingsTest, ModesStoredAndApplied) {
  platform::MemoryUserDefaults defaults;
  EXPECT_EQ(AttentionNotifier::loadSettings(defaults), AttentionMode::off);
  defaults.set(AttentionNotifier::settingsKey, platform::DefaultsData{R"({"mode":"hourly"})"});
  EXPECT_EQ(AttentionNotifier::loadSettings(defaults), AttentionMode::hourly);
  defaults.set(AttentionNotifier::settingsKey, platform::DefaultsData{R"({"mode":"loud"})"});
  EXPECT_EQ(AttentionNotifier::loadSettings(defaults), AttentionMode::off);
  defaults.set(AttentionNotifier::settingsKey, platform::DefaultsData{"nope"});
  EXPECT_EQ(AttentionNotifier::loadSettings(defaults), AttentionMode::off);

  // An unconfirmed save puts the old value back (or none).
  platform::MemoryUserDefaults empty;
  EXPECT_FALSE(AttentionNotifier::saveSettings(AttentionMode::urgent, empty, [] { return false; }));
  EXPECT_FALSE(empty.value(AttentionNotifier::settingsKey));
  // The raw stored data is put back, not a mode read from it: nope does not decode, yet it returns
  // unchanged.
  EXPECT_FALSE(AttentionNotifier::saveSettings(AttentionMode::urgent, defaults, [] { return false; }));
  EXPECT_EQ(defaults.data(AttentionNotifier::settingsKey)->bytes, "nope");
  EXPECT_TRUE(AttentionNotifier::saveSettings(AttentionMode::urgent, defaults));
  EXPECT_EQ(defaults.data(AttentionNotifier::settingsKey)->bytes, R"({"mode":"urgent"})");
}

TEST_F(AttentionTest, ApplyAndState) {
  auto apply = [&](AttentionMode mode) {
    auto h = spawn(w.executor, n->apply(mode));
    w.executor.runUntilIdle();
    return h.result();
  };
  n = std::make_unique<AttentionNotifier>(w.executor, w.deps(std::nullopt));
  EXPECT_EQ(n->mode(), AttentionMode::off);
  w.permission = Auth::notDetermined;
  w.clock.advance(100s);
  // Switching alerts on asks for permission, and the returned state is read after the answer, so
  // it says authorized although the call began with notDetermined.
  auto state = apply(AttentionMode::urgent);
  EXPECT_EQ(std::get<std::string>(state.at("mode")), "urgent");
  EXPECT_EQ(std::get<std::string>(state.at("authorization")), "authorized");
  EXPECT_EQ(w.take(), std::vector<std::string>{"request"});
  EXPECT_EQ(AttentionNotifier::loadSettings(w.defaults), AttentionMode::urgent);
  const double anchor = n->digestAnchor();
  w.clock.advance(10s);
  apply(AttentionMode::hourly);
  EXPECT_EQ(n->digestAnchor(), anchor);  // not from off: no new hour
  w.permission = Auth::denied;
  EXPECT_EQ(std::get<std::string>(apply(AttentionMode::urgent).at("authorization")), "denied");
  EXPECT_TRUE(w.take().empty());
  apply(AttentionMode::off);
  apply(AttentionMode::off);
  EXPECT_EQ(w.take(), std::vector<std::string>{"clear"});

  // A save that does not hold keeps the old mode and says so.
  auto deps = w.deps(AttentionMode::hourly);
  deps.persistSettings = [](AttentionMode) { return false; };
  n = std::make_unique<AttentionNotifier>(w.executor, std::move(deps));
  auto failed = apply(AttentionMode::off);
  EXPECT_EQ(std::get<std::string>(failed.at("mode")), "hourly");
  EXPECT_EQ(std::get<std::string>(failed.at("message")), AttentionNotifier::unsavedSentence);
}

TEST_F(AttentionTest, CanPresentOnlyTheCurrentNotice) {
  w.items = {w.item("u", 10 * 60'000.0)};
  EXPECT_FALSE(n->canPresentNotification());
  cycle();
  EXPECT_TRUE(n->canPresentNotification());
  w.asleep = true;
  EXPECT_FALSE(n->canPresentNotification());
  w.asleep = false;
  // The clock lands exactly on the target, and the notice has expired in that very millisecond. No
  // cycle runs in between, so canPresentNotification() must compare the time itself.
  w.clock.advance(10min);
  EXPECT_FALSE(n->canPresentNotification());  // past its target: expired
}

}  // namespace
}  // namespace vorn::services::notifications
