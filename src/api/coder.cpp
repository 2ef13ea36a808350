/*
 * Turns JSON bytes into a simdjson DOM, decodes integers and generic JSONValue trees from it, and
 * writes those trees back out. ParsedDocument borrows a parser from a per-thread pool, parses a
 * padded copy of the input and keeps the slot until it is destroyed, because its elements live in
 * that parser. Decoders walk the elements with a chain of PathNodes, which becomes text only when
 * an error is thrown. A document must outlive the elements read from it and be destroyed on the
 * thread that created it.
 */
#include "api/coder.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace vorn::api {

// Follows the parent links from the failing value up to the root, whose depth is 0, then reverses
// the list: the id of the first entry in parts gives parts, 0, id.
std::vector<std::string> pathKeys(const PathNode& at) {
  std::vector<std::string> keys;
  for (const PathNode* node = &at; node != nullptr && node->depth > 0; node = node->parent) {
    keys.push_back(node->isIndex ? std::to_string(node->index) : std::string(node->key));
  }
  return {keys.rbegin(), keys.rend()};
}

void throwTypeMismatch(std::string_view expectedType, const PathNode& at) {
  throw DecodingError(DecodingError::Kind::typeMismatch, pathKeys(at), std::string(expectedType), {}, {});
}

void throwValueNotFound(std::string_view expectedType, const PathNode& at) {
  throw DecodingError(DecodingError::Kind::valueNotFound, pathKeys(at), std::string(expectedType), {}, {});
}

void throwKeyNotFound(std::string_view key, const PathNode& at) {
  throw DecodingError(DecodingError::Kind::keyNotFound, pathKeys(at), {}, std::string(key), {});
}

void throwDataCorrupted(std::string_view detail, const PathNode& at) {
  throw DecodingError(DecodingError::Kind::dataCorrupted, pathKeys(at), {}, {}, std::string(detail));
}

void throwWrongType(simdjson::dom::element value, std::string_view expectedType, const PathNode& at) {
  if (value.is_null()) throwValueNotFound(expectedType, at);
  throwTypeMismatch(expectedType, at);
}

// A container at depth 511 passes and one at 512 throws, which bounds the recursion of the
// decoders.
void checkDepth(const PathNode& at) {
  if (at.depth >= kMaxDepth) throwDataCorrupted(fmt::format("nested deeper than {} levels", kMaxDepth), at);
}

void Coder<std::int64_t>::decode(simdjson::dom::element value, const PathNode& at, std::int64_t& out) {
  switch (value.type()) {
    case simdjson::dom::element_type::INT64:
      out = value.get_int64().value_unsafe();
      return;
    // simdjson reports this type only for integers above the int64 range, such as
    // 9223372036854775808. The throw does not return, hence no break.
    case simdjson::dom::element_type::UINT64:
      throwDataCorrupted(fmt::format("number {} does not fit in Int", value.get_uint64().value_unsafe()), at);
    case simdjson::dom::element_type::DOUBLE: {
      // Whole numbers written with a fraction or exponent (3.0, 1e3) are accepted.
      const double number = value.get_double().value_unsafe();
      constexpr double kTwoTo63 = 9223372036854775808.0;
      // The upper bound is strict because 2^63 is a double but not an int64, while -2^63 is both.
      // 3.5 fails the trunc test and 1e19 the range, so the cast stays defined.
      if (std::trunc(number) == number && number >= -kTwoTo63 && number < kTwoTo63) {
        out = static_cast<std::int64_t>(number);
        return;
      }
      throwDataCorrupted(fmt::format("number {} does not fit in Int", number), at);
    }
    default:
      throwWrongType(value, "Int", at);
  }
}

