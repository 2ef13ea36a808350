/*
 * Checks that joinServiceURL yields a URL for a plain absolute path and nothing for a path that
 * could leave the service's origin.
 */
#include "client/service_url.h"

#include <gtest/gtest.h>

namespace vorn::client {
namespace {

TEST(ServiceURL, PathsMustStayOnTheServiceOrigin) {
  const std::string base = "http://127.0.0.1:47893";
  EXPECT_EQ(joinServiceURL(base, "/loops/7", "/loops/7?x=1"), "http://127.0.0.1:47893/loops/7?x=1");
  // A leading double slash would name a new host.
  for (const char* path : {"", "loops", "//evil.example/x", "/a?b", "/a#b", "/a\\b", "/a b", "/\x01", "/caf\xC3\xA9",
                           "http://evil.example/"}) {
    EXPECT_EQ(joinServiceURL(base, path, path), std::nullopt) << path;
  }
  EXPECT_EQ(joinServiceURL("not a url", "/x", "/x"), std::nullopt);
}

}  // namespace
}  // namespace vorn::client
