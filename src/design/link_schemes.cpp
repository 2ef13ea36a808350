/*
 * Decides by scheme, then by what follows it, whether a link may leave the app.
 */
#include "design/link_schemes.h"

#include <cctype>
#include <string>

namespace vorn::design {

bool opensExternally(std::string_view url) {
  const auto colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return false;
  std::string scheme;
  for (char c : url.substr(0, colon)) {
    // std::isalnum and std::tolower are undefined for negative char values, which non-ASCII bytes
    // can be.
    const auto u = static_cast<unsigned char>(c);
    if (!std::isalnum(u) && c != '+' && c != '-' && c != '.') return false;
    scheme.push_back(static_cast<char>(std::tolower(u)));
  }
  if (scheme == "mailto") return colon + 1 < url.size();
  if (scheme != "http" && scheme != "https") return false;
  // A web link names its host.
  const std::string_view rest = url.substr(colon + 1);
  return rest.size() > 2 && rest.substr(0, 2) == "//" && rest[2] != '/';
}

}  // namespace vorn::design
