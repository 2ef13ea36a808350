/*
 * Turns strings and numbers into JSON text appended to a caller's buffer. The JsonWriter methods
 * call separate() first and then hand out_ to the matching append function, so the free functions
 * deal only with the token itself. Strings are checked as a whole first, and only those with
 * broken UTF-8 take the slower path, sequence by sequence. Numbers that are not finite throw, as
 * JSON has no form for them.
 */
#include "api/json_writer.h"

#include "api/simdjson_dom.h"

#include <array>
#include <charconv>
#include <cmath>

#include "api/coding_error.h"

namespace vorn::api {

namespace {

constexpr double kTwoTo53 = 9007199254740992.0;

// Characters written as an escape: control characters, quotation mark, backslash, solidus.
constexpr std::array<bool, 256> kNeedsEscape = [] {
  // Bytes from 0x80 up stay false, so multi-byte UTF-8 passes through unescaped.
  std::array<bool, 256> table{};
  for (int c = 0; c < 0x20; ++c) table[static_cast<std::size_t>(c)] = true;
  table['"'] = true;
  table['\\'] = true;
  table['/'] = true;
  return table;
}();

void appendEscape(std::string& out, unsigned char c) {
  switch (c) {
    case '"': out += "\\\""; return;
    case '\\': out += "\\\\"; return;
    case '/': out += "\\/"; return;
    case '\b': out += "\\b"; return;
    case '\f': out += "\\f"; return;
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    case '\t': out += "\\t"; return;
    default: {
      constexpr char hex[] = "0123456789abcdef";
      out += "\\u00";
      out += hex[c >> 4];
      out += hex[c & 0xF];
    }
  }
}

void appendEscapedValid(std::string& out, std::string_view value) {
  // Unescaped bytes are copied in runs; runStart marks the first byte not yet written, and the
  // append after the loop writes the last run.
  std::size_t runStart = 0;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const auto c = static_cast<unsigned char>(value[i]);
    if (kNeedsEscape[c]) {
      out.append(value.data() + runStart, i - runStart);
      appendEscape(out, c);
      runStart = i + 1;
    }
  }
  out.append(value.data() + runStart, value.size() - runStart);
}

// Length of the valid UTF-8 sequence starting at i, or 0.
std::size_t validSequence(std::string_view s, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = byte(i);
  if (c < 0x80) return 1;
  // The bounds test comes first, so a sequence cut off by the end of the text counts as invalid
  // instead of being read past.
  const auto cont = [&](std::size_t k, unsigned char lo = 0x80, unsigned char hi = 0xBF) {
    return k < s.size() && byte(k) >= lo && byte(k) <= hi;
  };
  if (c >= 0xC2 && c <= 0xDF) return cont(i + 1) ? 2 : 0;
  // The raised lower bound rejects overlong forms, code points that would fit in two bytes; 0xF0
  // below does the same for three.
  if (c == 0xE0) return cont(i + 1, 0xA0) && cont(i + 2) ? 3 : 0;
  if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) return cont(i + 1) && cont(i + 2) ? 3 : 0;
  // The lowered upper bound keeps out the surrogates U+D800 to U+DFFF; for 0xF4 it keeps out code
  // points above U+10FFFF.
  if (c == 0xED) return cont(i + 1, 0x80, 0x9F) && cont(i + 2) ? 3 : 0;
  if (c == 0xF0) return cont(i + 1, 0x90) && cont(i + 2) && cont(i + 3) ? 4 : 0;
  if (c >= 0xF1 && c <= 0xF3) return cont(i + 1) && cont(i + 2) && cont(i + 3) ? 4 : 0;
  if (c == 0xF4) return cont(i + 1, 0x80, 0x8F) && cont(i + 2) && cont(i + 3) ? 4 : 0;
  return 0;
}

}  // namespace

void appendEscapedString(std::string& out, std::string_view value) {
  out += '"';
  if (simdjson::validate_utf8(value.data(), value.size())) {
    appendEscapedValid(out, value);
  } else {
    std::size_t i = 0;
    while (i < value.size()) {
      const std::size_t length = validSequence(value, i);
      if (length == 0) {
        // U+FFFD stands in for one bad byte and scanning resumes at the next, so a three-byte
        // character missing its last byte yields two of them.
        out += "\xEF\xBF\xBD";
        ++i;
      } else {
        appendEscapedValid(out, value.substr(i, length));
        i += length;
      }
    }
  }
  out += '"';
}

void appendInteger(std::string& out, std::int64_t value) {
  // The longest value, the minimum with its sign, takes 20 characters, so to_chars cannot run out
  // of room.
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

void appendNumber(std::string& out, double value) {
  if (!std::isfinite(value)) throw EncodingError("cannot write a number that is not finite");
  if (std::fabs(value) < kTwoTo53 && std::trunc(value) == value) {
    // The integer cast would lose the sign of -0.0, hence the literal text.
    if (value == 0.0 && std::signbit(value)) {
      out += "-0";
    } else {
      appendInteger(out, static_cast<std::int64_t>(value));
    }
    return;
  }
  // From 2^53 on every double is whole; the shortest form could then be a bare integer too large
  // for 64-bit readers ("29223372036854776000"), so those are written with an exponent.
  char buffer[32];
  // The shortest round-trip form of a double needs at most 24 characters, as in
  // -1.7976931348623157e+308, so the buffer suffices.
  const auto result = std::fabs(value) >= kTwoTo53
                          ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific)
                          : std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

void JsonWriter::integer(std::int64_t value) {
  separate();
  appendInteger(out_, value);
}

void JsonWriter::number(double value) {
  separate();
  appendNumber(out_, value);
}

void JsonWriter::string(std::string_view value) {
  separate();
  appendEscapedString(out_, value);
}

void JsonWriter::key(std::string_view name) {
  separate();
  appendEscapedString(out_, name);
  out_ += ':';
}

}  // namespace vorn::api
