#pragma once
// Which links Vorn hands to the desktop's handler.

#include <string_view>

namespace vorn::design {

// True for http, https and mailto links (scheme letters in any case); every other scheme,
// and text without a scheme, opens nothing.
bool opensExternally(std::string_view url);

}  // namespace vorn::design
