#include <gtest/gtest.h>

#include <deque>

#include "platform/user_defaults.h"
#include "runtime/testing/manual_clock.h"
#include "runtime/testing/manual_executor.h"
#include "services/notifications/notification_test_helpers.h"
#include "services/notifications/reminder_notifier.h"

namespace vorn::services::notifications {
namespace {

using test_helpers::note;

using namespace std::chrono_literals;
using platform::NotificationPresentation;
using Role = ReminderNote::Role;

// One ordered log of everything the notifier does outside itself.
struct World {
  // Must be declared before the clock, whose initializer takes it.
  ManualExecutor executor;
  ManualClock clock{executor};
  platform::MemoryUserDefaults defaults;
  std::vector<std::string> events;
  std::deque<std::optional<std::string>> feeds;  // bodies; none: no feed; the last repeats
  std::deque<ReminderSendResult> sendResults;    // the last repeats; ok when empty
  std::vector<ReminderNote> delivered, pending;
  std::set<std::string> refuse;  // identifiers the centre refuses
  NotificationAuthorization status = NotificationAuthorization::authorized;
  NotificationAuthorization afterRequest = NotificationAuthorization::authorized;
  std::optional<bool> onboarded = true;
  bool asleep = false, locked = false;
  double idle = 500;
  std::vector<state::AttentionTarget> opened;
  std::vector<std::string> raised, logs;
  int fetches = 0;
  // The use count is the measure: 1 while this World alone owns it, 2 while the notifier holds the
  // share it got from holdSleep.
  std::shared_ptr<int> sleepDelay = std::make_shared<int>(0);  // the session's delay inhibitor
  std::vector<bool> delayHeldWhileListing;

  std::string body(const std::vector<ReminderNote>& list) const {
    std::string out;
    for (const auto& n : list) out += n.identifier() + " ";
    return out;
  }

