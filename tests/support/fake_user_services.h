/*
 * Stands in for the user service manager with tables keyed by label that the test fills in. Each
 * task logs its call before looking up the outcome, so failed calls appear in `calls` too.
 * Registering and unregistering rewrite the status table, which later status() calls read;
 * bootout, disable and terminate are logged and change nothing.
 */
#pragma once
// A scripted user service manager: answers from tables and records every call in order
// ("status <label>", "register <label>", "kill <label>", ...).

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/user_services.h"

namespace vorn::testing {

class FakeUserServices final : public platform::UserServices {
 public:
  using AgentStatus = platform::AgentStatus;

  std::vector<std::string> calls;
  std::map<std::string, std::deque<AgentStatus>> statuses;  // front is answered and popped while more remain
  // An entry makes each registration of that label fail with this text until the test removes it,
  // and the label's status stays as it was.
  std::map<std::string, std::string> registerErrors;
  std::map<std::string, std::string> unregisterErrors;
  // Called anew on each runningPID(), so a test can let the pid change or vanish between calls. A
  // label without an entry has no pid.
  std::map<std::string, std::function<std::optional<int>()>> pids;
  std::map<std::string, platform::KickstartResult> kickstarts;
  // Only available() reports this; the other calls answer as usual even when it is false.
  bool reachable = true;
  // Whether a successful register makes the unit enabled.
  bool registerEnables = true;

  bool available() const override { return reachable; }

  Task<AgentStatus> status(std::string label) override {
    calls.push_back("status " + label);
    co_return currentStatus(label, true);
  }
  Task<std::optional<std::string>> registerAgent(std::string label) override {
    calls.push_back("register " + label);
    if (auto it = registerErrors.find(label); it != registerErrors.end()) co_return it->second;
    // Peeks without consuming, so registering does not use up a scripted status. A label waiting
    // for approval keeps its queue; otherwise the whole queue is replaced by `enabled`.
    if (registerEnables && currentStatus(label, false) != AgentStatus::requiresApproval)
      statuses[label] = {AgentStatus::enabled};
    co_return std::nullopt;
  }
  // The timeout is ignored and the outcome is immediate. Success discards the scripted statuses
  // left for the label.
  Task<std::optional<std::string>> unregisterAndWait(std::string label, std::chrono::nanoseconds) override {
    calls.push_back("unregister " + label);
    if (auto it = unregisterErrors.find(label); it != unregisterErrors.end()) co_return it->second;
    statuses[label] = {AgentStatus::notRegistered};
    co_return std::nullopt;
  }
  Task<void> bootout(std::string label) override {
    calls.push_back("bootout " + label);
    co_return;
  }
  Task<void> disable(std::string label) override {
    calls.push_back("disable " + label);
    co_return;
  }
  Task<void> terminate(std::string label) override {
    calls.push_back("kill " + label);
    co_return;
  }
  Task<std::optional<int>> runningPID(std::string label) override {
    calls.push_back("pid " + label);
    auto it = pids.find(label);
    co_return it == pids.end() ? std::nullopt : it->second();
  }
  Task<platform::KickstartResult> kickstart(std::string label) override {
    calls.push_back("kickstart " + label);
    auto it = kickstarts.find(label);
    // An unscripted label counts as started, so a test needs entries just for other results.
    co_return it == kickstarts.end() ? platform::KickstartResult::started : it->second;
  }

 private:
  // An unknown label or an empty queue reads as notRegistered. The last status is never popped:
  // from {notRegistered, enabled}, consuming calls give notRegistered, then enabled from then on.
  AgentStatus currentStatus(const std::string& label, bool consume) {
    auto it = statuses.find(label);
    if (it == statuses.end() || it->second.empty()) return AgentStatus::notRegistered;
    AgentStatus value = it->second.front();
    if (consume && it->second.size() > 1) it->second.pop_front();
    return value;
  }
};

}  // namespace vorn::testing
