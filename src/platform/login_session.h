#pragma once
// The user's login session as the session manager reports it: lock state, whether the session
// is the active one on its seat, sleep and power-off, and the screen saver.
//
//   if (screenLocked(session.state())) ...
//   session.onPrepareForShutdown = [](bool starting) { ... };   // under a delay inhibitor

#include <functional>
#include <optional>

namespace vorn::platform {

struct LoginSessionState {
  std::optional<bool> lockedHint;
  std::optional<bool> active;
  bool operator==(const LoginSessionState&) const = default;
};

// Locked when the lock hint holds; else away when the session is known not to be active.
bool screenLocked(const LoginSessionState& state);

class LoginSession {
 public:
  virtual ~LoginSession() = default;
  virtual bool available() const = 0;
  virtual LoginSessionState state() const = 0;
  // A delay inhibitor for shutdown; released once the quit flags are set.
  virtual void takeShutdownDelay() = 0;
  virtual void releaseShutdownDelay() = 0;

  // On the main thread.
  std::function<void(bool)> onLockChanged;        // true: locked
  std::function<void(bool)> onActiveChanged;      // the session became (in)active
  std::function<void(bool)> onPrepareForSleep;    // false: woke
  std::function<void(bool)> onPrepareForShutdown; // true: powering off
  std::function<void(bool)> onScreenSaverActive;  // true: the screens went to sleep
};

// A session manager that is not there: never locked, no events.
class AbsentLoginSession final : public LoginSession {
 public:
  bool available() const override { return false; }
  LoginSessionState state() const override { return {}; }
  void takeShutdownDelay() override {}
  void releaseShutdownDelay() override {}
};

}  // namespace vorn::platform
