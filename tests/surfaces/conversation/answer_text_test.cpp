/*
 * Checks how the text of an answer becomes styled runs and paragraphs. Inline markdown is read
 * first into runs with emphasis and links; AnswerText then adds list markers, shortened links,
 * emoji sizes and the mark shown while an answer is still coming; the link scanner finds bare
 * addresses. Tests compare the joined text as well as single runs, because styling splits the text
 * at places that are not part of the contract. Paragraphs are ranges over the joined text, counted
 * in UTF-16 units.
 */
#include "surfaces/conversation/answer_text.h"

#include <gtest/gtest.h>

#include "surfaces/conversation/inline_markdown.h"
#include "surfaces/conversation/link_scanner.h"

namespace vorn::surfaces::conversation {
namespace {

AnswerRich rich(std::string_view text, bool answering = false) { return AnswerText::rich(text, {}, answering); }

// The run that holds the first occurrence of a text.
const AnswerRun& runWith(const AnswerRich& r, std::string_view piece) {
  for (const auto& run : r.runs) {
    if (run.text.find(piece) != std::string::npos) return run;
  }
  // The function returns a reference, so the fallback has to outlive the call. The failure is
  // recorded without stopping the test, and the caller still gets a valid empty run to read.
  static AnswerRun none;
  ADD_FAILURE() << "no run holds " << piece;
  return none;
}

TEST(InlineMarkdownTest, ReadsEmphasisCodeStrikeAndKeepsBlocks) {
  struct Case {
    std::string_view in;
    std::string text;
  };
  // Markers that do not form a pair stay as text: an unclosed one, stars with spaces around them,
  // underscores inside a word. Headings, quotes, double spaces and line ends also pass through,
  // because only inline marks are read at this stage. Inside code the stars are kept.
  for (const Case& c : std::vector<Case>{
           {"a **b** c", "a b c"},
           {"`x *y*`", "x *y*"},
           {"~~gone~~ kept", "gone kept"},
           {"# Title\n> quote", "# Title\n> quote"},
           {"snake_case_name", "snake_case_name"},
           {"2 * 3 * 4", "2 * 3 * 4"},
           {"\\*not\\* &amp; &#x41;", "*not* & A"},
           {"**unclosed", "**unclosed"},
           {"[half](", "[half]("},
           {"  two  spaces\n\n", "  two  spaces\n\n"},
       }) {
    std::string joined;
    for (const auto& run : readInlineMarkdown(c.in)) joined += run.text;
    EXPECT_EQ(joined, c.text) << c.in;
  }
  auto runs = readInlineMarkdown("***both*** and [words](https://x.org/a)");
  // Asserted and not just expected, since the first and last run are read right after and an empty
  // list has neither.
  ASSERT_GE(runs.size(), 3u);
  EXPECT_TRUE(runs[0].strong && runs[0].emphasis);
  EXPECT_EQ(runs[0].text, "both");
  EXPECT_EQ(runs.back().link, "https://x.org/a");
  EXPECT_EQ(runs.back().text, "words");
}

TEST(AnswerTextTest, StylesRunsAndKeepsCodeAndStrikePlain) {
  auto r = rich("**bold** *it* ***both*** `code` ~~gone~~");
  EXPECT_EQ(r.text(), "bold it both code gone");
  EXPECT_EQ(runWith(r, "bold").weight, 700);
  EXPECT_FALSE(runWith(r, "bold").italic);
  EXPECT_TRUE(runWith(r, "it").italic);
  EXPECT_EQ(runWith(r, "it").weight, 400);
  EXPECT_EQ(runWith(r, "both").weight, 700);
  EXPECT_TRUE(runWith(r, "both").italic);
  EXPECT_EQ(runWith(r, "code").weight, 400);
  EXPECT_FALSE(runWith(r, "gone").italic);
  for (const auto& run : r.runs) EXPECT_EQ(run.ink, AnswerInk::primary);
}

TEST(AnswerTextTest, ListLinesGetMarkersTabsAndHangingIndent) {
  struct Case {
    std::string_view in;
    std::string out;
    bool item;
  };
  // A list line needs a marker, a space and some words after it, which rules out "-word", "- " and
  // "1.5 litres". Numbers may have up to two digits, so 12 is an item and 123 is not. Whatever
  // marker was typed, the output uses a bullet or a number with a full stop, then a tab.
  for (const Case& c : std::vector<Case>{
           {"- word", "\u2022\tword", true},
           {"  * word", "\u2022\tword", true},
           {"-word", "-word", false},
           {"- ", "- ", false},
           {"3) buy milk", "3.\tbuy milk", true},
           {"12. twelve", "12.\ttwelve", true},
           {"123. no", "123. no", false},
           {"1.5 litres", "1.5 litres", false},
           {"# heading", "# heading", false},
           {"> quote", "> quote", false},
       }) {
    auto r = rich(c.in);
    EXPECT_EQ(r.text(), c.out) << c.in;
    ASSERT_EQ(r.paragraphs.size(), 1u) << c.in;
    EXPECT_EQ(r.paragraphs[0].tabStop.has_value(), c.item) << c.in;
    if (c.item) {
      EXPECT_EQ(r.paragraphs[0].headIndent, 24);
      EXPECT_EQ(r.paragraphs[0].firstLineHeadIndent, 2);
      EXPECT_EQ(r.paragraphs[0].spacingBefore, 2);
      EXPECT_EQ(r.runs[0].alpha, 0.6);  // the marker
      EXPECT_EQ(r.runs.back().alpha, 1);
    }
  }
  auto item = AnswerText::item("  *  two");
  ASSERT_TRUE(item);
  // The prefix is all that stands before the words: two spaces, the star and two more spaces make
  // 5.
  EXPECT_EQ(item->prefixLength, 5u);
}

TEST(AnswerTextTest, BlankLinesAtHalfSizeAndParagraphsCountUTF16) {
  // The thumbs-up takes four bytes in UTF-8 but two units in UTF-16, so counting bytes would make
  // the first paragraph 8 long instead of 6 and shift the ones after it.
  auto r = rich("Hi \xF0\x9F\x91\x8D\n\n- one\nlast");
  EXPECT_EQ(r.text(), "Hi \xF0\x9F\x91\x8D\n\n\u2022\tone\nlast");
  ASSERT_EQ(r.paragraphs.size(), 4u);
  EXPECT_EQ(r.paragraphs[0].start, 0u);
  EXPECT_EQ(r.paragraphs[0].length, 6u);  // "Hi ", a surrogate pair, the line feed
  EXPECT_EQ(r.paragraphs[1].length, 1u);
  EXPECT_TRUE(r.paragraphs[2].tabStop);
  EXPECT_FALSE(r.paragraphs[3].tabStop);
  bool blank = false;
  for (const auto& run : r.runs) {
    // The line feed of a blank line has a run of its own at size 8, half of the 16 used for plain
    // text.
    if (run.text == "\n" && run.size == 8) blank = true;
  }
  EXPECT_TRUE(blank);
}

TEST(AnswerTextTest, LinksAreShortenedNeverLinkedTwiceAndOnlyWebOrMail) {
  auto r = rich("See https://www.example.org/docs/intro now");
  EXPECT_EQ(r.text(), "See example.org/docs/\u2026 now");
  EXPECT_EQ(runWith(r, "example.org").link, "https://www.example.org/docs/intro");

  r = rich("Read [the notes](https://x.org/n) and <https://x.org/page>");
  EXPECT_EQ(r.text(), "Read the notes and x.org/page");
  EXPECT_EQ(runWith(r, "the notes").link, "https://x.org/n");

  // The words of this link are an address themselves, so scanning them again could add a second
  // link. The count shows that one remains.
  r = rich("[https://x.org/a/b](https://x.org/a/b)");
  EXPECT_EQ(r.text(), "x.org/a/\u2026");
  int links = 0;
  for (const auto& run : r.runs) links += run.link.has_value();
  EXPECT_EQ(links, 1);

  // Other schemes lose their link but keep their words, so the reader still sees what was written.
  for (std::string_view unsafe : {"[click](javascript:alert(1))", "<file:///etc/passwd>", "[in](vorn-auth://oauth/complete)"}) {
    auto u = rich(unsafe);
    for (const auto& run : u.runs) EXPECT_FALSE(run.link) << unsafe;
  }
  EXPECT_EQ(rich("<file:///etc/passwd>").text(), "file:///etc/passwd");

  r = rich("mail ann@example.org or www.example.com");
  EXPECT_EQ(runWith(r, "ann@").link, "mailto:ann@example.org");
  EXPECT_EQ(runWith(r, "example.com").link, "http://www.example.com");
  EXPECT_EQ(r.text(), "mail ann@example.org or example.com");
}

TEST(AnswerTextTest, ShortLinkExamples) {
  struct Case {
    std::string_view url;
    std::string out;
  };
  // A query counts as something left out and earns an ellipsis, while a fragment is dropped
  // without one. The long part is cut after q, giving 6 characters for "h.com/", 17 letters and
  // the ellipsis. An address without a host comes back as it is.
  for (const Case& c : std::vector<Case>{
           {"https://www.h.com/", "h.com"},
           {"https://h.com", "h.com"},
           {"https://h.com/docs/intro", "h.com/docs/\u2026"},
           {"https://h.com/page?x=1", "h.com/page/\u2026"},
           {"https://h.com/page#frag", "h.com/page"},
           {"https://h.com/abcdefghijklmnopqrstu/x", "h.com/abcdefghijklmnopq\u2026"},
           {"mailto:ann@h.com", "ann@h.com"},
           {"nohost", "nohost"},
       }) {
    EXPECT_EQ(AnswerText::shortLink(c.url), c.out) << c.url;
  }
}

TEST(AnswerTextTest, EmojiAtEightyPercentButNotDigitsOrNumberSign) {
  // Emoji are set at 80 percent of 16, which is 12.8 and rounds to 13. Digits and the number sign
  // count as emoji in Unicode's own property, so a test on that property alone would shrink them
  // too; the digit here changes size only as part of a keycap sequence.
  auto r = rich("\xF0\x9F\x91\x8D \xE2\x9D\xA4\xEF\xB8\x8F 1 # 1\xEF\xB8\x8F\xE2\x83\xA3 **b\xF0\x9F\x98\x80**");
  EXPECT_EQ(runWith(r, "\xF0\x9F\x91\x8D").size, 13);
  EXPECT_EQ(runWith(r, "\xE2\x9D\xA4").size, 13);
  // The search includes the selector that follows the digit, because a plain "1" occurs earlier
  // and would be found first.
  EXPECT_EQ(runWith(r, "1\xEF\xB8\x8F").size, 13);
  // An emoji inside bold text gets a run of its own at normal weight, while the letter before it
  // can stay bold.
  EXPECT_EQ(runWith(r, "\xF0\x9F\x98\x80").weight, 400);
  for (const auto& run : r.runs) {
    if (run.text.find(" 1 # ") != std::string::npos) {
      EXPECT_EQ(run.size, 16);
    }
  }
}

TEST(AnswerTextTest, AnsweringMarkComesLastAndEmptyTextIsEmpty) {
  EXPECT_TRUE(rich("").runs.empty());
  // The mark needs no text before it, so an answer that has not produced a word yet still shows
  // something.
  auto mark = rich("", true);
  ASSERT_EQ(mark.runs.size(), 1u);
  EXPECT_EQ(mark.runs[0].text, "  \u25CF");
  auto r = rich("- item", true);
  EXPECT_EQ(r.text(), "\u2022\titem  \u25CF");
  EXPECT_EQ(r.runs.back().ink, AnswerInk::violet);
  EXPECT_EQ(r.runs.back().size, 9);
  // The last paragraph has to cover the mark as well: bullet, tab, four letters, two spaces and
  // the dot make 9.
  EXPECT_EQ(r.paragraphs.back().start + r.paragraphs.back().length, 9u);
}

TEST(LinkScannerTest, FindsAddressesAndTrimsPunctuation) {
  // The closing bracket of "(b)" has its partner inside the address and stays, while the full stop
  // and the outer bracket are trimmed. A bare "x.io" is taken as an address and given http, but
  // "e.g." and "file.txt" are not, although they contain dots too.
  auto m = scanLinks("(see https://x.org/a_(b).) or x.io, e.g. file.txt");
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[0].url, "https://x.org/a_(b)");
  EXPECT_EQ(m[1].url, "http://x.io");
  EXPECT_TRUE(scanLinks("version 1.5 and e.g. this").empty());
}

}  // namespace
}  // namespace vorn::surfaces::conversation
