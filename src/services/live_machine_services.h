#pragma once
// The live machine services: each operation goes to the application service that owns it. A
// part the run left empty (Wiring::none) answers as absent: no restart is handed off, the notice
// state reads mode off, authorization not determined, a sign-in fails at once.
//
//   LiveMachineServices services({.agent = agent, .notifiers = notifiers, .update = update,
//                                 .signIn = signIn, .openNotificationSettings = [&] { guide.open(); }},
//                                "1.4.0", "212");

#include <functional>
#include <memory>
#include <string>

#include "runtime/wiring.h"
#include "services/backend_manager.h"
#include "state/root/machine_services.h"

namespace vorn::services {

// The local service's agent: its restart and the owner's memory switch.
class ServiceAgent {
 public:
  virtual ~ServiceAgent() = default;
  // Whether the restart was handed to the install step.
  virtual bool restart() = 0;
  virtual void setMemoryEnabled(bool enabled) = 0;
};

// The service manager as the agent of a live run: its restart and the memory switch.
class BackendAgent final : public ServiceAgent {
 public:
  explicit BackendAgent(const BackendManager& manager) : manager_(manager) {}
  bool restart() override { return manager_.restart(); }
  void setMemoryEnabled(bool enabled) override { manager_.setMemoryEnabled(enabled); }

 private:
  const BackendManager& manager_;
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
    Maybe<ServiceAgent> agent;
    Maybe<Notifiers> notifiers;
    Maybe<SelfUpdate> update;
    Maybe<SignInStarters> signIn;
    // Opens the desktop's notification settings with the guide; absent: the notifiers' own.
    Hook<void()> openNotificationSettings;
  };

  LiveMachineServices(Parts parts, std::string shortVersion, std::string build);

  bool isLive() const override { return true; }
  bool restartBackend() override;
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
