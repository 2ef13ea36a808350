#pragma once
// The narrow channel between the settings screen and the updater: the updater posts its state
// (and an outcome text) as "com.vorn.update.state"; the screen asks for a check with "check".
//
//   Connection c = checker.bridge().posted().connect([](const UpdateStateInfo& info) { ... });
//   checker.bridge().request("check");   // a task runs the settings check
//
// Posting is synchronous: observers run before publish() returns. Main thread.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/signal.h"

namespace vorn::services::update {

class UpdateChecker;

// "phase", "current", "latest", "available" ("1" or "0") and, when given, "message".
using UpdateStateInfo = std::map<std::string, std::string, std::less<>>;

class UpdateBridge {
 public:
  static constexpr std::string_view state = "com.vorn.update.state";

  explicit UpdateBridge(UpdateChecker& checker) : checker_(checker) {}

  void publish(std::optional<std::string> message);
  // "check" runs the settings check; any other word re-posts the state without a message.
  void request(std::string command);
  Signal<UpdateStateInfo>& posted() { return posted_; }

 private:
  UpdateChecker& checker_;
  Signal<UpdateStateInfo> posted_;
};

}  // namespace vorn::services::update
