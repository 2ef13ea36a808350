// JSONValue: decoding order of kinds, equality and hashing, jsonText.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "api/coder.h"

namespace vorn::api {
namespace {

TEST(JSONValue, DecodesEachKind) {
  EXPECT_EQ(decode<JSONValue>("1").kind(), JSONValue::Kind::number);
  EXPECT_EQ(decode<JSONValue>("true").kind(), JSONValue::Kind::boolean);
  EXPECT_EQ(decode<JSONValue>("\"1\"").kind(), JSONValue::Kind::string);
  EXPECT_EQ(decode<JSONValue>("null").kind(), JSONValue::Kind::null);
  EXPECT_EQ(decode<JSONValue>("{}"), JSONValue(JSONValue::Object{}));
  EXPECT_EQ(decode<JSONValue>("[]"), JSONValue(JSONValue::Array{}));
  const JSONValue nested = decode<JSONValue>(R"({"a":[1,{"b":null}],"c":"d"})");
  ASSERT_NE(nested.find("a"), nullptr);
  EXPECT_EQ(*nested.find("a"), JSONValue(JSONValue::Array{1, JSONValue::Object{{"b", nullptr}}}));
  EXPECT_EQ(nested.find("zz"), nullptr);
  // 2^64 - 1 has no exact double, so both sides round to 2^64 and the comparison is made on the
  // rounded value.
  EXPECT_EQ(decode<JSONValue>("18446744073709551615"), JSONValue(18446744073709551615.0));
  // Integers beyond 64 bits read as doubles, wherever they are; strings stay as they are.
  EXPECT_EQ(decode<JSONValue>(R"({"big":100000000000000000000,"neg":-9223372036854775809,"s":"123456789012345678901234"})"),
            JSONValue(JSONValue::Object{{"big", 1e20}, {"neg", -9223372036854775809.0}, {"s", "123456789012345678901234"}}));
  // The first element is a string that opens with an escaped quote, so its digits must still be
  // taken as text and not as an oversized integer. The second, 2^64, is the first integer past the
  // unsigned 64-bit range.
  EXPECT_EQ(decode<JSONValue>(R"(["\"99999999999999999999999",18446744073709551616])"),
            JSONValue(JSONValue::Array{"\"99999999999999999999999", 18446744073709551616.0}));
  // Reading big integers as doubles does not stretch to overflow: 1e400 is above the largest
  // double, about 1.8e308, and throws instead of turning into infinity.
  EXPECT_THROW((void)decode<JSONValue>("[1e400]"), DecodingError);
  // The leading zero makes 01 invalid JSON, and an oversized integer in the same text must not get
  // it accepted.
  EXPECT_THROW((void)decode<JSONValue>("[01, 100000000000000000000]"), DecodingError);
}

// Both sides are JSON texts that are decoded before they are compared, so a case can tell apart
// spellings such as 1 and 1.0 that a built value could not.
struct EqualityCase {
  const char* a;
  const char* b;
  bool equal;
};

class JSONValueEquality : public testing::TestWithParam<EqualityCase> {};

TEST_P(JSONValueEquality, ComparesAndHashesConsistently) {
  const auto& c = GetParam();
  const JSONValue a = decode<JSONValue>(c.a);
  const JSONValue b = decode<JSONValue>(c.b);
  EXPECT_EQ(a == b, c.equal) << c.a << " vs " << c.b;
  // Only equal pairs have to share a hash; unequal values may collide, so nothing is asked of them
  // here.
  if (c.equal) {
    EXPECT_EQ(hashValue(a), hashValue(b)) << c.a;
  }
}

// Numbers compare by value whatever their spelling, but never equal a boolean or a string. Object
// member order is ignored while array order counts, and a member holding null is not the same as
// an absent one: {"a":1} differs from {"a":1,"b":null}.
INSTANTIATE_TEST_SUITE_P(Rules, JSONValueEquality,
                         testing::Values(EqualityCase{"0", "-0.0", true}, EqualityCase{"0", "-0", true},
                                         EqualityCase{"1", "1.0", true}, EqualityCase{"1", "true", false},
                                         EqualityCase{"1", "\"1\"", false}, EqualityCase{"null", "null", true},
                                         EqualityCase{"null", "false", false}, EqualityCase{"{}", "[]", false},
                                         EqualityCase{R"({"a":1,"b":[2,3]})", R"({"b":[2,3],"a":1})", true},
                                         EqualityCase{R"({"a":1})", R"({"a":1,"b":null})", false},
                                         EqualityCase{"[1,2]", "[2,1]", false},
                                         EqualityCase{"\"é\"", "\"\\u00e9\"", true}));

TEST(JSONValue, NaNEqualsNothing) {
  const JSONValue nan(std::numeric_limits<double>::quiet_NaN());
  EXPECT_FALSE(nan == nan);
  // Equality goes down into the elements, so one NaN makes two otherwise identical arrays unequal.
  EXPECT_FALSE(JSONValue(JSONValue::Array{nan}) == JSONValue(JSONValue::Array{nan}));
  // The two zeros compare equal but differ in their sign bit, so a hash taken straight from the
  // bits would break the rule that equal values hash alike.
  EXPECT_EQ(hashValue(JSONValue(0.0)), hashValue(JSONValue(-0.0)));
  EXPECT_NE(hashValue(JSONValue(1)), hashValue(JSONValue(true)));
}

// An empty text is the expected result for a value that JSON cannot express.
struct TextCase {
  JSONValue value;
  const char* text;
};

class JsonTextCase : public testing::TestWithParam<TextCase> {};

TEST_P(JsonTextCase, WritesCompactText) { EXPECT_EQ(jsonText(GetParam().value), GetParam().text); }

// Whole numbers are written as plain digits up to 2^53 - 1; 2^53 itself already takes the exponent
// form 9.007199254740992e+15. Keys come out sorted, so the object built as b, a is written a, b,
// and slashes are escaped. A NaN or infinity at any depth empties the whole text, not just its own
// member.
INSTANTIATE_TEST_SUITE_P(
    Rules, JsonTextCase,
    testing::Values(TextCase{3, "3"}, TextCase{2.5, "2.5"}, TextCase{false, "false"}, TextCase{nullptr, "null"},
                    TextCase{JSONValue::Array{}, "[]"}, TextCase{JSONValue::Object{}, "{}"},
                    TextCase{"a", "\"a\""}, TextCase{"http://x/y", R"("http:\/\/x\/y")"},
                    TextCase{-0.0, "-0"}, TextCase{0.1, "0.1"}, TextCase{-1234567.0, "-1234567"},
                    TextCase{9007199254740991.0, "9007199254740991"},
                    TextCase{1e300, "1e+300"},
                    TextCase{9007199254740992.0, "9.007199254740992e+15"}, TextCase{1e19, "1e+19"},
                    TextCase{29223372036854775808.5, "2.9223372036854776e+19"},
                    TextCase{1.5e-7, "1.5e-07"},
                    TextCase{JSONValue::Object{{"b", 1}, {"a", JSONValue::Array{true, nullptr, "x"}}},
                             R"({"a":[true,null,"x"],"b":1})"},
                    TextCase{std::numeric_limits<double>::infinity(), ""},
                    TextCase{JSONValue::Object{{"n", std::nan("")}}, ""}));

TEST(JSONValue, NumbersReadBackBitForBit) {
  // The list runs from the smallest subnormal, 5e-324, to the largest finite double.
  // 9007199254740993.0 is 2^53 + 1, which the literal already rounds to 2^53, so the round trip
  // starts from that value.
  for (const double d : {0.1, 1.0 / 3, 123456789.123456789, 5e-324, 1.7976931348623157e308, 9007199254740993.0,
                         -2.2250738585072014e-308, 1e21, 4294967296.5, 18446744073709551616.0,
                         -9223372036854775808.0, 29223372036854775808.5}) {
    const JSONValue decoded = decode<JSONValue>(jsonText(JSONValue(d)));
    ASSERT_TRUE(decoded.isNumber());
    const double back = std::get<double>(decoded.storage());
    // Comparing bytes is stricter than ==, which would accept a zero of the wrong sign.
    EXPECT_EQ(std::memcmp(&back, &d, sizeof d), 0) << jsonText(JSONValue(d));
  }
}

}  // namespace
}  // namespace vorn::api
