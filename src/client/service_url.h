#pragma once
// Parsed http(s) URLs (libcurl's URL parser) and the rule that joins a request path to the
// service's base URL without ever leaving the base URL's scheme, host and port.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/api_request.h"

namespace vorn::client {

struct ParsedURL {
  std::string scheme;  // lower case
  std::string host;    // lower case
  int port = 0;        // explicit, or the scheme's default
  std::string path;

  bool sameOrigin(const ParsedURL& other) const {
    return scheme == other.scheme && host == other.host && port == other.port;
  }
};

// Nothing unless the text parses as an absolute http or https URL with a non-empty host.
std::optional<ParsedURL> parseHTTPURL(std::string_view text);

// Whether `path` is a request path this client sends: one leading "/" (not "//"), then only
// URL path characters (no "?", "#", "\\", spaces or control characters).
bool isSafeRequestPath(std::string_view path);

// base + pathAndQuery when the path is safe and the result keeps the base URL's origin.
std::optional<std::string> joinServiceURL(std::string_view baseURL, std::string_view path, std::string_view pathAndQuery);
// The same with the base URL already parsed (`base` is parseHTTPURL(baseURL)).
std::optional<std::string> joinServiceURL(const ParsedURL& base, std::string_view baseURL, std::string_view path,
                                          std::string_view pathAndQuery);

struct ParsedPath {
  std::string path;              // as written (percent escapes kept)
  std::vector<QueryItem> query;  // names and values percent-decoded
};

// A path text with an optional query, as URL components read it (a fragment is dropped);
// nothing for text a URL cannot hold (spaces, control or non-ASCII bytes, bad escapes).
std::optional<ParsedPath> parsePathAndQuery(std::string_view text);

}  // namespace vorn::client
