#pragma once
// The brand marks the application ships: neutral marks of its own, one SVG per name under the
// kit's images.

#include <span>
#include <string_view>

namespace vorn::design {

std::span<const std::string_view> brandMarks();
// A name the application has an image for; any other draws nothing.
bool hasBrandMark(std::string_view name);

}  // namespace vorn::design
