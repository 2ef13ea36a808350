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
// default false, anything else is required. api::lenient(key, member) instead of api::field
// makes a list, optional or Boolean lenient (it never fails the record: see Presence in
// api/record.h); api::writeOnly(key, member) is written but not read. Required string enums and
// JSONValue accept null (unknown "null" and JSONValue null). Field types: std::string,
// std::int64_t, double, bool, DefaultFalse, JSONValue, StringEnum<...>, records, std::vector<T>,
// std::map<std::string, T>.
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
//
// Records generated from the wire schema are declared in headers that include only
// api/record.h (the light half: field tables, Coder declarations, decode/encode declarations,
// hashing); this header adds the parser and the coding itself.

#include "api/record.h"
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

// Deepest nesting of objects and arrays accepted in input.
inline constexpr std::size_t kMaxDepth = 512;

std::vector<std::string> pathKeys(const PathNode& at);

[[noreturn]] void throwTypeMismatch(std::string_view expectedType, const PathNode& at);
[[noreturn]] void throwValueNotFound(std::string_view expectedType, const PathNode& at);
[[noreturn]] void throwKeyNotFound(std::string_view key, const PathNode& at);
[[noreturn]] void throwDataCorrupted(std::string_view detail, const PathNode& at);
// valueNotFound for null, typeMismatch for any other JSON type.
[[noreturn]] void throwWrongType(simdjson::dom::element value, std::string_view expectedType,
                                 const PathNode& at);
void checkDepth(const PathNode& at);

// Logs a list element that a lenient list skips: "skipped an unreadable <type>: <reason>".
void logSkippedElement(const std::string& typeName, const DecodingError& error);

// ---------------------------------------------------------------------------------------------
// Built-in coders.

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
inline constexpr bool isDefaultFalse = std::is_same_v<M, DefaultFalse>;

template <class F>
inline constexpr bool isRequired = F::presence == Presence::byType && !isOptional<typename F::Member> &&
                                   !isDefaultFalse<typename F::Member>;

// A list read leniently: an absent key, a null or a non-array gives an empty list; elements that
// do not decode are skipped and logged.
template <class T>
void decodeLenientList(simdjson::dom::element value, const PathNode& at, std::vector<T>& out) {
  out.clear();
  simdjson::dom::array array;
  if (value.get_array().get(array)) return;
  checkDepth(at);
  out.reserve(array.size());
  std::size_t index = 0;
  for (simdjson::dom::element element : array) {
    T item{};
    try {
      Coder<T>::decode(element, at.element(index), item);
      out.push_back(std::move(item));
    } catch (const DecodingError& error) {
      // The DOM already holds the whole element: moving past it needs no further reading.
      logSkippedElement(Coder<T>::typeName(), error);
    }
    ++index;
  }
}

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
    using F = std::remove_cvref_t<decltype(f)>;
    using M = typename F::Member;
    M& member = out.*(f.member);
    if constexpr (F::presence == Presence::writeOnly) {
      (void)member;  // filled after the decoding
    } else if constexpr (F::presence == Presence::lenient) {
      if constexpr (isVector<M>) {
        decodeLenientList(value, at, member);
      } else if constexpr (isOptional<M>) {
        member.reset();
        if (value.is_null()) return;
        try {
          typename M::value_type decoded{};
          Coder<typename M::value_type>::decode(value, at, decoded);
          member = std::move(decoded);
        } catch (const DecodingError&) {
        }
      } else {
        if (value.get_bool().get(member)) member = false;
      }
    } else if constexpr (isOptional<M>) {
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
          return std::array<bool, count>{isRequired<std::remove_cvref_t<decltype(f)>>...};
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

}  // namespace vorn::api
