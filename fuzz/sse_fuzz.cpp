// Any body bytes through SSELineSplitter and SSEParser: no crash, the lines do not depend on how
// the body was cut into reads, no line holds a line end, and every message comes from data lines.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "client/sse_parser.h"
#include "fuzz_require.h"

namespace {

using vorn::client::SSEItem;
using vorn::client::SSELineSplitter;
using vorn::client::SSEParser;

std::vector<std::string> linesOf(std::string_view body, std::size_t readSize) {
  SSELineSplitter split;
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < body.size(); at += readSize) split.push(body.substr(at, readSize), lines);
  if (split.hasPending()) lines.push_back(split.flush());
  require(!split.hasPending());
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte picks the size of the reads.
  const std::size_t readSize = 1 + data[0] % 64;
  const std::string_view body(reinterpret_cast<const char*>(data) + 1, size - 1);

  const std::vector<std::string> whole = linesOf(body, body.size() + 1);
  require(linesOf(body, readSize) == whole);

  SSELineSplitter bytewise;
  std::vector<std::string> single;
  for (char byte : body) {
    if (auto line = bytewise.push(byte)) single.push_back(*line);
  }
  if (bytewise.hasPending()) single.push_back(bytewise.flush());
  require(single == whole);

  SSEParser parser;
  std::size_t dataLines = 0;
  for (const std::string& line : whole) {
    require(line.find('\n') == std::string::npos && line.find('\r') == std::string::npos);
    if (line.starts_with("data")) ++dataLines;
    std::optional<SSEItem> item = parser.feed(line);
    if (!item) continue;
    require(item->message.has_value() != item->comment.has_value());
    if (item->message) {
      require(dataLines > 0);
      dataLines = 0;
    }
  }
  return 0;
}
