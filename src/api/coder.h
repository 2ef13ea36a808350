#pragma once
// The generic JSON coder: records are declarations; one coder decodes them straight from
// simdjson's DOM and encodes them with JsonWriter.
//
// Declaring a record (members in alphabetical order of their names):
//
//   struct LoopRow {
//     std::string id;                                // required: plain type
//     Kind kind;                                     // string enum (see string_enum.h)
//     std::optional<std::string> note;               // optional: absent or null reads as nullopt,
//                                                    //   nullopt writes no key
//     std::vector<LoopPart> parts;                   // required list (std::map<std::string, T> for maps)
//     api::JSONValue payload;                        // any JSON value
//     api::DefaultFalse pinned;                      // default false: absent or null reads as false
//     std::int64_t priority = 0;                     // required Int (Double = double, Bool = bool)
//
//     static constexpr std::string_view vornTypeName = "LoopRow";
//     static constexpr auto vornFields() {           // body = complete-class context
//       return std::tuple{api::field("id", &LoopRow::id), api::field("kind", &LoopRow::kind),
//                         api::field("note", &LoopRow::note), api::field("parts", &LoopRow::parts),
//                         api::field("payload", &LoopRow::payload), api::field("pinned", &LoopRow::pinned),
//                         api::field("priority", &LoopRow::priority)};
//     }
//     friend bool operator==(const LoopRow&, const LoopRow&) = default;
//   };
//
// The tuple's order is the field order (hashing); keys may be listed in any order and are written
// sorted. Unknown keys are ignored; a repeated key counts once, with its last value.
//
// A string enum is StringEnum<Traits> (string_enum.h); nested ones live inside their record:
//
//   struct LoopAction {
//     struct KindTraits {
//       static constexpr std::string_view vornTypeName = "Kind";
//       enum class Case { unknown, reply, book };
//       static constexpr std::array wireStrings{api::wire(Case::reply, "reply"),
//                                               api::wire(Case::book, "book")};
//     };
//     using Kind = api::StringEnum<KindTraits>;
//     Kind kind;
//     ...
//   };
//
// The presence kind follows from the member type: std::optional<T> is optional, DefaultFalse is
// default false, anything else is required. Required string enums and JSONValue accept null
// (unknown "null" and JSONValue null). Field types: std::string, std::int64_t, double, bool,
// DefaultFalse, JSONValue, StringEnum<...>, records, std::vector<T>, std::map<std::string, T>.
// Records nest records declared earlier (std::vector<T> may name a type still incomplete).
//
// Hashing: std::hash<Record> and api::hashValue(record) combine every field in field order.
// Identity: api::Identifiable<T> holds for records with a required std::string id; api::identity.
//
// Use:   auto row = api::decode<LoopRow>(bytes);     // throws DecodingError naming the key path
//        std::string body = api::encode(row);        // sorted keys, compact; throws EncodingError
//        api::decodeElement<LoopRow>(element);       // from a simdjson::dom::element
//
// Other types join the coder by specialising api::Coder<T> (see LossyList in lossy_list.h); an
// explicit Coder<Record> may forward to api::RecordCoder<Record>.

#include "api/simdjson_dom.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "api/coding_error.h"
#include "api/default_false.h"
#include "api/json_value.h"
#include "api/json_writer.h"
#include "api/string_enum.h"

namespace vorn::api {

// ---------------------------------------------------------------------------------------------
// Field tables.

template <class C, class M>
struct Field {
  using Class = C;
  using Member = M;
  std::string_view key;
  M C::*member;
};

template <class C, class M>
constexpr Field<C, M> field(std::string_view key, M C::*member) {
  return {key, member};
}

template <class T>
concept Record = std::is_class_v<T> && requires {
  T::vornFields();
  { T::vornTypeName } -> std::convertible_to<std::string_view>;
};

template <class T>
concept Identifiable = Record<T> && requires(const T& value) {
  { value.id } -> std::convertible_to<const std::string&>;
  requires std::same_as<std::remove_cvref_t<decltype(value.id)>, std::string>;
};

template <Identifiable T>
const std::string& identity(const T& value) noexcept {
  return value.id;
}

// Deepest nesting of objects and arrays accepted in input.
inline constexpr std::size_t kMaxDepth = 512;

// ---------------------------------------------------------------------------------------------
// Coding path: one node per nesting level on the stack; turned into text only on failure.

struct PathNode {
  const PathNode* parent = nullptr;
  std::string_view key;  // member name, unless isIndex
  std::size_t index = 0;
  bool isIndex = false;
  std::size_t depth = 0;

