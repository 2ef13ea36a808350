#pragma once
// A request as the sample routers see it: its method and its path cut into percent-decoded
// pieces. Patterns name captures with a leading ":".
//
//   Route route = Route::of(request);                 // "/loops//L%31/" gives {"loops", "L1"}
//   if (auto captures = route.match(HTTPMethod::post, "loops/:id/:action")) ...
//
//   auto body = decodedBody<api::SnoozeLoopBody>(request);   // nothing without a readable body

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "api/coder.h"
#include "client/api_request.h"

namespace vorn::demo {

struct Route {
  client::HTTPMethod method = client::HTTPMethod::get;
  std::vector<std::string> parts;

  static Route of(const client::APIRequest& request);
  // The captures in order when method and pattern match; an empty list without ":" pieces.
  std::optional<std::vector<std::string>> match(client::HTTPMethod method, std::string_view pattern) const;
};

// The path cut at "/" without empty pieces.
std::vector<std::string_view> pathPieces(std::string_view path);
// Percent-decoding of one piece; a piece with a broken escape stays as it is.
std::string percentDecodedPiece(std::string_view piece);

// The request's body decoded with the shared decoder; nothing when absent or unreadable.
template <class T>
std::optional<T> decodedBody(const client::APIRequest& request) {
  if (!request.body) return std::nullopt;
  try {
    return api::decode<T>(*request.body);
  } catch (...) {
    return std::nullopt;
  }
}

}  // namespace vorn::demo
