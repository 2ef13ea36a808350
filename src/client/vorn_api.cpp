#include "client/vorn_api.h"

#include "client/envelope_coding.h"
#include "client/service_url.h"
#include "client/vorn_client.h"

namespace vorn::client {
namespace {

constexpr std::chrono::seconds longWait{15};
constexpr std::chrono::seconds lifecycleWait{1};

// Built outside the coroutines (GCC 12 mis-compiles braced maps inside a co_await expression).
api::JSONValue::Object oneMember(std::string key, api::JSONValue value) {
  api::JSONValue::Object object;
  object.emplace(std::move(key), std::move(value));
  return object;
}

}  // namespace

APIError::APIError(Kind kind, int status)
    : kind_(kind), status_(status), description_(kind == Kind::badURL ? "bad URL" : "HTTP " + std::to_string(status)) {}

Task<std::string> VornAPI::send(std::string pathText, std::string method, std::optional<api::JSONValue::Object> json,
                                std::chrono::milliseconds timeout) {
  auto parsed = parsePathAndQuery(pathText);
  if (!parsed) throw APIError::badURL();
  APIRequest request;
  request.method = methodFromRaw(method).value_or(HTTPMethod::get);
  request.path = std::move(parsed->path);
  request.query = std::move(parsed->query);
  if (json) {
    std::string body = api::jsonText(api::JSONValue(std::move(*json)));
    if (body.empty()) throw api::EncodingError("the body holds a number JSON cannot write");
    request.body = std::move(body);
  }
  request.timeout = timeout;
  request.idempotent = request.method == HTTPMethod::get;
  request.accept = "application/json";
  request.joinsIdentical = true;
  std::optional<APIError> failure;
  try {
    co_return co_await client_->send(std::move(request));
  } catch (const VornClientError& error) {
    if (error.is(VornClientError::Kind::http)) {
      failure = APIError::http(error.status());
    } else if (error.is(VornClientError::Kind::unauthorized)) {
      failure = APIError::http(401);
    } else {
      failure = APIError::http(-1);
    }
  }
  throw *failure;
}

template <class T>
Task<T> VornAPI::read(std::string path) {
  std::string body = co_await send(std::move(path), "GET", std::nullopt, longWait);
  co_return api::decode<T>(body);
}

Task<Profile> VornAPI::getProfile() { return read<Profile>("/profile"); }

Task<std::vector<VornAPI::ConnectionHealth>> VornAPI::connectionHealth() {
  auto reply = co_await read<ConnectorsReply>("/connectors/health");
  co_return std::move(reply.connectors);
}

Task<bool> VornAPI::googleSignInStatus() {
  auto reply = co_await read<ConnectedReply>("/connect/google/status");
  co_return reply.connected;
}

Task<VornAPI::WAStatus> VornAPI::whatsAppStatus() { return read<WAStatus>("/whatsapp/status"); }

Task<VornAPI::WAQr> VornAPI::whatsAppQr() { return read<WAQr>("/whatsapp/qr"); }

Task<void> VornAPI::linkWhatsApp() { (void)co_await send("/whatsapp/link", "POST", std::nullopt, longWait); }

Task<void> VornAPI::suspendWhatsApp() {
  try {
    (void)co_await send("/assistant/lifecycle", "POST", oneMember("awake", false), lifecycleWait);
  } catch (...) {
    // The service may be asleep already; the transport is parked all the same.
  }
  (void)co_await send("/whatsapp/suspend", "POST", std::nullopt, longWait);
}

Task<void> VornAPI::reconnectWhatsApp() {
  try {
    (void)co_await send("/assistant/lifecycle", "POST", oneMember("awake", true), lifecycleWait);
  } catch (...) {
  }
  std::string reply = co_await send("/whatsapp/reconnect", "POST", std::nullopt, longWait);
  if (reconnectWasRefused(reply)) throw APIError::http(503);
}

bool VornAPI::reconnectWasRefused(std::string_view reply) {
  api::JSONValue value;
  try {
    value = api::decode<api::JSONValue>(reply);
  } catch (...) {
    return false;
  }
  const api::JSONValue* ok = value.find("ok");
  if (!ok) return false;
  if (const bool* b = ok->asBool()) return !*b;
  if (const double* n = ok->asNumber()) return *n == 0;
  return false;
}

Task<bool> VornAPI::recordAppEventWhenReady(std::string event, APIClient& client, VornClock& clock) {
  VornAPI calls(client);
  for (int tries = 0;;) {
    bool recorded = false;
    try {
      (void)co_await calls.send("/observability/app-event", "POST", oneMember("event", event), longWait);
      recorded = true;
    } catch (...) {
    }
    if (recorded) co_return true;
    (void)co_await clock.sleepQuietly(std::chrono::seconds(30));
    if (++tries == 20) co_return false;
  }
}

Task<bool> VornAPI::recordAppEventWhenReady(std::string event) {
  auto live = VornClient::live();
  if (!live) co_return false;
  co_return co_await recordAppEventWhenReady(std::move(event), *live, live->clock());
}

}  // namespace vorn::client

namespace vorn::client {

void afterDecode(WAStatus& out, simdjson::dom::element source, const api::PathNode& at) {
  out.state = coding::lenientOptional<std::string>(coding::openObject(source, at, "WAStatus"), "state", at).value_or("unknown");
}

}  // namespace vorn::client
