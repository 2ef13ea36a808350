#pragma once
// OAuthStarting: what starts the browser step of a sign-in. The live starter opens the sign-in
// page in the browser; sample-data mode hands out one that fails every attempt.
//
//   starter.open("gcal", [flow](std::string_view service, bool ok, std::optional<std::string> message) {
//     flow->browserFinished(service, ok, message);
//   });
//   starter.cancel();   // abandons the attempt: its report never comes
//
// An attempt reports once, unless it is cancelled or superseded by the next open(). Main
// executor only.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vorn::state {

class OAuthStarting {
 public:
  using Report = std::function<void(std::string_view service, bool succeeded, std::optional<std::string> message)>;

  virtual ~OAuthStarting() = default;
  // service: the raw value of an OAuthService ("google", "gcal", "gcal-account").
  virtual void open(std::string_view service, Report report) = 0;
  virtual void cancel() = 0;
};

}  // namespace vorn::state
