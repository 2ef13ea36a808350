/*
 * Finds addresses in running text and takes URLs apart. scanLinks walks forward and, at each word
 * start, tries a scheme, then an e-mail address, then a bare host; hostEnd says whether a host is
 * there and addressEnd how far the whole address runs. Both helpers return their starting index to
 * mean "nothing found". splitUrl is independent of the scan, and isKeptLinkTarget judges a target
 * by the parts it returns.
 */
#include "surfaces/conversation/link_scanner.h"

#include <algorithm>
#include <array>

#include "text/ascii.h"

namespace vorn::surfaces::conversation {
namespace {

bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHostChar(char c) { return isAlpha(c) || isDigit(c) || c == '-' || static_cast<unsigned char>(c) >= 0x80; }

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Only s is lowered, so prefix must be lower-case already. at must not exceed s.size(), or the
// unsigned subtraction wraps.
bool startsWithNoCase(std::string_view s, std::size_t at, std::string_view prefix) {
  if (s.size() - at < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (lower(s[at + i]) != prefix[i]) return false;
  }
  return true;
}

constexpr std::array<std::string_view, 40> knownDomains = {
    "com", "org", "net", "io",  "dev", "app", "co", "uk", "de", "fr", "nl", "es", "it", "eu",
    "edu", "gov", "info", "me", "ai", "us", "ca", "au", "ch", "at", "be", "se", "no", "dk",
    "fi", "pt", "ie", "pl", "br", "in", "jp", "ly", "tv", "gg", "xyz", "so"};

// Where an address that starts at `at` ends: no white space, no angle brackets or quotes, then
// trailing punctuation and unbalanced closing brackets given back.
std::size_t addressEnd(std::string_view s, std::size_t at) {
  std::size_t end = at;
  while (end < s.size() && !text::isASCIIWhitespace(s[end]) && s[end] != '<' && s[end] != '>' && s[end] != '"' && s[end] != '`') ++end;
  for (;;) {
    if (end <= at) return at;
    char c = s[end - 1];
    if (std::string_view(".,;:!?'*_~").find(c) != std::string_view::npos) {
      --end;
      continue;
    }
    if (c == ')' || c == ']') {
      char open = c == ')' ? '(' : '[';
      auto piece = s.substr(at, end - at);
      if (std::count(piece.begin(), piece.end(), open) < std::count(piece.begin(), piece.end(), c)) {
        --end;
        continue;
      }
    }
    return end;
  }
}

// A host of labels at `at`: its end, or `at` when there is no host with a dot.
std::size_t hostEnd(std::string_view s, std::size_t at, bool needsKnownDomain) {
  std::size_t i = at;
  std::size_t lastDot = std::string_view::npos;
  while (i < s.size() && (isHostChar(s[i]) || s[i] == '.')) {
    if (s[i] == '.') {
      if (i == at || s[i - 1] == '.') break;
      lastDot = i;
    }
    ++i;
  }
  std::size_t end = i;
  while (end > at && s[end - 1] == '.') --end;
  if (lastDot == std::string_view::npos || lastDot + 1 >= end) return at;
  std::string top = text::asciiLower(s.substr(lastDot + 1, end - lastDot - 1));
  // The last label must be two or more ASCII letters, which rules out numbers such as "1.5".
  if (top.size() < 2 || !std::all_of(top.begin(), top.end(), isAlpha)) return at;
  if (needsKnownDomain && std::find(knownDomains.begin(), knownDomains.end(), top) == knownDomains.end()) return at;
  return end;
}

// Keeps a match from starting in the middle of a word, path, host or e-mail address.
bool boundaryBefore(std::string_view s, std::size_t at) {
  if (at == 0) return true;
  char c = s[at - 1];
  return !(isAlpha(c) || isDigit(c) || c == '.' || c == '@' || c == '/' || c == '-' || c == '_' ||
           static_cast<unsigned char>(c) >= 0x80);
}

}  // namespace

std::optional<UrlParts> splitUrl(std::string_view url) {
  std::size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0 || !isAlpha(url[0])) return std::nullopt;
  for (std::size_t i = 0; i < colon; ++i) {
    char c = url[i];
    if (!(isAlpha(c) || isDigit(c) || c == '+' || c == '-' || c == '.')) return std::nullopt;
  }
  UrlParts parts;
  parts.scheme = text::asciiLower(url.substr(0, colon));
  std::string_view rest = url.substr(colon + 1);
  if (std::size_t hash = rest.find('#'); hash != std::string_view::npos) {
    parts.fragment = std::string(rest.substr(hash + 1));
    rest = rest.substr(0, hash);
  }
  if (std::size_t q = rest.find('?'); q != std::string_view::npos) {
    parts.query = std::string(rest.substr(q + 1));
    rest = rest.substr(0, q);
  }
  if (rest.substr(0, 2) == "//") {
    rest = rest.substr(2);
    std::size_t slash = rest.find('/');
    std::string_view authority = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
    // User info and port are dropped, not reported. The last '@' is the divider, so an earlier one
    // counts as user info.
    if (std::size_t atSign = authority.rfind('@'); atSign != std::string_view::npos) authority = authority.substr(atSign + 1);
    // A bracketed host is cut at its "]" first, as its own colons would pass for a port:
    // "[::1]:80" gives "[::1]".
    if (!authority.empty() && authority[0] == '[') {
      std::size_t close = authority.find(']');
      authority = authority.substr(0, close == std::string_view::npos ? authority.size() : close + 1);
    } else if (std::size_t port = authority.rfind(':'); port != std::string_view::npos) {
      authority = authority.substr(0, port);
    }
    parts.host = std::string(authority);
  }
  parts.path = std::string(rest);
  return parts;
}

