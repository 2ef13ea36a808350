#pragma once
// The assistant's own state (availability, prepared proposals), the long-term memory state,
// the user's answer to the memory offer and the panel's summon count.
//
//   DeskStore desk(client, defaults, executor, clock);
//   desk.reloader().kick();                     // GET /assistant, then GET /memory/state
//   auto fresh = co_await desk.freshAssistant(); // now, outside the reloader
//   desk.setMemoryOfferAnswer("yes");            // also stored under "VornMemoryOfferAnswer"
//
// Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "api/wire/accounts.h"
#include "client/api_client.h"
#include "client/event_stream.h"
#include "state/root/load_phase.h"
#include "client/response_envelopes.h"
#include "platform/user_defaults.h"
#include "runtime/observable.h"
#include "runtime/owner_guard.h"
#include "runtime/reloader.h"

namespace vorn::state {

class DeskStore {
 public:
  static constexpr std::string_view memoryOfferKey = "VornMemoryOfferAnswer";

  DeskStore(client::APIClient& client, platform::UserDefaults& defaults, Executor& executor, VornClock& clock);
  DeskStore(const DeskStore&) = delete;
  DeskStore& operator=(const DeskStore&) = delete;

  Observable<LoadPhase> phase;
  Observable<std::optional<client::AssistantResponse>> assistant;
  Observable<std::optional<api::MemoryState>> memory;
  Observable<int> summonCount{0};
  Observable<std::optional<std::string>> memoryOfferAnswer;
  Observable<bool> memoryMigrationPending{false};

  std::function<void(const client::AssistantResponse&)> onAssistant = [](const client::AssistantResponse&) {};
  std::function<void(const std::string&)> onMemoryOfferAnswered = [](const std::string&) {};

  Reloader& reloader();
  Task<std::optional<client::AssistantResponse>> freshAssistant();

  // Stores the answer and writes it to the defaults (every write); tells onMemoryOfferAnswered
  // of a new present value.
  void setMemoryOfferAnswer(std::optional<std::string> answer);
  void finishMemoryMigration(std::optional<std::string> answer);

 private:
  Task<void> fetch();

  client::APIClient& client_;
  platform::UserDefaults& defaults_;
  Executor& executor_;
  VornClock& clock_;
  std::optional<Reloader> reloader_;
  OwnerGuard guard_;
};

}  // namespace vorn::state
