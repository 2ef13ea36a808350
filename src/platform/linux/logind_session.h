#pragma once
// The login session through logind on the system bus (org.freedesktop.login1) and the screen
// saver on the session bus (org.freedesktop.ScreenSaver), where the desktop has one.
//
//   LogindSession session(systemBus, sessionBus, executor);      // either bus may be absent
//   session->onLockChanged = [](bool locked) { ... };             // main thread
//
// The lock hint and Active are read once and then kept from PropertiesChanged. A delay
// inhibitor for shutdown is taken on request and released by closing its descriptor.

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include <vector>

#include "platform/linux/sd_bus_connection.h"
#include "runtime/executor.h"
#include "platform/login_session.h"

namespace vorn::platform {

class LogindSession final : public LoginSession {
 public:
  LogindSession(std::shared_ptr<SdBusConnection> system, std::shared_ptr<SdBusConnection> session, Executor& executor);
  ~LogindSession() override;

  bool available() const override { return system_ != nullptr; }
  LoginSessionState state() const override { return state_; }
  void takeShutdownDelay() override;
  void releaseShutdownDelay() override;
  // On the main thread: a change the bus reported.
  void applyChange(std::optional<bool> locked, std::optional<bool> active);

  struct Inner;

 private:
  std::shared_ptr<SdBusConnection> system_;
  std::shared_ptr<SdBusConnection> session_;
  LoginSessionState state_;
  std::shared_ptr<Inner> inner_;
  std::vector<SdBusConnection::Match> matches_;
};

}  // namespace vorn::platform
