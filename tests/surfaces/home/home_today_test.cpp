/*
 * Drives the home model's Today side through showing, hiding by hand, summoning and relaunching,
 * and checks the stored form of a hand hide. Hiding by hand records a snapshot of what was
 * pressing, in todayAway and under TodayAway::key. A later summon compares the present reminders
 * and meetings with it: something new or more pressing brings the side back and drops the
 * snapshot. Changes made between summons leave a hidden side hidden, so the tests summon before
 * they look for a return.
 */
#include "surfaces/home/home_model.h"

#include "surfaces/home/home_fixture.h"

namespace vorn::state {
namespace {

using namespace std::chrono;

using testing::HomeFixture;
using testing::meeting;
using P = TodayAway::Pressing;

struct TodayTest : HomeFixture {};

TEST_F(TodayTest, TheAutomaticRuleShowsWhatNeedsAttention) {
  build();
  EXPECT_FALSE(home->showsToday());
  setReminders({}, {}, {"t"});
  EXPECT_TRUE(home->showsToday());
  setReminders({}, {"m"});
  EXPECT_TRUE(home->showsToday());
  setReminders({});
  // An all-day or cancelled meeting never counts; a timed one within two hours does.
  auto allDay = meeting("d", at(9), at(23));
  allDay.allDay = true;
  auto cancelled = meeting("c", at(10), at(11));
  cancelled.status = "cancelled";
  // Now must lie between 8:59 and 9:30 for these times to work: 11:30 is still more than two hours
  // off, while 10:59 below is within them.
  loadMeetings({allDay, cancelled, meeting("far", at(11, 30), at(12))});
  EXPECT_FALSE(home->showsToday());
  loadMeetings({meeting("near", at(10, 59), at(12))});
  EXPECT_TRUE(home->showsToday());
}

TEST_F(TodayTest, HidingByHandPutsTheSideAwayUntilSomethingRises) {
  build();
  setReminders({"r1"});
  home->summoned();
  EXPECT_TRUE(home->showsToday());
  int handNotes = 0;
  auto c = home->observeTodayByHand([&] { ++handNotes; });
  home->toggleToday();
  EXPECT_FALSE(home->showsToday());
  EXPECT_EQ(handNotes, 1);
  ASSERT_TRUE(home->todayAway.get());
  EXPECT_EQ(home->todayAway.get()->reminders, (TodayAway::Levels{{"r1", P::now}}));
  EXPECT_TRUE(defaults.data(TodayAway::key));

  // Anything arriving during this summon leaves it hidden.
  setReminders({"r1", "r2"});
  EXPECT_FALSE(home->showsToday());

  // Next summon, nothing new: still away. (r2 is new, so first remove it.)
  setReminders({"r1"});
  summon();
  EXPECT_FALSE(home->showsToday());

  // A new reminder while the panel stays up: still hidden until the next summon.
  setReminders({"r1", "r2"});
  EXPECT_FALSE(home->showsToday());
  // At this summon r2 is compared with a snapshot that holds only r1, so it counts as risen; the
  // side returns and the snapshot goes from memory and from the defaults.
  summon();
  EXPECT_TRUE(home->showsToday());
  EXPECT_FALSE(home->todayAway.get());
  EXPECT_FALSE(defaults.data(TodayAway::key));
}

TEST_F(TodayTest, SnapshotStepsOverSummons) {
  struct Step {
    const char* name;
    std::function<void(TodayTest&)> change;
    bool shows;
  };
  struct Scenario {
    const char* name;
    std::function<void(TodayTest&)> before;  // what is up when the user hides the side
    std::vector<Step> steps;
  };
  // The clock starts at 9:00 in each. For the 10:55 meeting, one hour on is 10:00 and no more
  // pressing than before; 50 minutes more is 10:50, five minutes ahead, and that raises its level.
  const std::vector<Scenario> scenarios = {
      {"a reminder moves from now to missed",
       [](TodayTest& t) { t.setReminders({"r"}); },
       {{"same", [](TodayTest&) {}, false}, {"missed", [](TodayTest& t) { t.setReminders({}, {"r"}); }, true}}},
      {"a meeting two hours ahead comes within five minutes",
       [](TodayTest& t) { t.loadMeetings({meeting("m", t.at(10, 55), t.at(12))}); },
       {{"an hour on", [](TodayTest& t) { t.clock.advance(hours(1)); }, false},
        {"five minutes before", [](TodayTest& t) { t.clock.advance(minutes(50)); }, true}}},
      {"a meeting ends and a reminder is done",
       [](TodayTest& t) {
         // At 9:00 this meeting is under way; 40 minutes on it is 9:40 and past its end, and
         // something leaving must not count as a rise.
         t.loadMeetings({meeting("m", t.at(8), t.at(9, 30))});
         t.setReminders({"r"});
       },
       {{"both gone", [](TodayTest& t) {
           t.clock.advance(minutes(40));
           t.setReminders({});
         }, false}}},
      {"yesterday's snapshot with nothing today stays",
       [](TodayTest&) {},
       {{"next day, nothing", [](TodayTest& t) { t.clock.advance(hours(24)); }, false},
        {"a reminder for today", [](TodayTest& t) { t.setReminders({}, {}, {"t"}); }, true}}},
  };
  for (const auto& s : scenarios) {
    SCOPED_TRACE(s.name);
    home.reset();
    model.reset();
    // The stored snapshot must go before build(), which would otherwise take up the one left by
    // the previous scenario.
    defaults.remove(TodayAway::key);
    clock.setWall(at(9));
    setReminders({});
    loadMeetings({});
    build();
    s.before(*this);
    summon();
    // toggleToday() flips what is showing. With nothing up, as in the last scenario, the side is
    // first shown so that the next toggle is a hide and writes a snapshot.
    if (!home->showsToday()) home->toggleToday();
    home->toggleToday();  // hidden by hand, with a snapshot
    ASSERT_FALSE(home->showsToday());
    ASSERT_TRUE(home->todayAway.get());
    for (const auto& step : s.steps) {
      SCOPED_TRACE(step.name);
      step.change(*this);
      summon();
      EXPECT_EQ(home->showsToday(), step.shows);
    }
  }
}

TEST_F(TodayTest, ShowingByHandClearsTheSnapshotAtOnce) {
  build();
  home->toggleToday();  // hidden side shown by hand
  EXPECT_TRUE(home->showsToday());
  EXPECT_FALSE(defaults.data(TodayAway::key));
  home->toggleToday();  // hidden by hand: snapshot stored
  EXPECT_TRUE(defaults.data(TodayAway::key));
  home->toggleToday();  // shown by hand
  EXPECT_FALSE(defaults.data(TodayAway::key));
  EXPECT_FALSE(home->todayAway.get());
  summon();             // back to the rule: nothing today
  EXPECT_FALSE(home->showsToday());
}

TEST_F(TodayTest, TheTourShowsTheSideWhateverTheChoice) {
  build();
  setReminders({"r"});
  home->toggleToday();
  EXPECT_FALSE(home->showsToday());
  home->guide().start();
  EXPECT_TRUE(home->showsToday());
  // The tour is showing the side, so this toggle counts as a hide although it was hidden by hand
  // before; had it counted as a show, the snapshot would be gone.
  home->toggleToday();  // a hand hide, with a snapshot
  EXPECT_TRUE(home->showsToday());
  EXPECT_TRUE(home->todayAway.get());
  home->guide().end();
  EXPECT_FALSE(home->showsToday());
}

TEST_F(TodayTest, ASnapshotSurvivesARelaunch) {
  build();
  setReminders({"r"});
  home->toggleToday();
  const auto stored = home->todayAway.get();
  home.reset();
  model.reset();
  build();
  EXPECT_EQ(home->todayAway.get(), stored);
  summon();
  EXPECT_FALSE(home->showsToday());
}

TEST(TodayAway, RoundTripsThroughTheDefaultsAndReadsBadBytesAsNone) {
  platform::MemoryUserDefaults defaults;
  // 1767571200 Unix seconds less 978307200, the Unix time of 2001-01-01 UTC, gives the 789264000
  // expected below. Levels are written as numbers: later 0, now 1, missed 2.
  const TodayAway snapshot{TodayAway::Instant(seconds(1767571200)), {{"m", P::later}}, {{"r", P::missed}, {"s", P::now}}};
  TodayAway::write(snapshot, defaults);
  const auto bytes = defaults.data(TodayAway::key);
  ASSERT_TRUE(bytes);
  // "day" counts seconds from 2001-01-01 00:00:00 UTC.
  EXPECT_EQ(bytes->bytes, R"({"day":789264000,"meetings":{"m":0},"reminders":{"r":2,"s":1}})");
  EXPECT_EQ(TodayAway::read(defaults), snapshot);

  // Each text breaks one need: valid JSON, an object at the top, a day present, levels from 0 to
  // 2, a numeric day, objects for the maps, and a day small enough for an Instant.
  const char* unreadable[] = {
      "not json", "[]", R"({"meetings":{},"reminders":{}})", R"({"day":1,"meetings":{"m":3},"reminders":{}})",
      R"({"day":1,"meetings":{"m":-1},"reminders":{}})", R"({"day":"x","meetings":{},"reminders":{}})",
      R"({"day":1,"meetings":[],"reminders":{}})", R"({"day":1e300,"meetings":{},"reminders":{}})"};
  for (const char* text : unreadable) {
    SCOPED_TRACE(text);
    defaults.set(TodayAway::key, platform::DefaultsData{text});
    EXPECT_FALSE(TodayAway::read(defaults));
    EXPECT_TRUE(defaults.data(TodayAway::key));  // kept until the next write
  }
  defaults.set(TodayAway::key, "a string, not data");
  EXPECT_FALSE(TodayAway::read(defaults));
  TodayAway::write(std::nullopt, defaults);
  EXPECT_FALSE(defaults.contains(TodayAway::key));
}

TEST(TodayAway, RoseCountsOnlyNewOrMorePressingEntries) {
  using L = TodayAway::Levels;
  // The present comes first and the snapshot second, so an entry that went away is no rise.
  EXPECT_FALSE(TodayAway::rose({}, {{"a", P::now}}));
  EXPECT_TRUE(TodayAway::rose({{"a", P::later}}, {}));
  EXPECT_TRUE(TodayAway::rose(L{{"a", P::missed}}, L{{"a", P::now}}));
  EXPECT_FALSE(TodayAway::rose(L{{"a", P::later}}, L{{"a", P::now}, {"b", P::missed}}));
}

}  // namespace
}  // namespace vorn::state
