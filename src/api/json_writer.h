#pragma once
// JsonWriter: compact JSON text, written token by token.
//
// Escaping (the same for every output of this coder): quotation mark, backslash and solidus are
// written \" \\ \/; backspace, form feed, line feed, carriage return and tab as \b \f \n \r \t;
// other control characters below U+0020 as \u00xx (lower-case hex); everything else as itself in
// UTF-8. Invalid UTF-8 in a string is written as U+FFFD per bad byte sequence.
// Numbers: a whole double below 2^53 in magnitude as an integer ("3", "-0"), other doubles in the
// shortest form that reads back as the same double (std::to_chars, locale-free), with an exponent
// from 2^53 on ("1e+19", never a bare integer beyond 64 bits); a double that is not finite throws
// EncodingError.

#include <cstdint>
#include <string>
#include <string_view>

namespace vorn::api {

class JsonWriter {
 public:
  JsonWriter() = default;
  explicit JsonWriter(std::string buffer) : out_(std::move(buffer)) { out_.clear(); }

  void null() { separate(); out_ += "null"; }
  void boolean(bool value) { separate(); out_ += value ? "true" : "false"; }
  void integer(std::int64_t value);
  void number(double value);
  void string(std::string_view value);
  void beginObject() { separate(); out_ += '{'; }
  void key(std::string_view name);  // a member name; the member's value follows
  void endObject() { out_ += '}'; }
  void beginArray() { separate(); out_ += '['; }
  void endArray() { out_ += ']'; }
  // Pre-escaped, pre-quoted member name followed by ':' (for keys known to need no escaping).
  void rawKey(std::string_view quotedWithColon) { separate(); out_ += quotedWithColon; }

  const std::string& text() const& noexcept { return out_; }
  std::string take() && noexcept { return std::move(out_); }

 private:
  // A comma before a value or key unless it opens a container or follows a key.
  void separate() {
    if (!out_.empty()) {
      const char last = out_.back();
      if (last != '{' && last != '[' && last != ':') out_ += ',';
    }
  }

  std::string out_;
};

// The text pieces on their own.
void appendEscapedString(std::string& out, std::string_view value);
void appendNumber(std::string& out, double value);  // throws EncodingError when not finite
void appendInteger(std::string& out, std::int64_t value);

}  // namespace vorn::api