  // The callbacks capture this World by pointer, so it must stay in place and outlive the notifier
  // built from them. Changing a field such as status or idle takes effect the next time the
  // notifier asks.
  ReminderNotifier::Deps deps() {
    ReminderNotifier::Deps d;
    d.defaults = &defaults;
    d.now = [this] { return clock.wallNow(); };
    d.client.fetch = [this]() -> Task<std::optional<ReminderFeed>> {
      ++fetches;
      events.push_back("fetch");
      std::optional<std::string> text = feeds.empty() ? std::nullopt : feeds.front();
      // The last body stays in the queue. With {A, B} the fetches give A, B, B and so on, so a
      // test that sets a single feed has it for all later looks.
      if (feeds.size() > 1) feeds.pop_front();
      if (!text) co_return std::nullopt;
      co_return ReminderFeed::decode(*text);
    };
    d.client.send = [this](std::string id, ReminderStep step) -> Task<ReminderSendResult> {
      std::string line = "send " + id + " " + std::string(step.word());
      // The report's body is written out as key=value after the word, giving lines such as "send
      // r1 later preset=in_an_hour".
      for (const auto& [k, v] : step.body()) line += " " + k + "=" + v;
      events.push_back(line);
      ReminderSendResult r = sendResults.empty() ? ReminderSendResult::ok : sendResults.front();
      if (sendResults.size() > 1) sendResults.pop_front();
      co_return r;
    };
    d.center.add = [this](ReminderNote note) -> Task<std::optional<std::string>> {
      // A refusal is logged but changes neither list, and returns an error text; an empty optional
      // means the note was taken.
      if (refuse.count(note.identifier())) {
        events.push_back("refused " + note.identifier());
        co_return std::string("no");
      }
      events.push_back("add " + note.identifier());
      // Backstops are scheduled and so go to the pending list, the other roles straight to the
      // delivered one. A note with a known identifier replaces the old one, so adding it again
      // never gives two.
      auto& list = note.role == Role::backstop ? pending : delivered;
      std::erase_if(list, [&](const ReminderNote& n) { return n.identifier() == note.identifier(); });
      list.push_back(note);
      co_return std::nullopt;
    };
    d.center.notice = [this](platform::NotificationRequest r) -> Task<std::optional<std::string>> {
      events.push_back("notice " + r.identifier + " " + r.title + ": " + r.body);
      co_return std::nullopt;
    };
    d.center.delivered = [this]() -> Task<std::vector<ReminderNote>> { co_return delivered; };
    d.center.pending = [this]() -> Task<std::vector<ReminderNote>> {
      // Records, at the moment the pending list is read, whether the notifier holds a share of the
      // sleep delay. LoopWakeAndSleep checks this.
      delayHeldWhileListing.push_back(sleepDelay.use_count() > 1);
      co_return pending;
    };
    // The two lists are kept apart in the log by the bar, and each affects its own collection. A
    // backstop that has already been shown must be named before the bar to disappear; after it,
    // the id takes away a scheduled one.
    d.center.remove = [this](std::vector<std::string> shown, std::vector<std::string> scheduled) -> Task<void> {
      std::string line = "remove";
      for (const auto& id : shown) line += " " + id;
      line += " |";
      for (const auto& id : scheduled) line += " " + id;
      events.push_back(line);
      std::set<std::string> a(shown.begin(), shown.end()), b(scheduled.begin(), scheduled.end());
      std::erase_if(delivered, [&](const ReminderNote& n) { return a.count(n.identifier()) > 0; });
      std::erase_if(pending, [&](const ReminderNote& n) { return b.count(n.identifier()) > 0; });
      co_return;
    };
    d.authorization = [this]() -> Task<NotificationAuthorization> { co_return status; };
    d.requestAuthorization = [this]() -> Task<void> {
      events.push_back("request");
      // The answer becomes the current status, so a notifier that reads the status again after
      // asking sees what the user chose.
      status = afterRequest;
      co_return;
    };
    d.isOnboarded = [this]() -> Task<std::optional<bool>> { co_return onboarded; };
    d.activate = [this] { events.push_back("activate"); };
    d.category = [](ReminderFeed::Due due) -> Task<std::string> {
      co_return due.kind == "check" ? std::string("vorn-reminder-check") : std::string("vorn-reminder");
    };
    d.isAsleep = [this] { return asleep; };
    d.screenLocked = [this] { return locked; };
    d.idleSeconds = [this]() -> Task<double> { co_return idle; };
    d.openDesk = [this](state::AttentionTarget t) { opened.push_back(t); };
    d.raise = [this](std::string id) { raised.push_back(id); };
    // beatSleep stays unset here, so the fixture's loop waits 30 s from its last look.
    // NotifierBeatTest sets it to test the fixed beat.
    d.sleep = continuousSleep(clock);
    d.log = [this](std::string line) { logs.push_back(line); };
    d.bookings = [this]() -> Task<void> {
      events.push_back("bookings");
      co_return;
    };
    d.holdSleep = [this] { return std::shared_ptr<void>(sleepDelay); };
    return d;
  }
};

struct NotifierTest : ::testing::Test {
  World world;
  // Declared after world, so it is destroyed first and its callbacks never outlive the World they
  // point into.
  std::unique_ptr<ReminderNotifier> notifier = std::make_unique<ReminderNotifier>(world.executor, world.deps());

