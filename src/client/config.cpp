/*
 * Settles the service address and the token from one shared set of credential sources. Installed
 * sources wait in a mutex-guarded record until the first read marks them used, and from then on an
 * install is refused. The address, the credential and the token are each a function-local static,
 * so each is computed once, at its own first call, and then stays.
 */
#include "client/config.h"

#include <charconv>

#include "client/service_url.h"
#include "text/text.h"

namespace vorn::client {
namespace {

// Optional sign, one or more digits, nothing else, no overflow.
std::optional<long long> parseDecimal(std::string_view s) {
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  // One sign at most: from_chars would take a second minus.
  if (s.empty() || s.front() < '0' || s.front() > '9') return std::nullopt;
  long long value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // Trailing characters or overflow reject the whole text, so "80a" gives nothing, not 80.
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return negative ? -value : value;
}

struct Process {
  std::mutex mutex;
  std::optional<CredentialSources> sources;
  bool used = false;
};

Process& process() {
  static Process p;
  return p;
}

CredentialSources takeSources() {
  auto& p = process();
  std::lock_guard lock(p.mutex);
  p.used = true;
  // Copied, not moved out: baseURL() and credential() each take the sources.
  if (p.sources) return *p.sources;
  return CredentialSources::process();
}

}  // namespace

std::string Config::resolveBaseURL(const platform::EnvironmentLookup& env) {
  if (auto port = env("VORN_HTTP_PORT")) {
    // A port that is not a number in range, such as "0" or "70000", falls through to
    // VORN_BASE_URL.
    if (auto number = parseDecimal(text::trimSpacesAndTabs(*port)); number && *number >= 1 && *number <= 65535) {
      return "http://127.0.0.1:" + std::to_string(*number);
    }
  }
  if (auto base = env("VORN_BASE_URL")) {
    std::string trimmed(text::trimSpacesAndTabs(*base));
    if (parseHTTPURL(trimmed)) {
      if (trimmed.ends_with('/')) {
        // One trailing slash is dropped, and the shorter text must parse again, or the default is
        // used.
        trimmed.pop_back();
        if (parseHTTPURL(trimmed)) return trimmed;
      } else {
        return trimmed;
      }
    }
  }
  return defaultBaseURL;
}

bool Config::installSources(CredentialSources sources) {
  auto& p = process();
  std::lock_guard lock(p.mutex);
  if (p.used) return false;
  p.sources = std::move(sources);
  return true;
}

LocalAPICredential& Config::credential() {
  static LocalAPICredential credential(takeSources());
  return credential;
}

const std::string& Config::baseURL() {
  static const std::string url = [] {
    auto sources = takeSources();
    return resolveBaseURL(sources.environment ? sources.environment : platform::processEnvironment());
  }();
  return url;
}

const std::optional<std::string>& Config::httpToken() {
  static const std::optional<std::string> token = credential().current();
  return token;
}

}  // namespace vorn::client
