#pragma once
// VornAPI: the service calls of the application services outside the panel's stores (launch
// connection check, wake observer, WhatsApp link monitor and re-link window, WhatsApp service,
// reminder notifier, update checker, application delegate). Bodies are loose JSON objects;
// replies are decoded with the coder directly (its DecodingError passes through); service
// failures come out as APIError with nothing but a status.
//
//   VornAPI api(*VornClient::live());
//   Profile profile = co_await api.getProfile();
//   bool recorded = co_await VornAPI::recordAppEventWhenReady("app_launched");

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/records/service_calls.h"
#include "api/json_value.h"
#include "client/api_client.h"
#include "runtime/clock.h"
#include "runtime/task.h"

namespace vorn::client {

class APIError : public std::exception {
 public:
  enum class Kind { http, badURL };
  static APIError http(int status) { return APIError(Kind::http, status); }
  static APIError badURL() { return APIError(Kind::badURL, 0); }

  Kind kind() const { return kind_; }
  int status() const { return status_; }
  // "HTTP <status>" or "bad URL".
  const std::string& description() const { return description_; }
  const char* what() const noexcept override { return description_.c_str(); }
  bool operator==(const APIError& other) const { return kind_ == other.kind_ && status_ == other.status_; }

 private:
  APIError(Kind kind, int status);
  Kind kind_;
  int status_;
  std::string description_;
};

class VornAPI {
 public:
  using ConnectionHealth = client::ConnectionHealth;
  // Lenient: only a reply that is not an object fails; a missing or unreadable state is "unknown".
  using WAStatus = client::WAStatus;
  using WAQr = client::WAQr;

  explicit VornAPI(APIClient& client) : client_(&client) {}

  Task<Profile> getProfile();
  Task<std::vector<ConnectionHealth>> connectionHealth();
  Task<bool> googleSignInStatus();
  Task<WAStatus> whatsAppStatus();
  Task<WAQr> whatsAppQr();
  Task<void> linkWhatsApp();
  Task<void> suspendWhatsApp();
  // APIError::http(503) when the service refuses.
  Task<void> reconnectWhatsApp();

  // Posts the event until the service takes it: at most 20 tries, 30 s apart on the clock.
  static Task<bool> recordAppEventWhenReady(std::string event, APIClient& client, VornClock& clock);
  // The same on the live client (false when none is installed).
  static Task<bool> recordAppEventWhenReady(std::string event);
  // The reply is an object whose "ok" reads as the truth value false (false or 0).
  static bool reconnectWasRefused(std::string_view reply);

  // One request from a path text (with an optional query), a method text (anything unknown is
  // GET) and an optional JSON object body.
  Task<std::string> send(std::string pathText, std::string method, std::optional<api::JSONValue::Object> json,
                         std::chrono::milliseconds timeout);

 private:
  template <class T>
  Task<T> read(std::string path);

  APIClient* client_;
};

}  // namespace vorn::client