  std::int64_t nowMs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(world.clock.wallNow().time_since_epoch()).count();
  }
  // Fixed once when the fixture is built. Reminders made by due() thus keep the same fire_at
  // however far the clock moves, and later looks meet the same reminder again, not a new firing of
  // it.
  const std::int64_t base = nowMs();
  // A due reminder that fell due a second after the test began.
  std::string due(const std::string& id, std::string extra = "") const {
    // fire_at lies 1000 ms before base. Further fields are appended before the closing brace, so
    // extra has to begin with its own comma.
    return R"({"id": ")" + id + R"(", "title": "Title )" + id + R"(", "fire_at": )" + std::to_string(base - 1000) +
           extra + "}";
  }
  // Runs one poll to its end without moving the clock. This suits looks that don't wait on time;
  // the overlap test holds one open with spawn instead.
  void look() {
    auto handle = spawn(world.executor, notifier->poll());
    world.executor.runUntilIdle();
    handle.result();
  }
  // Hands over the log and leaves it empty, so the next comparison covers just what happened
  // since.
  std::vector<std::string> take() { return std::exchange(world.events, {}); }
};

TEST_F(NotifierTest, FiveNewRemindersGiveThreeBannersAndASummary) {
  const std::int64_t soon = nowMs() + 600'000;
  world.feeds = {R"({"due": [)" + due("a") + "," + due("b") + "," + due("c") + "," + due("d") + "," + due("e") +
                 R"(], "upcoming": [{"id": "f", "fire_at": )" + std::to_string(soon) + "}]}"};
  look();
  // Posting comes first, then the backstops are put right, and the reports to the service come
  // last. Only the three that got a banner of their own have their backstops removed here; the
  // reports for d and e name the summary as the way they were shown.
  EXPECT_EQ(take(), (std::vector<std::string>{
                        "fetch", "add vorn-reminder-a", "add vorn-reminder-b", "add vorn-reminder-c",
                        "add vorn-reminder-summary",
                        "remove | vorn-reminder-backstop-a vorn-reminder-backstop-b vorn-reminder-backstop-c",
                        "add vorn-reminder-backstop-f", "send a shown via=banner", "send b shown via=banner",
                        "send c shown via=banner", "send d shown via=summary", "send e shown via=summary"}));
  ASSERT_EQ(world.logs.size(), 1u);
  EXPECT_EQ(world.logs[0], "due 5: 3 banners, 2 in the summary, 0 Desk only; 0 taken down; backstops +1 -0");
  const ReminderNote& summary = world.delivered.back();
  EXPECT_EQ(summary.body, "2 more reminders are due.");
  EXPECT_EQ(summary.ids, (std::vector<std::string>{"d", "e"}));
  // A backstop fires 180 s after the reminder itself. f is due 600 s from now, so its backstop is
  // set for 780 s from now.
  EXPECT_EQ(world.pending.back().at, std::chrono::system_clock::time_point(std::chrono::milliseconds(soon)) + 180s);
  EXPECT_FALSE(notifier->polling());

  // The ledger is stored; a new notifier reads it back and only reports.
  world.logs.clear();
  // Built on the same defaults, this notifier has nothing in memory and must find the five posted
  // reminders in the stored ledger. Losing them would bring every banner up a second time.
  notifier = std::make_unique<ReminderNotifier>(world.executor, world.deps());
  EXPECT_EQ(notifier->ledger().posted.size(), 5u);
  world.clock.advance(21s);
  look();
  auto events = take();
  EXPECT_EQ(std::count_if(events.begin(), events.end(), [](const std::string& e) { return e.starts_with("add"); }), 0);
  // Reminders that are still due are reported again, with the way they were first shown kept from
  // the ledger.
  EXPECT_EQ(events.back(), "send e shown via=summary");
  // A look that posts nothing and merely repeats reports writes no log line.
  EXPECT_TRUE(world.logs.empty());
}

TEST_F(NotifierTest, TheBannerWindowSpansLooks) {
  world.feeds = {R"({"due": [)" + due("a") + "," + due("b") + "," + due("c") + "]}"};
  look();
  take();
  // The first look used up all three banners. 100 s later that still counts, so the lone new
  // reminder goes into a summary although this look has posted no banner.
  world.clock.advance(100s);
  world.feeds = {R"({"due": [)" + due("a") + "," + due("b") + "," + due("c") + "," + due("d") + "]}"};
  look();
  auto events = take();
  EXPECT_EQ(events[1], "add vorn-reminder-summary");
  EXPECT_EQ(world.delivered.back().ids, std::vector<std::string>{"d"});
  EXPECT_EQ(world.delivered.back().body, "One more reminder is due.");
  // 21 s later "d" is already posted, via the summary.
  world.clock.advance(21s);
  look();
  events = take();
  // One fetch and four reports: d counts as posted through the summary and gets no banner later.
  EXPECT_EQ(events.size(), 5u);
  EXPECT_EQ(events.back(), "send d shown via=summary");
}

TEST_F(NotifierTest, DeskLatenessPausedAndIgnoredIDs) {
  const std::int64_t day = 86'400'000;
  // The age limit is inclusive: exactly 86,400,000 ms old still earns a banner, one millisecond
  // more goes to the desk alone.
  const std::string exactlyADay = std::to_string(nowMs() - day);
  const std::string justOver = std::to_string(nowMs() - day - 1);
  // An explicit late flag beats the age: two days old with late false gets a banner, late true
  // goes to the desk. A paused kind and a title of nothing but whitespace go there too. The ids
  // "summary" and "backstop-1", the one with a space and the one of 129 characters are ignored
  // without a report; the first two would otherwise run into the notifier's own identifiers. Of
  // two entries with the id "day" the first wins.
  world.feeds = {std::string(R"({"paused_kinds": ["call"], "due": [)") +
                 R"({"id": "day", "title": "T", "fire_at": )" + exactlyADay + "}," +
                 R"({"id": "over", "title": "T", "fire_at": )" + justOver + "}," +
                 R"({"id": "oldButNotLate", "title": "T", "late": false, "fire_at": )" + std::to_string(nowMs() - 2 * day) + "}," +
                 R"({"id": "late", "title": "T", "late": true}, )" +
                 R"({"id": "paused", "title": "T", "kind": "call"}, )" +
                 R"({"id": "blank", "title": " \n "}, )" +
                 R"({"id": "summary", "title": "T"}, {"id": "backstop-1", "title": "T"}, {"id": "a b", "title": "T"}, )" +
                 R"({"id": ")" + std::string(129, 'x') + R"(", "title": "T"}, )" +
                 R"({"id": "day", "title": "again", "fire_at": 5})" + "]}"};
  look();
  EXPECT_EQ(take(), (std::vector<std::string>{"fetch", "add vorn-reminder-day", "add vorn-reminder-oldButNotLate",
                                              "remove | vorn-reminder-backstop-day vorn-reminder-backstop-oldButNotLate",
                                              "send day shown via=banner", "send oldButNotLate shown via=banner",
                                              "send over shown via=desk", "send late shown via=desk",
                                              "send paused shown via=desk", "send blank shown via=desk"}));
  // The 11 counts the entries as received. Two banners and four for the desk make six; the other
  // five are the four ignored ids and the repeated "day".
  EXPECT_EQ(world.logs.back(), "due 11: 2 banners, 0 in the summary, 4 Desk only; 0 taken down; backstops +0 -0");
}

TEST_F(NotifierTest, NotifyOffPutsEverythingOnTheDeskAndWithdraws) {
  // Three states meet the switched-off setting: a scheduled backstop, a shown banner whose
  // reminder is no longer live or due, and one that is still due. The first two are taken down,
  // the last stays.
  world.pending = {note(Role::backstop, {"x"}, 1, true)};
  world.delivered = {note(Role::banner, {"gone"}), note(Role::banner, {"a"})};
  world.feeds = {R"({"reminders_notify": false, "live": [], "due": [)" + due("a") + "]}"};
  world.status = NotificationAuthorization::notDetermined;
  look();
  EXPECT_EQ(take(), (std::vector<std::string>{"fetch", "remove vorn-reminder-gone | vorn-reminder-backstop-x",
                                              "send a shown via=desk"}));
  EXPECT_EQ(notifier->notifyOn(), false);
  // The permission is still undecided here, yet nothing is asked: with notifications off, a
  // question would serve nothing and would use up one of the limited asks.
  EXPECT_EQ(notifier->permissionAsks().count, 0);
  EXPECT_EQ(world.logs.back(), "due 1: 0 banners, 0 in the summary, 1 Desk only; 1 taken down; backstops +0 -1");
}

TEST_F(NotifierTest, NoFeedAsleepAndOverlap) {
  world.feeds = {std::nullopt};
  look();
  EXPECT_EQ(take(), std::vector<std::string>{"fetch"});
  EXPECT_FALSE(notifier->notifyOn());
  // A look without a feed must leave no trace. Nothing is stored, as a failed fetch says nothing
  // about which reminders are due.
  EXPECT_FALSE(world.defaults.value(ReminderLedger::key));
  world.asleep = true;
  // While the machine sleeps the look ends before the fetch, so even that line is missing from the
  // log.
  look();
  EXPECT_TRUE(take().empty());
  world.asleep = false;

  // A look while one runs is dropped: hold the first look in its bookings.
  world.feeds = {R"({"bookings": 2})"};
  bool release = false;
  auto deps = world.deps();
  deps.bookings = [&]() -> Task<void> {
    world.events.push_back("bookings");
    while (!release) co_await world.clock.sleep(1s);
  };
  notifier = std::make_unique<ReminderNotifier>(world.executor, std::move(deps));
  auto first = spawn(world.executor, notifier->poll());
  world.executor.runUntilIdle();
  // The first look is now parked in the bookings step, which checks release once per virtual
  // second. The look() that follows must return at once and add no second fetch.
  EXPECT_TRUE(notifier->polling());
  look();
  EXPECT_EQ(take(), (std::vector<std::string>{"fetch", "bookings"}));
  release = true;
  // The parked step wakes, sees release and lets the first look finish, which also clears the
  // polling flag for later looks.
  world.clock.advance(1s);
  first.result();
  EXPECT_FALSE(notifier->polling());
}

TEST_F(NotifierTest, AsksOnceInTheLookAndPostsWithTheAnswer) {
  world.status = NotificationAuthorization::notDetermined;
  world.feeds = {R"({"due": [)" + due("a") + "]}"};
  look();
  // The question is part of the look: the app is activated, the user is asked, and the banner
  // follows in the same look on the new status. The reminder need not wait for the next one.
  EXPECT_EQ(take(), (std::vector<std::string>{"fetch", "activate", "request", "add vorn-reminder-a",
                                              "remove | vorn-reminder-backstop-a", "send a shown via=banner"}));
  EXPECT_EQ(world.logs[0], "asking the desktop for permission to notify (ask 1 of 3)");
  EXPECT_EQ(world.logs[1], "the desktop answered: on");
  EXPECT_EQ(notifier->permissionAsks().count, 1);
  // The count is stored as well as kept in memory, since the limit of three asks has to hold
  // across restarts.
  auto stored = world.defaults.data(ReminderPermissionAsks::key);
  ASSERT_TRUE(stored);
  EXPECT_EQ(ReminderPermissionAsks::decode(stored->bytes)->count, 1);
}

TEST_F(NotifierTest, TheAfterLaunchQuestion) {
  struct Case {
    int count;
    double hoursAgo;
    bool asks;
  };
  // Three asks are the limit, however long ago the last was. Below it, 19 hours since the last ask
  // is too soon and 21 hours is enough. A last ask five hours in the future, as after the clock
  // was set back, doesn't block the question.
  const Case cases[] = {{3, 100, false}, {2, 19, false}, {2, 21, true}, {0, -5, true}};
  for (const auto& c : cases) {
    World w;
    w.status = NotificationAuthorization::notDetermined;
    w.feeds = {R"({"due": []})"};
    const double nowSeconds = std::chrono::duration<double>(w.clock.wallNow().time_since_epoch()).count();
    // Stored before the notifier is built, so it starts out with this history.
    w.defaults.set(ReminderPermissionAsks::key,
                   platform::DefaultsData{ReminderPermissionAsks{c.count, nowSeconds - c.hoursAgo * 3600}.encode()});
    ReminderNotifier n(w.executor, w.deps());
    // Before a feed has been read it isn't known whether reminders may notify at all, so the call
    // leaves the question open and a later call can still ask.
    auto before = spawn(w.executor, n.askForPermissionAfterLaunch());  // no feed read yet
    w.executor.runUntilIdle();
    EXPECT_FALSE(n.launchAskDone());
    auto l = spawn(w.executor, n.poll());
    w.executor.runUntilIdle();
    auto ask = spawn(w.executor, n.askForPermissionAfterLaunch());
    w.executor.runUntilIdle();
    // The launch question is settled in all four cases, also where nothing was asked. Whether a
    // request went out is checked on its own below.
    EXPECT_TRUE(n.launchAskDone());
    EXPECT_EQ(w.logs.front(), "notifications at launch: not asked yet");
    EXPECT_EQ(std::count(w.events.begin(), w.events.end(), "request"), c.asks ? 1 : 0) << c.count << " " << c.hoursAgo;
    if (c.asks) {
      EXPECT_EQ(n.permissionAsks().count, c.count + 1);
    }
  }
  // Unknown onboarding retries after every look; notify off settles it for the process.
  World w;
  w.onboarded = std::nullopt;
  w.feeds = {R"({})"};
  ReminderNotifier n(w.executor, w.deps());
  n.start(nullptr);
  w.executor.runUntilIdle();
  EXPECT_FALSE(n.launchAskDone());
  w.feeds = {R"({"reminders_notify": false})"};
  w.clock.advance(30s);
  EXPECT_TRUE(n.launchAskDone());
  // One look at start and one after 30 s: it was the second look's feed, not an answer about
  // onboarding, that settled the question.
  EXPECT_EQ(w.fetches, 2);
}

TEST_F(NotifierTest, RaisesAVisibleBannerOncePerMinute) {
  notifier->overlayVisible = true;
  world.idle = 5;
  world.feeds = {R"({"due": [)" + due("a") + "]}"};
  look();
  // The look that posted the banner has already raised it, which starts the minute. The direct
  // calls at 0 s and 59 s are therefore swallowed, and the one at 60 s goes through.
  EXPECT_EQ(world.raised, std::vector<std::string>{"a"});
  notifier->raiseOnce("a");
  world.clock.advance(59s);
  notifier->raiseOnce("a");
  EXPECT_EQ(world.raised.size(), 1u);
  world.clock.advance(1s);
  notifier->raiseOnce("a");
  EXPECT_EQ(world.raised.size(), 2u);

  struct Case {
    bool visible, locked;
    double idle;
    bool raises;
  };
  // Raising needs the overlay visible, the screen unlocked and the user active less than 120 s
  // ago. A negative idle time, meaning none is known, counts as not active.
  const Case cases[] = {{true, false, 5, true}, {true, false, 120, false}, {true, true, 5, false},
                        {false, false, 5, false}, {true, false, -1, false}};
  int n = 0;
  for (const auto& c : cases) {
    world.raised.clear();
    // A long gap and a fresh id per case keep the other limits out of the result. Without them the
    // three-banner limit or the one-minute limit could stop a raise that the case expects.
    world.clock.advance(200s);
    notifier->overlayVisible = c.visible;
    world.locked = c.locked;
    world.idle = c.idle;
    const std::string id = std::string("r") + std::to_string(n++);
    world.feeds = {R"({"due": [)" + due(id) + "]}"};
    look();
    EXPECT_EQ(world.raised.size(), c.raises ? 1u : 0u) << id;
  }
}

TEST_F(NotifierTest, ARefusedBannerIsTriedAgain) {
  world.refuse = {"vorn-reminder-a"};
  world.feeds = {R"({"due": [)" + due("a") + "," + due("b") + "]}"};
  look();
  EXPECT_EQ(world.logs[0], "the desktop refused a reminder banner; the next look tries again");
  EXPECT_EQ(world.logs[1], "due 2: 1 banners, 0 in the summary, 0 Desk only; 0 taken down; backstops +0 -0");
  auto events = take();
  // A refused banner was never seen, so it must not be reported as shown, and it isn't entered as
  // posted. b is unaffected by the refusal of a.
  EXPECT_EQ(std::count(events.begin(), events.end(), "send a shown via=banner"), 0);
  world.refuse.clear();
  look();
  events = take();
  // The retry comes with the next look and needs no wait, as the clock hasn't moved in between.
  EXPECT_EQ(events[1], "add vorn-reminder-a");
}

TEST_F(NotifierTest, CheckBackNames) {
  // Names are made to fit one line: "Ana\nLima  " becomes "Ana Lima", and 45 letters are cut to 39
  // plus an ellipsis, 40 characters in all. The name is used for the kind "check"; the call
  // reminder has one in the feed and its note still carries none.
  world.feeds = {R"({"due": [)" + due("a", R"(, "kind": "check", "message_name": "Ana\nLima  ")") + "," +
                 due("b", R"(, "kind": "check", "message_name": ")" + std::string(45, 'n') + "\"") + "," +
                 due("c", R"(, "kind": "call", "message_name": "Ana")") + "]}"};
  look();
  ASSERT_EQ(world.delivered.size(), 3u);
  EXPECT_EQ(world.delivered[0].messageName, "Ana Lima");
  EXPECT_EQ(world.delivered[0].category, "vorn-reminder-check");
  EXPECT_EQ(world.delivered[1].messageName, std::string(39, 'n') + "\u2026");
  EXPECT_FALSE(world.delivered[2].messageName);
}

