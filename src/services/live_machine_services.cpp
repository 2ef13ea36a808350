#include "services/live_machine_services.h"

#include "runtime/log.h"

namespace vorn::services {

namespace {
void notYet(std::string_view command) {
  log::systemLog("Vorn: " + std::string(command) + " is not available in this build");
}
state::NoticeState undecided() {
  return {state::AttentionNotificationMode::off, state::NoticeAuthorization::notDetermined, std::nullopt};
}
}  // namespace

LiveMachineServices::LiveMachineServices(Parts parts, std::string shortVersion, std::string build)
    : parts_(std::move(parts)), version_(state::appVersionText(shortVersion, build)) {}

void LiveMachineServices::restartBackend() {
  if (parts_.agent) {
    parts_.agent->restart();
  } else {
    notYet("restarting the local service");
  }
}

void LiveMachineServices::setMemoryEnabled(bool enabled) {
  if (parts_.agent) {
    parts_.agent->setMemoryEnabled(enabled);
  } else {
    notYet("the memory switch");
  }
}

void LiveMachineServices::panelVisibilityChanged(bool visible) {
  if (parts_.notifiers) parts_.notifiers->panelVisibilityChanged(visible);
}

Task<state::NoticeState> LiveMachineServices::noticeState() {
  if (!parts_.notifiers) co_return undecided();
  co_return state::NoticeState::fromBridged(co_await parts_.notifiers->state());
}

Task<state::NoticeState> LiveMachineServices::setNoticeMode(state::AttentionNotificationMode mode) {
  if (!parts_.notifiers) {
    notYet("the notification mode");
    co_return undecided();
  }
  co_return state::NoticeState::fromBridged(co_await parts_.notifiers->apply(mode));
}

void LiveMachineServices::openNotificationSettings() {
  if (parts_.openNotificationSettings) {
    parts_.openNotificationSettings();
  } else if (parts_.notifiers) {
    parts_.notifiers->openNotificationSettings();
  } else {
    notYet("the notification settings");
  }
}

std::unique_ptr<state::OAuthStarting> LiveMachineServices::makeOAuthStarter(state::OAuthFlowSink& flow,
                                                                           std::function<state::OAuthAnchor*()> anchor) {
  if (parts_.signIn) return parts_.signIn->make(flow, std::move(anchor));
  // Until the sign-in starter exists, a sign-in ends at once without succeeding.
  class Absent final : public state::OAuthStarting {
   public:
    explicit Absent(state::OAuthFlowSink& flow) : flow_(flow) {}
    void open(const std::string& service) override {
      notYet("signing in with " + service);
      flow_.browserFinished(service, false, std::nullopt);
    }
    void cancel() override {}

   private:
    state::OAuthFlowSink& flow_;
  };
  return std::make_unique<Absent>(flow);
}

void LiveMachineServices::checkForUpdates() {
  if (parts_.update) {
    parts_.update->checkFromSettings();
  } else {
    notYet("the update check");
  }
}

}  // namespace vorn::services
