/*
 * Runs a table of addresses through opensExternally, which lets through web links with a host and
 * mail links with an addressee.
 */
#include "design/link_schemes.h"

#include <gtest/gtest.h>

namespace vorn::design {
namespace {

TEST(LinkSchemesTest, OnlyWebAndMailLinksLeaveVorn) {
  struct Case {
    const char* url;
    bool opens;
  };
  for (const auto& c : {Case{"https://example.com/a?b", true}, Case{"http://localhost:8080", true},
                        Case{"HTTPS://EXAMPLE.COM", true}, Case{"mailto:someone@example.com", true},
                        Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false},
                        Case{"vorn://ui/x", false}, Case{"data:text/html,hi", false}, Case{"example.com", false},
                        Case{":http", false}, Case{"ht tp://x", false}, Case{"", false},
                        Case{"https:example.com", false}, Case{"https:///etc", false}, Case{"mailto:", false}}) {
    EXPECT_EQ(opensExternally(c.url), c.opens) << c.url;
  }
}

}  // namespace
}  // namespace vorn::design