TEST_F(NotifierTest, LoopWakeAndSleep) {
  struct Events : platform::SessionEvents {
    Signal<bool> sleep, shutdown;
    Signal<> woke;
    bool available() const override { return true; }
    Signal<bool>& prepareForSleep() override { return sleep; }
    Signal<bool>& prepareForShutdown() override { return shutdown; }
    Signal<>& screensWoke() override { return woke; }
    std::unique_ptr<platform::SleepDelay> takeSleepDelay(std::string) override { return nullptr; }
    bool displayIsAwake() const override { return true; }
  } session;
  world.feeds = {R"({})"};
  notifier->start(&session);
  // A second start must not begin a second loop. Were there two, the first count below would be 2.
  notifier->start(&session);
  world.executor.runUntilIdle();
  EXPECT_EQ(world.fetches, 1);
  world.clock.advance(29s);
  EXPECT_EQ(world.fetches, 1);
  world.clock.advance(1s);
  EXPECT_EQ(world.fetches, 2);
  session.woke.emit();
  // The look after a wake comes 3 s later, not at the signal itself.
  world.clock.advance(3s);
  EXPECT_EQ(world.fetches, 3);
  take();
  // Both lists also hold a note of the other role. Going to sleep takes down scheduled backstops
  // and nothing else, so x goes while the pending banner y and the shown backstop z stay.
  world.pending = {note(Role::backstop, {"x"}), note(Role::banner, {"y"})};
  world.delivered = {note(Role::backstop, {"z"})};
  world.delayHeldWhileListing.clear();
  session.sleep.emit(true);
  world.executor.runUntilIdle();
  EXPECT_EQ(take(), std::vector<std::string>{"remove | vorn-reminder-backstop-x"});
  // The sleep waits for the take-down: a share of the session's delay is held meanwhile.
  EXPECT_EQ(world.delayHeldWhileListing, std::vector<bool>{true});
  // The share is given back once the backstops are gone. Holding on to it would keep delaying the
  // sleep.
  EXPECT_EQ(world.sleepDelay.use_count(), 1);
  // False means the machine is back, and is followed by a look after 3 s like the wake of the
  // screens.
  session.sleep.emit(false);
  world.clock.advance(3s);
  EXPECT_EQ(world.fetches, 4);

  // With polls off nothing starts.
  World other;
  auto deps = other.deps();
  deps.polls = false;
  ReminderNotifier idle(other.executor, std::move(deps));
  idle.start(&session);
  other.clock.advance(60s);
  EXPECT_EQ(other.fetches, 0);
}

