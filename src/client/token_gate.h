#pragma once
// TokenGate: what a sender that uses the transport itself asks before its request goes out to
// the local service. It gives the request back with the token and the check of its connection
// (VornClient::withToken), or none when no token may go (the listener did not prove itself).
//
//   std::optional<platform::HttpRequest> ready = co_await gate(std::move(request));
//   if (!ready) co_return failure;              // nothing was sent
//   co_await platform::fetch(transport, std::move(*ready));

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

#include "platform/http_transport.h"
#include "runtime/task.h"

namespace vorn::client {

using TokenGate = std::function<Task<std::optional<platform::HttpRequest>>(platform::HttpRequest)>;

// Wraps the request's connection check so that a refusal is noted: a request held back there
// was never sent and may go through the gate once more. None when the request has no check.
inline std::shared_ptr<std::atomic<bool>> noteHeldBack(platform::HttpRequest& request) {
  if (!request.beforeSending) return nullptr;
  auto held = std::make_shared<std::atomic<bool>>(false);
  request.beforeSending = [check = std::move(request.beforeSending), held](const platform::HttpConnection& c) {
    if (check(c)) return true;
    held->store(true, std::memory_order_release);
    return false;
  };
  return held;
}

inline bool wasHeldBack(const std::shared_ptr<std::atomic<bool>>& held) {
  return held && held->load(std::memory_order_acquire);
}

}  // namespace vorn::client