  PathNode member(std::string_view name) const { return {this, name, 0, false, depth + 1}; }
  PathNode element(std::size_t position) const { return {this, {}, position, true, depth + 1}; }
};

inline constexpr PathNode kRootPath{};

std::vector<std::string> pathKeys(const PathNode& at);

[[noreturn]] void throwTypeMismatch(std::string_view expectedType, const PathNode& at);
[[noreturn]] void throwValueNotFound(std::string_view expectedType, const PathNode& at);
[[noreturn]] void throwKeyNotFound(std::string_view key, const PathNode& at);
[[noreturn]] void throwDataCorrupted(std::string_view detail, const PathNode& at);
// valueNotFound for null, typeMismatch for any other JSON type.
[[noreturn]] void throwWrongType(simdjson::dom::element value, std::string_view expectedType,
                                 const PathNode& at);
void checkDepth(const PathNode& at);

// ---------------------------------------------------------------------------------------------
// Coder<T>: static void decode(simdjson::dom::element, const PathNode&, T& out);
//           static void encode(JsonWriter&, const T&);
//           static std::string typeName();

template <class T>
struct Coder;

template <class T>
std::string typeName() {
  return Coder<T>::typeName();
}

template <>
struct Coder<std::string> {
  static void decode(simdjson::dom::element value, const PathNode& at, std::string& out) {
    std::string_view text;
    if (value.get_string().get(text)) throwWrongType(value, "String", at);
    if (out.empty()) {
      out = std::string(text);  // constructing is cheaper than assigning into a string
    } else {
      out.assign(text);
    }
  }
  static void encode(JsonWriter& writer, const std::string& value) { writer.string(value); }
  static std::string typeName() { return "String"; }
};

template <>
struct Coder<std::int64_t> {
  static void decode(simdjson::dom::element value, const PathNode& at, std::int64_t& out);
  static void encode(JsonWriter& writer, std::int64_t value) { writer.integer(value); }
  static std::string typeName() { return "Int"; }
};

template <>
struct Coder<double> {
  static void decode(simdjson::dom::element value, const PathNode& at, double& out) {
    if (value.get_double().get(out)) throwWrongType(value, "Double", at);
  }
  static void encode(JsonWriter& writer, double value) { writer.number(value); }
  static std::string typeName() { return "Double"; }
};

template <>
struct Coder<bool> {
  static void decode(simdjson::dom::element value, const PathNode& at, bool& out) {
    if (value.get_bool().get(out)) throwWrongType(value, "Bool", at);
  }
  static void encode(JsonWriter& writer, bool value) { writer.boolean(value); }
  static std::string typeName() { return "Bool"; }
};

template <>
struct Coder<DefaultFalse> {
  static void decode(simdjson::dom::element value, const PathNode& at, DefaultFalse& out) {
    if (value.get_bool().get(out.wrappedValue)) throwWrongType(value, "Bool", at);
  }
  static void encode(JsonWriter& writer, DefaultFalse value) { writer.boolean(value.wrappedValue); }
  static std::string typeName() { return "DefaultFalse"; }
};

template <>
struct Coder<JSONValue> {
  static void decode(simdjson::dom::element value, const PathNode& at, JSONValue& out);
  static void encode(JsonWriter& writer, const JSONValue& value);
  static std::string typeName() { return "JSONValue"; }
};

// Raw text of an enum value that arrived as something other than a string.
std::string nonStringEnumText(simdjson::dom::element value, const PathNode& at);

template <class Traits>
struct Coder<StringEnum<Traits>> {
  using Enum = StringEnum<Traits>;
  static void decode(simdjson::dom::element value, const PathNode& at, Enum& out) {
    std::string_view text;
    if (!value.get_string().get(text)) {
      out = Enum(text);
    } else {
      out = Enum(nonStringEnumText(value, at));
    }
  }
  static void encode(JsonWriter& writer, const Enum& value) { writer.string(value.rawValue()); }
  static std::string typeName() { return std::string(Traits::vornTypeName); }
};

template <class T>
struct Coder<std::vector<T>> {
  static void decode(simdjson::dom::element value, const PathNode& at, std::vector<T>& out) {
    simdjson::dom::array array;
    if (value.get_array().get(array)) throwWrongType(value, typeName(), at);
    checkDepth(at);
    out.clear();
    out.reserve(array.size());
    std::size_t index = 0;
    for (simdjson::dom::element element : array) {
      const PathNode child = at.element(index++);
      if constexpr (std::is_same_v<T, bool>) {
        bool item = false;
        Coder<bool>::decode(element, child, item);
        out.push_back(item);
      } else {
        Coder<T>::decode(element, child, out.emplace_back());
      }
    }
  }
  static void encode(JsonWriter& writer, const std::vector<T>& value) {
    writer.beginArray();
    for (const auto& item : value) Coder<T>::encode(writer, item);
    writer.endArray();
  }
  static std::string typeName() { return "Array<" + Coder<T>::typeName() + ">"; }
};

template <class T, class Compare>
struct Coder<std::map<std::string, T, Compare>> {
  using Map = std::map<std::string, T, Compare>;
  static void decode(simdjson::dom::element value, const PathNode& at, Map& out) {
    simdjson::dom::object object;
    if (value.get_object().get(object)) throwWrongType(value, typeName(), at);
    checkDepth(at);
    out.clear();
    for (simdjson::dom::key_value_pair member : object) {
      // A repeated key keeps its last value only.
      const std::size_t before = out.size();
      const auto it = out.try_emplace(out.end(), std::string(member.key));
      if (out.size() == before) it->second = T{};
      Coder<T>::decode(member.value, at.member(member.key), it->second);
    }
  }
  static void encode(JsonWriter& writer, const Map& value) {
    writer.beginObject();
    for (const auto& [key, item] : value) {
      writer.key(key);
      Coder<T>::encode(writer, item);
    }
    writer.endObject();
  }
  static std::string typeName() { return "Dictionary<String, " + Coder<T>::typeName() + ">"; }
};

template <class T>
struct Coder<std::optional<T>> {
  // An optional outside a record (a list element, a top-level value): null is absent.
  static void decode(simdjson::dom::element value, const PathNode& at, std::optional<T>& out) {
    if (value.is_null()) {
      out.reset();
    } else {
      Coder<T>::decode(value, at, out.emplace());
    }
  }
  static void encode(JsonWriter& writer, const std::optional<T>& value) {
    if (value) {
      Coder<T>::encode(writer, *value);
    } else {
      writer.null();
    }
  }
  static std::string typeName() { return "Optional<" + Coder<T>::typeName() + ">"; }
};

// ---------------------------------------------------------------------------------------------
// Records.

namespace detail {

template <class M>
inline constexpr bool isOptional = false;
template <class T>
inline constexpr bool isOptional<std::optional<T>> = true;

template <class M>
inline constexpr bool isDefaultFalse = std::is_same_v<M, DefaultFalse>;

template <class M>
inline constexpr bool isRequired = !isOptional<M> && !isDefaultFalse<M>;

// Types that read a present null themselves instead of failing.
template <class M>
inline constexpr bool readsNull = std::is_same_v<M, JSONValue> || isStringEnum<M>;

template <class T>
inline constexpr std::size_t fieldCount = std::tuple_size_v<decltype(T::vornFields())>;

template <class T>
struct RecordTable {
  static constexpr auto fields = T::vornFields();
  static constexpr std::size_t count = fieldCount<T>;

