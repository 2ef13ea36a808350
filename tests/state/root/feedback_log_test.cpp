/*
 * Checks how FeedbackLog turns errors into timed text lines, which ones it drops, and how it words
 * them.
 */
#include "state/root/feedback_log.h"

#include <gtest/gtest.h>

#include "runtime/testing/manual_clock.h"

namespace vorn::state {
namespace {

TEST(FeedbackLog, LinesCarryTimeAreaAndErrorSkipCancellationAndKeepTheLast80) {
  ManualExecutor executor;
  ManualClock clock(executor);
  FeedbackLog log(clock);
  log.record("contacts", client::VornClientError::http(500));
  log.record("priority", client::VornClientError::cancelled());
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0], "2026-01-05T09:00:00Z native contacts: http 500");
  // With the contacts line this makes 101 recorded lines. Keeping the last 80 drops contacts and
  // area0 to area19, so area20 comes first and area99 last.
  for (int i = 0; i < 100; ++i) log.record("area" + std::to_string(i), client::VornClientError::unreachable());
  auto lines = log.lines();
  ASSERT_EQ(lines.size(), FeedbackLog::capacity);
  EXPECT_NE(lines.front().find(" area20: "), std::string::npos);
  EXPECT_NE(lines.back().find(" area99: "), std::string::npos);
}

TEST(FeedbackLog, Descriptions) {
  using E = client::VornClientError;
  // The detail text given with an http error must not reach the description, only its status code.
  EXPECT_EQ(FeedbackLog::describe(E::http(503, "detail left out")), "http 503");
  EXPECT_EQ(FeedbackLog::describe(E::decoding("missing id")), "could not decode missing id");
  EXPECT_EQ(FeedbackLog::describe(E::unauthorized()), "unauthorized");
  EXPECT_EQ(FeedbackLog::describe(E::unreachable()), "unreachable");
  EXPECT_EQ(FeedbackLog::describe(E::timedOut()), "timed out");
  EXPECT_EQ(FeedbackLog::describe(E::invalidResponse()), "invalid response");
}

}  // namespace
}  // namespace vorn::state
