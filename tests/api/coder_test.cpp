// The wire conventions of the generic coder: presence kinds, value types, enums, encoding.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <thread>

#include "api/coder_example.h"
#include "api/vorn_json.h"

namespace vorn::api::example {
namespace {

// Every required field present; the cases below replace or remove one member.
const JSONValue::Object kBaseRow = [] {
  // Optional keys and pinned are left out, so a case about one of them adds a member instead of
  // replacing one.
  JSONValue::Object row;
  row["confidence"] = 0.5;
  row["counts"] = JSONValue::Object{{"a", 1}};
  row["id"] = "loop-1";
  row["parts"] = JSONValue::Array{JSONValue::Object{{"id", "p1"}, {"kind", "book"}}};
  row["payload"] = JSONValue::Object{{"x", true}};
  row["priority"] = 2;
  row["state"] = "pending";
  return row;
}();

constexpr std::string_view kAbsent = "<absent>";

// Builds the row as text so that the member keeps its exact spelling; going through JSONValue
// could change 1e19 or 3.0 before the decoder sees it. The key is erased first, so it cannot
// appear twice, and is then added at the end: for priority and 1.5 the closing brace is cut off
// and ,"priority":1.5} is appended. The comma is dropped if no other member is left.
std::string rowWith(std::string_view key, std::string_view rawJson) {
  JSONValue::Object row = kBaseRow;
  row.erase(std::string(key));
  std::string text = jsonText(JSONValue(row));
  if (rawJson == kAbsent) return text;
  text.pop_back();
  return text + (row.empty() ? "" : ",") + "\"" + std::string(key) + "\":" + std::string(rawJson) + "}";
}

struct PresenceCase {
  // The views point to string literals. Text built at run time would be gone by the time the case
  // runs.
  std::string_view key;
  std::string_view json;                       // kAbsent removes the key
  std::string_view failure;                    // VornJSON::reason of the failure, empty on success
  // Left empty in the failure cases. Calling an empty std::function throws, so a case with no
  // failure text has to supply a check.
  std::function<bool(const LoopRow&)> check;   // on success
};

class Presence : public testing::TestWithParam<PresenceCase> {};

// A failure is compared as whole text, so the kind of error, the wanted type and the dotted path
// are all fixed. List positions count from 0: parts.1 is the second part. A missing member is
// reported at the record that lacks it, so at the top level nothing follows "at".
TEST_P(Presence, DecodesOrFailsWithPath) {
  const PresenceCase& c = GetParam();
  const std::string json = rowWith(c.key, c.json);
  if (c.failure.empty()) {
    const LoopRow row = decode<LoopRow>(json);
    EXPECT_TRUE(c.check(row)) << json;
  } else {
    try {
      (void)decode<LoopRow>(json);
      // Reached when the decode succeeds although the case expects an error.
      ADD_FAILURE() << "decoded " << json;
    } catch (const DecodingError& error) {
      EXPECT_EQ(VornJSON::reason(error), c.failure) << json;
    }
  }
}

// The returned check copies the view and not its text, so raw has to be a literal or outlive the
// suite.
const auto stateIs = [](std::string_view raw, bool unknown) {
  return [=](const LoopRow& row) { return row.state.rawValue() == raw && row.state.isUnknown() == unknown; };
};

// Integers are judged by value, not spelling: 3.0 and -2e3 are accepted, 1.5 is unreadable, and
// 9223372036854775807 is the last value that fits, so ...808 is refused. Doubles also take whole
// numbers beyond that range. Required enums accept any present JSON and keep it as text, with
// object keys sorted and slashes escaped. Keys match by exact case, so "Id" is an unlisted key and
// is ignored.
INSTANTIATE_TEST_SUITE_P(
    Rules, Presence,
    testing::Values(
        // required
        PresenceCase{"id", kAbsent, "missing id at ", {}},
        PresenceCase{"id", "null", "null, wanted String at id", {}},
        PresenceCase{"id", "7", "wrong type, wanted String at id", {}},
        PresenceCase{"id", "true", "wrong type, wanted String at id", {}},
        PresenceCase{"id", "\"\"", "", [](const LoopRow& r) { return r.id.empty(); }},
        PresenceCase{"priority", "\"2\"", "wrong type, wanted Int at priority", {}},
        PresenceCase{"priority", "1.5", "unreadable at priority", {}},
        PresenceCase{"priority", "9223372036854775808", "unreadable at priority", {}},
        PresenceCase{"priority", "1e19", "unreadable at priority", {}},
        PresenceCase{"priority", "100000000000000000000", "unreadable at priority", {}},
        PresenceCase{"confidence", "-100000000000000000000", "",
                     [](const LoopRow& r) { return r.confidence == -1e20; }},
        PresenceCase{"priority", "-9223372036854775808", "",
                     [](const LoopRow& r) { return r.priority == std::numeric_limits<std::int64_t>::min(); }},
        PresenceCase{"priority", "9223372036854775807", "",
                     [](const LoopRow& r) { return r.priority == std::numeric_limits<std::int64_t>::max(); }},
        PresenceCase{"priority", "3.0", "", [](const LoopRow& r) { return r.priority == 3; }},
        PresenceCase{"priority", "-2e3", "", [](const LoopRow& r) { return r.priority == -2000; }},
        PresenceCase{"confidence", "1", "", [](const LoopRow& r) { return r.confidence == 1.0; }},
        PresenceCase{"confidence", "18446744073709551615", "",
                     [](const LoopRow& r) { return r.confidence == 18446744073709551615.0; }},
        PresenceCase{"confidence", "false", "wrong type, wanted Double at confidence", {}},
        PresenceCase{"parts", "null", "null, wanted Array<LoopPart> at parts", {}},
        PresenceCase{"parts", "{}", "wrong type, wanted Array<LoopPart> at parts", {}},
        PresenceCase{"parts", "[]", "", [](const LoopRow& r) { return r.parts.empty(); }},
        PresenceCase{"parts", R"([{"id":"a","kind":"book"},{"kind":"book"}])", "missing id at parts.1", {}},
        PresenceCase{"parts", R"([{"id":"a","kind":"book"},null])", "null, wanted LoopPart at parts.1", {}},
        PresenceCase{"parts", R"([{"id":false,"kind":"book"}])", "wrong type, wanted String at parts.0.id", {}},
        PresenceCase{"parts", R"([{"id":"a"}])", "missing kind at parts.0", {}},
        PresenceCase{"counts", R"({"a":1.5})", "unreadable at counts.a", {}},
        PresenceCase{"counts", R"({"a":null})", "null, wanted Int at counts.a", {}},
        PresenceCase{"counts", "{}", "", [](const LoopRow& r) { return r.counts.empty(); }},
        // optional
        PresenceCase{"account_id", kAbsent, "", [](const LoopRow& r) { return !r.accountId; }},
        PresenceCase{"account_id", "null", "", [](const LoopRow& r) { return !r.accountId; }},
        PresenceCase{"account_id", "5", "wrong type, wanted String at account_id", {}},
        PresenceCase{"account_id", "\"a\"", "", [](const LoopRow& r) { return r.accountId == "a"; }},
        PresenceCase{"updated_at", "2.5", "unreadable at updated_at", {}},
        PresenceCase{"updated_at", "\"5\"", "wrong type, wanted Int at updated_at", {}},
        PresenceCase{"tags", kAbsent, "", [](const LoopRow& r) { return !r.tags; }},
        PresenceCase{"tags", "null", "", [](const LoopRow& r) { return !r.tags; }},
        PresenceCase{"tags", "[]", "", [](const LoopRow& r) { return r.tags && r.tags->empty(); }},
        PresenceCase{"tags", R"(["a",null])", "null, wanted String at tags.1", {}},
        PresenceCase{"tags", R"("a")", "wrong type, wanted Array<String> at tags", {}},
        PresenceCase{"links", R"([{"t":"x"},{"t":1}])", "wrong type, wanted String at links.1.t", {}},
        PresenceCase{"links", R"([{"t":"x"}])", "",
                     [](const LoopRow& r) { return r.links && r.links->at(0).at("t") == "x"; }},
        // default false
        PresenceCase{"pinned", kAbsent, "", [](const LoopRow& r) { return !r.pinned; }},
        PresenceCase{"pinned", "null", "", [](const LoopRow& r) { return !r.pinned; }},
        PresenceCase{"pinned", "true", "", [](const LoopRow& r) { return r.pinned.wrappedValue; }},
        PresenceCase{"pinned", "\"true\"", "wrong type, wanted Bool at pinned", {}},
        PresenceCase{"pinned", "1", "wrong type, wanted Bool at pinned", {}},
        // string enums: any present value
        PresenceCase{"state", kAbsent, "missing state at ", {}},
        PresenceCase{"state", "\"nudged\"", "", stateIs("nudged", false)},
        PresenceCase{"state", "\"Nudged\"", "", stateIs("Nudged", true)},
        PresenceCase{"state", "\"\"", "", stateIs("", true)},
        PresenceCase{"state", "null", "", stateIs("null", true)},
        PresenceCase{"state", "3", "", stateIs("3", true)},
        PresenceCase{"state", "-2.5", "", stateIs("-2.5", true)},
        PresenceCase{"state", "true", "", stateIs("true", true)},
        PresenceCase{"state", "[1,\"a/b\"]", "", stateIs(R"([1,"a\/b"])", true)},
        PresenceCase{"state", R"({"b":null,"a":{}})", "", stateIs(R"({"a":{},"b":null})", true)},
        PresenceCase{"check_state", "null", "", [](const LoopRow& r) { return !r.checkState; }},
        PresenceCase{"check_state", "false", "",
                     [](const LoopRow& r) { return r.checkState && r.checkState->rawValue() == "false"; }},
        // JSONValue: any present value
        PresenceCase{"payload", kAbsent, "missing payload at ", {}},
        PresenceCase{"payload", "null", "", [](const LoopRow& r) { return r.payload.isNull(); }},
        PresenceCase{"payload", "\"1\"", "", [](const LoopRow& r) { return r.payload == JSONValue("1"); }},
        PresenceCase{"extra", "null", "", [](const LoopRow& r) { return !r.extra; }},
        PresenceCase{"extra", R"({"k":null})", "",
                     [](const LoopRow& r) { return r.extra && r.extra->at("k").isNull(); }},
        PresenceCase{"extra", "[]", "wrong type, wanted Dictionary<String, JSONValue> at extra", {}},
        // unknown keys
        PresenceCase{"Id", "5", "", [](const LoopRow& r) { return r.id == "loop-1"; }},
        PresenceCase{"unlisted", R"({"deep":[1,2]})", "", [](const LoopRow& r) { return r.id == "loop-1"; }}));

// The second text has the same members in reverse order and one unlisted key. Neither may affect
// equality or the hash.
TEST(Coder, MemberOrderAndExtraMembersDoNotMatter) {
  const LoopRow a = decode<LoopRow>(
      R"({"id":"x","parts":[],"payload":1,"priority":1,"confidence":0,"counts":{},"state":"done"})");
  const LoopRow b = decode<LoopRow>(
      R"({"state":"done","extra_key":[1],"counts":{},"confidence":0,"priority":1,"payload":1,"parts":[],"id":"x"})");
  EXPECT_EQ(a, b);
  EXPECT_EQ(std::hash<LoopRow>{}(a), std::hash<LoopRow>{}(b));
}

// Absent optionals write no member, but empty lists, empty maps, zeros and a false flag are
// written, so the required keys are there when the text is decoded again.
TEST(Coder, EncodingWritesSortedKeysOmitsAbsentOptionalsAndWritesFlags) {
  LoopRow row;
  row.id = "x";
  row.state = CheckState::Case::pending;
  // An empty JSONValue is null, and as a required member it is written as null instead of being
  // left out.
  row.payload = JSONValue();
  // An unknown value is written as a string, so the text 3 becomes "3" and not a number.
  row.checkState = CheckState::unknown("3");
  EXPECT_EQ(encode(row),
            R"({"check_state":"3","confidence":0,"counts":{},"id":"x","parts":[],"payload":null,)"
            R"("pinned":false,"priority":0,"state":"pending"})");
  // absent and null optionals decode alike and both write no member
  const std::string withNulls = rowWith("account_id", "null");
  EXPECT_EQ(encode(decode<LoopRow>(withNulls)), encode(decode<LoopRow>(rowWith("account_id", kAbsent))));
  // Encoding the same row twice has to give identical text.
  EXPECT_EQ(encode(row), encode(row));
}

// Declared out of key order on purpose.
struct Unsorted {
  std::string zeta;
  std::int64_t alpha = 0;
  // Has three states: no value writes no member, a held null writes null, and any other value is
  // written as it is.
  std::optional<JSONValue> middle;
  static constexpr std::string_view vornTypeName = "Unsorted";
  static constexpr auto vornFields() {
    return std::tuple{field("zeta", &Unsorted::zeta), field("alpha", &Unsorted::alpha),
                      field("middle", &Unsorted::middle)};
  }
};

TEST(Coder, KeysAreWrittenInAscendingOrderWhateverTheDeclarationOrder) {
  // The held null is kept and the keys come out as alpha, middle, zeta although zeta is declared
  // first.
  EXPECT_EQ(encode(Unsorted{"z", 1, JSONValue()}), R"({"alpha":1,"middle":null,"zeta":"z"})");
  EXPECT_EQ(encode(Unsorted{"z", 1, std::nullopt}), R"({"alpha":1,"zeta":"z"})");
  EXPECT_EQ(encode(QrResponse{"a", "L", true}), R"({"accountId":"a","account_label":"L","linked":true})");
  // account_id is not the key of any field here, so its value must not end up in accountId; the
  // missing linked reads as false.
  const auto qr = decode<QrResponse>(R"({"account_label":"L","accountId":"a","account_id":"wrong"})");
  EXPECT_EQ(qr, (QrResponse{"a", "L", false}));
}

// A value is identified by its wire text. Building one as unknown from a listed word therefore
// equals the listed case, and both must hash alike. Matching is case-sensitive.
TEST(Coder, EnumsKeepUnknownTextAndWriteItBackAsString) {
  EXPECT_EQ(CheckState("pending"), CheckState::Case::pending);
  EXPECT_EQ(CheckState("pending").value(), CheckState::Case::pending);
  EXPECT_TRUE(CheckState("PENDING").isUnknown());
  EXPECT_EQ(CheckState::unknown("pending"), CheckState::Case::pending);
  EXPECT_EQ(std::hash<CheckState>{}(CheckState::unknown("pending")),
            std::hash<CheckState>{}(CheckState::Case::pending));
  EXPECT_NE(CheckState("pending"), CheckState("done"));
  // A number read into an enum comes back as a string: 3 becomes "3". The same happens to null
  // inside a list, so the output can differ from the input in JSON type.
  EXPECT_EQ(encode(decode<CheckState>("3")), "\"3\"");
  EXPECT_EQ(encode(decode<CheckState>("\"misspelt\"")), "\"misspelt\"");
  EXPECT_EQ(encode(decode<std::vector<CheckState>>("[null,\"done\"]")), R"(["null","done"])");
  EXPECT_EQ(LoopPart::Kind("self"), LoopPart::Kind::Case::selfValue);
  EXPECT_EQ(LoopPart::Kind(LoopPart::Kind::Case::selfValue).rawValue(), "self");
}

TEST(Coder, StringsRoundTripWithEscapes) {
  // The std::string at the front makes the + append the NUL character; with a bare literal it
  // would be pointer arithmetic. The NUL is added separately because conversion from a literal
  // stops at the first one.
  const std::string text = std::string("a/b\"c\\d\n\t\x01\x1f é ✓ \xF0\x9F\x98\x80") + '\0' + "end";
  const std::string json = encode(text);
  EXPECT_EQ(json, "\"a\\/b\\\"c\\\\d\\n\\t\\u0001\\u001f é ✓ \xF0\x9F\x98\x80\\u0000end\"");
  EXPECT_EQ(decode<std::string>(json), text);
  // Invalid UTF-8 from code is written as U+FFFD rather than as invalid JSON.
  EXPECT_EQ(encode(std::string("a\xFF" "b")), "\"a\xEF\xBF\xBD" "b\"");
}

TEST(Coder, HostileInputFailsCleanly) {
  // 100000 open brackets would exhaust the stack of a decoder that recursed without a limit.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  // Besides the deep nesting these are a cut-off object, a string with invalid UTF-8, empty input,
  // text after the value, and a number too large for a double. They all have to fail as the same
  // kind of error, with an empty path.
  for (const std::string& input : {deep, std::string("{\"id\":"), std::string("\"\xFF\""), std::string(),
                                   std::string("[1,2] 3"), std::string("1e400")}) {
    try {
      (void)decode<JSONValue>(input);
      // The nested input has 200000 characters, so the message shows only its beginning.
      ADD_FAILURE() << "decoded " << input.substr(0, 20);
    } catch (const DecodingError& error) {
      EXPECT_EQ(error.kind(), DecodingError::Kind::dataCorrupted);
      EXPECT_EQ(VornJSON::reason(error), "unreadable at ");
    }
  }
  // The limit also has to hold for a value nested inside a record, not only for a whole document.
  const std::string deepPayload = rowWith("payload", std::string(kMaxDepth + 5, '[') + std::string(kMaxDepth + 5, ']'));
  EXPECT_THROW((void)decode<LoopRow>(deepPayload), DecodingError);
  // Slightly below the limit has to decode, so the cap cannot be tightened without this failing.
  const std::string fine = std::string(kMaxDepth - 2, '[') + std::string(kMaxDepth - 2, ']');
  EXPECT_NO_THROW((void)decode<JSONValue>(fine));
  // An element from a parser that allows deeper nesting still meets the cap.
  simdjson::dom::parser deeper(1 << 20);
  // The second argument raises the parser's own depth limit to four times the cap. Text nested to
  // twice the cap then parses, and the refusal has to come from the decoder's own count.
  ASSERT_EQ(deeper.allocate(1 << 16, 4 * kMaxDepth), simdjson::SUCCESS);
  const simdjson::padded_string tooDeep(std::string(2 * kMaxDepth, '[') + std::string(2 * kMaxDepth, ']'));
  // Points into memory owned by the parser, so deeper has to stay alive while root is used.
  simdjson::dom::element root;
  ASSERT_EQ(deeper.parse(tooDeep).get(root), simdjson::SUCCESS);
  EXPECT_THROW((void)decodeElement<JSONValue>(root), DecodingError);
  // Takes the first level through the list coder, which has to count towards the depth as well.
  EXPECT_THROW((void)decodeElement<std::vector<JSONValue>>(root), DecodingError);
}

// JSON has no spelling for infinity or NaN, so encoding has to throw instead of writing text that
// no parser accepts.
TEST(Coder, NonFiniteDoublesCannotBeEncoded) {
  LoopRow row;
  row.confidence = std::numeric_limits<double>::infinity();
  EXPECT_THROW((void)VornJSON::encode(row), EncodingError);
  // Made finite again, so that the second error can come only from the NaN inside the payload.
  row.confidence = 0;
  row.payload = JSONValue(JSONValue::Array{std::numeric_limits<double>::quiet_NaN()});
  EXPECT_THROW((void)VornJSON::encode(row), EncodingError);
}

TEST(Coder, RecordEqualityFollowsFieldRules) {
  LoopRow a = decode<LoopRow>(rowWith("payload", "0"));
  // Zero and negative zero compare equal as doubles but differ in their bits, so a hash taken from
  // the raw bits would break the rule that equal rows hash alike.
  LoopRow b = decode<LoopRow>(rowWith("payload", "-0.0"));
  EXPECT_EQ(a, b);
  EXPECT_EQ(std::hash<LoopRow>{}(a), std::hash<LoopRow>{}(b));
  b.pinned = true;
  EXPECT_NE(a, b);
  // Starts again from an equal row, so that accountId is the one difference.
  b = a;
  b.accountId = "";
  EXPECT_NE(a, b);  // present-but-empty differs from absent
  // A hash may collide in general; this expects presence to be part of the hash, so an empty
  // string and no value give different results.
  EXPECT_NE(std::hash<LoopRow>{}(a), std::hash<LoopRow>{}(b));
}

// A record that holds a list of itself.
struct Thread {
  std::string id;
  // A list of the type inside itself is allowed because std::vector accepts an incomplete element
  // type. The member is required, so a leaf has to write an empty list.
  std::vector<Thread> replies;
  static constexpr std::string_view vornTypeName = "Thread";
  static constexpr auto vornFields() { return std::tuple{field("id", &Thread::id), field("replies", &Thread::replies)}; }
  friend bool operator==(const Thread&, const Thread&) = default;
};

TEST(Coder, RecursiveRecordsDecodeUpToTheDepthCap) {
  const auto thread = decode<Thread>(R"({"id":"a","replies":[{"id":"b","replies":[]},{"id":"c","replies":[{"id":"d","replies":[]}]}]})");
  EXPECT_EQ(thread.replies.at(1).replies.at(0).id, "d");
  EXPECT_EQ(decode<Thread>(encode(thread)), thread);
  std::string deep;
  std::string closing;
  // Each round opens an object and a list, so the text is nested to 2 * kMaxDepth. The closing
  // text matches it, which leaves depth as the reason for the failure.
  for (std::size_t i = 0; i < kMaxDepth; ++i) {
    deep += R"({"id":"x","replies":[)";
    closing += "]}";
  }
  deep += closing;
  EXPECT_THROW((void)decode<Thread>(deep), DecodingError);
}

// Wraps a record in a single field, so that a repeated key meets a nested value that is already
// filled.
struct Holder {
  LoopPart part;
  static constexpr std::string_view vornTypeName = "Holder";
  static constexpr auto vornFields() { return std::tuple{field("part", &Holder::part)}; }
};

// The later value replaces the earlier one as a whole. The first part has the label "L" and the
// second has none, so a decoder that filled the same object twice would leave "L" behind. Records,
// maps and JSONValue are each checked.
TEST(Coder, RepeatedKeysKeepOnlyTheLastValue) {
  const auto holder = decode<Holder>(R"({"part":{"id":"1","kind":"x","label":"L"},"part":{"id":"2","kind":"y"}})");
  EXPECT_EQ(holder.part, (LoopPart{"2", LoopPart::Kind("y"), std::nullopt}));
  const auto parts = decode<std::map<std::string, LoopPart>>(
      R"({"a":{"id":"1","kind":"x","label":"L"},"a":{"id":"2","kind":"y"}})");
  EXPECT_EQ(parts.at("a"), (LoopPart{"2", LoopPart::Kind("y"), std::nullopt}));
  EXPECT_EQ(decode<JSONValue>(R"({"a":{"x":1},"a":{"y":2}})"), decode<JSONValue>(R"({"a":{"y":2}})"));
}

// A JSON document carried as a string, decoded while the outer document is being read.
struct Embedded {
  JSONValue inner;
};

}  // namespace
}  // namespace vorn::api::example

