/*
 * Checks how text is split into plain words and people, using a list of faces and a separate rule
 * for bare numbers. The spoken form and the presence check are held to the same number rule.
 * Comparison respects whole visible characters, so differently encoded accents can match while an
 * added accent prevents a match.
 */
#include "design/mention_text.h"

#include <gtest/gtest.h>

namespace vorn::design {
namespace {

MentionFace face(std::string token, std::optional<std::string> name = std::nullopt) {
  return {std::move(token), std::move(name), std::nullopt};
}
MentionRun words(std::string text) { return MentionRun::text(std::move(text)); }
MentionRun person(MentionFace f) { return MentionRun::person(std::move(f)); }

TEST(MentionTextTest, RunsOfFacesAndNumbers) {
  const std::string nine = "@491701234";  // nine ASCII digits
  struct Case {
    const char* name;
    std::string text;
    std::vector<MentionFace> faces;
    std::vector<MentionRun> expected;
  };
  // The shorter token comes first and is a prefix of the second, so picking "@Studio North" proves
  // that length beats list order.
  const std::vector<MentionFace> studios = {face("@Studio"), face("@Studio North", "Studio North")};
  // A bare number needs at least six ASCII digits, and a letter or digit of any script shown right
  // after it cancels the mention; an underscore or full stop does not. Empty text gives one empty
  // words run without faces but no runs with them, so callers must accept both.
  const Case cases[] = {
      {"longest first", "@Studio North is open", studios, {person(studios[1]), words(" is open")}},
      {"longer is no whole word", "@Studio Northern", studios, {person(studios[0]), words(" Northern")}},
      {"equal length: first given wins", "@Ana!", {face("@Ana", "Ana A"), face("@Ana", "Ana B")},
       {person(face("@Ana", "Ana A")), words("!")}},
      {"number mention", "call " + nine + " now", {}, {words("call "), person(face(nine)), words(" now")}},
      {"five digits", "@12345", {}, {words("@12345")}},
      {"six digits", "@123456", {}, {person(face("@123456"))}},
      {"six digits and a letter", "@123456a", {}, {words("@123456a")}},
      {"six digits and an Arabic-Indic digit", "@123456\u0663", {}, {words("@123456\u0663")}},
      {"six digits and a full stop", "@123456.", {}, {person(face("@123456")), words(".")}},
      {"six digits and an underscore", "@123456_x", {}, {person(face("@123456")), words("_x")}},
      {"a face wins over the number rule", "@123456 hi", {face("@123456", "Ben")},
       {person(face("@123456", "Ben")), words(" hi")}},
      {"empty token ignored", "hi @", {face("")}, {words("hi @")}},
      {"no faces, no @", "hello", {}, {words("hello")}},
      {"no faces, empty text", "", {}, {words("")}},
      {"faces, empty text", "", {face("@Ana")}, {}},
      {"token after a letter", "abc@Studio", {face("@Studio")}, {words("abc"), person(face("@Studio"))}},
      // "é" written as e + combining acute in the text, precomposed in the token.
      {"canonically equivalent", "hi @Rene\u0301!", {face("@Ren\u00e9")}, {words("hi "), person(face("@Ren\u00e9")), words("!")}},
      // A combining mark after the token makes its last character another one.
      {"accent after the token", "@Rene\u0301", {face("@Rene")}, {words("@Rene\u0301")}},
      {"emoji ends a word", "@Ana\U0001F600", {face("@Ana")}, {person(face("@Ana")), words("\U0001F600")}},
  };
  for (const auto& c : cases) EXPECT_EQ(MentionText::runs(c.text, c.faces), c.expected) << c.name;
}

TEST(MentionTextTest, SpokenFormAndPresence) {
  // The name replaces the token but the @ stays. Without a name, or for a bare number, the text is
  // kept as written.
  EXPECT_EQ(MentionText::spoken("hi @Studio", {face("@Studio", "Studio North")}), "hi @Studio North");
  EXPECT_EQ(MentionText::spoken("hi @Studio", {face("@Studio")}), "hi @Studio");
  EXPECT_EQ(MentionText::spoken("ping @4917012345", {}), "ping @4917012345");
  // Ten digits count as a mention without any face; the five below fall short of six.
  EXPECT_TRUE(MentionText::hasMentions("ping @4917012345", {}));
  EXPECT_FALSE(MentionText::hasMentions("ping @49170", {}));
  EXPECT_FALSE(MentionText::hasMentions("no one", {face("@Ana", "Ana")}));
}

TEST(MentionTextTest, FirstName) {
  // The cut is at the first space, and only when the name starts with a letter. A leading digit,
  // plus, space or emoji returns the name whole, and a tab does not split it.
  const std::pair<const char*, const char*> cases[] = {
      {"Ana Maria Lopez", "Ana"}, {"\u00c9lodie Martin", "\u00c9lodie"}, {"4 Brothers Cafe", "4 Brothers Cafe"},
      {"+49 170 1234", "+49 170 1234"}, {" Ana Lopez", " Ana Lopez"}, {"Ana", "Ana"}, {"", ""},
      {"Ana\tLopez", "Ana\tLopez"}, {"\U0001F600 Smile", "\U0001F600 Smile"},
  };
  for (auto [name, expected] : cases) EXPECT_EQ(firstName(name), expected) << name;
  // Five code points form three clusters: e with its accent, a, and the thumb with its skin tone.
  EXPECT_EQ(graphemeClusters("e\u0301a\U0001F44D\U0001F3FD").size(), 3u);
}

}  // namespace
}  // namespace vorn::design
