#pragma once
// Session events over D-Bus: logind's PrepareForSleep and PrepareForShutdown on the system bus,
// its delay inhibitor, and the screen saver's ActiveChanged (org.freedesktop.ScreenSaver or
// org.gnome.ScreenSaver) on the session bus. Signals arrive on the bus thread and are emitted
// on the main executor.
//
//   auto events = LogindSessionEvents::make(SdBusConnection::open(Bus::system),
//                                           SdBusConnection::open(Bus::session), executor.core());
//
// displayIsAwake(): a screen exists (screenExists, true when not given) and the screen saver is
// not active; with no screen saver answering it stays true.

#include <atomic>
#include <functional>
#include <memory>

#include "platform/linux/sd_bus_connection.h"
#include "platform/session_events.h"
#include "runtime/executor.h"

namespace vorn::platform {

class LogindSessionEvents final : public SessionEvents {
 public:
  static std::unique_ptr<LogindSessionEvents> make(std::shared_ptr<SdBusConnection> system,
                                                   std::shared_ptr<SdBusConnection> session,
                                                   std::shared_ptr<ExecutorCore> main,
                                                   std::function<bool()> screenExists = nullptr);
  ~LogindSessionEvents() override;

  bool available() const override { return static_cast<bool>(system_); }
  Signal<bool>& prepareForSleep() override { return sleep_; }
  Signal<bool>& prepareForShutdown() override { return shutdown_; }
  Signal<>& screensWoke() override { return screens_; }
  std::unique_ptr<SleepDelay> takeSleepDelay(std::string why) override;
  bool displayIsAwake() const override;

 private:
  LogindSessionEvents(std::shared_ptr<SdBusConnection> system, std::shared_ptr<SdBusConnection> session,
                      std::shared_ptr<ExecutorCore> main, std::function<bool()> screenExists);
  void subscribe();

  std::shared_ptr<SdBusConnection> system_;
  std::shared_ptr<SdBusConnection> session_;
  std::shared_ptr<ExecutorCore> main_;
  std::function<bool()> screenExists_;
  std::shared_ptr<std::atomic<bool>> screenSaverActive_ = std::make_shared<std::atomic<bool>>(false);
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // main thread only
  Signal<bool> sleep_;
  Signal<bool> shutdown_;
  Signal<> screens_;
  std::vector<SdBusConnection::Match> matches_;
};

}  // namespace vorn::platform
