/*
 * Tests the two stages that turn event-stream bytes into messages. The splitter takes reads of any
 * size and yields lines; the parser takes one line at a time, collects fields and gives out a
 * message at a blank line. The helpers split and parse chain them, and both stages keep state
 * between calls, so each helper starts with fresh ones.
 */
#include "client/sse_parser.h"

#include <gtest/gtest.h>

namespace vorn::client {
namespace {

std::vector<std::string> split(std::initializer_list<std::string_view> reads, bool flushAtEnd = true) {
  SSELineSplitter splitter;
  std::vector<std::string> lines;
  for (auto read : reads) splitter.push(read, lines);
  // A last line without a line end stays pending until flushed.
  if (flushAtEnd && splitter.hasPending()) lines.push_back(splitter.flush());
  return lines;
}

std::vector<SSEMessage> parse(const std::vector<std::string>& lines) {
  SSEParser parser;
  std::vector<SSEMessage> out;
  for (const auto& line : lines) {
    // Comments come out as items without a message and are dropped here.
    if (auto item = parser.feed(line); item && item->message) out.push_back(*item->message);
  }
  return out;
}

using Lines = std::vector<std::string>;

TEST(SSELineSplitter, LineEnds) {
  EXPECT_EQ(split({"data: a\r\n\r\ndata: b\r\n\r\n"}), (Lines{"data: a", "", "data: b", ""}));
  EXPECT_EQ(split({"data: a\n\ndata: b\n\n"}), (Lines{"data: a", "", "data: b", ""}));
  EXPECT_EQ(split({"a\r\nb\n\nc"}), (Lines{"a", "b", "", "c"}));
  EXPECT_EQ(split({"x\n"}), (Lines{"x"}));
  EXPECT_EQ(split({"\r\r"}), (Lines{"", ""}));
  EXPECT_EQ(split({"\r\n\r\n"}), (Lines{"", ""}));
  EXPECT_EQ(split({"\n\r"}), (Lines{"", ""}));
  // The "\n" opening the second read completes the "\r" before it, so no blank line appears.
  EXPECT_EQ(split({"a\r", "\nb\n"}), (Lines{"a", "b"}));
  // Each invalid byte becomes its own U+FFFD, three bytes in UTF-8.
  EXPECT_EQ(split({"bad \xFF\xFE!\n"}), (Lines{"bad \xEF\xBF\xBD\xEF\xBF\xBD!"}));
}

TEST(SSEParser, MessagesFromBothLineEnds) {
  auto crlf = parse(split({"data: a\r\n\r\ndata: b\r\n\r\n"}));
  auto lf = parse(split({"data: a\n\ndata: b\n\n"}));
  ASSERT_EQ(crlf.size(), 2u);
  EXPECT_EQ(crlf[0].data, "a");
  EXPECT_EQ(crlf[1].data, "b");
  EXPECT_EQ(crlf, lf);
}

TEST(SSEParser, FieldRules) {
  SSEParser p;
  EXPECT_FALSE(p.feed("data:x"));
  EXPECT_FALSE(p.feed("data: x"));
  EXPECT_FALSE(p.feed("data:  x"));
  EXPECT_FALSE(p.feed("data"));
  EXPECT_FALSE(p.feed("DATA: ignored"));
  EXPECT_FALSE(p.feed(" data: ignored"));
  EXPECT_FALSE(p.feed("retry: 10"));
  // One space after the colon is removed, not more; a bare "data" adds an empty line.
  EXPECT_EQ(p.dataLines(), (std::vector<std::string>{"x", "x", " x", ""}));
  auto item = p.feed("");
  ASSERT_TRUE(item && item->message);
  // The four lines are joined with "\n"; the last, being empty, leaves the trailing one.
  EXPECT_EQ(item->message->data, "x\nx\n x\n");

  SSEParser q;
  q.feed("data");
  auto empty = q.feed("");
  ASSERT_TRUE(empty && empty->message);
  EXPECT_EQ(empty->message->data, "");
}

TEST(SSEParser, IdCarriesOverAndEventClears) {
  auto messages = parse({"id: 7", "event: first", "data: a", "", "data: b", ""});
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0], (SSEMessage{"first", "a", "7"}));
  EXPECT_EQ(messages[1], (SSEMessage{std::nullopt, "b", "7"}));

  SSEParser p;
  p.feed("event: lonely");
  // Without data a blank line gives no message, but it still clears the event name, so "z" has
  // none.
  EXPECT_FALSE(p.feed(""));
  p.feed("data: z");
  auto item = p.feed("");
  ASSERT_TRUE(item && item->message);
  EXPECT_EQ(item->message->event, std::nullopt);
}

TEST(SSEParser, Comments) {
  SSEParser p;
  EXPECT_EQ(p.feed(": ping "), SSEItem::ofComment("ping"));
  EXPECT_EQ(p.feed(":"), SSEItem::ofComment(""));
  // The no-break space and the em space are trimmed like the tab.
  EXPECT_EQ(p.feed(":\t\xC2\xA0wide\xE2\x80\x83"), SSEItem::ofComment("wide"));
  EXPECT_TRUE(p.dataLines().empty());
}

}  // namespace
}  // namespace vorn::client
