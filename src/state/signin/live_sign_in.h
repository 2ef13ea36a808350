#pragma once
// LiveSignIn: what a live browser sign-in needs beyond its flow: the transport the coordinator
// posts through, the live client (base URL, token, listener proof), the browser and the
// callback hand-over. The panel's machine services and the onboarding window make their
// starters here, so both sign in the same way.
//
//   LiveSignIn signIn({transport, executor, clock, liveClient, browser, callbacks, registerScheme});
//   auto flow = OAuthFlow::live(*liveClient, {}, signIn);     // a flow with its own coordinator
//   auto starter = signIn.makeStarter(sink, {});              // a coordinator reporting to sink
//
// beforeFirstStarter runs once, when the first starter is made (the browser must be able to
// call back).

#include <functional>
#include <memory>

#include "client/vorn_client.h"
#include "platform/browser_opener.h"
#include "platform/http_transport.h"
#include "runtime/clock.h"
#include "runtime/executor.h"
#include "state/root/machine_services.h"
#include "state/signin/auth_callbacks.h"

namespace vorn::state {

class LiveSignIn {
 public:
  struct Deps {
    platform::HttpTransport& transport;
    Executor& executor;
    VornClock& clock;
    std::shared_ptr<client::VornClient> client;
    platform::BrowserOpener& browser;
    AuthCallbacks& callbacks;
    std::function<void()> beforeFirstStarter;
    std::function<void(const std::string&)> log;  // none: the system log
  };

  explicit LiveSignIn(Deps deps) : deps_(std::move(deps)) {}

  std::unique_ptr<OAuthStarting> makeStarter(OAuthFlowSink& flow, std::function<OAuthAnchor*()> anchor);

  Executor& executor() const { return deps_.executor; }
  VornClock& clock() const { return deps_.clock; }

 private:
  Deps deps_;
};

}  // namespace vorn::state
