/*
 * Checks three things behind sending a message once: the form of a fresh id, how long an id stays
 * with a text, and how the id travels in reply and message bodies. The tests share no state.
 */
#include "api/wire/request_id.h"

#include <gtest/gtest.h>

#include <set>

namespace vorn::api {
namespace {

TEST(RequestId, IsAVersionFourUuidInLowerCaseHex) {
  std::set<std::string> seen;
  for (int i = 0; i < 64; ++i) {
    const std::string id = makeRequestId();
    // ASSERT stops the test here, so the indexing at 12 and 16 below never runs on a shorter id.
    ASSERT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
    // Without hyphens, the third UUID group starts at index 12 with the version digit, and the
    // fourth at 16 with the variant, one of 8, 9, a or b.
    EXPECT_EQ(id[12], '4');
    EXPECT_NE(std::string_view("89ab").find(id[16]), std::string_view::npos);
    seen.insert(id);
  }
  EXPECT_EQ(seen.size(), 64u);
}

TEST(RequestId, SameTextSameIdUntilSentOrChanged) {
  int made = 0;
  // The counter numbers each call to the generator, so a repeated "id1" proves that nothing new
  // was made.
  RequestIdMemory memory([&] { return "id" + std::to_string(++made); });
  EXPECT_EQ(memory.idFor("loop-1", "On my way"), "id1");
  EXPECT_EQ(memory.idFor("loop-1", "On my way"), "id1");
  EXPECT_EQ(memory.idFor("loop-2", "On my way"), "id2") << "each loop or reminder has its own";
  EXPECT_EQ(memory.idFor("loop-1", "On my way!"), "id3") << "one character changed";
  EXPECT_EQ(memory.idFor("loop-1", "On my way"), "id4") << "the first text again is new";
  memory.forget("loop-1");
  EXPECT_EQ(memory.idFor("loop-1", "On my way"), "id5");
  EXPECT_EQ(memory.idFor("loop-2", "On my way"), "id2");
}

TEST(RequestId, ReplyLeavesQuoteOutWhenQuotingMessageAlwaysWritesIt) {
  EXPECT_EQ(encode(makeReplyBody("r", "hi", true)), R"({"id":"r","text":"hi"})");
  EXPECT_EQ(encode(makeReplyBody("r", "hi", false)), R"({"id":"r","quote":false,"text":"hi"})");
  EXPECT_EQ(encode(makeMessageBody("r", "hi", true)), R"({"id":"r","quote":true,"text":"hi"})");
  EXPECT_EQ(encode(makeMessageBody("r", "hi", false)), R"({"id":"r","quote":false,"text":"hi"})");
  // An absent quote reads as nothing, not as true.
  const ReplyBody read = decode<ReplyBody>(R"({"text":"hi"})");
  EXPECT_FALSE(read.id.has_value());
  EXPECT_FALSE(read.quote.has_value());
  EXPECT_THROW(decode<MessageBody>(R"({"id":"r"})"), DecodingError);
}

}  // namespace
}  // namespace vorn::api