  static constexpr std::array<std::string_view, count> keys() {
    return std::apply([](const auto&... f) { return std::array<std::string_view, count>{f.key...}; },
                      fields);
  }
  // Field indices in ascending order of their keys.
  static constexpr std::array<std::size_t, count> sortedOrder() {
    std::array<std::size_t, count> order{};
    for (std::size_t i = 0; i < count; ++i) order[i] = i;
    const auto k = keys();
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return k[a] < k[b]; });
    return order;
  }
  static constexpr std::array<std::size_t, count> order = sortedOrder();
  static constexpr std::array<std::string_view, count> sortedKeys() {
    std::array<std::string_view, count> result{};
    const auto k = keys();
    for (std::size_t i = 0; i < count; ++i) result[i] = k[order[i]];
    return result;
  }
  static constexpr std::array<std::string_view, count> sorted = sortedKeys();

  static constexpr bool distinctKeys() {
    for (std::size_t i = 1; i < count; ++i) {
      if (sorted[i - 1] == sorted[i]) return false;
    }
    return true;
  }
  static_assert(distinctKeys(), "a record's key table maps each key once");
  static_assert(count <= 64, "records hold at most 64 fields");
  static_assert(std::endian::native == std::endian::little);

  // First eight bytes of a key, zero-padded, for a quick comparison before the full one.
  static constexpr std::uint64_t prefixOf(std::string_view key) noexcept {
    std::uint64_t prefix = 0;
    for (std::size_t i = 0; i < key.size() && i < 8; ++i) {
      prefix |= std::uint64_t{static_cast<unsigned char>(key[i])} << (8 * i);
    }
    return prefix;
  }
  static constexpr std::array<std::uint64_t, count> sortedPrefixes() {
    std::array<std::uint64_t, count> result{};
    for (std::size_t i = 0; i < count; ++i) result[i] = prefixOf(sorted[i]);
    return result;
  }
  static constexpr std::array<std::uint64_t, count> prefixes = sortedPrefixes();

