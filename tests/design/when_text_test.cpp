/*
 * Checks the layer that displays and speaks a time: which now it uses, which hour cycle applies,
 * how a label is spoken, and how the display moves on each minute. ManualClock and
 * FixedCalendarSource replace the system's clock and calendar, so results do not depend on the
 * machine. The last test joins the parts into the sentence read for a whole row.
 */
#include "design/when_text.h"

#include <gtest/gtest.h>

#include "design/row.h"
#include "runtime/testing/manual_clock.h"

namespace vorn::design {
namespace {

using namespace std::chrono;

// Both flags can be set by a test; left false, the desktop forces neither clock.
struct Force24 final : platform::ClockFormatDefaults {
  bool force24 = false, force12 = false;
  bool forces24HourTime() const override { return force24; }
  bool forces12HourTime() const override { return force12; }
};

TEST(WhenTextTest, ChoiceOfNow) {
  Instant fixed = sys_days(2025y / March / 3) + hours(9);
  Instant minute = fixed + hours(1);
  // A fixed now comes first, then a minute passed in. With neither, the text has to run its own
  // tick.
  EXPECT_EQ(WhenText::chooseNow(fixed, minute), (WhenText::NowChoice{WhenText::NowSource::fixed, fixed}));
  EXPECT_EQ(WhenText::chooseNow(std::nullopt, minute), (WhenText::NowChoice{WhenText::NowSource::minute, minute}));
  EXPECT_EQ(WhenText::chooseNow(std::nullopt, std::nullopt).source, WhenText::NowSource::ownTick);
}

TEST(WhenTextTest, ClockOfTheViewsLocale) {
  Force24 desktop;
  desktop.force12 = true;
  // Another locale than the user's: its own hour cycle, whatever the desktop forces.
  EXPECT_TRUE(WhenText::uses24Hour("de_DE", "en_US", desktop));
  // The user's locale: the desktop's choice applies.
  EXPECT_FALSE(WhenText::uses24Hour("de_DE", "de_DE", desktop));
  desktop.force12 = false;
  EXPECT_TRUE(WhenText::uses24Hour("de_DE", "de_DE", desktop));
  desktop.force24 = true;
  EXPECT_TRUE(WhenText::uses24Hour("en_US", "en_US", desktop));
  // The 24-hour setting is still forced here, but the view's en_US is not the user's de_DE, so it
  // is ignored.
  EXPECT_FALSE(WhenText::uses24Hour("en_US", "de_DE", desktop));

  // The view's time zone replaces the calendar's.
  Instant t = sys_days(2025y / March / 3) + hours(23) + minutes(30);
  // In Tokyo, nine hours ahead, t is 08:30 on 4 March and now is 06:30 the same day, hence
  // "Today". In the calendar's own UTC the time would read 11:30 PM.
  auto when = WhenText::formatter(t - hours(2), Calendar("UTC"), "Asia/Tokyo", "en_US", "en_US", Force24{});
  EXPECT_EQ(when.moment(t), "Today 8:30 AM");
}

TEST(WhenTextTest, SpokenMinutes) {
  // "in 21 min" guards the plural: matching on the ending "1 min" alone would wrongly make it
  // singular.
  const std::pair<const char*, const char*> cases[] = {
      {"in 1 min", "in 1 minute"}, {"in 5 min", "in 5 minutes"}, {"in 10 min", "in 10 minutes"},
      {"in 21 min", "in 21 minutes"}, {"Today 9 AM", "Today 9 AM"}, {"now", "now"}, {"", ""},
  };
  for (auto [text, spoken] : cases) EXPECT_EQ(WhenText::spokenLabel(text), spoken) << text;
}

TEST(WhenTextTest, OwnMinuteTickOnTheInjectedClock) {
  ManualExecutor executor;
  ManualClock clock(executor, sys_days(2025y / March / 3) + hours(9) + seconds(50));
  std::vector<Instant> ticks;
  {
    MinuteTick tick(clock, [&](Instant m) { ticks.push_back(m); });
    // The start at 9:00:50 is cut down to the whole minute. The first tick is due ten seconds
    // later at 9:01, not a full minute after the start.
    EXPECT_EQ(tick.current(), sys_days(2025y / March / 3) + hours(9));
    clock.advance(seconds(9));
    EXPECT_TRUE(ticks.empty());
    clock.advance(seconds(1));
    ASSERT_EQ(ticks.size(), 1u);
    EXPECT_EQ(ticks[0], sys_days(2025y / March / 3) + hours(9) + minutes(1));
    clock.advance(minutes(2));
    // Advancing by two minutes delivers two separate ticks, one for each minute passed.
    EXPECT_EQ(ticks.size(), 3u);
  }
  clock.advance(minutes(5));
  EXPECT_EQ(ticks.size(), 3u);  // stopped with the tick
}

TEST(RowSentenceTest, ReadsTitleTagAndTimeOnTheInjectedClock) {
  ManualExecutor executor;
  ManualClock clock(executor);
  FixedCalendarSource system(Calendar("Europe/Berlin"), "en_US");
  // The clock is read inside the lambda, so a sentence made after an advance counts from the new
  // now.
  auto sentence = [&](Instant when) {
    return rowSentence({"Pay rent", std::nullopt, std::nullopt, "Home",
                        rowSpokenTime(clock.wallNow(), system, when, WhenStyle::countdown)});
  };
  EXPECT_EQ(sentence(clock.wallNow() + minutes(5)), "Pay rent, from Home, in 5 minutes");
  EXPECT_EQ(sentence(clock.wallNow() + minutes(1)), "Pay rent, from Home, in 1 minute");
  clock.advance(minutes(4));
  EXPECT_EQ(sentence(clock.wallNow() + seconds(30)), "Pay rent, from Home, now");
  // The locale's hour cycle alone decides the clock: Berlin 11:04 for a moment two hours ahead.
  system.set(Calendar("Europe/Berlin"), "de_DE");
  EXPECT_EQ(rowSpokenTime(clock.wallNow(), system, clock.wallNow() + hours(2), WhenStyle::moment), "Today 12:04");
  // The title keeps its place even when empty, which leaves the leading comma; missing parts add
  // neither text nor comma.
  EXPECT_EQ(rowSentence({"", "detail", "second line", std::nullopt, std::nullopt}), ", detail, second line");
  // A guest without an answer: an empty detail adds nothing.
  EXPECT_EQ(rowSentence({"Daniel Frost", "", std::nullopt, std::nullopt, std::nullopt}), "Daniel Frost");
}

}  // namespace
}  // namespace vorn::design
