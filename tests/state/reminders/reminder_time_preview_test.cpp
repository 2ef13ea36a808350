/*
 * Drives the preview that turns typed reminder words into a time by asking the service. Setting
 * `words` starts a wait of 250ms, after which a request shows up in `held`; the test answers it by
 * index and drains the executor before looking at `answer`. Because replies are held, a test can
 * answer them late, out of order or after the preview is gone. `readNow` takes the same path
 * without the wait and also gives the reply to its caller.
 */
#include "state/reminders/reminder_time_preview.h"

#include <gtest/gtest.h>

#include "api/epoch_milliseconds.h"
#include "runtime/testing/manual_clock.h"
#include "support/held_replies.h"

namespace vorn::state {
namespace {

using namespace std::chrono_literals;

// Label, title and why are filler; the tests look at the time and at `defaulted`, which turns the
// label into "No time found".
std::string reply(std::int64_t fireAt, bool defaulted = false) {
  api::ReminderPreviewResponse r;
  r.fireAt = fireAt;
  r.defaulted = defaulted;
  r.label = "x";
  r.title = "t";
  r.why = "w";
  return api::encode(r);
}

struct PreviewTest : ::testing::Test {
  ManualExecutor executor;
  ManualClock clock{executor};
  testing::ScriptedAPIClient client;
  testing::HeldReplies held{client};
  std::string zone = "Europe/Berlin";
  // Held by pointer so that a test can destroy the preview while a request is still open.
  std::unique_ptr<ReminderTimePreview> preview =
      std::make_unique<ReminderTimePreview>(client, clock, executor, 0.25, [this] { return zone; });
  const std::int64_t soon = epochMilliseconds(clock.wallNow() + 1h);