  static bool matches(std::size_t position, std::string_view key, std::uint64_t prefix) noexcept {
    const std::string_view candidate = sorted[position];
    return prefixes[position] == prefix && candidate.size() == key.size() &&
           (key.size() <= 8 || std::char_traits<char>::compare(candidate.data() + 8, key.data() + 8, key.size() - 8) == 0);
  }

  // Position in `sorted` of key, or count. Members usually arrive in key order, so the position
  // after the previous match is tried first.
  static std::size_t find(std::string_view key, std::size_t hint) noexcept {
    // Little-endian loads, as prefixOf assumes.
    std::uint64_t prefix = 0;
    const std::size_t size = key.size();
    if (size >= 8) {
      std::memcpy(&prefix, key.data(), 8);
    } else {
      std::size_t offset = 0;
      if (size & 4) {
        std::uint32_t part = 0;
        std::memcpy(&part, key.data(), 4);
        prefix = part;
        offset = 4;
      }
      if (size & 2) {
        std::uint16_t part = 0;
        std::memcpy(&part, key.data() + offset, 2);
        prefix |= std::uint64_t{part} << (8 * offset);
        offset += 2;
      }
      if (size & 1) prefix |= std::uint64_t{static_cast<unsigned char>(key[offset])} << (8 * offset);
    }
    if (hint < count && matches(hint, key, prefix)) return hint;
    for (std::size_t position = 0; position < count; ++position) {
      if (matches(position, key, prefix)) return position;
    }
    return count;
  }

  template <std::size_t I>
  static void decodeField(T& out, simdjson::dom::element value, const PathNode& at) {
    const auto& f = std::get<I>(fields);
    using M = typename std::remove_cvref_t<decltype(f)>::Member;
    M& member = out.*(f.member);
    if constexpr (isOptional<M>) {
      if (value.is_null()) {
        member.reset();
      } else {
        Coder<typename M::value_type>::decode(value, at, member.emplace());
      }
    } else if constexpr (isDefaultFalse<M>) {
      if (value.is_null()) {
        member = false;
      } else {
        Coder<DefaultFalse>::decode(value, at, member);
      }
    } else {
      Coder<M>::decode(value, at, member);
    }
  }

