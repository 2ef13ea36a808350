/*
 * Checks how an id becomes a single URL path segment: characters a segment may hold stay as they
 * are, other bytes are percent-encoded one by one, and unusable ids give nullopt.
 */
#include "api/wire/path_segment.h"

#include <gtest/gtest.h>

namespace vorn::api {
namespace {

TEST(PathSegment, EncodesWhatWouldChangeThePath) {
  struct Case {
    std::string_view id;
    std::string_view segment;
  };
  // A lone . or .. is a relative step in a URL, so its dots are escaped, while ... is an ordinary
  // name.
  const Case cases[] = {
      {"loop-1_a.b~c", "loop-1_a.b~c"},
      {"a/b", "a%2Fb"},
      {"a?b#c", "a%3Fb%23c"},
      {"100%", "100%25"},
      {"two words", "two%20words"},
      {"491234@s.whatsapp.net", "491234@s.whatsapp.net"},
      {"whatsapp:local", "whatsapp:local"},
      {"!$&'()*+,;=", "!$&'()*+,;="},
      {"caf\xC3\xA9", "caf%C3%A9"},
      {".", "%2E"},
      {"..", "%2E%2E"},
      {"...", "..."},
      {"../x", "..%2Fx"},
      {std::string_view("a\0b", 3), "a%00b"},
      {"\"<>\\^`{|}", "%22%3C%3E%5C%5E%60%7B%7C%7D"},
  };
  for (const auto& c : cases) EXPECT_EQ(encodePathSegment(c.id), c.segment) << c.id;
}

TEST(PathSegment, RefusesWhatCannotNameASegment) {
  // Empty, then four kinds of invalid UTF-8: a cut-off sequence, a byte that never occurs, a
  // surrogate and an overlong slash.
  for (const std::string_view id : {std::string_view(""), std::string_view("\xC3"), std::string_view("\xFF"),
                                    std::string_view("\xED\xA0\x80"), std::string_view("\xC0\xAF")}) {
    EXPECT_EQ(encodePathSegment(id), std::nullopt);
  }
}

}  // namespace
}  // namespace vorn::api
