#pragma once
// Finds web addresses (with a scheme, with "www.", or a bare host with a known top-level domain)
// and e-mail addresses in running text, each as a URL: "www.x.org" gives "http://www.x.org",
// "a@b.org" gives "mailto:a@b.org". Ranges are byte offsets into the UTF-8 text.
//
//   for (const LinkMatch& m : scanLinks(text)) link(m.start, m.length, m.url);

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorn::surfaces::conversation {

struct LinkMatch {
  std::size_t start = 0;
  std::size_t length = 0;
  std::string url;
  bool operator==(const LinkMatch&) const = default;
};

std::vector<LinkMatch> scanLinks(std::string_view text);

// The parts of an absolute URL; none when the text has no scheme.
struct UrlParts {
  std::string scheme;  // lower-cased
  std::optional<std::string> host;
  std::string path;
  std::optional<std::string> query;
  std::optional<std::string> fragment;
};
std::optional<UrlParts> splitUrl(std::string_view url);

// Only http, https and mailto targets become links.
bool isKeptLinkTarget(std::string_view url);

}  // namespace vorn::surfaces::conversation
