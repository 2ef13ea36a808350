#pragma once
// The user's running processes of one executable, each held so that a signal never reaches a
// process that took a reused pid (see port_owners.h).
//
//   for (auto& process : processes.named("VornSpotlight")) process->signal(SIGTERM);

#include <memory>
#include <string_view>
#include <vector>

#include "platform/port_owners.h"

namespace vorn::platform {

class RunningProcesses {
 public:
  virtual ~RunningProcesses() = default;
  // The user's live processes whose executable's file name is `name`, in ascending pid order.
  virtual std::vector<std::shared_ptr<HeldProcess>> named(std::string_view name) = 0;
};

}  // namespace vorn::platform
