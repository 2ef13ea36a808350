#pragma once
// Single instance over the session bus: the name "com.vorn.Vorn", requested without queueing,
// with methods Reopen(s) and Toggle(s) of interface com.vorn.Vorn on /com/vorn/Vorn, each
// passing the launch's activation token, and Open(s) passing a URL the copy was started with.

#include <memory>
#include <optional>
#include <string>

#include "platform/linux/sd_bus_connection.h"
#include "runtime/executor.h"
#include "platform/single_instance.h"

namespace vorn::platform {

class DbusSingleInstance final : public SingleInstance {
 public:
  static constexpr const char* busName = "com.vorn.Vorn";
  static constexpr const char* objectPath = "/com/vorn/Vorn";
  static constexpr const char* interfaceName = "com.vorn.Vorn";

  // From a launch that has nothing else running yet (no executor, no display): whether a copy
  // owns the name on the session bus and, when one does, how the call to it went.
  struct RunningCopy {
    bool running = false;
    std::optional<std::string> failure;  // the call's one-line reason
  };
  static RunningCopy askRunningCopy(Method method, const std::string& argument);

  explicit DbusSingleInstance(Executor& mainExecutor);
  ~DbusSingleInstance() override;

  // Asks once; later calls give the first answer.
  Claim claim() override;
  std::optional<std::string> call(Method method, const std::string& argument) override;
  std::string unavailableReason() const override { return reason_; }

  // The session bus, shared with the other layers on it; none when there is none.
  SdBusConnection* bus() { return bus_.get(); }
  const std::shared_ptr<SdBusConnection>& sharedBus() const { return bus_; }
  Executor& executor() { return executor_; }

  struct Slot;

 private:
  Claim requestName();

  Executor& executor_;
  std::optional<Claim> claimed_;
  std::shared_ptr<SdBusConnection> bus_;
  std::string reason_;
  std::unique_ptr<Slot> slot_;
  sd_bus_slot* vtable_ = nullptr;  // I/O thread
};

}  // namespace vorn::platform