// With the live wait between looks, the loop looks at start and then on the 30 s beat of the
// continuous clock, where the other polls of a hidden panel wake too; a wake's look stays 3 s
// after the wake and leaves the beat alone.
TEST(NotifierBeatTest, LooksAtStartThenOnTheThirtySecondBeat) {
  World world;
  world.feeds = {R"({})"};
  std::vector<std::chrono::seconds> looks;
  const auto origin = world.clock.continuousNow();
  auto deps = world.deps();
  auto fetch = deps.client.fetch;
  // Wraps the World's fetch to note the time of each look. The original is captured by copy,
  // because the local it came from is replaced in the same deps object.
  deps.client.fetch = [&, fetch]() {
    looks.push_back(std::chrono::duration_cast<std::chrono::seconds>(world.clock.continuousNow() - origin));
    return fetch();
  };
  deps.beatSleep = continuousBeatSleep(world.clock);
  ReminderNotifier notifier(world.executor, std::move(deps));
  ASSERT_EQ(origin % 30s, 0s);  // virtual time starts on a beat
  // Starts off the beat on purpose, so that "30 s after the last look" (41 s) and "on the next
  // beat" (30 s) give different times.
  world.clock.advance(11s);
  notifier.start(nullptr);
  world.executor.runUntilIdle();
  world.clock.advance(100s);
  notifier.pollSoon(ReminderNotifier::wakeDelay);
  world.clock.advance(3s);
  world.clock.suspend(40s);  // continuous: the beat counts the suspended time
  world.executor.runUntilIdle();
  world.clock.advance(56s);
  using S = std::vector<std::chrono::seconds>;
  // Start at 11, then the beats 30, 60 and 90 up to 111, where the early look is asked for and
  // comes at 114. The suspension ends at 154; the beats at 120 and 150 passed during it and are
  // made up by a single look. The last 56 s reach 210, with the beats at 180 and 210 back on the
  // old grid.
  EXPECT_EQ(looks, (S{11s, 30s, 60s, 90s, 114s, 154s, 180s, 210s}));
}