template <>
struct vorn::api::Coder<vorn::api::example::Embedded> {
  // A specialization has to be declared before the first use that would instantiate the generic
  // coder, so it stands ahead of Outer and its test. It has no encode, so these values can be
  // decoded but not written.
  static void decode(simdjson::dom::element value, const PathNode& at, example::Embedded& out) {
    std::string text;
    // The text is copied into a local string before the second parse begins, so the inner decode
    // does not read from the outer document.
    Coder<std::string>::decode(value, at, text);
    out.inner = api::decode<JSONValue>(text);
  }
  static std::string typeName() { return "Embedded"; }
};

namespace vorn::api::example {
namespace {

// Coded once, out of line, through the generic record coding.
struct OutOfLine {
  std::string id;
  std::optional<std::int64_t> size;
  static constexpr std::string_view vornTypeName = "OutOfLine";
  static constexpr auto vornFields() { return std::tuple{field("id", &OutOfLine::id), field("size", &OutOfLine::size)}; }
  friend bool operator==(const OutOfLine&, const OutOfLine&) = default;
};

}  // namespace
}  // namespace vorn::api::example

// Declares the two coding functions here and defines them below, so code that uses them needs no
// more than these declarations.
template <>
struct vorn::api::Coder<vorn::api::example::OutOfLine> {
  static void decode(simdjson::dom::element value, const PathNode& at, example::OutOfLine& out);
  static void encode(JsonWriter& writer, const example::OutOfLine& value);
  static std::string typeName() { return "OutOfLine"; }
};

