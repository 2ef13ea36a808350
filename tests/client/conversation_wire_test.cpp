#include "client/conversation_wire.h"

#include <gtest/gtest.h>

#include "api/epoch_milliseconds.h"
#include "api/internet_date.h"
#include "client/vorn_json.h"
#include "client/vorn_client_error.h"

namespace vorn::client {
namespace {

using ConversationWire::Search;

const char* const kHit =
    R"({"id":"h1","sender":"Ana","text":"See you at 5","snippet":"at 5","timestamp":1741080600000,"thread_id":"t1","is_from_user":false})";

TEST(ConversationWireSearch, ReadsEachListLenientlyByTable) {
  struct Case {
    const char* name;
    std::string body;
    std::size_t hits, meetings, tasks;
  };
  std::vector<Case> cases = {
      {"an empty object", "{}", 0, 0, 0},
      {"null and missing lists", R"({"results":null,"meetings":null})", 0, 0, 0},
      {"meetings as a text", std::string(R"({"results":[)") + kHit + R"(],"meetings":"none","tasks":[{"id":"l1","title":"Lease"}]})", 1, 0, 1},
      {"a hit without a snippet is skipped",
       std::string(R"({"results":[)") + kHit + R"(,{"id":"h2","sender":"Bo","text":"x","timestamp":1,"thread_id":"t","is_from_user":true},)" + kHit + "]}",
       2, 0, 0},
      {"is_from_user 1 is skipped",
       R"({"results":[{"id":"h2","sender":"Bo","text":"x","snippet":"x","timestamp":1,"thread_id":"t","is_from_user":1}]})", 0, 0, 0},
      {"locations absent, null and numeric",
       R"({"meetings":[{"id":"m1","title":"A","start_ms":1,"end_ms":2},{"id":"m2","title":"B","start_ms":1,"end_ms":2,"location":null},{"id":"m3","title":"C","start_ms":1,"end_ms":2,"location":7}]})",
       0, 2, 0},
      {"unknown keys are ignored", R"({"tasks":[{"id":"l1","title":"Lease","extra":[1]}],"more":true})", 0, 0, 1},
  };
  for (const auto& c : cases) {
    Search search = VornJSON::decode<Search>(c.body);
    EXPECT_EQ(search.results.size(), c.hits) << c.name;
    EXPECT_EQ(search.meetings.size(), c.meetings) << c.name;
    EXPECT_EQ(search.tasks.size(), c.tasks) << c.name;
  }
  Search full = VornJSON::decode<Search>(std::string(R"({"results":[)") + kHit + "]}");
  ConversationWire::Hit want{"h1", "t1", "Ana", false, "See you at 5", "at 5", 1741080600000};
  EXPECT_EQ(full.results.front(), want);
  Search item = VornJSON::decode<Search>(R"({"tasks":[{"id":"l1","title":"Lease"}]})");
  EXPECT_FALSE(item.tasks.front().chatName);
}

TEST(ConversationWireSearch, ABodyThatIsNotAnObjectFails) {
  for (const char* body : {"[]", R"("found")", "not json"}) {
    try {
      VornJSON::decode<Search>(body);
      ADD_FAILURE() << "decoded " << body;
    } catch (const VornClientError& error) {
      EXPECT_TRUE(error.is(VornClientError::Kind::decoding)) << body;
    }
  }
}

TEST(ConversationISO, ReadsTheThreeFormsByTable) {
  using std::chrono::milliseconds;
  const std::int64_t utc = 1741080600000;  // 2025-03-04T09:30:00Z
  struct Case {
    std::optional<std::string> text;
    std::optional<std::int64_t> ms;
  };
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
    std::optional<std::int64_t> ms;
    if (got) ms = epochMilliseconds(*got);
    EXPECT_EQ(ms, c.ms) << c.text.value_or("(none)");
  }
}

TEST(ConversationISO, AZonelessTimeInADaylightGapReadsAsTheNextExistingTime) {
  // Berlin skips 02:00 to 03:00 on 2025-03-30; 02:30 reads as 03:00 CEST (01:00 UTC).
  auto skipped = ConversationISO::date(std::string("2025-03-30T02:30:00"), "Europe/Berlin");
  ASSERT_TRUE(skipped);
  EXPECT_EQ(epochMilliseconds(*skipped), *api::parseInternetDate("2025-03-30T01:00:00Z"));
  // 02:30 on 2025-10-26 happens twice; the first is 02:30 CEST (00:30 UTC).
  auto repeated = ConversationISO::date(std::string("2025-10-26T02:30:00"), "Europe/Berlin");
  ASSERT_TRUE(repeated);
  EXPECT_EQ(epochMilliseconds(*repeated), *api::parseInternetDate("2025-10-26T00:30:00Z"));
}

}  // namespace
}  // namespace vorn::client