TEST_F(NotifierTest, ButtonsReportWithRetries) {
  world.delivered = {note(Role::banner, {"r1"})};
  world.pending = {note(Role::backstop, {"r1"})};
  // Three failures and then success mean four requests: at once, then after waits of 2, 3 and 5 s.
  world.sendResults = {ReminderSendResult::retry, ReminderSendResult::retry, ReminderSendResult::retry,
                       ReminderSendResult::ok};
  world.feeds = {R"({})"};
  auto handle = spawn(world.executor, notifier->perform({ReminderAction::Kind::later, "in_an_hour"}, "r1"));
  world.executor.runUntilIdle();
  // The banner and the backstop come down before the report is sent, so the button takes effect
  // for the user even while the service can't be reached. The backstop is named in both lists as
  // it may be shown or still scheduled.
  EXPECT_EQ(take(), (std::vector<std::string>{"remove vorn-reminder-r1 vorn-reminder-backstop-r1 | vorn-reminder-backstop-r1",
                                              "send r1 later preset=in_an_hour"}));
  EXPECT_TRUE(world.delivered.empty());
  world.clock.advance(2s);
  world.clock.advance(3s);
  EXPECT_EQ(take().size(), 2u);
  world.clock.advance(4s);
  EXPECT_TRUE(take().empty());
  world.clock.advance(1s);  // the third retry after 5 s
  EXPECT_EQ(take(), std::vector<std::string>{"send r1 later preset=in_an_hour"});
  EXPECT_EQ(handle.result(), ReminderSendResult::ok);
  // A second after the answer the notifier looks again, to pick up what the service made of the
  // report.
  world.clock.advance(1s);
  EXPECT_EQ(take(), std::vector<std::string>{"fetch"});

  // Gone at once: no retry, still a look. Never answering: 11 requests and a line.
  world.sendResults = {ReminderSendResult::gone};
  auto gone = spawn(world.executor, notifier->perform({ReminderAction::Kind::done, {}}, "r2"));
  world.executor.runUntilIdle();
  EXPECT_EQ(gone.result(), ReminderSendResult::gone);
  take();
  world.feeds = {R"({"due":[)" + due("r3") + "]}"};
  // This look teaches the notifier the title of r3, which the failure notice further down quotes.
  look();
  take();
  world.sendResults = {ReminderSendResult::retry};
  auto never = spawn(world.executor, notifier->perform({ReminderAction::Kind::arrived, {}}, "r3"));
  // The ten waits between the eleven requests add up to 190 s, so the action is still open at 189
  // s and gives up one second later.
  world.clock.advance(189s);
  EXPECT_FALSE(never.isDone());
  world.clock.advance(1s);
  EXPECT_EQ(never.result(), ReminderSendResult::retry);
  auto events = take();
  EXPECT_EQ(std::count(events.begin(), events.end(), "send r3 arrived"), 11);
  EXPECT_EQ(world.logs.back(), "a reminder button could not reach the backend after 10 retries");
  // The user is told, with the reminder's title, rather than left with a reminder still due.
  EXPECT_EQ(events.back(), "notice vorn-reminder.failed-r3 Couldn't update the reminder: Title r3");
  // After giving up, no more requests and no follow-up look are on the way.
  world.clock.advance(5s);
  EXPECT_TRUE(take().empty());
}

