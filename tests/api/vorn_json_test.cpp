// VornJSON: the shared encoder, failure reasons, lenient lists, epoch milliseconds.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <memory>
#include <stdexcept>

#include "api/coder_example.h"
#include "api/epoch_milliseconds.h"
#include "api/lossy_list.h"
#include "api/vorn_json.h"
#include "runtime/log.h"

namespace vorn::api::example {
namespace {

// The list forgives bad elements, yet the items member itself is required; only note may be
// absent. The names given in vornFields are the JSON keys, and they also form the paths in error
// messages, such as items.1.id.
struct Envelope {
  LossyList<LoopPart> items;
  std::optional<std::string> note;
  static constexpr std::string_view vornTypeName = "Envelope";
  static constexpr auto vornFields() {
    return std::tuple{field("items", &Envelope::items), field("note", &Envelope::note)};
  }
};

class LossyListTest : public testing::Test {
 protected:
  // The sink has to be declared before scoped, because members are initialised in declaration
  // order and scoped is built from it. Each test gets a new fixture, so its entries start out
  // empty.
  std::shared_ptr<log::MemorySink> sink = std::make_shared<log::MemorySink>();
  log::ScopedLogSink scoped{sink};
};

TEST_F(LossyListTest, SkipsUnreadableElementsAndLogsTheReason) {
  // Of the five elements, the first and third survive. The second has a boolean id, the fourth has
  // no id and the last is not an object. The unfamiliar kind "x" is no reason to skip, nor is the
  // absent label.
  const auto list = decode<Envelope>(
      R"({"items":[{"id":"a","kind":"book"},{"id":true,"kind":"book"},{"id":"c","kind":"x"},{"kind":"book"},7]})");
  ASSERT_EQ(list.items.elements.size(), 2U);
  EXPECT_EQ(list.items.elements[0].id, "a");
  EXPECT_EQ(list.items.elements[1].id, "c");
  const auto entries = sink->entries();
  // A fatal assertion, since the lines below index into the entries.
  ASSERT_EQ(entries.size(), 3U);
  EXPECT_EQ(entries[0].level, log::Level::error);
  EXPECT_EQ(entries[0].subsystem, "com.vorn.app");
  EXPECT_EQ(entries[0].category, "native");
  EXPECT_EQ(entries[0].message, "skipped an unreadable LoopPart: wrong type, wanted String at items.1.id");
  // Positions count elements of the source array, skipped ones included. A missing key is reported
  // at the object that lacks it, items.3, while a wrong type is reported at the member itself,
  // items.1.id.
  EXPECT_EQ(entries[1].message, "skipped an unreadable LoopPart: missing id at items.3");
  EXPECT_EQ(entries[2].message, "skipped an unreadable LoopPart: wrong type, wanted LoopPart at items.4");
}

TEST_F(LossyListTest, EmptyArrayLogsNothingAndNonArrayFails) {
  EXPECT_TRUE(decode<LossyList<LoopPart>>("[]").elements.empty());
  EXPECT_TRUE(sink->entries().empty());
  // Leniency covers the elements, not the container: an object, a null and an absent items each
  // fail the whole record.
  EXPECT_THROW((void)decode<Envelope>(R"({"items":{}})"), DecodingError);
  EXPECT_THROW((void)decode<Envelope>(R"({"items":null})"), DecodingError);
  EXPECT_THROW((void)decode<Envelope>(R"({})"), DecodingError);
}

// Lenient fields: none of them ever fails the record.
struct Lenient {
  std::vector<LoopPart> parts;
  std::optional<LoopPart> first;
  std::optional<std::int64_t> count;
  // This default is what remains when the flag is absent, null or not a boolean.
  bool flag = false;
  std::vector<LoopPart> filled;  // written, never read
  std::string id;
  static constexpr std::string_view vornTypeName = "Lenient";
  // The wrapper picks the behaviour: lenient falls back to an empty or default value, writeOnly is
  // encoded but ignored on decoding, and field makes a non-optional member such as id required.
  static constexpr auto vornFields() {
    return std::tuple{lenient("parts", &Lenient::parts), lenient("first", &Lenient::first),
                      lenient("count", &Lenient::count), lenient("flag", &Lenient::flag),
                      writeOnly("filled", &Lenient::filled), field("id", &Lenient::id)};
  }
  // The comparison includes filled, so a decoded record equals its source only when filled is
  // empty there or is copied over.
  friend bool operator==(const Lenient&, const Lenient&) = default;
};

TEST_F(LossyListTest, LenientFieldsNeverFailTheirRecord) {
  struct Case {
    const char* members;  // besides "id"
    std::size_t parts;
    std::optional<std::string> first;
    std::optional<std::int64_t> count;
    bool flag;
  };
  // No value is converted to fit: "7" and 1.5 are not counts, and 1 and "true" are not flags. A
  // first without its kind is dropped whole, while parts loses only the bad element and keeps 2 of
  // 3. In the last case first appears twice, and the unreadable 7 that comes second leaves it
  // empty although the earlier one could be read.
  const Case cases[] = {
      {"", 0, std::nullopt, std::nullopt, false},
      {R"("parts":null,"first":null,"count":null,"flag":null)", 0, std::nullopt, std::nullopt, false},
      {R"("parts":"x","first":[],"count":"7","flag":1)", 0, std::nullopt, std::nullopt, false},
      {R"("parts":{},"first":{"id":"a"},"count":1.5,"flag":"true")", 0, std::nullopt, std::nullopt, false},
      {R"("parts":[{"id":"a","kind":"x"},{"id":2},{"id":"c","kind":"x"}],"first":{"id":"f","kind":"x"},"count":3,"flag":true)",
       2, "f", 3, true},
      {R"("filled":[{"id":"a","kind":"x"}],"first":{"id":"f","kind":"x"},"first":7)", 0, std::nullopt, std::nullopt,
       false},
  };
  for (const Case& c : cases) {
    const std::string members = c.members;
    SCOPED_TRACE(members);
    // The comma is added only when there are members to follow, because {"id":"r",} would not be
    // valid JSON and would fail for the wrong reason.
    const auto value = decode<Lenient>(R"({"id":"r")" + std::string(members.empty() ? "" : ",") + members + "}");
    EXPECT_EQ(value.parts.size(), c.parts);
    EXPECT_EQ(value.first ? std::optional<std::string>(value.first->id) : std::nullopt, c.first);
    EXPECT_EQ(value.count, c.count);
    EXPECT_EQ(value.flag, c.flag);
    EXPECT_TRUE(value.filled.empty());
  }
  // Only the skipped list element is logged, as a lossy list logs it; a first that fails is silent.
  const auto entries = sink->entries();
  // The sink gathers entries across all the cases above, so a size of one also shows that a parts
  // which is null, a string or an object is passed over without a log entry.
  ASSERT_EQ(entries.size(), 1U);
  EXPECT_EQ(entries[0].message, "skipped an unreadable LoopPart: wrong type, wanted String at parts.1.id");
  // Lenient fields do not make the record lenient: its required fields still are.
  EXPECT_THROW((void)decode<Lenient>(R"({"parts":[]})"), DecodingError);
  EXPECT_THROW((void)decode<Lenient>("[]"), DecodingError);
}

TEST(LenientFields, EncodeListsAndFlagsAlwaysAndOptionalsWhenPresent) {
  Lenient value;
  value.id = "r";
  // The empty optionals count and first leave no key at all, while empty lists and a false flag
  // are still written. Keys are sorted, not in the order of vornFields.
  EXPECT_EQ(encode(value), R"({"filled":[],"flag":false,"id":"r","parts":[]})");
  value.count = 4;
  value.filled.push_back(LoopPart{"p", LoopPart::Kind("x"), std::nullopt});
  const std::string text = encode(value);
  EXPECT_EQ(text, R"({"count":4,"filled":[{"id":"p","kind":"x"}],"flag":false,"id":"r","parts":[]})");
  Lenient back = decode<Lenient>(text);
  EXPECT_TRUE(back.filled.empty());
  // Decoding drops filled, so it must be put back by hand before the two records can compare
  // equal.
  back.filled = value.filled;
  EXPECT_EQ(back, value);
}

TEST(VornJSONReason, DescribesEachKindAndOtherErrorsByTypeName) {
  const auto reasonOf = [](std::string_view json) {
    try {
      (void)decode<std::vector<LoopPart>>(json);
    } catch (const DecodingError& error) {
      return VornJSON::reason(error);
    }
    // Reached only when decoding succeeds, so an unexpected success shows up as a readable
    // mismatch in the checks below.
    return std::string("decoded");
  };
  EXPECT_EQ(reasonOf(R"([{"id":"a","kind":"b"},{"id":"b","kind":"b","label":3}])"),
            "wrong type, wanted String at 1.label");
  EXPECT_EQ(reasonOf(R"([{"id":null,"kind":"b"}])"), "null, wanted String at 0.id");
  EXPECT_EQ(reasonOf(R"([{"id":"a"}])"), "missing kind at 0");
  // Malformed text and a wrong top-level type have no path to report, so the reason ends right
  // after "at ".
  EXPECT_EQ(reasonOf("[1,"), "unreadable at ");
  EXPECT_EQ(reasonOf("{}"), "wrong type, wanted Array<LoopPart> at ");
  // For errors other than DecodingError the reason is the bare type name, without namespace; the
  // message "x" does not appear in it.
  EXPECT_EQ(VornJSON::reason(std::runtime_error("x")), "runtime_error");
  EXPECT_EQ(VornJSON::reason(EncodingError("x")), "EncodingError");
  EXPECT_EQ(VornJSON::log().subsystem(), "com.vorn.app");
}

TEST(VornJSONEncode, SameValueSameBytes) {
  const JSONValue value = decode<JSONValue>(R"({"z":1,"a":{"y":[1,2],"b":"\/"}})");
  // Sorting applies at every depth, while the array keeps its order. The escaped slash is decoded
  // to a plain one and escaped again on the way out.
  EXPECT_EQ(VornJSON::encode(value), R"({"a":{"b":"\/","y":[1,2]},"z":1})");
  // Encoding is stable over a round trip: decoding the text and encoding it again gives the same
  // bytes.
  EXPECT_EQ(VornJSON::encode(value), VornJSON::encode(decode<JSONValue>(VornJSON::encode(value))));
}

TEST(EpochMilliseconds, RoundsHalvesAwayFromZero) {
  using namespace std::chrono;
  // The tick of system_clock differs between standard libraries, so offsets are cast to its own
  // duration before a time point is built.
  const auto at = [](auto offset) { return system_clock::time_point(duration_cast<system_clock::duration>(offset)); };
  EXPECT_EQ(epochMilliseconds(at(microseconds(1600))), 2);
  EXPECT_EQ(epochMilliseconds(at(microseconds(1400))), 1);
  // -1600 microseconds are -1.6 ms and round to -2; plain truncation would give -1. The exact
  // halves below, 0.5 and -0.5 ms, go to 1 and -1.
  EXPECT_EQ(epochMilliseconds(at(microseconds(-1600))), -2);
  EXPECT_EQ(epochMilliseconds(at(microseconds(-400))), 0);
  EXPECT_EQ(epochMilliseconds(at(microseconds(500))), 1);
  EXPECT_EQ(epochMilliseconds(at(microseconds(-500))), -1);
  EXPECT_EQ(epochMilliseconds(at(seconds(1700000000))), 1700000000000);
  // Time points with a floating-point duration are accepted too: -0.0016 s is -1.6 ms, hence -2.
  EXPECT_EQ(epochMilliseconds(time_point<system_clock, duration<double>>(duration<double>(-0.0016))), -2);
  EXPECT_EQ(epochMilliseconds(time_point_cast<milliseconds>(at(milliseconds(42)))), 42);
}

TEST(EpochMilliseconds, TheWayBackRefusesWhatTheTimeTypeCannotHold) {
  using namespace std::chrono;
  EXPECT_EQ(timeFromEpochMilliseconds(1700000000123), system_clock::time_point(milliseconds(1700000000123)));
  EXPECT_EQ(timeFromEpochMilliseconds(-1), system_clock::time_point(milliseconds(-1)));
  EXPECT_EQ(epochMilliseconds(*timeFromEpochMilliseconds(-86400000)), -86400000);
  // The extremes of the 64-bit range do not fit once milliseconds are scaled to finer clock ticks,
  // so the answer is nullopt instead of an overflowed time.
  EXPECT_EQ(timeFromEpochMilliseconds(std::numeric_limits<std::int64_t>::max()), std::nullopt);
  EXPECT_EQ(timeFromEpochMilliseconds(std::numeric_limits<std::int64_t>::min()), std::nullopt);
  // The cast truncates, which makes this the last whole millisecond the clock can hold. With
  // nanosecond ticks it is 9223372036854, and one more is refused.
  const auto limit = duration_cast<milliseconds>(system_clock::duration::max()).count();
  EXPECT_TRUE(timeFromEpochMilliseconds(limit).has_value());
  EXPECT_EQ(timeFromEpochMilliseconds(limit + 1), std::nullopt);
  // The clamped variant takes the same inputs but settles on the nearest end of the clock's range
  // instead of returning nullopt; values that fit, such as 5, pass unchanged.
  EXPECT_EQ(clampedTimeFromEpochMilliseconds(std::numeric_limits<std::int64_t>::max()), system_clock::time_point::max());
  EXPECT_EQ(clampedTimeFromEpochMilliseconds(std::numeric_limits<std::int64_t>::min()), system_clock::time_point::min());
  EXPECT_EQ(clampedTimeFromEpochMilliseconds(5), system_clock::time_point(milliseconds(5)));
}

}  // namespace
}  // namespace vorn::api::example
