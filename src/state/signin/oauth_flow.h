#pragma once
// OAuthFlow: one browser sign-in at a time to the user's Google sign-in, the calendar
// connection or a further calendar account. The starter runs the browser step; once it reports
// success the flow asks the service, up to confirmAttempts times, whether the connection really
// exists before it calls it connected.
//
//   OAuthFlow flow(client, clock, executor, 6, 1.5, [&](OAuthFlowSink& sink) { return services.makeOAuthStarter(sink, {}); });
//   flow.onConnected = [](OAuthService s) { ... };
//   flow.connect(OAuthService::gcalAccount, {"acc-1"}, std::nullopt);
//   flow.cancel();            // waiting goes back to idle; a running confirmation still ends
//
//   auto own = OAuthFlow::live(client, anchor, signIn);   // a window's own flow, live coordinator
//
// Every connect and every success report is a new attempt; a confirmation of an older attempt
// changes nothing. Main executor only.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "client/api_client.h"
#include "runtime/clock.h"
#include "runtime/executor.h"
#include "runtime/observable.h"
#include "runtime/owner_guard.h"
#include "runtime/task.h"
#include "state/root/machine_services.h"
#include "state/signin/oauth_phase.h"

namespace vorn::state {

class LiveSignIn;

std::optional<OAuthService> oauthServiceFrom(std::string_view raw);

class OAuthFlow final : public OAuthFlowSink {
 public:
  using Instant = std::chrono::system_clock::time_point;
  using MakeStarter = std::function<std::unique_ptr<OAuthStarting>(OAuthFlowSink&)>;
  static constexpr std::string_view notConfirmed = "Sign-in finished, but the connection isn't confirmed yet.";
  static constexpr std::string_view browserFailed = "Sign-in was cancelled or could not be completed. Please try again.";

  OAuthFlow(client::APIClient& client, VornClock& clock, Executor& mainExecutor, int confirmAttempts,
            double confirmInterval, MakeStarter makeStarter);
  ~OAuthFlow() override;
  // A flow on the given client (it confirms there) whose starter is a live coordinator made by
  // signIn, with 6 checks 1.5 s apart. The anchor is handed to the coordinator (unused here).
  static std::unique_ptr<OAuthFlow> live(client::APIClient& client, std::function<OAuthAnchor*()> anchor,
                                         LiveSignIn& signIn);
  static constexpr int liveConfirmAttempts = 6;
  static constexpr double liveConfirmInterval = 1.5;

  OAuthFlow(const OAuthFlow&) = delete;
  OAuthFlow& operator=(const OAuthFlow&) = delete;

  Observable<OAuthPhase> phase;
  Observable<int> successCount{0};
  Observable<int> failureCount{0};

  std::function<void()> willPresent = [] {};
  std::function<void()> didFinish = [] {};
  std::function<void(OAuthService)> onConnected = [](OAuthService) {};
  std::function<void(OAuthService, const std::string&)> onFailed = [](OAuthService, const std::string&) {};

  void connect(OAuthService service, std::set<std::string> known, std::optional<std::string> reconnecting);
  void cancel();
  void browserFinished(const std::string& service, bool succeeded, std::optional<std::string> message) override;

  OAuthStarting* starter() const { return starter_.get(); }
  // The Google account being signed in again (gcal-account only).
  const std::optional<std::string>& reconnecting() const { return reconnecting_; }
  std::uint64_t attempt() const { return attempt_; }

 private:
  enum class Confirmation { fresh, already, unconfirmed };
  struct Confirmed {
    Confirmation kind = Confirmation::unconfirmed;
    std::optional<std::string> email;
  };
  Task<void> confirm(OAuthService service, Instant after, std::uint64_t attempt);
  Task<Confirmed> confirmFresh(OAuthService service, Instant after);
  Task<std::optional<Confirmed>> check(OAuthService service, Instant after);

  client::APIClient& client_;
  VornClock& clock_;
  Executor& executor_;
  int confirmAttempts_;
  double confirmInterval_;
  MakeStarter makeStarter_;
  std::unique_ptr<OAuthStarting> starter_;
  std::optional<Instant> pressedAt_;
  std::set<std::string> knownAccounts_;
  std::optional<std::string> reconnecting_;
  std::uint64_t attempt_ = 0;
  OwnerGuard guard_;
};

}  // namespace vorn::state
