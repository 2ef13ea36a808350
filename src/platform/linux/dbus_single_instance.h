#pragma once
// Single instance over the session bus: the name "com.vorn.Vorn", requested without queueing,
// with methods Reopen(s) and Toggle(s) of interface com.vorn.Vorn on /com/vorn/Vorn, each
// passing the launch's activation token, and Open(s) passing a URL the copy was started with.

#include <memory>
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
