#include "client/service_url.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>

namespace vorn::client {
namespace {

struct URLHandleDeleter {
  void operator()(CURLU* u) const { curl_url_cleanup(u); }
};

std::optional<std::string> part(CURLU* u, CURLUPart which, unsigned flags = 0) {
  char* value = nullptr;
  if (curl_url_get(u, which, &value, flags) != CURLUE_OK || !value) return std::nullopt;
  std::string out(value);
  curl_free(value);
  return out;
}

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

}  // namespace

std::optional<ParsedURL> parseHTTPURL(std::string_view text) {
  for (char c : text) {
    auto b = static_cast<unsigned char>(c);
    if (b <= 0x20 || b == 0x7F) return std::nullopt;
  }
  std::unique_ptr<CURLU, URLHandleDeleter> u(curl_url());
  if (!u) return std::nullopt;
  std::string copy(text);
  if (curl_url_set(u.get(), CURLUPART_URL, copy.c_str(), 0) != CURLUE_OK) return std::nullopt;
  auto scheme = part(u.get(), CURLUPART_SCHEME);
  auto host = part(u.get(), CURLUPART_HOST);
  if (!scheme || !host || host->empty()) return std::nullopt;
  ParsedURL parsed;
  parsed.scheme = lower(*scheme);
  if (parsed.scheme != "http" && parsed.scheme != "https") return std::nullopt;
  parsed.host = lower(*host);
  auto port = part(u.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
  try {
    parsed.port = port ? std::stoi(*port) : 0;
  } catch (...) {
    return std::nullopt;
  }
  parsed.path = part(u.get(), CURLUPART_PATH).value_or("/");
  return parsed;
}

bool isSafeRequestPath(std::string_view path) {
  if (path.empty() || path.front() != '/') return false;
  if (path.size() > 1 && path[1] == '/') return false;
  for (char c : path) {
    auto b = static_cast<unsigned char>(c);
    if (b <= 0x20 || b >= 0x7F) return false;
    if (c == '?' || c == '#' || c == '\\') return false;
  }
  return true;
}

std::optional<std::string> joinServiceURL(std::string_view baseURL, std::string_view path, std::string_view pathAndQuery) {
  if (!isSafeRequestPath(path)) return std::nullopt;
  auto base = parseHTTPURL(baseURL);
  if (!base) return std::nullopt;
  std::string joined(baseURL);
  joined += pathAndQuery;
  auto parsed = parseHTTPURL(joined);
  if (!parsed || !parsed->sameOrigin(*base)) return std::nullopt;
  return joined;
}

}  // namespace vorn::client
