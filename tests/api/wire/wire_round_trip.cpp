/*
 * Runs one set of checks over a record type, using its fixture texts and the function pointers
 * that decode and encode it. The whole record is checked first: round trip, stability, member
 * order and the minimal form. Then each listed key is removed, nulled or given a wrong value in a
 * copy of a fixture, and the result or the decoding error is compared with what the key's presence
 * rule demands. The fixtures themselves are never changed, so the checks do not affect one
 * another.
 */
#include "api/wire/wire_round_trip.h"

namespace vorn::api::testing {
namespace {

JSONValue parseJson(std::string_view text) { return decode<JSONValue>(text); }

// The object's members written in descending key order.
std::string reversedText(const JSONValue& object) {
  std::string text = "{";
  if (const auto* members = object.asObject()) {
    for (auto it = members->rbegin(); it != members->rend(); ++it) {
      // The text begins as "{", so a length above 1 means a member is already written and a comma
      // is due: {"a":1,"b":2} becomes {"b":2,"a":1}.
      if (text.size() > 1) text += ',';
      text += jsonText(JSONValue(it->first)) + ":" + jsonText(it->second);
    }
  }
  return text + "}";
}

// The document with key set to value, or removed when value is nothing.
std::string withMember(std::string_view document, std::string_view key, std::optional<JSONValue> value) {
  // No value removes the key, while JSONValue() stores a null under it; callers depend on the
  // difference. A document that is not an object comes back without the change.
  JSONValue object = parseJson(document);
  if (auto* members = object.asObject()) {
    if (value) {
      members->insert_or_assign(std::string(key), std::move(*value));
    } else {
      members->erase(std::string(key));
    }
  }
  return jsonText(object);
}

// Turns the expected exception into a value, so callers can inspect its kind and path. Nothing is
// returned when decoding succeeds, and other exception types pass through.
std::optional<DecodingError> decodingFailure(const RecordOps& ops, const std::string& document) {
  try {
    (void)ops.roundTrip(document);
  } catch (const DecodingError& error) {
    return error;
  }
  return std::nullopt;
}

}  // namespace

void checkRecord(const RecordOps& ops, const RecordFixture& fixture) {
  const JSONValue full = parseJson(fixture.full);
  EXPECT_EQ(parseJson(ops.roundTrip(fixture.full)), full) << "a full record writes back exactly what it read";
  EXPECT_TRUE(ops.stableThroughEncoding(fixture.full));
  EXPECT_TRUE(ops.stableThroughEncoding(fixture.minimal));

  std::string shuffled = reversedText(full);
  // Position 1 is just after the opening brace. The trailing comma makes valid JSON only if the
  // full fixture has at least one member.
  shuffled.insert(1, R"("zz_not_a_member":{"a":[1]},)");
  EXPECT_TRUE(ops.decodeEqual(shuffled, fixture.full)) << "member order and unknown members do not matter";

  JSONValue expectedMinimal = parseJson(fixture.minimal);
  for (const auto& key : fixture.keys) {
    if (key.presence == Presence::defaultFalse) {
      // The minimal text omits these flags, yet the record writes them as false, so they are added
      // to the expected object.
      expectedMinimal.asObject()->insert_or_assign(std::string(key.key), false);
    }
  }
  const std::string minimalWritten = ops.roundTrip(fixture.minimal);
  EXPECT_EQ(parseJson(minimalWritten), expectedMinimal)
      << "absent optionals write no key, default-false flags write false";
  // The two fixtures may be equal, for example when a record has no optional keys, so equality is
  // checked against the written texts instead of being assumed false.
  EXPECT_EQ(ops.decodeEqual(fixture.minimal, fixture.full), minimalWritten == ops.roundTrip(fixture.full));

  for (const auto& key : fixture.keys) {
    SCOPED_TRACE(std::string(key.key));
    const std::string keyText(key.key);
    switch (key.presence) {
      case Presence::required:
      case Presence::requiredAcceptsAny: {
        // Starting from the minimal text shows that the key is required even when no optional
        // member is present. A failed ASSERT leaves the function, so later keys go unchecked.
        const auto missing = decodingFailure(ops, withMember(fixture.minimal, key.key, std::nullopt));
        ASSERT_TRUE(missing.has_value()) << "a required key is absent";
        EXPECT_EQ(missing->kind(), DecodingError::Kind::keyNotFound);
        EXPECT_EQ(missing->missingKey(), keyText);
        const std::string nulled = withMember(fixture.minimal, key.key, JSONValue());
        if (key.presence == Presence::required) {
          const auto failure = decodingFailure(ops, nulled);
          ASSERT_TRUE(failure.has_value()) << "a required value is null";
          EXPECT_EQ(failure->kind(), DecodingError::Kind::valueNotFound);
          EXPECT_EQ(failure->path(), std::vector<std::string>{keyText});
        } else {
          // An enum reads null as unknown "null", a JSON value as null; either is written back.
          EXPECT_NE(parseJson(ops.roundTrip(nulled)).find(key.key), nullptr);
        }
        break;
      }
      case Presence::optional:
        // The full text is used because it holds a real value to replace, and the other members
        // must come through untouched.
        EXPECT_EQ(parseJson(ops.roundTrip(withMember(fixture.full, key.key, JSONValue()))),
                  parseJson(withMember(fixture.full, key.key, std::nullopt)))
            << "a null optional is absent and writes no key";
        break;
      case Presence::defaultFalse:
        for (const auto& document : {withMember(fixture.full, key.key, JSONValue()),
                                     withMember(fixture.full, key.key, std::nullopt)}) {
          EXPECT_EQ(parseJson(ops.roundTrip(document)), parseJson(withMember(fixture.full, key.key, false)))
              << "an absent or null flag reads false and writes false";
        }
        break;
    }
    // An empty wrongValue marks a key that accepts any JSON value, so there is nothing to refuse.
    if (!key.wrongValue.empty()) {
      const auto failure = decodingFailure(ops, withMember(fixture.full, key.key, parseJson(key.wrongValue)));
      ASSERT_TRUE(failure.has_value()) << "a value of another JSON type fails the record";
      ASSERT_FALSE(failure->path().empty());
      // Only the first path element is compared, because the failure may lie deeper inside the
      // member's value.
      EXPECT_EQ(failure->path().front(), keyText);
    }
  }

  const JSONValue* id = full.find("id");
  const auto identity = ops.identity(fixture.full);
  // Records that are not identifiable return nothing and skip this; for the others, identity must
  // be the string under "id".
  if (identity) {
    ASSERT_NE(id, nullptr);
    EXPECT_EQ(*identity, *id->asString());
  }
}

}  // namespace vorn::api::testing