void vorn::api::Coder<vorn::api::example::OutOfLine>::decode(simdjson::dom::element value, const PathNode& at,
                                                               example::OutOfLine& out) {
  // Goes to RecordCoder directly. Calling the Coder of this type would come back here without end.
  RecordCoder<example::OutOfLine>::decode(value, at, out);
}
void vorn::api::Coder<vorn::api::example::OutOfLine>::encode(JsonWriter& writer, const example::OutOfLine& value) {
  // Uses the same field tuple as decoding, so the keys of both directions cannot drift apart.
  RecordCoder<example::OutOfLine>::encode(writer, value);
}

namespace vorn::api::example {
namespace {

// The second item gives its size before its id and is written back with id first, so sorted output
// also holds behind an explicit coder. A missing id still fails.
TEST(Coder, ExplicitCodersForwardToTheRecordCoding) {
  const auto items = decode<std::vector<OutOfLine>>(R"([{"id":"a"},{"size":3,"id":"b"}])");
  EXPECT_EQ(items, (std::vector<OutOfLine>{{"a", std::nullopt}, {"b", 3}}));
  EXPECT_EQ(encode(items), R"([{"id":"a"},{"id":"b","size":3}])");
  EXPECT_THROW((void)decode<OutOfLine>(R"({"size":1})"), DecodingError);
}

struct Outer {
  std::vector<Embedded> documents;
  // Placed after the documents so that it is read once the nested parses are done.
  std::string tail;
  static constexpr std::string_view vornTypeName = "Outer";
  static constexpr auto vornFields() {
    return std::tuple{field("documents", &Outer::documents), field("tail", &Outer::tail)};
  }
};

// Decoding each document starts a parse while the outer one is still being read. If both shared
// one buffer, tail would be read from overwritten memory.
TEST(Coder, NestedParsesLeaveTheOuterDocumentIntact) {
  const Outer outer = decode<Outer>(R"({"documents":["[1,2]","{\"a\":\"b\"}"],"tail":"still here"})");
  ASSERT_EQ(outer.documents.size(), 2U);
  EXPECT_EQ(outer.documents[0].inner, JSONValue(JSONValue::Array{1, 2}));
  EXPECT_EQ(outer.documents[1].inner, JSONValue(JSONValue::Object{{"a", "b"}}));
  EXPECT_EQ(outer.tail, "still here");
  // The inner text is cut off, so its error has to pass out through the outer decode. The next
  // line shows that nothing of that failure affects a later decode.
  EXPECT_THROW((void)decode<Outer>(R"({"documents":["[1,"],"tail":"x"})"), DecodingError);
  EXPECT_EQ(decode<Outer>(R"({"documents":[],"tail":"after a failure"})").tail, "after a failure");
}

TEST(Coder, ThreadsDecodeAndEncodeAtTheSameTime) {
  std::vector<std::thread> threads;
  // Threads count mismatches here instead of asserting, and the total is checked once they have
  // all been joined.
  std::atomic<int> mismatches{0};
  for (int t = 0; t < 4; ++t) {
    // t is captured by value because the loop changes it while the threads run.
    threads.emplace_back([t, &mismatches] {
      for (int i = 0; i < 200; ++i) {
        // Gives each row an id of its own, such as loop-2-17, so data leaking from one thread into
        // another shows up as a mismatch.
        const std::string id = "loop-" + std::to_string(t) + "-" + std::to_string(i);
        const LoopRow row = decode<LoopRow>(rowWith("id", "\"" + id + "\""));
        if (row.id != id || decode<LoopRow>(encode(row)) != row) ++mismatches;
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(mismatches.load(), 0);
}

// These names appear after "wanted" in error messages, so they follow the wire vocabulary and not
// C++: std::int64_t is Int, a vector is Array, and a nested type is named without its enclosing
// record.
TEST(Coder, TypeNamesArePlain) {
  EXPECT_EQ(typeName<LoopRow>(), "LoopRow");
  EXPECT_EQ(typeName<LoopPart::Kind>(), "Kind");
  EXPECT_EQ(typeName<std::vector<LoopPart>>(), "Array<LoopPart>");
  EXPECT_EQ(typeName<std::int64_t>(), "Int");
}

}  // namespace
}  // namespace vorn::api::example
