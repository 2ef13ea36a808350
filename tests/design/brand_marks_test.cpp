/*
 * Checks that brand marks are found by exact, case-sensitive name, so a path or a file extension
 * around a known name finds nothing.
 */
#include "design/brand_marks.h"

#include <gtest/gtest.h>

namespace vorn::design {
namespace {

TEST(BrandMarksTest, KnowsOnlyTheShippedNames) {
  for (std::string_view name : {"WhatsAppLogo", "GoogleLogo", "GoogleCalendarLogo"}) EXPECT_TRUE(hasBrandMark(name));
  for (std::string_view name : {"", "whatsapplogo", "VornRing", "../GoogleLogo", "GoogleLogo.svg"}) {
    EXPECT_FALSE(hasBrandMark(name)) << name;
  }
  EXPECT_EQ(brandMarks().size(), 3u);
}

}  // namespace
}  // namespace vorn::design
