/*
 * Pins the JSON output byte for byte: key order, no spaces, escapes and two-decimal confidences.
 * The string and number helpers are tested first, then the description, error and self-test
 * objects. Last, a pipe takes the place of the output descriptor to catch what is really written.
 */
#include "json_writer.h"

#include <clocale>
#include <cstdio>
#include <unistd.h>

#include <gtest/gtest.h>

namespace vorn::ocr {
namespace {

struct EscapeCase {
  const char* name;
  std::string text;
  std::string json;
};
void PrintTo(const EscapeCase& c, std::ostream* os) { *os << c.name; }

class JsonStringTest : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(JsonStringTest, Escapes) { EXPECT_EQ(jsonString(GetParam().text), GetParam().json); }

// The text with a NUL is built with a length, since a literal alone would end there. Split
// literals stop a hex escape from swallowing the next letter: \xFFb would read as one number. A
// stray \xFF and a \xC3 with nothing after it each become one U+FFFD, bytes EF BF BD.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonStringTest,
    ::testing::Values(EscapeCase{"Empty", "", R"("")"},
                      EscapeCase{"QuoteBackslashTab", "a\"b\\c\td", R"("a\"b\\c\td")"},
                      EscapeCase{"LineBreaks", "a\r\nb", R"("a\r\nb")"},
                      EscapeCase{"OtherControlsLowercaseHex", std::string("\f\x01\x1f", 3), R"("\u000c\u0001\u001f")"},
                      EscapeCase{"NulIsEscaped", std::string("a\0b", 3), R"("a\u0000b")"},
                      EscapeCase{"LineAndParagraphSeparators", "\xE2\x80\xA8\xE2\x80\xA9", R"("\u2028\u2029")"},
                      EscapeCase{"SlashAndDeleteStayRaw", "a/b\x7f", "\"a/b\x7f\""},
                      EscapeCase{"AccentsAndEmojiStayRawUtf8", "caf\xC3\xA9 \xF0\x9F\x98\x80",
                                 "\"caf\xC3\xA9 \xF0\x9F\x98\x80\""},
                      EscapeCase{"IllFormedUtf8BecomesReplacement", "a\xFF" "b\xC3", "\"a\xEF\xBF\xBD" "b\xEF\xBF\xBD\""}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST(FormatConfidence, TwoDecimalsWithAPointWhateverTheLocale) {
  const char* previous = std::setlocale(LC_ALL, nullptr);
  // Copied at once, because a later setlocale may overwrite the storage behind the pointer.
  const std::string saved = previous ? previous : "C";
  // A locale with a decimal comma, when the machine has one.
  const bool comma = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr || std::setlocale(LC_ALL, "fr_FR.UTF-8") != nullptr;
  EXPECT_EQ(formatConfidence(0.5f), "0.50");
  EXPECT_EQ(formatConfidence(1.0f), "1.00");
  EXPECT_EQ(formatConfidence(0.87f), "0.87");
  // A tiny value rounds to 0.00 and does not switch to an exponent.
  EXPECT_EQ(formatConfidence(0.0001f), "0.00");
  EXPECT_EQ(formatConfidence(0.3f), "0.30");
  // The locale is process-wide, so it is put back for the tests that follow. EXPECT_EQ does not
  // return early, so this is reached after a mismatch too.
  std::setlocale(LC_ALL, saved.c_str());
  (void)comma;
}

TEST(DescriptionJson, KeysInOrderWithoutSpaces) {
  Description d;
  d.lines = {{"Total 12.00", {}}, {"Thanks \"you\"", {}}};
  d.width = 640;
  d.height = 480;
  d.kind = "document";
  d.labels = {{"receipt", 0.75f}, {"document", 0.5f}};
  d.codes = {{"qr", "https://example.com/a"}};
  EXPECT_EQ(descriptionJson(d),
            R"({"text":"Total 12.00\nThanks \"you\"","lines":["Total 12.00","Thanks \"you\""],"width":640,)"
            R"("height":480,"kind":"document","labels":[{"label":"receipt","confidence":0.75},)"
            R"({"label":"document","confidence":0.50}],"codes":[{"kind":"qr","payload":"https://example.com/a"}]})");
}

TEST(DescriptionJson, EmptyPictureHasEmptyTextAndArrays) {
  Description d;
  d.width = 1;
  d.height = 2;
  d.kind = "photo";
  EXPECT_EQ(descriptionJson(d), R"({"text":"","lines":[],"width":1,"height":2,"kind":"photo","labels":[],"codes":[]})");
}

TEST(ErrorAndSelfTestJson, Shapes) {
  EXPECT_EQ(errorJson("no such file"), R"({"error":"no such file"})");
  EXPECT_EQ(selfTestJson(true, "a\nb", "upi://x", std::nullopt), R"({"selfTest":"ok","text":"a\nb","code":"upi://x"})");
  // The error key sits right after the status; with nullopt, as above, it is left out.
  EXPECT_EQ(selfTestJson(false, "", "", std::string("did not read back the QR code")),
            R"({"selfTest":"failed","error":"did not read back the QR code","text":"","code":""})");
}

TEST(WriteOut, WritesTheTextAndOneLineFeed) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  // Writing before anyone reads does not block here, as the few bytes fit in the pipe's buffer.
  writeOut("{\"a\":1}", fds[1]);
  close(fds[1]);
  char buffer[64] = {};
  const auto n = read(fds[0], buffer, sizeof buffer);
  close(fds[0]);
  EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(n)), "{\"a\":1}\n");
}

}  // namespace
}  // namespace vorn::ocr
