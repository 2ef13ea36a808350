/*
 * Runs the text helpers over small tables: UTF-8 checking and repair, trimming by Unicode or ASCII
 * rules, and lowercasing. The inputs mix well-formed text with broken bytes, since the helpers
 * must give a defined result for both.
 */
#include "text/text.h"

#include <gtest/gtest.h>

#include "text/ascii.h"
#include "text/utf8.h"

namespace vorn::text {
namespace {

// The ICU-free check agrees with ICU's repair: what it takes comes back unchanged.
TEST(TextUTF8, OnlyStrictUTF8IsValid) {
  struct Case {
    std::string_view bytes;
    bool valid;
  };
  const Case cases[] = {
      {"", true},
      {"plain", true},
      {"\u00e9\u20ac\U0001F600\U0010FFFF", true},
      {"\xc3", false},              // cut short
      {"\xe2\x82", false},          // cut short
      {"\xc0\xaf", false},          // overlong
      {"\xe0\x80\xaf", false},      // overlong
      {"\xed\xa0\x80", false},      // a surrogate
      {"\xf4\x90\x80\x80", false},  // past U+10FFFF
      {"\x80", false},              // a lone continuation
      {"\xff\xfe", false},
      {std::string_view("a\0b", 3), true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isValidUTF8(c.bytes), c.valid) << testing::PrintToString(c.bytes);
    // Repair has to change exactly the inputs that the check rejects, so the two functions are
    // held to one table.
    EXPECT_EQ(sanitizeUTF8(c.bytes) == c.bytes, c.valid) << testing::PrintToString(c.bytes);
  }
}

TEST(TextTrim, UnicodeWhiteSpaceAndLineBreaksOrSpacesAndTabsOnly) {
  struct Case {
    std::string_view text;
    std::string_view whitespace;    // trimWhitespace
    std::string_view spacesAndTabs; // trimSpacesAndTabs
  };
  // In the first case trimSpacesAndTabs stops at the newline, so the space in front of it stays
  // too: "Ana \n".
  const Case cases[] = {
      {" \t Ana \n", "Ana", "Ana \n"},
      {"\u00A0See you\u00A0", "See you", "See you"},
      {"\u3000\u2003Hi\u2028", "Hi", "Hi\u2028"},
      {"\u2029\u0085\r\n", "", "\u2029\u0085\r\n"},
      {"\u200BHi", "\u200BHi", "\u200BHi"},  // a zero-width space is no white space
      {"\xFF Hi \xFF", "\xFF Hi \xFF", "\xFF Hi \xFF"},  // trimming stops at broken UTF-8
      {"", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(trimWhitespace(c.text), c.whitespace) << c.text;
    EXPECT_EQ(trimSpacesAndTabs(c.text), c.spacesAndTabs) << c.text;
  }
}

TEST(TextASCII, TrimAndLowerLeaveEverythingElse) {
  EXPECT_EQ(trimASCIIWhitespace(" \t\r\nKey: value\v\f"), "Key: value");
  // U+00A0 is the two bytes C2 A0, neither of them ASCII white space, so it stays.
  EXPECT_EQ(trimASCIIWhitespace("\u00A0x\u00A0"), "\u00A0x\u00A0");
  EXPECT_EQ(asciiLower("Report.PDF"), "report.pdf");
  // Only A to Z change here; the accented capital keeps its case, unlike in lowercased below.
  EXPECT_EQ(asciiLower("\u00C9LODIE"), "\u00C9lodie");
}

TEST(TextLowercased, FullMappingInTheRootOrTheGivenLocale) {
  EXPECT_EQ(lowercased("Ana LIMA"), "ana lima");
  EXPECT_EQ(lowercased("\u00C9LODIE"), "\u00E9lodie");
  // One code point becomes two, i and a combining dot, so the result can be longer than the input.
  EXPECT_EQ(lowercased("\u0130stanbul"), "i\u0307stanbul");
  EXPECT_EQ(lowercased("ISI"), "isi");
  EXPECT_EQ(lowercased("ISI", "tr_TR"), "\u0131s\u0131");
  // The broken byte becomes U+FFFD, bytes EF BF BD, and the X after it is still lowercased.
  EXPECT_EQ(lowercased("\xFFX"), "\xEF\xBF\xBDx");
}

}  // namespace
}  // namespace vorn::text
