#pragma once
// Which links Vorn hands to the desktop's handler.

#include <string_view>

namespace vorn::design {

// True for http and https links with a host and for mailto links with an address (scheme
// letters in any case); every other scheme, and text without a scheme, opens nothing.
bool opensExternally(std::string_view url);

}  // namespace vorn::design
