#pragma once
// Server-sent events: SSELineSplitter cuts body bytes into lines (LF, CR or CR LF), SSEParser
// assembles messages from "data", "event" and "id" lines. Plain values, no I/O, no locks.
//
//   SSELineSplitter split; SSEParser parse;
//   for (char b : chunk) if (auto line = split.push(b))
//     if (auto item = parse.feed(*line); item && item->message) handle(*item->message);

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorn::client {

struct SSEMessage {
  std::optional<std::string> event;
  std::string data;
  std::optional<std::string> id;
  bool operator==(const SSEMessage&) const = default;
};

// What one line produced: a dispatched message, or a comment.
struct SSEItem {
  std::optional<SSEMessage> message;
  std::optional<std::string> comment;

  static SSEItem ofMessage(SSEMessage m) { return SSEItem{std::move(m), std::nullopt}; }
  static SSEItem ofComment(std::string c) { return SSEItem{std::nullopt, std::move(c)}; }
  bool operator==(const SSEItem&) const = default;
};

class SSELineSplitter {
 public:
  // One body byte in; a completed line (without its line end) out, or nothing.
  std::optional<std::string> push(char byte);
  // Pushes every byte of a chunk, appending completed lines to `lines`.
  void push(std::string_view bytes, std::vector<std::string>& lines);
  // The pending bytes as UTF-8 text (invalid sequences as U+FFFD); empties the buffer.
  std::string flush();
  bool hasPending() const { return !pending_.empty(); }
  // Bytes of the line not yet ended.
  std::size_t pendingSize() const { return pending_.size(); }
  // Room for a line of that many bytes, so that a long one grows without copies.
  void reserve(std::size_t bytes) { pending_.reserve(bytes); }

 private:
  std::string pending_;
  bool afterCR_ = false;
};

class SSEParser {
 public:
  std::optional<SSEItem> feed(std::string_view line);

  const std::vector<std::string>& dataLines() const { return dataLines_; }
  const std::optional<std::string>& eventName() const { return eventName_; }
  const std::optional<std::string>& lastID() const { return lastID_; }

 private:
  std::optional<SSEItem> dispatch();

  std::vector<std::string> dataLines_;
  std::optional<std::string> eventName_;
  std::optional<std::string> lastID_;
};

}  // namespace vorn::client
