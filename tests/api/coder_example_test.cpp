// The declaration form of api/coder.h compiles and round-trips.
#include <gtest/gtest.h>

#include "api/coder_example.h"

namespace vorn::api::example {
namespace {

TEST(CoderExample, RecordDeclarationRoundTrips) {
  // The optional keys are left out on purpose; the word "self" has to map to selfValue.
  LoopRow row = decode<LoopRow>(R"({"id":"l1","parts":[{"id":"p1","kind":"self"}],"payload":null,
      "priority":2,"confidence":0.5,"counts":{"a":1},"state":"pending","pinned":true})");
  EXPECT_EQ(row.id, "l1");
  ASSERT_EQ(row.parts.size(), 1U);
  EXPECT_EQ(row.parts[0].kind, LoopPart::Kind::Case::selfValue);
  EXPECT_TRUE(row.pinned);
  EXPECT_EQ(decode<LoopRow>(encode(row)), row);
  // Equal rows must hash alike, or lookups in hashed containers would miss.
  EXPECT_EQ(std::hash<LoopRow>{}(row), std::hash<LoopRow>{}(decode<LoopRow>(encode(row))));
  // QrResponse has accountId but no id member, so it must not count as identifiable.
  static_assert(Identifiable<LoopRow> && Identifiable<LoopPart> && !Identifiable<QrResponse>);
  static_assert(!std::is_same_v<CheckState, OtherState>);
  EXPECT_EQ(identity(row), "l1");
}

}  // namespace
}  // namespace vorn::api::example
