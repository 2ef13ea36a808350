/*
 * Declares small records and string enums that exercise the field rules of the coder: required,
 * optional, default-false, nested and lenient members. A record gives its type name and a tuple
 * that pairs wire keys with member pointers, and the generic coder decodes and encodes from that
 * tuple alone. A member's C++ type selects its presence rule, so changing a type here changes
 * which JSON the tests may expect. Enums are built from a traits struct that maps cases to wire
 * text.
 */
#pragma once
// Example wire types in the declaration form of api/coder.h, shared by the coder tests and the
// benchmark.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "api/coder.h"

namespace vorn::api::example {

struct CheckStateTraits {
  static constexpr std::string_view vornTypeName = "CheckState";
  // unknown has no wire string. Text that matches no entry, including a known word in other letter
  // case, is reported as unknown and keeps its raw text.
  enum class Case { unknown, pending, nudged, done };
  static constexpr std::array wireStrings{wire(Case::pending, "pending"), wire(Case::nudged, "nudged"),
                                          wire(Case::done, "done")};
};
using CheckState = StringEnum<CheckStateTraits>;

// Same wire strings, distinct type.
struct OtherStateTraits {
  static constexpr std::string_view vornTypeName = "OtherState";
  enum class Case { unknown, pending, nudged, done };
  static constexpr std::array wireStrings{wire(Case::pending, "pending"), wire(Case::nudged, "nudged"),
                                          wire(Case::done, "done")};
};
using OtherState = StringEnum<OtherStateTraits>;

struct LoopPart {
  struct KindTraits {
    static constexpr std::string_view vornTypeName = "Kind";
    // selfValue is the one case whose name differs from its wire text, "self".
    enum class Case { unknown, reply, book, selfValue };
    static constexpr std::array wireStrings{wire(Case::reply, "reply"), wire(Case::book, "book"),
                                            wire(Case::selfValue, "self")};
  };
  using Kind = StringEnum<KindTraits>;

  std::string id;
  Kind kind;
  std::optional<std::string> label;

  static constexpr std::string_view vornTypeName = "LoopPart";
  static constexpr auto vornFields() {
    return std::tuple{field("id", &LoopPart::id), field("kind", &LoopPart::kind), field("label", &LoopPart::label)};
  }
  friend bool operator==(const LoopPart&, const LoopPart&) = default;
};

// Optional members may be absent or null, and pinned reads as false in both cases. The others must
// be present. Keys are listed in sorted order here, though the encoder does not depend on that.
struct LoopRow {
  std::optional<std::string> accountId;
  // Null means absent here, while null in the required state below becomes an unknown value with
  // the text "null".
  std::optional<CheckState> checkState;
  // The initializers of the numbers matter: tests encode rows that were never decoded, and an
  // uninitialized number would be undefined to read.
  double confidence = 0;
  std::map<std::string, std::int64_t> counts;
  std::optional<std::map<std::string, JSONValue>> extra;
  std::string id;
  std::optional<std::vector<std::map<std::string, std::string>>> links;
  std::vector<LoopPart> parts;
  // The key has to be present, but null is an accepted value for it.
  JSONValue payload;
  DefaultFalse pinned;
  std::int64_t priority = 0;
  CheckState state;
  std::optional<std::vector<std::string>> tags;
  std::optional<std::int64_t> updatedAt;

  static constexpr std::string_view vornTypeName = "LoopRow";
  static constexpr auto vornFields() {
    return std::tuple{field("account_id", &LoopRow::accountId),
                      field("check_state", &LoopRow::checkState),
                      field("confidence", &LoopRow::confidence),
                      field("counts", &LoopRow::counts),
                      field("extra", &LoopRow::extra),
                      field("id", &LoopRow::id),
                      field("links", &LoopRow::links),
                      field("parts", &LoopRow::parts),
                      field("payload", &LoopRow::payload),
                      field("pinned", &LoopRow::pinned),
                      field("priority", &LoopRow::priority),
                      field("state", &LoopRow::state),
                      field("tags", &LoopRow::tags),
                      field("updated_at", &LoopRow::updatedAt)};
  }
  friend bool operator==(const LoopRow&, const LoopRow&) = default;
};

// A record whose keys do not sort like its fields ("accountId" keyed as itself).
struct QrResponse {
  std::string accountId;
  std::optional<std::string> accountLabel;
  DefaultFalse linked;

  static constexpr std::string_view vornTypeName = "QrResponse";
  static constexpr auto vornFields() {
    return std::tuple{field("accountId", &QrResponse::accountId), field("account_label", &QrResponse::accountLabel),
                      field("linked", &QrResponse::linked)};
  }
  friend bool operator==(const QrResponse&, const QrResponse&) = default;
};

// An answer whose fields never fail it (api::lenient).
struct LenientAnswer {
  std::vector<LoopPart> parts;
  std::optional<LoopRow> row;
  std::optional<std::int64_t> count;
  bool flag = false;

  static constexpr std::string_view vornTypeName = "LenientAnswer";
  static constexpr auto vornFields() {
    // Uses lenient() where LoopRow uses field(), whose wrong types end the decode with an error.
    return std::tuple{lenient("parts", &LenientAnswer::parts), lenient("row", &LenientAnswer::row),
                      lenient("count", &LenientAnswer::count), lenient("flag", &LenientAnswer::flag)};
  }
  friend bool operator==(const LenientAnswer&, const LenientAnswer&) = default;
};

}  // namespace vorn::api::example