// "HTTPS:" passes because splitUrl lower-cases the scheme. "https:x.org" is refused: without "//"
// no host is set. For mailto the address itself is not checked.
bool isKeptLinkTarget(std::string_view url) {
  auto parts = splitUrl(url);
  if (!parts) return false;
  if (parts->scheme == "mailto") return true;
  return (parts->scheme == "http" || parts->scheme == "https") && parts->host && !parts->host->empty();
}

std::vector<LinkMatch> scanLinks(std::string_view s) {
  std::vector<LinkMatch> out;
  std::size_t i = 0;
  while (i < s.size()) {
    if (!boundaryBefore(s, i) || !(isAlpha(s[i]) || isDigit(s[i]))) {
      ++i;
      continue;
    }
    // With a scheme.
    std::size_t schemeLength = startsWithNoCase(s, i, "https://") ? 8 : startsWithNoCase(s, i, "http://") ? 7 : 0;
    if (schemeLength > 0) {
      std::size_t host = hostEnd(s, i + schemeLength, false);
      // hostEnd wants a dot, so a name such as "localhost" is let through here, but only after a
      // scheme.
      bool plainHost = host == i + schemeLength && i + schemeLength < s.size() && isHostChar(s[i + schemeLength]);
      if (host > i + schemeLength || plainHost) {
        std::size_t end = addressEnd(s, i);
        if (end > i + schemeLength) {
          out.push_back({i, end - i, std::string(s.substr(i, end - i))});
          i = end;
          continue;
        }
      }
    }
    // An e-mail address: local part, "@", a host with a dot.
    std::size_t local = i;
    while (local < s.size() && (isAlpha(s[local]) || isDigit(s[local]) ||
                                std::string_view(".+-_%").find(s[local]) != std::string_view::npos)) {
      ++local;
    }
    if (local < s.size() && s[local] == '@' && local > i) {
      std::size_t host = hostEnd(s, local + 1, false);
      if (host > local + 1) {
        std::string address(s.substr(i, host - i));
        out.push_back({i, host - i, "mailto:" + address});
        i = host;
        continue;
      }
    }
    // Without a scheme: "www." or a host with a known domain, then an optional path.
    bool www = startsWithNoCase(s, i, "www.");
    std::size_t host = hostEnd(s, i, !www);
    // The '@' test covers a failed mail address: in "a.uk@b" the part after '@' has no dot, and
    // "a.uk" must not be linked either.
    if (host > i && (host >= s.size() || s[host] != '@')) {
      std::size_t end = host;
      if (host < s.size() && (s[host] == '/' || s[host] == '?' || s[host] == '#' || s[host] == ':')) end = addressEnd(s, i);
      end = std::max(end, host);
      out.push_back({i, end - i, "http://" + std::string(s.substr(i, end - i))});
      i = end;
      continue;
    }
    while (i < s.size() && (isAlpha(s[i]) || isDigit(s[i]) || static_cast<unsigned char>(s[i]) >= 0x80)) ++i;
    // Steps over the character that ended the word. boundaryBefore then decides whether a match
    // may start after it.
    if (i < s.size() && !(isAlpha(s[i]) || isDigit(s[i]))) ++i;
  }
  return out;
}

}  // namespace vorn::surfaces::conversation
