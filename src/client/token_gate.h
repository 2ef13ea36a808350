#pragma once
// TokenGate: what a sender that uses the transport itself asks before its request goes out to
// the local service. It gives the request back with the token and the check of its connection
// (VornClient::withToken), or none when no token may go (the listener did not prove itself).
//
//   std::optional<platform::HttpRequest> ready = co_await gate(std::move(request));
//   if (!ready) co_return failure;              // nothing was sent
//   co_await platform::fetch(transport, std::move(*ready));

#include <functional>
#include <optional>

#include "platform/http_transport.h"
#include "runtime/task.h"

namespace vorn::client {

using TokenGate = std::function<Task<std::optional<platform::HttpRequest>>(platform::HttpRequest)>;

}  // namespace vorn::client
