#pragma once
// LearnedRulesStore: the rules the service learned from the user's corrections, the
// announcement of the ones not heard of yet, and forgetting one.
//
//   LearnedRulesStore rules(client, clock, executor, defaults);
//   rules.onLearned = [](const std::vector<api::LearnedRule>& fresh) { ... };
//   rules.canSay = [] { return panelShown; };
//   co_await rules.refresh();      // a call while a read runs only asks for one more read
//   rules.refreshIfStale();        // the panel opened: read when 300 s old, else only announce
//   co_await rules.forget(rule);   // a 404 counts as done; other errors are thrown
//
// The ids announced or shown persist under "vorn.learnedRules.seen" and only ever grow.
// Main executor only.

#include <chrono>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "api/wire/chat.h"
#include "client/api_client.h"
#include "client/event_stream.h"
#include "platform/user_defaults.h"
#include "runtime/clock.h"
#include "runtime/executor.h"
#include "runtime/observable.h"
#include "runtime/owner_guard.h"
#include "runtime/task.h"

namespace vorn::state {

class LearnedRulesStore {
 public:
  static constexpr std::string_view seenKey = "vorn.learnedRules.seen";
  static constexpr std::chrono::seconds staleAfter{300};

  LearnedRulesStore(client::APIClient& client, VornClock& clock, Executor& mainExecutor,
                    platform::UserDefaults& defaults);
  ~LearnedRulesStore();
  LearnedRulesStore(const LearnedRulesStore&) = delete;
  LearnedRulesStore& operator=(const LearnedRulesStore&) = delete;

  Observable<std::vector<api::LearnedRule>> rules;
  std::function<void(const std::vector<api::LearnedRule>&)> onLearned;
  std::function<bool()> canSay = [] { return true; };

  Task<void> refresh();
  void refreshIfStale();
  void resync();
  // A "rules" topic event; its content is not read.
  void handle(const client::VornEvent& event);
  void markSeen();
  Task<void> forget(api::LearnedRule rule);

  std::set<std::string> seen() const;
  bool reading() const { return reading_; }

 private:
  Task<void> refreshPass();
  Task<void> forgetPass(api::LearnedRule rule);
  void announce();
  void addSeen(const std::vector<std::string>& ids);

  client::APIClient& client_;
  VornClock& clock_;
  Executor& executor_;
  platform::UserDefaults& defaults_;
  OwnerGuard guard_;
  std::optional<std::chrono::system_clock::time_point> readAt_;
  bool reading_ = false;
  bool readAgain_ = false;
};

}  // namespace vorn::state
