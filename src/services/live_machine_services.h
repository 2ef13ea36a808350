#pragma once
// The live machine services: each operation goes to the application service that owns it.
// Those services arrive with their own work; until one is installed its commands are logged
// and do nothing, and the notice state reads mode off, authorization not determined.
//
//   LiveMachineServices services(LiveMachineServices::Parts{}, "1.4.0", "212");

#include <functional>
#include <memory>
#include <string>

#include "state/machine_services.h"

namespace vorn::services {

class ServiceAgent {
 public:
  virtual ~ServiceAgent() = default;
  virtual void restart() = 0;
  virtual void setMemoryEnabled(bool enabled) = 0;
};

class Notifiers {
 public:
  virtual ~Notifiers() = default;
  virtual void panelVisibilityChanged(bool visible) = 0;
  virtual Task<state::BridgedDictionary> state() = 0;
  virtual Task<state::BridgedDictionary> apply(state::AttentionNotificationMode mode) = 0;
  virtual void openNotificationSettings() = 0;
};

class SelfUpdate {
 public:
  virtual ~SelfUpdate() = default;
  virtual void checkFromSettings() = 0;
};

class SignInStarters {
 public:
  virtual ~SignInStarters() = default;
  virtual std::unique_ptr<state::OAuthStarting> make(state::OAuthFlowSink& flow, std::function<state::OAuthAnchor*()> anchor) = 0;
};

class LiveMachineServices final : public state::MachineServices {
 public:
  struct Parts {
    std::shared_ptr<ServiceAgent> agent;
    std::shared_ptr<Notifiers> notifiers;
    std::shared_ptr<SelfUpdate> update;
    std::shared_ptr<SignInStarters> signIn;
    // Opens the desktop's notification settings with the guide; before the notifiers.
    std::function<void()> openNotificationSettings;
  };

  LiveMachineServices(Parts parts, std::string shortVersion, std::string build);

  bool isLive() const override { return true; }
  void restartBackend() override;
  void setMemoryEnabled(bool enabled) override;
  void panelVisibilityChanged(bool visible) override;
  Task<state::NoticeState> noticeState() override;
  Task<state::NoticeState> setNoticeMode(state::AttentionNotificationMode mode) override;
  void openNotificationSettings() override;
  std::unique_ptr<state::OAuthStarting> makeOAuthStarter(state::OAuthFlowSink& flow,
                                                         std::function<state::OAuthAnchor*()> anchor) override;
  std::string appVersion() const override { return version_; }
  void checkForUpdates() override;

 private:
  Parts parts_;
  std::string version_;
};

}  // namespace vorn::services
