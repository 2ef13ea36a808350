/*
 * Builds a coordinator from the shared sign-in parts and wires its success and failure reports
 * into the given flow; the caller owns the result.
 */
#include "state/signin/live_sign_in.h"

#include <utility>

#include "state/signin/oauth_connect_coordinator.h"

namespace vorn::state {

std::unique_ptr<OAuthStarting> LiveSignIn::makeStarter(OAuthFlowSink& flow, std::function<OAuthAnchor*()> anchor) {
  // The hook is swapped for null before it runs, so later starters find nothing to call.
  if (auto first = std::exchange(deps_.beforeFirstStarter, nullptr)) first();
  // The gate's lambda holds the client weakly and so doesn't extend its life.
  std::weak_ptr<client::VornClient> weak = deps_.client;
  OAuthConnectDeps deps{deps_.transport,
                        deps_.executor,
                        deps_.client ? deps_.client->baseURL() : std::string(),
                        client::VornClient::gate([weak] { return weak.lock(); }),
                        deps_.browser,
                        deps_.callbacks,
                        "VornNative",
                        deps_.log};
  // Both lambdas keep flow by reference, so it must outlive the starter.
  auto coordinator = std::make_unique<OAuthConnectCoordinator>(
      std::move(deps), [&flow](const std::string& service) { flow.browserFinished(service, true, std::nullopt); },
      [&flow](const std::string& service, const std::string& sentence) { flow.browserFinished(service, false, sentence); });
  coordinator->anchor = std::move(anchor);
  return coordinator;
}

}  // namespace vorn::state
