#include "design/link_schemes.h"

#include <array>
#include <cctype>
#include <string>

namespace vorn::design {

bool opensExternally(std::string_view url) {
  const auto colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return false;
  std::string scheme;
  for (char c : url.substr(0, colon)) {
    const auto u = static_cast<unsigned char>(c);
    if (!std::isalnum(u) && c != '+' && c != '-' && c != '.') return false;
    scheme.push_back(static_cast<char>(std::tolower(u)));
  }
  static constexpr std::array<std::string_view, 3> allowed{"http", "https", "mailto"};
  for (auto a : allowed) {
    if (scheme == a) return true;
  }
  return false;
}

}  // namespace vorn::design