void Coder<JSONValue>::decode(simdjson::dom::element value, const PathNode& at, JSONValue& out) {
  using simdjson::dom::element_type;
  switch (value.type()) {
    case element_type::NULL_VALUE:
      out = JSONValue();
      return;
    case element_type::BOOL:
      out = JSONValue(value.get_bool().value_unsafe());
      return;
    case element_type::INT64:
    case element_type::UINT64:
    case element_type::DOUBLE:
      // Integers become doubles too, so beyond 2^53 neighbouring values can merge:
      // 9007199254740993 reads as 9007199254740992.
      out = JSONValue(value.get_double().value_unsafe());
      return;
    case element_type::STRING:
      out = JSONValue(value.get_string().value_unsafe());
      return;
    case element_type::OBJECT: {
      checkDepth(at);
      const simdjson::dom::object source = value.get_object().value_unsafe();
      out = JSONValue(JSONValue::Object{});
      JSONValue::Object& object = *out.asObject();
      for (simdjson::dom::key_value_pair member : source) {
        // Members usually arrive in key order, so the end is the likely place; a repeated key
        // keeps its last value.
        const auto it = object.try_emplace(object.end(), std::string(member.key));
        // Each branch of decode assigns out outright, so a repeated key needs no reset before its
        // later value is read.
        decode(member.value, at.member(member.key), it->second);
      }
      return;
    }
    case element_type::ARRAY: {
      checkDepth(at);
      const simdjson::dom::array source = value.get_array().value_unsafe();
      out = JSONValue(JSONValue::Array{});
      JSONValue::Array& array = *out.asArray();
      array.reserve(source.size());
      std::size_t index = 0;
      for (simdjson::dom::element element : source) decode(element, at.element(index++), array.emplace_back());
      return;
    }
  }
  throwDataCorrupted("unknown JSON value", at);
}

namespace {

struct JSONValueEncoder {
  JsonWriter& writer;

  void operator()(const std::string& text) const { writer.string(text); }
  void operator()(double number) const { writer.number(number); }
  void operator()(bool flag) const { writer.boolean(flag); }
  void operator()(const JSONValue::Object& object) const {
    writer.beginObject();
    for (const auto& [key, member] : object) {
      writer.key(key);
      std::visit(*this, member.storage());
    }
    writer.endObject();
  }
  void operator()(const JSONValue::Array& array) const {
    writer.beginArray();
    for (const auto& element : array) std::visit(*this, element.storage());
    writer.endArray();
  }
  void operator()(std::nullptr_t) const { writer.null(); }
};

}  // namespace

void Coder<JSONValue>::encode(JsonWriter& writer, const JSONValue& value) {
  std::visit(JSONValueEncoder{writer}, value.storage());
}

// Decodes the value generically and writes it back as JSON, so a null or a number in an enum's
// place becomes raw text instead of a type error.
std::string nonStringEnumText(simdjson::dom::element value, const PathNode& at) {
  JSONValue generic;
  Coder<JSONValue>::decode(value, at, generic);
  return jsonText(generic);
}

namespace detail {

struct ParserSlot {
  // Owns the memory that parsed elements point into; the next parse with it overwrites them.
  simdjson::dom::parser parser;
  // Reused padded copy of the input: a fresh allocation per parse costs more than the parse.
  std::unique_ptr<char[]> buffer;
  std::size_t bufferSize = 0;
  bool busy = false;
};

}  // namespace detail