  // Decodes the field at sorted position; a switch the compiler can inline, not a call through a table.
  template <std::size_t... S>
  static void decodeAtImpl(std::size_t position, T& out, simdjson::dom::element value, const PathNode& at,
                           std::index_sequence<S...>) {
    (void)((position == S ? (decodeField<order[S]>(out, value, at), true) : false) || ...);
  }
  static void decodeAt(std::size_t position, T& out, simdjson::dom::element value, const PathNode& at) {
    decodeAtImpl(position, out, value, at, std::make_index_sequence<count>{});
  }

  // Back to its initial value, before a repeated key is decoded again.
  template <std::size_t... S>
  static void resetAtImpl(std::size_t position, T& out, std::index_sequence<S...>) {
    (void)((position == S ? (resetField<order[S]>(out), true) : false) || ...);
  }
  template <std::size_t I>
  static void resetField(T& out) {
    const auto& f = std::get<I>(fields);
    using M = typename std::remove_cvref_t<decltype(f)>::Member;
    out.*(f.member) = M{};
  }
  static void resetAt(std::size_t position, T& out) { resetAtImpl(position, out, std::make_index_sequence<count>{}); }

  static constexpr std::array<bool, count> requiredByField() {
    return std::apply(
        [](const auto&... f) {
          return std::array<bool, count>{isRequired<typename std::remove_cvref_t<decltype(f)>::Member>...};
        },
        fields);
  }
  // Bit s set when the field at sorted position s is required.
  static constexpr std::uint64_t requiredMask() {
    const auto byField = requiredByField();
    std::uint64_t mask = 0;
    for (std::size_t s = 0; s < count; ++s) {
      if (byField[order[s]]) mask |= std::uint64_t{1} << s;
    }
    return mask;
  }
  static constexpr std::uint64_t required = requiredMask();
};

template <class T, std::size_t... S>
void encodeRecord(JsonWriter& writer, const T& value, std::index_sequence<S...>) {
  using Table = RecordTable<T>;
  writer.beginObject();
  (
      [&] {
        const auto& f = std::get<Table::order[S]>(Table::fields);
        using M = typename std::remove_cvref_t<decltype(f)>::Member;
        const M& member = value.*(f.member);
        if constexpr (isOptional<M>) {
          if (!member) return;
          writer.key(f.key);
          Coder<typename M::value_type>::encode(writer, *member);
        } else {
          writer.key(f.key);
          Coder<M>::encode(writer, member);
        }
      }(),
      ...);
  writer.endObject();
}

}  // namespace detail

// The coding of every record; an explicit Coder<X> specialisation (to compile a record's coding
// once, in one source) can forward to RecordCoder<X>.
template <class T>
struct RecordCoder {
  using Table = detail::RecordTable<T>;

  static void decode(simdjson::dom::element value, const PathNode& at, T& out) {
    simdjson::dom::object object;
    if (value.get_object().get(object)) throwWrongType(value, T::vornTypeName, at);
    checkDepth(at);
    std::uint64_t seen = 0;
    std::size_t hint = 0;
    for (simdjson::dom::key_value_pair member : object) {
      const std::size_t position = Table::find(member.key, hint);
      if (position == Table::count) continue;
      const std::uint64_t bit = std::uint64_t{1} << position;
      if ((seen & bit) != 0) Table::resetAt(position, out);  // a repeated key: the last one counts
      Table::decodeAt(position, out, member.value, at.member(member.key));
      seen |= bit;
      hint = position + 1;
    }
    const std::uint64_t missing = Table::required & ~seen;
    if (missing != 0) {
      const std::size_t position = static_cast<std::size_t>(__builtin_ctzll(missing));
      throwKeyNotFound(Table::sorted[position], at);
    }
  }
  static void encode(JsonWriter& writer, const T& value) {
    detail::encodeRecord(writer, value, std::make_index_sequence<Table::count>{});
  }
  static std::string typeName() { return std::string(T::vornTypeName); }
};

