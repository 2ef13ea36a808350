#pragma once
// The agents as systemd user units, driven over org.freedesktop.systemd1 on the session bus.
// A label L is the unit "L.service"; shippedUnit(L) is the unit file the install ships for it
// (R/systemd/L.service), enabled by its absolute path.
//
//   SystemdUserServices services(SdBusConnection::open(Bus::session), clock, shippedUnit);
//
// status: GetUnitFileState (enabled or linked: enabled; masked: requires approval; another
// state or no unit file: not registered, or not found when nothing is shipped). register:
// EnableUnitFiles([file], false, false) and Reload (never forced, so a mask stays). unregister:
// StopUnit, DisableUnitFiles and Reload, then JobRemoved of the stop job within the time-out.
// kickstart: StartUnit(unit, "replace"). pid: the service's MainPID (0: none).

#include <filesystem>
#include <functional>
#include <memory>

#include "platform/linux/sd_bus_connection.h"
#include "platform/user_services.h"
#include "runtime/clock.h"

namespace vorn::platform {

class SystemdUserServices final : public UserServices {
 public:
  using ShippedUnit = std::function<std::filesystem::path(const std::string& label)>;

  SystemdUserServices(std::shared_ptr<SdBusConnection> bus, VornClock& clock, ShippedUnit shippedUnit);

  bool available() const override { return static_cast<bool>(bus_); }
  Task<AgentStatus> status(std::string label) override;
  Task<std::optional<std::string>> registerAgent(std::string label) override;
  Task<std::optional<std::string>> unregisterAndWait(std::string label, std::chrono::nanoseconds timeout) override;
  Task<void> bootout(std::string label) override;
  Task<void> disable(std::string label) override;
  Task<void> terminate(std::string label) override;
  Task<std::optional<int>> runningPID(std::string label) override;
  Task<KickstartResult> kickstart(std::string label) override;

 private:
  std::shared_ptr<SdBusConnection> bus_;
  VornClock& clock_;
  ShippedUnit shippedUnit_;
};

}  // namespace vorn::platform
