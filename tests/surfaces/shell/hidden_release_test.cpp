// The hidden panel gives back what only the shown one needs on the shared beat once it has been
// hidden 30 s, and makes it again on the next show; a short hide releases nothing.

#include "surfaces/shell/hidden_release.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/testing/manual_clock.h"
#include "runtime/testing/manual_executor.h"

namespace vorn::surfaces {
namespace {

using namespace std::chrono_literals;

struct Fixture {
  ManualExecutor executor;
  ManualClock clock{executor};
  std::vector<std::string> calls;
  HiddenRelease release{clock, {.release = [this] { calls.push_back("release"); },
                                .restore = [this] { calls.push_back("restore"); }}};
  // Whole seconds until the first call, at most `limit`.
  int secondsUntilCall(int limit) {
    const std::size_t before = calls.size();
    for (int s = 1; s <= limit; ++s) {
      clock.advance(1s);
      if (calls.size() != before) return s;
    }
    return -1;
  }
};

TEST(HiddenReleaseTest, ReleasesOnTheSharedBeatAtLeastThirtySecondsAfterTheHide) {
  // The beat of 30 s on the continuous clock; a hide at each offset into it.
  for (int offset : {0, 1, 14, 15, 16, 29}) {
    SCOPED_TRACE(offset);
    Fixture f;
    const auto intoBeat = f.clock.continuousNow() % std::chrono::nanoseconds(30s);
    f.clock.advance(30s - intoBeat + std::chrono::seconds(offset));
    f.release.hidden();
    const int waited = f.secondsUntilCall(60);
    EXPECT_GE(waited, 30);
    EXPECT_LT(waited, 60);
    EXPECT_EQ(f.clock.continuousNow() % std::chrono::nanoseconds(30s), 0ns) << "off the shared beat";
    EXPECT_EQ(f.calls, std::vector<std::string>{"release"});
    EXPECT_TRUE(f.release.released());
    // Nothing more while it stays hidden; the next show makes it again, once.
    f.clock.advance(10min);
    f.release.hidden();
    f.clock.advance(10min);
    f.release.shown();
    f.release.shown();
    EXPECT_EQ(f.calls, (std::vector<std::string>{"release", "restore"}));
    EXPECT_FALSE(f.release.released());
  }
}

TEST(HiddenReleaseTest, AShortHideReleasesNothingAndTheNextHideWaitsAnew) {
  Fixture f;
  f.release.hidden();
  f.clock.advance(20s);
  f.release.shown();
  f.clock.advance(2min);
  EXPECT_TRUE(f.calls.empty()) << "a hide the user ended is not released later";
  f.release.hidden();
  EXPECT_GE(f.secondsUntilCall(60), 30);
  EXPECT_EQ(f.calls, std::vector<std::string>{"release"});
}

TEST(HiddenReleaseTest, GoneBeforeTheBeatItCallsNothing) {
  ManualExecutor executor;
  ManualClock clock{executor};
  int calls = 0;
  {
    HiddenRelease release{clock, {.release = [&] { ++calls; }, .restore = [&] { ++calls; }}};
    release.hidden();
  }
  clock.advance(2min);
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace vorn::surfaces
