#pragma once
// The notifiers' own requests to the local service: the base URL followed by a path, the token
// through the client's gate (once the service proved its identity, over a connection that still
// reaches it), an idle time-out, and a body read as a stream and given up once it passes its
// cap. Every failure is a value; no retries, no joining.
//
//   LocalService service{base, &transport, VornClient::gate(&VornClient::live)};
//   ServiceReply reply = co_await service.get("/notifications/reminders", 8s, 512'000);
//   if (reply.ok() && reply.status == 200) decode(reply.body);
//   auto encoded = pathSafe(id);   // "a:b" -> "a%3Ab"

#include <atomic>
#include <chrono>
#include <memory>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/token_gate.h"
#include "platform/http_transport.h"
#include "runtime/task.h"

namespace vorn::services::notifications {

struct ServiceReply {
  enum class Failure { none, noRequest, transport, oversized } failure = Failure::none;
  int status = 0;
  std::string body;
  bool ok() const { return failure == Failure::none; }
};

struct LocalService {
  std::string baseURL;
  platform::HttpTransport* transport = nullptr;
  client::TokenGate withToken;  // none: no token, nothing to prove

  // The request for baseURL + path; none when that is no valid URL on the base URL's origin.
  std::optional<platform::HttpRequest> request(std::string_view method, std::string_view path,
                                               std::chrono::milliseconds idleTimeout,
                                               std::optional<std::string> jsonBody = std::nullopt) const;
  // The exchange; a body longer than bodyCap bytes fails as oversized. A request its connection's
  // check held back (so nothing was sent) goes through the gate once more, on a new connection.
  Task<ServiceReply> send(platform::HttpRequest request, std::size_t bodyCap) const;
  Task<ServiceReply> get(std::string path, std::chrono::milliseconds idleTimeout, std::size_t bodyCap) const;
  // POST with an optional JSON object body of texts; the body of the answer is read up to bodyCap.
  Task<ServiceReply> post(std::string path, std::vector<std::pair<std::string, std::string>> body,
                          std::chrono::milliseconds idleTimeout, std::size_t bodyCap = 0) const;

 private:
  Task<ServiceReply> sendOnce(platform::HttpRequest request, std::size_t bodyCap,
                              std::shared_ptr<std::atomic<bool>>& held) const;
};

// An id as one path segment: Unicode letters, marks and numbers and "-_.~" as they are, every
// other byte percent-encoded; "." and ".." encoded whole. None for invalid UTF-8 or empty.
std::optional<std::string> pathSafe(std::string_view id);

}  // namespace vorn::services::notifications
