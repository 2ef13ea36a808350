#include "client/sse_parser.h"

#include "text/text.h"

namespace vorn::client {

std::optional<std::string> SSELineSplitter::push(char byte) {
  if (byte == '\n') {
    if (afterCR_) {
      afterCR_ = false;
      return std::nullopt;
    }
    return flush();
  }
  if (byte == '\r') {
    afterCR_ = true;
    return flush();
  }
  afterCR_ = false;
  pending_.push_back(byte);
  return std::nullopt;
}

void SSELineSplitter::push(std::string_view bytes, std::vector<std::string>& lines) {
  for (char b : bytes) {
    if (auto line = push(b)) lines.push_back(std::move(*line));
  }
}

std::string SSELineSplitter::flush() {
  std::string line = text::sanitizeUTF8(pending_);
  pending_.clear();  // keeps its capacity
  return line;
}

std::optional<SSEItem> SSEParser::feed(std::string_view line) {
  if (line.empty()) return dispatch();
  if (line.front() == ':') return SSEItem::ofComment(std::string(text::trimSpacesAndTabs(line.substr(1))));
  std::string_view name = line;
  std::string_view value;
  if (auto colon = line.find(':'); colon != std::string_view::npos) {
    name = line.substr(0, colon);
    value = line.substr(colon + 1);
    if (!value.empty() && value.front() == ' ') value.remove_prefix(1);
  }
  if (name == "data") {
    dataLines_.emplace_back(value);
  } else if (name == "event") {
    eventName_ = std::string(value);
  } else if (name == "id") {
    lastID_ = std::string(value);
  }
  return std::nullopt;
}

std::optional<SSEItem> SSEParser::dispatch() {
  std::optional<SSEItem> out;
  if (!dataLines_.empty()) {
    SSEMessage message;
    message.event = eventName_;
    std::size_t size = 0;
    for (const auto& d : dataLines_) size += d.size() + 1;
    message.data.reserve(size);
    for (std::size_t i = 0; i < dataLines_.size(); ++i) {
      if (i > 0) message.data.push_back('\n');
      message.data += dataLines_[i];
    }
    message.id = lastID_;
    out = SSEItem::ofMessage(std::move(message));
  }
  dataLines_.clear();
  eventName_.reset();
  return out;
}

}  // namespace vorn::client