  // A pause of 100ms stays inside the 250ms wait, so the next words replace these; a pause of
  // 300ms lets the request go out.
  void type(const std::string& words, std::chrono::milliseconds pause) {
    preview->words = words;
    clock.advance(pause);
  }
  std::optional<std::int64_t> answered() const {
    return preview->answer.get() ? std::optional(preview->answer.get()->fireAt) : std::nullopt;
  }
};

TEST_F(PreviewTest, TypingWithinTheDebounceSendsOneRequestForTheLastWords) {
  type("t", 100ms);
  type("to", 100ms);
  type("tom  ", 100ms);
  EXPECT_EQ(held.size(), 0u);
  // The last words were set 100ms ago, so 200ms more makes 300ms and passes the wait.
  clock.advance(200ms);
  ASSERT_EQ(held.size(), 1u);
  EXPECT_EQ(held.request(0).path, "/reminders/preview");
  // The trailing spaces of "tom  " are trimmed before sending, and the encoder writes the slash in
  // the zone as an escaped one.
  EXPECT_EQ(held.body(0), R"({"text":"tom","timezone":"Europe\/Berlin"})");
  held.reply(0, reply(soon));
  executor.runUntilIdle();
  EXPECT_EQ(answered(), soon);

  // The same words again, and blank words, send nothing; blank words clear the answer.
  preview->words = "tom  ";
  clock.advance(1s);
  EXPECT_EQ(held.size(), 1u);
  preview->words = "  \n";
  EXPECT_EQ(answered(), std::nullopt);
  clock.advance(1s);
  EXPECT_EQ(held.size(), 1u);
}

TEST_F(PreviewTest, OnlyTheNewestReadsReplyIsKept) {
  type("at 5", 300ms);
  type("at 6", 300ms);
  ASSERT_EQ(held.size(), 2u);
  // The second request is answered first. The first reply then arrives last and must not replace
  // the newer answer.
  held.reply(1, reply(soon + 1));
  executor.runUntilIdle();
  EXPECT_EQ(answered(), soon + 1);
  held.reply(0, reply(soon));  // slow and older
  executor.runUntilIdle();
  EXPECT_EQ(answered(), soon + 1);
}

TEST_F(PreviewTest, AFailureClearsTheAnswerAndAnUnreadableReplyIsNoReading) {
  type("at 5", 300ms);
  held.reply(0, reply(soon));
  executor.runUntilIdle();
  ASSERT_TRUE(answered());
  type("at 6", 300ms);
  EXPECT_EQ(answered(), soon);  // the last reading stays while the next is pending
  held.fail(1, client::VornClientError::unreachable());
  executor.runUntilIdle();
  EXPECT_EQ(answered(), std::nullopt);

  type("at 7", 300ms);
  // The time is text where a number is expected, so decoding fails and the answer stays empty.
  held.reply(2, R"({"fire_at":"soon"})");
  executor.runUntilIdle();
  EXPECT_EQ(answered(), std::nullopt);
}

TEST_F(PreviewTest, ReadNowCancelsThePendingReadAndReturnsItsReplyEvenAfterMoreTyping) {
  preview->words = "tomorrow";
  auto read = spawn(executor, preview->readNow());
  // No clock time passes here, so the request can come only from `readNow` and not from the
  // delayed read.
  executor.runUntilIdle();
  ASSERT_EQ(held.size(), 1u);
  EXPECT_EQ(held.body(0), R"({"text":"tomorrow","timezone":"Europe\/Berlin"})");
  clock.advance(1s);
  EXPECT_EQ(held.size(), 1u);  // the debounced read was cancelled

  // New words while the read is open: the caller still gets the reply to the old ones, but it is
  // not stored as the answer.
  preview->words = "tomorrow at 5";
  held.reply(0, reply(soon));
  executor.runUntilIdle();
  ASSERT_TRUE(read.isDone());
  ASSERT_TRUE(read.result());
  EXPECT_EQ(read.result()->fireAt, soon);
  EXPECT_EQ(answered(), std::nullopt);  // superseded by the newer words
  clock.advance(300ms);
  EXPECT_EQ(held.size(), 2u);

  // Blank words: nothing, and the answer stays.
  held.reply(1, reply(soon + 5));
  executor.runUntilIdle();
  preview->words = " ";
  // Set by hand and after the words, because setting blank words clears the answer.
  preview->answer = api::decode<api::ReminderPreviewResponse>(reply(soon + 5));
  auto blank = spawn(executor, preview->readNow());
  executor.runUntilIdle();
  EXPECT_EQ(blank.result(), std::nullopt);
  EXPECT_EQ(answered(), soon + 5);
  EXPECT_EQ(held.size(), 2u);

  // A failing read now: none, and the answer cleared.
  preview->words = "at 9";
  auto failing = spawn(executor, preview->readNow());
  executor.runUntilIdle();
  held.fail(2, client::VornClientError::http(500));
  executor.runUntilIdle();
  EXPECT_EQ(failing.result(), std::nullopt);
  EXPECT_EQ(answered(), std::nullopt);
}

TEST_F(PreviewTest, Label) {
  const design::WhenFormatter when{clock.wallNow(), design::Calendar("UTC"), false};
  EXPECT_EQ(preview->label(when), std::nullopt);
  type("at 10", 300ms);
  EXPECT_EQ(preview->label(when), std::nullopt);  // no answer yet
  held.reply(0, reply(soon));
  executor.runUntilIdle();
  EXPECT_EQ(preview->label(when), when.moment(*timeFromEpochMilliseconds(soon)));
  type("call the dentist", 300ms);
  held.reply(1, reply(soon, true));
  executor.runUntilIdle();
  EXPECT_EQ(preview->label(when), "No time found");
  // The largest 64-bit value cannot be turned into a clock time, so there is no label.
  preview->answer = api::decode<api::ReminderPreviewResponse>(reply(std::numeric_limits<std::int64_t>::max()));
  EXPECT_EQ(preview->label(when), std::nullopt);
}

TEST_F(PreviewTest, AReaderGoneWhileItsReadWaitsIsNotTouched) {
  type("at 5", 300ms);
  ASSERT_EQ(held.size(), 1u);
  // Leaves two things open when the preview goes: the held first request and the wait for "at 6".
  // The late reply must find nothing to write to, and the wait must not send a second request.
  preview->words = "at 6";
  preview.reset();
  held.reply(0, reply(soon));
  clock.advance(1s);
  EXPECT_EQ(held.size(), 1u);
}

}  // namespace
}  // namespace vorn::state
