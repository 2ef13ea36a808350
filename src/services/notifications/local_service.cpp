/*
 * Exchanges single requests with the local service and hands back each outcome as a ServiceReply.
 * get() and post() build the request through request() and pass it to send(), which runs
 * sendOnce() a second time when the first attempt was held back. sendOnce() takes the request
 * through the token gate, then reads the answer chunk by chunk against a byte cap. pathSafe()
 * stands apart: callers use it to put an id into a path before calling.
 */
#include "services/notifications/local_service.h"

#include <atomic>
#include <memory>

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "api/json_writer.h"
#include "client/service_url.h"

namespace vorn::services::notifications {

std::optional<platform::HttpRequest> LocalService::request(std::string_view method, std::string_view path,
                                                           std::chrono::milliseconds idleTimeout,
                                                           std::optional<std::string> jsonBody) const {
  auto url = client::joinServiceURL(baseURL, path, path);
  if (!url) return std::nullopt;
  platform::HttpRequest r;
  r.method = std::string(method);
  r.url = std::move(*url);
  r.idleTimeout = idleTimeout;
  r.headers.add("Cache-Control", "no-cache");
  // The content type goes with the body, so a request without JSON, such as a GET, carries
  // neither.
  if (jsonBody) {
    r.body = std::move(*jsonBody);
    r.headers.add("Content-Type", "application/json");
  }
  return r;
}

Task<ServiceReply> LocalService::send(platform::HttpRequest request, std::size_t bodyCap) const {
  // A request held back at its connection's check was never sent: the proof it passed the gate
  // under gave way to another meanwhile, or the kept connection it got was opened before that
  // proof (there may be several). It goes through the gate once more, on a connection of its own.
  std::shared_ptr<std::atomic<bool>> held;
  // Passed as a copy, because the request is needed again if it was held back. sendOnce() fills
  // held through a reference to this frame, which stays alive while it is awaited.
  ServiceReply reply = co_await sendOnce(request, bodyCap, held);
  if (client::wasHeldBack(held)) {
    // This happens at most once: the outcome of the second attempt is returned whatever it is.
    request.freshConnection = true;
    reply = co_await sendOnce(std::move(request), bodyCap, held);
  }
  co_return reply;
}

Task<ServiceReply> LocalService::sendOnce(platform::HttpRequest request, std::size_t bodyCap,
                                          std::shared_ptr<std::atomic<bool>>& held) const {
  ServiceReply reply;
  if (!transport) {
    reply.failure = ServiceReply::Failure::transport;
    co_return reply;
  }
  if (withToken) {
    std::optional<platform::HttpRequest> ready = co_await withToken(std::move(request));
    // When the gate yields no request, nothing is opened and the caller sees an ordinary transport
    // failure with status 0.
    if (!ready) {
      reply.failure = ServiceReply::Failure::transport;
      co_return reply;
    }
    request = std::move(*ready);
  }
  // Must come after the gate, which replaces the request, and before the request is moved into the
  // stream.
  held = client::noteHeldBack(request);
  try {
    platform::HttpBodyStream stream = platform::HttpBodyStream::open(*transport, std::move(request));
    platform::HttpHead head = co_await stream.head();
    reply.status = head.status;
    while (true) {
      std::optional<std::string> chunk = co_await stream.next();
      if (!chunk) break;
      // Checked before appending, so the kept body never exceeds the cap: with a cap of 4,096 and
      // 4,000 bytes held, a chunk of 100 ends the read. A cap of 0, the default for post(),
      // accepts nothing but an empty body. The status stays in the reply for callers that can do
      // without the text.
      if (reply.body.size() + chunk->size() > bodyCap) {
        stream.cancel();
        reply.body.clear();
        reply.failure = ServiceReply::Failure::oversized;
        co_return reply;
      }
      reply.body += *chunk;
    }
  } catch (const platform::TransportError&) {
    // Starting over drops the status and any partial body, so a connection lost halfway cannot
    // pass for a complete answer.
    reply = ServiceReply{};
    reply.failure = ServiceReply::Failure::transport;
  }
  co_return reply;
}

Task<ServiceReply> LocalService::get(std::string path, std::chrono::milliseconds idleTimeout,
                                     std::size_t bodyCap) const {
  auto r = request("GET", path, idleTimeout);
  if (!r) co_return ServiceReply{ServiceReply::Failure::noRequest, 0, {}};
  ServiceReply reply = co_await send(std::move(*r), bodyCap);
  co_return reply;
}

Task<ServiceReply> LocalService::post(std::string path, std::vector<std::pair<std::string, std::string>> body,
                                      std::chrono::milliseconds idleTimeout, std::size_t bodyCap) const {
  std::optional<std::string> json;
  // No pairs means no body at all, not an empty object. One pair such as kind and booked becomes
  // {"kind":"booked"}.
  if (!body.empty()) {
    api::JsonWriter w;
    w.beginObject();
    for (const auto& [key, value] : body) {
      w.key(key);
      w.string(value);
    }
    w.endObject();
    json = std::move(w).take();
  }
  auto r = request("POST", path, idleTimeout, std::move(json));
  if (!r) co_return ServiceReply{ServiceReply::Failure::noRequest, 0, {}};
  ServiceReply reply = co_await send(std::move(*r), bodyCap);
  co_return reply;
}

std::optional<std::string> pathSafe(std::string_view id) {
  if (id.empty()) return std::nullopt;
  // A bare ".." in "/bookings/../undo" would mean the parent path rather than an id. Dots inside a
  // longer id such as "a.b" carry no such meaning and stay.
  if (id == ".") return "%2E";
  if (id == "..") return "%2E%2E";
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string out;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(id.data());
  const auto length = static_cast<std::int32_t>(id.size());
  std::int32_t i = 0;
  while (i < length) {
    const std::int32_t start = i;
    UChar32 c = 0;
    // U8_NEXT moves i past one whole character, so its bytes run from start up to i; c is negative
    // when they are not valid UTF-8.
    U8_NEXT(bytes, i, length, c);
    if (c < 0) return std::nullopt;
    const std::int32_t mask = U_GET_GC_MASK(c);
    if ((mask & (U_GC_L_MASK | U_GC_M_MASK | U_GC_N_MASK)) != 0 || c == '-' || c == '_' || c == '.' || c == '~') {
      out.append(id.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(i - start)));
      continue;
    }
    // Encodes every byte of the character: a slash becomes %2F, which keeps the id within one
    // segment, and the three bytes of a euro sign become %E2%82%AC.
    for (std::int32_t k = start; k < i; ++k) {
      out += '%';
      out += hex[bytes[k] >> 4];
      out += hex[bytes[k] & 0xF];
    }
  }
  return out;
}

}  // namespace vorn::services::notifications
