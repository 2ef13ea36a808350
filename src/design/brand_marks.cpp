/*
 * Holds the fixed table of mark names and finds one by exact, case-sensitive match; the returned
 * span views static storage.
 */
#include "design/brand_marks.h"

#include <algorithm>
#include <array>

namespace vorn::design {

namespace {
constexpr std::array<std::string_view, 3> kBrandMarks = {"GoogleCalendarLogo", "GoogleLogo", "WhatsAppLogo"};
}  // namespace

std::span<const std::string_view> brandMarks() { return kBrandMarks; }

bool hasBrandMark(std::string_view name) {
  return std::find(kBrandMarks.begin(), kBrandMarks.end(), name) != kBrandMarks.end();
}

}  // namespace vorn::design
