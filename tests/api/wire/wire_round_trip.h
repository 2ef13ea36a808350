#pragma once
// Checks shared by the generated round-trip suite (one test per record and per enum).

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "api/coder.h"
#include "api/wire/types.h"

namespace vorn::api::testing {

inline constexpr std::size_t kExpectedRecords = 125;
inline constexpr std::size_t kExpectedEnums = 38;
inline constexpr std::size_t kExpectedIdentifiable = 24;

enum class Presence { required, requiredAcceptsAny, optional, defaultFalse };

struct KeyFixture {
  std::string_view key;
  Presence presence;
  std::string_view wrongValue;  // a value of another JSON type; empty when any value is accepted
};

struct RecordFixture {
  std::string_view full;     // every member present
  std::string_view minimal;  // required members only
  std::vector<KeyFixture> keys;
};

// What the checks need of one record type, behind plain function pointers so that the checks
// themselves are compiled once.
struct RecordOps {
  std::string (*roundTrip)(std::string_view json);  // decode, then encode
  // decode(json) equals decode(encode(decode(json))) and hashes alike.
  bool (*stableThroughEncoding)(std::string_view json);
  bool (*decodeEqual)(std::string_view a, std::string_view b);
  std::optional<std::string> (*identity)(std::string_view json);  // for identifiable records
};

template <class T>
RecordOps recordOps() {
  return RecordOps{
      [](std::string_view json) { return encode(decode<T>(json)); },
      [](std::string_view json) {
        const T first = decode<T>(json);
        const T second = decode<T>(encode(first));
        return first == second && std::hash<T>{}(first) == std::hash<T>{}(second);
      },
      [](std::string_view a, std::string_view b) { return decode<T>(a) == decode<T>(b); },
      [](std::string_view json) -> std::optional<std::string> {
        if constexpr (Identifiable<T>) {
          return identity(decode<T>(json));
        } else {
          return std::nullopt;
        }
      },
  };
}

void checkRecord(const RecordOps& ops, const RecordFixture& fixture);

template <class E>
void checkEnum(const std::vector<std::pair<typename E::Case, std::string_view>>& cases) {
  EXPECT_EQ(cases.size(), E::Traits::wireStrings.size());
  for (const auto& [value, wire] : cases) {
    SCOPED_TRACE(std::string(wire));
    EXPECT_EQ(E(wire).value(), value);
    EXPECT_EQ(E(value).rawValue(), wire);
    const std::string quoted = "\"" + std::string(wire) + "\"";
    EXPECT_EQ(decode<E>(quoted).value(), value);
    EXPECT_EQ(encode(E(value)), quoted);
    EXPECT_EQ(E::unknown(std::string(wire)), E(value)) << "an unknown carrying a wire string equals its case";
    const std::string padded = " " + std::string(wire);
    EXPECT_TRUE(E(padded).isUnknown());
    EXPECT_EQ(E(padded).rawValue(), padded);
    EXPECT_EQ(encode(decode<E>("\"" + padded + "\"")), "\"" + padded + "\"");
  }
  const E number = decode<E>("3");
  EXPECT_TRUE(number.isUnknown());
  EXPECT_EQ(number.rawValue(), "3");
  EXPECT_EQ(encode(number), "\"3\"");
}

}  // namespace vorn::api::testing
