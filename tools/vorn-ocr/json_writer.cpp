/*
 * Builds the tool's JSON by joining strings and sends it to a descriptor. Text values pass through
 * jsonString and confidences through formatConfidence, so a new field has to use them too or the
 * output may stop parsing. The object builders return text without a raw line feed, and writeOut
 * adds the one that ends the line. The functions share no state.
 */
#include "json_writer.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>

#include <unistd.h>

#include "unicode_text.h"

namespace vorn::ocr {

std::string jsonString(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out.push_back('"');
  // Works on decoded characters, not bytes, so that U+2028 and U+2029, three bytes each in UTF-8,
  // can be matched as single values.
  for (const char32_t c : decodeUtf8(text)) {
    switch (c) {
      case U'\r': out += "\\r"; break;
      case U'\\': out += "\\\\"; break;
      case U'"': out += "\\\""; break;
      case U'\t': out += "\\t"; break;
      case U'\n': out += "\\n"; break;
      default:
        // JSON forbids raw control characters below 0x20. The two separators are legal there, but
        // some readers take them for line ends.
        if (c < 0x20 || c == 0x2028 || c == 0x2029) {
          static constexpr char hex[] = "0123456789abcdef";
          out += "\\u";
          // Takes four hex digits from the highest down: U+2028 gives 2, 0, 2, 8. Four are enough,
          // as no value above 0x2029 gets here.
          for (int shift = 12; shift >= 0; shift -= 4) {
            out.push_back(hex[(c >> shift) & 0xF]);
          }
        } else {
          appendUtf8(out, c);
        }
    }
  }
  out.push_back('"');
  return out;
}

std::string formatConfidence(float confidence) {
  double value = static_cast<double>(confidence);
  // JSON has no form for NaN or infinity, so both are printed as 0.00.
  if (!std::isfinite(value)) {
    value = 0;
  }
  std::array<char, 64> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, 2);
  if (result.ec != std::errc{}) {
    return "0.00";
  }
  std::string text(buffer.data(), result.ptr);
  // A small negative value such as -0.001 rounds to "-0.00"; the sign is dropped.
  if (text == "-0.00") {
    text = "0.00";
  }
  return text;
}

std::string descriptionJson(const Description& d) {
  std::string out = "{\"text\":";
  // Joined with raw line feeds and escaped once as a whole, so the lines "a" and "b" become one
  // literal with a single \n escape between them.
  std::string joined;
  for (std::size_t i = 0; i < d.lines.size(); ++i) {
    if (i > 0) {
      joined.push_back('\n');
    }
    joined += d.lines[i].text;
  }
  out += jsonString(joined);
  out += ",\"lines\":[";
  for (std::size_t i = 0; i < d.lines.size(); ++i) {
    if (i > 0) {
      out.push_back(',');
    }
    out += jsonString(d.lines[i].text);
  }
  out += "],\"width\":" + std::to_string(d.width);
  out += ",\"height\":" + std::to_string(d.height);
  out += ",\"kind\":" + jsonString(d.kind);
  out += ",\"labels\":[";
  for (std::size_t i = 0; i < d.labels.size(); ++i) {
    if (i > 0) {
      out.push_back(',');
    }
    out += "{\"label\":" + jsonString(d.labels[i].name) + ",\"confidence\":" + formatConfidence(d.labels[i].confidence) +
           "}";
  }
  out += "],\"codes\":[";
  for (std::size_t i = 0; i < d.codes.size(); ++i) {
    if (i > 0) {
      out.push_back(',');
    }
    out += "{\"kind\":" + jsonString(d.codes[i].kind) + ",\"payload\":" + jsonString(d.codes[i].payload) + "}";
  }
  out += "]}";
  return out;
}

std::string errorJson(std::string_view message) { return "{\"error\":" + jsonString(message) + "}"; }

std::string selfTestJson(bool passed, std::string_view text, std::string_view code,
                         const std::optional<std::string>& error) {
  std::string out = "{\"selfTest\":";
  out += jsonString(passed ? "ok" : "failed");
  // The error key is left out when there is none, while text and code are written even after a
  // failure.
  if (error) {
    out += ",\"error\":" + jsonString(*error);
  }
  out += ",\"text\":" + jsonString(text);
  out += ",\"code\":" + jsonString(code);
  out += "}";
  return out;
}

void writeOut(std::string_view text, int fd) {
  std::string line(text);
  line.push_back('\n');
  const char* data = line.data();
  std::size_t left = line.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, data, left);
    if (written < 0) {
      // A signal that arrives before any byte is written is no failure, so the same piece is tried
      // again. Other errors end the writing.
      if (errno == EINTR) {
        continue;
      }
      return;
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
}

}  // namespace vorn::ocr
