/*
 * Forwards the application's machine-level requests to whichever parts were supplied at
 * construction. Each method tests its part first, so a run with missing parts still gets an
 * answer: false, a fixed notice state, or no action. Notice results arrive from the notifiers in
 * bridged form and are converted here before they reach the state layer.
 */
#include "services/live_machine_services.h"


namespace vorn::services {

namespace {
// The answer to both reading and setting the notice mode when there are no notifiers; a requested
// mode is therefore not echoed back.
state::NoticeState undecided() {
  return {state::AttentionNotificationMode::off, state::NoticeAuthorization::notDetermined, std::nullopt};
}
}  // namespace

// The version text is built once here, so appVersion() only copies it.
LiveMachineServices::LiveMachineServices(Parts parts, std::string shortVersion, std::string build)
    : parts_(std::move(parts)), version_(state::appVersionText(shortVersion, build)) {}

// True needs both an agent and its acceptance; a missing agent and a refused restart look the same
// to the caller.
bool LiveMachineServices::restartBackend() { return parts_.agent && parts_.agent->restart(); }

void LiveMachineServices::setMemoryEnabled(bool enabled) {
  if (parts_.agent) parts_.agent->setMemoryEnabled(enabled);
}

void LiveMachineServices::panelVisibilityChanged(bool visible) {
  if (parts_.notifiers) parts_.notifiers->panelVisibilityChanged(visible);
}

Task<state::NoticeState> LiveMachineServices::noticeState() {
  if (!parts_.notifiers) co_return undecided();
  co_return state::NoticeState::fromBridged(co_await parts_.notifiers->state());
}

Task<state::NoticeState> LiveMachineServices::setNoticeMode(state::AttentionNotificationMode mode) {
  if (!parts_.notifiers) co_return undecided();
  co_return state::NoticeState::fromBridged(co_await parts_.notifiers->apply(mode));
}

// The hook takes precedence and the notifiers are only the fallback, so the settings are not
// opened twice.
void LiveMachineServices::openNotificationSettings() {
  if (parts_.openNotificationSettings) {
    parts_.openNotificationSettings();
  } else if (parts_.notifiers) {
    parts_.notifiers->openNotificationSettings();
  }
}

std::unique_ptr<state::OAuthStarting> LiveMachineServices::makeOAuthStarter(state::OAuthFlowSink& flow,
                                                                           std::function<state::OAuthAnchor*()> anchor) {
  if (parts_.signIn) return parts_.signIn->make(flow, std::move(anchor));
  // A run without a sign-in starter ends a sign-in at once without succeeding.
  class NoSignIn final : public state::OAuthStarting {
   public:
    explicit NoSignIn(state::OAuthFlowSink& flow) : flow_(flow) {}
    // The flow is told inside open itself, before open returns. It is held by reference, so it
    // must outlive the starter.
    void open(const std::string& service) override { flow_.browserFinished(service, false, std::nullopt); }
    void cancel() override {}

   private:
    state::OAuthFlowSink& flow_;
  };
  return std::make_unique<NoSignIn>(flow);
}

void LiveMachineServices::checkForUpdates() {
  if (parts_.update) parts_.update->checkFromSettings();
}

}  // namespace vorn::services
