/*
 * Turns a request path into decoded pieces and compares them one by one with a pattern, collecting
 * the pieces that stand at ":" names.
 */
#include "demo/route.h"

namespace vorn::demo {
namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::vector<std::string_view> pathPieces(std::string_view path) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  // A start equal to the size is still allowed and yields an empty last piece, which is dropped;
  // "/a//b/" gives "a" and "b".
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    if (end > start) pieces.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return pieces;
}

std::string percentDecodedPiece(std::string_view piece) {
  std::string out;
  out.reserve(piece.size());
  for (std::size_t i = 0; i < piece.size(); ++i) {
    if (piece[i] != '%') {
      out.push_back(piece[i]);
      continue;
    }
    const int high = i + 1 < piece.size() ? hexValue(piece[i + 1]) : -1;
    const int low = i + 2 < piece.size() ? hexValue(piece[i + 2]) : -1;
    // One broken escape returns the whole piece undecoded, including escapes already read: "%41%4"
    // stays "%41%4", not "A%4".
    if (high < 0 || low < 0) return std::string(piece);
    out.push_back(static_cast<char>(high * 16 + low));
    i += 2;
  }
  return out;
}

Route Route::of(const client::APIRequest& request) {
  Route route;
  route.method = request.method;
  // Cutting comes before decoding, so an escaped slash stays inside its piece: "people/a%2Fb"
  // gives "people" and "a/b".
  for (std::string_view piece : pathPieces(request.path)) route.parts.push_back(percentDecodedPiece(piece));
  return route;
}

std::optional<std::vector<std::string>> Route::match(client::HTTPMethod wanted, std::string_view pattern) const {
  if (wanted != method) return std::nullopt;
  const std::vector<std::string_view> pieces = pathPieces(pattern);
  // Piece counts must agree, so a capture takes exactly one piece.
  if (pieces.size() != parts.size()) return std::nullopt;
  std::vector<std::string> captures;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (pieces[i].starts_with(':')) {
      captures.push_back(parts[i]);
    } else if (pieces[i] != parts[i]) {
      return std::nullopt;
    }
  }
  return captures;
}

}  // namespace vorn::demo
