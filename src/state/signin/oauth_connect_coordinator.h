#pragma once
// OAuthConnectCoordinator: the live starter of a sign-in flow. It asks the local service for the
// sign-in link, opens it in the user's browser, and waits for the browser to come back through
// vorn-auth://oauth/complete; for the Google sign-in it also drops a pending enrollment whenever
// an attempt fails, is cancelled or is replaced.
//
//   OAuthConnectCoordinator coordinator(deps, [&](const std::string& s) { flow.browserFinished(s, true, {}); },
//                                       [&](const std::string& s, const std::string& m) { flow.browserFinished(s, false, m); });
//   coordinator.open("gcal");
//   coordinator.cancel();     // nothing of that attempt is reported
//
// Requests go straight through the transport (no retries, no joining). The token goes only to
// the backend, through the client's gate: once the listener proved itself, and only over a
// connection that still reaches it; without that nothing is sent and the attempt fails as
// unreachable. The browser never reports being closed, so an attempt that waits in the browser
// longer than `browserLimit` (on the injected clock) ends as a sign-in that could not be
// completed. Main executor only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "api/json_value.h"
#include "client/token_gate.h"
#include "platform/browser_opener.h"
#include "platform/http_transport.h"
#include "runtime/clock.h"
#include "runtime/executor.h"
#include "runtime/owner_guard.h"
#include "runtime/task.h"
#include "state/root/machine_services.h"
#include "state/signin/auth_callbacks.h"
#include "state/signin/oauth_connect_policy.h"

namespace vorn::state {

struct OAuthConnectDeps {
  platform::HttpTransport& transport;
  Executor& executor;
  VornClock& clock;            // the browser step's time limit
  std::string backend;         // the service's base URL
  client::TokenGate withToken;  // the client's (VornClient::withToken); none: nothing is sent
  platform::BrowserOpener& browser;
  AuthCallbacks& callbacks;
  std::string logLabel = "VornNative";
  std::function<void(const std::string&)> log;         // none: the system log
};

class OAuthConnectCoordinator final : public OAuthStarting {
 public:
  using Success = std::function<void(const std::string& service)>;
  using Failure = std::function<void(const std::string& service, const std::string& sentence)>;

  static constexpr std::chrono::seconds startTimeout{70};
  static constexpr std::chrono::seconds cancelTimeout{5};
  // How long a sign-in may wait in the browser for the callback.
  static constexpr std::chrono::minutes browserLimit{10};

  OAuthConnectCoordinator(OAuthConnectDeps deps, Success onSuccess, Failure onFailure);
  ~OAuthConnectCoordinator() override;
  OAuthConnectCoordinator(const OAuthConnectCoordinator&) = delete;
  OAuthConnectCoordinator& operator=(const OAuthConnectCoordinator&) = delete;

  void open(const std::string& service) override;
  void cancel() override;
  // A callback URL handed over by the instance; taken only while an attempt waits in the browser.
  bool callbackReceived(const std::string& url);

  // The window a sign-in would be shown over; Linux shows it in the browser, so it is unused.
  std::function<OAuthAnchor*()> anchor;

  bool inBrowser() const { return inBrowser_; }
  bool cancellationInFlight() const { return enrollmentCancellationInFlight_; }
  std::optional<std::string> activeService() const { return activeService_; }

 private:
  using Attempt = std::uint64_t;
  struct Reply {
    std::optional<api::JSONValue> json;  // an object
    std::optional<OAuthConnectRequestError> error;
  };
  using Completion = std::function<void(Reply)>;

  void invalidate();
  void leaveBrowser();
  void beginRequest(std::string service, std::string path, Attempt attempt);
  void startAuthentication(const std::string& url, const std::string& service, Attempt attempt);
  void completeAuthentication(const std::string& service, Attempt attempt);
  void finishWithFailure(const std::string& service, Attempt attempt, const std::string& sentence);
  void cancelEnrollment(std::optional<std::string> id, std::function<void()> continuation);
  void runQueued();
  bool current(Attempt attempt) const { return attemptID_ && *attemptID_ == attempt; }
  TaskHandle<void> post(std::string path, std::string body, std::chrono::milliseconds timeout, Completion completion);
  Task<void> postPass(std::string path, std::string body, std::chrono::milliseconds timeout, Completion completion);
  void logLine(const std::string& text) const;

  OAuthConnectDeps deps_;
  Success onSuccess_;
  Failure onFailure_;
  TaskHandle<void> requestTask_;
  std::optional<Attempt> attemptID_;
  Attempt nextAttempt_ = 0;
  std::optional<std::string> activeService_;
  std::optional<std::string> activeEnrollmentRequestID_;
  bool inBrowser_ = false;
  TimerHandle browserTimer_;
  bool enrollmentCancellationInFlight_ = false;
  std::vector<std::function<void()>> afterEnrollmentCancellation_;
  int listenerID_ = 0;
  OwnerGuard guard_;
};

}  // namespace vorn::state