template <Record T>
struct Coder<T> : RecordCoder<T> {};

// ---------------------------------------------------------------------------------------------
// Entry points.

// Bytes parsed with one of the calling thread's pooled parsers (nesting capped at kMaxDepth),
// held until destruction; a parse inside a decode (an embedded document) takes another parser.
namespace detail {
struct ParserSlot;
}  // namespace detail

class ParsedDocument {
 public:
  explicit ParsedDocument(std::string_view json);  // throws DecodingError (dataCorrupted)
  ~ParsedDocument();
  ParsedDocument(const ParsedDocument&) = delete;
  ParsedDocument& operator=(const ParsedDocument&) = delete;

  simdjson::dom::element root() const noexcept { return root_; }

 private:
  detail::ParserSlot* slot_ = nullptr;
  simdjson::dom::element root_;
};

template <class T>
void decodeElement(simdjson::dom::element value, const PathNode& at, T& out) {
  Coder<T>::decode(value, at, out);
}

template <class T>
T decodeElement(simdjson::dom::element value, const PathNode& at = kRootPath) {
  T out{};
  Coder<T>::decode(value, at, out);
  return out;
}

// Throws DecodingError (dataCorrupted at the top level for bytes that are not JSON).
template <class T>
T decode(std::string_view json) {
  const ParsedDocument document(json);
  return decodeElement<T>(document.root());
}

template <class T>
void encode(JsonWriter& writer, const T& value) {
  Coder<T>::encode(writer, value);
}

// Compact JSON with every object's keys in ascending order; throws EncodingError.
template <class T>
std::string encode(const T& value) {
  JsonWriter writer;
  Coder<T>::encode(writer, value);
  return std::move(writer).take();
}

// ---------------------------------------------------------------------------------------------
// Hashing: consistent with equality (records field by field, enums by raw text, -0 like 0).

inline std::size_t hashCombine(std::size_t seed, std::size_t value) noexcept {
  return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

template <class T>
std::size_t hashValue(const T& value);

namespace detail {

template <class T>
inline constexpr bool isVector = false;
template <class T, class A>
inline constexpr bool isVector<std::vector<T, A>> = true;
template <class T>
inline constexpr bool isMap = false;
template <class K, class V, class C, class A>
inline constexpr bool isMap<std::map<K, V, C, A>> = true;

template <class T, std::size_t... I>
std::size_t hashRecord(const T& value, std::index_sequence<I...>) {
  std::size_t seed = 0;
  ((seed = hashCombine(seed, hashValue(value.*(std::get<I>(RecordTable<T>::fields).member)))), ...);
  return seed;
}

}  // namespace detail

template <class T>
std::size_t hashValue(const T& value) {
  if constexpr (std::is_same_v<T, double>) {
    return std::hash<double>{}(value == 0.0 ? 0.0 : value);
  } else if constexpr (std::is_same_v<T, JSONValue>) {
    return hashValue(value);
  } else if constexpr (detail::isOptional<T>) {
    return value ? hashCombine(1, hashValue(*value)) : 0;
  } else if constexpr (detail::isVector<T>) {
    std::size_t seed = value.size();
    for (const auto& item : value) seed = hashCombine(seed, hashValue(item));
    return seed;
  } else if constexpr (detail::isMap<T>) {
    std::size_t seed = value.size();
    for (const auto& [key, item] : value) seed = hashCombine(hashCombine(seed, hashValue(key)), hashValue(item));
    return seed;
  } else if constexpr (Record<T>) {
    return detail::hashRecord(value, std::make_index_sequence<detail::fieldCount<T>>{});
  } else {
    return std::hash<T>{}(value);
  }
}

}  // namespace vorn::api

template <vorn::api::Record T>
struct std::hash<T> {
  std::size_t operator()(const T& value) const { return vorn::api::hashValue(value); }
};
