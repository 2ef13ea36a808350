#pragma once
// The login session through logind on the system bus (org.freedesktop.login1) and the screen
// saver on the session bus (org.freedesktop.ScreenSaver), where the desktop has one.
//
//   auto session = LogindSession::make(systemBus, sessionBus);   // either bus may be absent
//   session->onLockChanged = [](bool locked) { ... };             // main thread
//
// The lock hint and Active are read once and then kept from PropertiesChanged. A delay
// inhibitor for shutdown is taken on request and released by closing its descriptor.

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/linux/dbus_bus.h"
#include "platform/login_session.h"

namespace vorn::platform {

class LogindSession final : public LoginSession {
 public:
  LogindSession(DbusBus* system, DbusBus* session);
  ~LogindSession() override;

  bool available() const override { return system_ != nullptr; }
  LoginSessionState state() const override { return state_; }
  void takeShutdownDelay() override;
  void releaseShutdownDelay() override;
  // On the main thread: a change the bus reported.
  void applyChange(std::optional<bool> locked, std::optional<bool> active);

  struct Inner;

 private:
  DbusBus* system_;
  DbusBus* session_;
  LoginSessionState state_;
  std::shared_ptr<Inner> inner_;
};

}  // namespace vorn::platform
