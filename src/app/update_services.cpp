/*
 * Builds the update checker over a run's services and adapts it for two users: the settings
 * screen, whose check goes through the checker's bridge, and the tray, which gets the phase in its
 * own type. The install steps are made first because the checker is built over them, and they are
 * torn down last. The checker's callbacks hold plain pointers, so the services named in Deps must
 * outlive this object.
 */
#include "app/update_services.h"

#include "client/vorn_api.h"
#include "client/config.h"
#include "services/update/installer_steps.h"

namespace vorn::app {

namespace update = services::update;

namespace {

class SettingsCheck final : public services::SelfUpdate {
 public:
  // Keeps only a reference: sharing ownership of this adapter does not keep the checker alive, so
  // it must not be used once its UpdateServices is gone.
  explicit SettingsCheck(update::UpdateChecker& checker) : checker_(checker) {}
  void checkFromSettings() override { checker_.bridge().request("check"); }

 private:
  update::UpdateChecker& checker_;
};

}  // namespace

UpdateServices::UpdateServices(Deps d) {
  // The installer proves each release with the shipped release key; without one its installs
  // fail with "cannot verify this app's own signature" (the feed is still read and reported).
  steps_ = std::make_unique<update::InstallerSteps>(update::UpdateInstaller::live(
      d.clock, d.transport, d.pool, d.environment, d.executable, d.version, d.build,
      [] { return client::Config::httpToken().value_or(std::string()); }));

  // The callbacks below outlive this constructor and its parameter d, so they capture the address
  // of each service and never d itself.
  platform::SessionEvents* session = d.session;
  platform::NotificationCenter* centre = &d.centre;
  platform::SystemNotifications* permission = &d.permission;
  platform::IdleTime* idle = &d.idle;
  client::APIClient* client = &d.client;
  VornClock* clock = &d.clock;
  // Filled by position, so the entries must follow the field order of UpdateChecker::Deps. Version
  // and build are both strings, and swapping them would still compile.
  checker_ = std::make_unique<update::UpdateChecker>(update::UpdateChecker::Deps{
      d.executor,
      d.clock,
      d.transport,
      d.defaults,
      *steps_,
      d.version,
      d.build,
      std::move(d.proxyBase),
      std::string(update::UpdateRules::buildArchitecture()),
      {},
      [centre](platform::NotificationRequest request) -> Task<void> { (void)co_await centre->add(std::move(request)); },
      [permission]() -> Task<void> { (void)co_await permission->requestAuthorization(); },
      std::move(d.alert),
      std::move(d.screenLocked),
      [session] { return !session || session->displayIsAwake(); },
      std::move(d.sleeping),
      [idle] { return idle->seconds(); },
      [client, clock](std::string event) {
        return client::VornAPI::recordAppEventWhenReady(std::move(event), *client, *clock);
      },
      std::move(d.quitForInstall),
      d.session,
      d.network});
}

UpdateServices::~UpdateServices() {
  checker_.reset();  // its tasks end before the steps go
  steps_.reset();
}

std::shared_ptr<services::SelfUpdate> UpdateServices::settingsCheck() { return std::make_shared<SettingsCheck>(*checker_); }

// Maps the kinds by name, so the two enums need not share an order or numbering. Fraction and
// message are copied for each kind.
surfaces::UpdatePhase UpdateServices::trayPhase(const update::Phase& phase) {
  using Kind = surfaces::UpdatePhase::Kind;
  surfaces::UpdatePhase out;
  switch (phase.kind) {
    case update::Phase::Kind::downloading: out.kind = Kind::downloading; break;
    case update::Phase::Kind::failed: out.kind = Kind::failed; break;
    case update::Phase::Kind::idle: out.kind = Kind::idle; break;
    case update::Phase::Kind::waiting: out.kind = Kind::waiting; break;
    case update::Phase::Kind::installing: out.kind = Kind::installing; break;
  }
  out.fraction = phase.fraction;
  out.message = phase.message;
  return out;
}

}  // namespace vorn::app
