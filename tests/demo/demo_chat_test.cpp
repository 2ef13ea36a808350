/*
 * Reads day and time words out of a reminder text with previewReminder and checks the fire time,
 * title, label and reason it gives. Every call passes its own now and a Berlin calendar, so the
 * results do not depend on the machine's clock or zone.
 */
#include "demo/demo_chat.h"

#include <gtest/gtest.h>

#include "api/epoch_milliseconds.h"

namespace vorn::demo {
namespace {

using design::Instant;

Instant berlin(int day, int hour, int minute) { return *design::Calendar("Europe/Berlin").date(2026, 3, day, hour, minute); }

// A bare time equal to now counts as passed: 9am asked at 8:59 stays on the 4th, at 9:00 it moves
// to the 5th. An explicit "today" keeps the day even when the time is over. A day without a time
// gets 10:00, tonight 20:00. Only a text with neither sets defaulted. The title is what remains of
// the words, or "Reminder" when nothing does.
TEST(ReminderPreviewTest, ReadsDayAndTimeWords) {
  struct Case {
    const char* text;
    int nowHour, nowMinute;
    int fireDay, fireHour, fireMinute;
    bool defaulted;
    const char* title;
    std::optional<std::string> words;
  };
  // Now is 2026-03-04 (a Wednesday) at the given time.
  const Case cases[] = {
      {"call the dentist", 12, 0, 5, 10, 0, true, "Call the dentist", std::nullopt},
      {"remind me to call mom tomorrow at 5pm", 12, 0, 5, 17, 0, false, "Call mom", "tomorrow 5pm"},
      {"tomorrow", 12, 0, 5, 10, 0, false, "Reminder", "tomorrow"},
      {"stretch at 9am", 8, 59, 4, 9, 0, false, "Stretch", "9am"},
      {"stretch at 9am", 9, 0, 5, 9, 0, false, "Stretch", "9am"},
      {"today at 9am", 10, 0, 4, 9, 0, false, "At", "today 9am"},
      {"today", 11, 0, 4, 10, 0, false, "Reminder", "today"},
      {"tonight", 12, 0, 4, 20, 0, false, "Reminder", "tonight"},
      {"bins tonight at 7:30pm", 12, 0, 4, 19, 30, false, "Bins", "tonight 7:30pm"},
      {"at 12am", 12, 0, 5, 0, 0, false, "At", "12am"},
      {"lunch 12:30pm", 9, 0, 4, 12, 30, false, "Lunch", "12:30pm"},
      {"please call mom at 5pm", 9, 0, 4, 17, 0, false, "Please call mom", "5pm"},
      {"ödeme yap", 9, 0, 5, 10, 0, true, "Ödeme yap", std::nullopt},
  };
  const design::Calendar calendar("Europe/Berlin");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto preview = previewReminder(c.text, berlin(4, c.nowHour, c.nowMinute), calendar, false);
    EXPECT_EQ(preview.fireAt, vorn::epochMilliseconds(berlin(c.fireDay, c.fireHour, c.fireMinute)));
    EXPECT_EQ(preview.defaulted, c.defaulted);
    EXPECT_EQ(preview.title, c.title);
    EXPECT_EQ(preview.timeWords, c.words);
    EXPECT_EQ(preview.why, c.defaulted ? "No time in the words, so tomorrow morning." : "The time you named.");
  }
}

TEST(ReminderPreviewTest, AnImpossibleTimeFallsBackToNowAndWordsTheLabel) {
  const Instant now = berlin(4, 9, 0);
  const design::Calendar calendar("Europe/Berlin");
  // Minute 75 does not exist, so no time can be built and now is used.
  EXPECT_EQ(previewReminder("call at 12:75pm", now, calendar, false).fireAt, vorn::epochMilliseconds(now));
  EXPECT_EQ(previewReminder("call tomorrow at 5pm", now, calendar, false).label, "Tomorrow 5 PM");
  // The last argument switches the label to the 24-hour clock.
  EXPECT_EQ(previewReminder("call tomorrow at 5pm", now, calendar, true).label, "Tomorrow 17:00");
  // A skipped wall time gives the next one that exists.
  EXPECT_EQ(previewReminder("tomorrow 2:30am", berlin(28, 9, 0), calendar, false).fireAt,
            vorn::epochMilliseconds(berlin(29, 3, 0)));
}

}  // namespace
}  // namespace vorn::demo