TEST_F(NotifierTest, RoutesOpenThePanel) {
  notifier->handle({ReminderRoute::Kind::open, "r1", {}});
  notifier->handle({ReminderRoute::Kind::message, "r1", {}});
  notifier->handle({ReminderRoute::Kind::reminders, "", {}});
  // No executor run is needed before this check: the routes that open something act within
  // handle() itself. The act route below starts a task, so the executor has to run before its
  // report is in the log.
  EXPECT_EQ(world.opened, (std::vector<state::AttentionTarget>{
                              state::AttentionTarget::reminder("r1", state::ReminderIntent::open),
                              state::AttentionTarget::reminder("r1", state::ReminderIntent::message),
                              state::AttentionTarget::reminders()}));
  notifier->handle({ReminderRoute::Kind::act, "r1", {ReminderAction::Kind::done, {}}});
  world.executor.runUntilIdle();
  EXPECT_EQ(world.events.back(), "send r1 done");
}

TEST_F(NotifierTest, PresentationWhileFrontmost) {
  auto present = [&](ReminderNote note) {
    auto h = spawn(world.executor, notifier->presentation(std::move(note)));
    world.executor.runUntilIdle();
    return h.result();
  };
  // late is set to false because fire_at 42 lies far in the past. Judged by its age the reminder
  // would go to the desk and no banner would be posted.
  world.feeds = {R"({"due": [{"id": "a", "title": "T", "fire_at": 42, "late": false}]})"};
  look();
  take();
  // The backstop has the same id and the same time, 42, as the banner already posted, so it tells
  // nothing new: it is suppressed and cleared from the shown list. With 43 it belongs to another
  // firing and is presented in full.
  EXPECT_EQ(present(note(Role::backstop, {"a"}, 42, false)), NotificationPresentation::none());
  EXPECT_EQ(take(), std::vector<std::string>{"remove vorn-reminder-backstop-a |"});
  EXPECT_EQ(present(note(Role::backstop, {"a"}, 43, false)), NotificationPresentation::all());
  notifier->overlayVisible = true;
  world.idle = 119;
  // With the overlay visible and the user active 119 s ago, the reminder is raised in the panel
  // and the presentation is cut down. A summary gets the same cut-down form but raises nothing. At
  // 120 s idle the user counts as away and the full presentation is back.
  EXPECT_EQ(present(note(Role::banner, {"b"})), (NotificationPresentation{false, true, false}));
  EXPECT_EQ(world.raised, std::vector<std::string>{"b"});
  EXPECT_EQ(present(note(Role::summary, {"c"})), (NotificationPresentation{false, true, false}));
  EXPECT_EQ(world.raised.size(), 1u);
  world.idle = 120;
  EXPECT_EQ(present(note(Role::banner, {"b"})), NotificationPresentation::all());
}

}  // namespace
}  // namespace vorn::services::notifications