namespace {

using detail::ParserSlot;

ParserSlot& freeSlot() {
  // Slots are held by pointer so that growing the vector does not move one that a live document
  // refers to.
  thread_local std::vector<std::unique_ptr<ParserSlot>> slots;
  for (const auto& slot : slots) {
    if (!slot->busy) return *slot;
  }
  auto slot = std::make_unique<ParserSlot>();
  // The capacity grows on demand; the depth cap keeps hostile nesting off the stack.
  if (slot->parser.allocate(4096, kMaxDepth) != simdjson::SUCCESS) throwDataCorrupted("out of memory", kRootPath);
  slots.push_back(std::move(slot));
  return *slots.back();
}

// Integers beyond 64 bits ("100000000000000000000") are valid JSON numbers that simdjson
// refuses; written with a fraction they read as the double they stand for. Characters inside
// strings are left alone. Returns false when there is no such integer.
bool widenHugeIntegers(std::string_view json, std::string& out) {
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  // Compares the digits as text, since the values may fit no integer type: a longer run is larger,
  // and equal lengths compare digit by digit. 18446744073709551616 exceeds the limit,
  // 18446744073709551615 does not.
  const auto exceeds = [](std::string_view digits, bool negative) {
    const std::string_view limit = negative ? "9223372036854775808" : "18446744073709551615";
    return digits.size() > limit.size() || (digits.size() == limit.size() && digits > limit);
  };
  bool changed = false;
  bool inString = false;
  out.clear();
  out.reserve(json.size() + 16);
  for (std::size_t i = 0; i < json.size();) {
    const char c = json[i];
    if (inString) {
      out += c;
      // An escape is copied as a pair, so an escaped quote does not end the string.
      if (c == '\\' && i + 1 < json.size()) {
        out += json[i + 1];
        i += 2;
        continue;
      }
      if (c == '"') inString = false;
      ++i;
      continue;
    }
    if (c == '"') {
      inString = true;
      out += c;
      ++i;
      continue;
    }
    if (c == '-' || isDigit(c)) {
      std::size_t end = i + 1;
      // Takes the whole run of number characters without judging it. 1e30 or 2.5 then fails the
      // digits-only test and is copied unchanged, and a malformed run is left for the parser to
      // refuse.
      while (end < json.size() && (isDigit(json[end]) || json[end] == '.' || json[end] == 'e' || json[end] == 'E' ||
                                   json[end] == '+' || json[end] == '-')) {
        ++end;
      }
      const std::string_view token = json.substr(i, end - i);
      const bool negative = token.front() == '-';
      const std::string_view digits = negative ? token.substr(1) : token;
      out += token;
      if (!digits.empty() && std::all_of(digits.begin(), digits.end(), isDigit) && exceeds(digits, negative)) {
        out += ".0";
        changed = true;
      }
      i = end;
      continue;
    }
    out += c;
    ++i;
  }
  return changed;
}

simdjson::error_code parseInto(ParserSlot& slot, std::string_view json, simdjson::dom::element& root) {
  const std::size_t needed = json.size() + simdjson::SIMDJSON_PADDING;
  // Reallocates when the buffer is too small or far too big: with 1 MiB needed, one above 5 MiB is
  // replaced.
  if (needed > slot.bufferSize || slot.bufferSize > 4 * needed + (std::size_t{1} << 20)) {
    // The old buffer is released first, so the two never coexist, and a failed allocation leaves
    // the slot empty but consistent.
    slot.buffer.reset();
    slot.bufferSize = 0;
    slot.buffer = std::make_unique_for_overwrite<char[]>(needed);
    slot.bufferSize = needed;
  }
  if (!json.empty()) std::memcpy(slot.buffer.get(), json.data(), json.size());
  std::memset(slot.buffer.get() + json.size(), 0, simdjson::SIMDJSON_PADDING);
  // simdjson may read past the end by up to the padding; false tells it that this copy already has
  // that room.
  return slot.parser.parse(slot.buffer.get(), json.size(), false).get(root);
}

}  // namespace

ParsedDocument::ParsedDocument(std::string_view json) {
  ParserSlot& slot = freeSlot();
  simdjson::error_code error = parseInto(slot, json, root_);
  // The scan for huge integers runs only after simdjson has refused a number. widened may go out
  // of scope afterwards because parseInto copies it into the slot.
  if (error == simdjson::NUMBER_ERROR) {
    std::string widened;
    if (widenHugeIntegers(json, widened)) error = parseInto(slot, widened, root_);
  }
  if (error == simdjson::DEPTH_ERROR) {
    throwDataCorrupted(fmt::format("nested deeper than {} levels", kMaxDepth), kRootPath);
  }
  if (error != simdjson::SUCCESS) throwDataCorrupted(simdjson::error_message(error), kRootPath);
  // Marked busy only after a successful parse: a constructor that throws runs no destructor, so an
  // earlier mark would never be taken back.
  slot.busy = true;
  slot_ = &slot;
}

ParsedDocument::~ParsedDocument() { slot_->busy = false; }

template <>
JSONValue decode<JSONValue>(std::string_view json) {
  const ParsedDocument document(json);
  return decodeElement<JSONValue>(document.root());
}

template <>
std::string encode<JSONValue>(const JSONValue& value) {
  JsonWriter writer;
  Coder<JSONValue>::encode(writer, value);
  return std::move(writer).take();
}

}  // namespace vorn::api
