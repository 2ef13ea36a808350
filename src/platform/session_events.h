#pragma once
// The login session's power and screen events (logind and the screen saver on Linux), on the
// main executor. Shared by the wake handling and the application shell.
//
//   Connection c = events.prepareForSleep().connect([](const bool& goingToSleep) { ... });
//   auto lock = events.takeSleepDelay("Park WhatsApp transport");   // held until dropped
//   bool lit = events.displayIsAwake();
//
// prepareForSleep(true) comes before a suspend (while a sleep delay is held the suspend waits for
// it, up to the system's limit), prepareForSleep(false) after the resume. screensWoke fires when
// the screen saver turns off (ActiveChanged(false)). prepareForShutdown(true) before power-off.

#include <memory>
#include <string>

#include "runtime/signal.h"

namespace vorn::platform {

// A held delay inhibitor; releasing (dropping) it lets the system go on.
class SleepDelay {
 public:
  virtual ~SleepDelay() = default;
};

class SessionEvents {
 public:
  virtual ~SessionEvents() = default;

  // Whether logind answers; without it no event ever fires.
  virtual bool available() const = 0;

  virtual Signal<bool>& prepareForSleep() = 0;
  virtual Signal<bool>& prepareForShutdown() = 0;
  virtual Signal<>& screensWoke() = 0;

  // A delay inhibitor for sleep ("sleep", "Vorn", why, "delay"); none when logind refuses.
  virtual std::unique_ptr<SleepDelay> takeSleepDelay(std::string why) = 0;

  // A screen exists and the screen saver is inactive. True as well when no screen saver answers
  // (nothing says the screens are off).
  virtual bool displayIsAwake() const = 0;
};

// The network path: NetworkManager's state on Linux. Without NetworkManager the path counts as
// satisfied, once.
class NetworkPath {
 public:
  virtual ~NetworkPath() = default;
  virtual bool available() const = 0;
  // Each delivered path: satisfied or not. The first delivery is the current path.
  virtual Signal<bool>& pathChanged() = 0;
  virtual void start() = 0;
};

}  // namespace vorn::platform
