/*
 * Decodes search replies from JSON text and pins how forgiving that is. Inside an object, a list
 * that is missing, null or of the wrong type comes out empty, and an unreadable item is dropped
 * while its neighbours stay. A body that is not an object must fail with a decoding error instead.
 */
#include "client/conversation_wire.h"

#include <gtest/gtest.h>

#include "client/vorn_client_error.h"
#include "client/vorn_json.h"

namespace vorn::client {
namespace {

using ConversationWire::Search;

// A complete hit, spliced into larger bodies so that a case can place a good item on both sides of
// a bad one.
const char* const kHit =
    R"({"id":"h1","sender":"Ana","text":"See you at 5","snippet":"at 5","timestamp":1741080600000,"thread_id":"t1","is_from_user":false})";

TEST(ConversationWireSearch, ReadsEachListLenientlyByTable) {
  struct Case {
    const char* name;
    std::string body;
    std::size_t hits, meetings, tasks;
  };
  // In the case without a snippet, h2 sits between two copies of kHit. The count of 2 shows that
  // decoding goes on past the bad item and that equal hits are not merged.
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
  // Filled by position: the thread id comes second here, unlike in the JSON, so reordering the
  // fields of Hit breaks this line.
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

}  // namespace
}  // namespace vorn::client
