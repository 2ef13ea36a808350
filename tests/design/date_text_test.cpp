/*
 * Checks how conversation timestamps are read: with a zone, with fractions of a second, or with
 * neither a zone nor an offset. A zone passed by the caller fills in for a missing one, and text
 * in another shape gives no date.
 */
#include "design/date_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "api/epoch_milliseconds.h"
#include "api/internet_date.h"

namespace vorn::design {
namespace {

TEST(ConversationISO, ReadsTheThreeFormsByTable) {
  using std::chrono::milliseconds;
  const std::int64_t utc = 1741080600000;  // 2025-03-04T09:30:00Z
  struct Case {
    std::optional<std::string> text;
    std::optional<std::int64_t> ms;
  };
  // An offset in the text wins over the Berlin argument: 09:30:00.250+01:00 is 08:30:00.250 UTC.
  std::vector<Case> cases = {
      {std::nullopt, std::nullopt},
      {"", std::nullopt},
      {"2025-03-04T09:30:00Z", utc},
      {"2025-03-04T09:30:00.5Z", utc + 500},
      {"2025-03-04T09:30:00.250+01:00", utc - 3'600'000 + 250},
      {"2025-03-04T09:30:00", utc - 3'600'000},  // Berlin is UTC+1 in March
      {"2025-03-04 09:30:00", std::nullopt},
      {"2025-03-04", std::nullopt},
      {"2025-03-04T09:30", std::nullopt},
      {"2025-13-04T09:30:00Z", std::nullopt},
  };
  for (const auto& c : cases) {
    auto got = ConversationISO::date(c.text, "Europe/Berlin");
    // Stays empty when there is no date, so a refusal cannot pass for the epoch.
    std::optional<std::int64_t> ms;
    if (got) ms = epochMilliseconds(*got);
    EXPECT_EQ(ms, c.ms) << c.text.value_or("(none)");
  }
}

TEST(ConversationISO, AZonelessTimeInADaylightGapReadsAsTheNextExistingTime) {
  // Berlin skips 02:00 to 03:00 on 2025-03-30; 02:30 reads as 03:00 CEST (01:00 UTC).
  auto skipped = ConversationISO::date(std::string("2025-03-30T02:30:00"), "Europe/Berlin");
  ASSERT_TRUE(skipped);
  // The expected text names its own zone, so the Berlin rules under test play no part in it.
  EXPECT_EQ(epochMilliseconds(*skipped), *api::parseInternetDate("2025-03-30T01:00:00Z"));
  // 02:30 on 2025-10-26 happens twice; the first is 02:30 CEST (00:30 UTC).
  auto repeated = ConversationISO::date(std::string("2025-10-26T02:30:00"), "Europe/Berlin");
  ASSERT_TRUE(repeated);
  EXPECT_EQ(epochMilliseconds(*repeated), *api::parseInternetDate("2025-10-26T00:30:00Z"));
}

}  // namespace
}  // namespace vorn::design
