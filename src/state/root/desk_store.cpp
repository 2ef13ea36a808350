/*
 * Loads the assistant and memory states and keeps the user's answer to the memory offer in step
 * with the defaults. fetch() runs through the reloader and reports its progress in phase;
 * freshAssistant() makes the assistant request directly and leaves phase alone. Both store the
 * reply before they call onAssistant, so a listener that reads the store sees the new state.
 */
#include "state/root/desk_store.h"

#include "client/vorn_client_error.h"

namespace vorn::state {

namespace {
const client::QueryMap& assistantQuery() {
  static const client::QueryMap query{{"history", "false"}};
  return query;
}
}  // namespace

DeskStore::DeskStore(client::APIClient& client, platform::UserDefaults& defaults, Executor& executor, VornClock& clock)
    : client_(client), defaults_(defaults), executor_(executor), clock_(clock) {
  // Loads the stored answer through the setter, which writes the same value back.
  // onMemoryOfferAnswered is still its empty default here, so no listener hears of it.
  setMemoryOfferAnswer(defaults_.string(memoryOfferKey));
}

Reloader& DeskStore::reloader() {
  if (!reloader_) reloader_.emplace(executor_, clock_, guard_.bindTask([this] { return fetch(); }));
  return *reloader_;
}

Task<void> DeskStore::fetch() {
  // Once a reply is held, a refresh runs without going back to loading.
  if (!assistant.get() && phase->kind != LoadPhase::Kind::loading) phase = LoadPhase::loading();
  try {
    auto response = co_await client_.get<client::AssistantResponse>("/assistant", assistantQuery());
    assistant = response;
    phase = LoadPhase::loaded();
    onAssistant(response);
  } catch (const CancelledError&) {
    throw;
  } catch (...) {
    phase = LoadPhase::failed(client::VornClientError::from(std::current_exception()));
  }
  // Requested even when the assistant request failed; its own failure does not alter phase.
  try {
    memory = co_await client_.get<api::MemoryState>("/memory/state");
  } catch (const CancelledError&) {
    throw;
  } catch (...) {
    // The memory state keeps its last value.
  }
}

Task<std::optional<client::AssistantResponse>> DeskStore::freshAssistant() {
  try {
    auto response = co_await client_.get<client::AssistantResponse>("/assistant", assistantQuery());
    assistant = response;
    onAssistant(response);
    co_return response;
  } catch (const CancelledError&) {
    throw;
  } catch (...) {
    // Falls back to the last reply held, which is empty if none has arrived yet.
    co_return assistant.get();
  }
}

void DeskStore::setMemoryOfferAnswer(std::optional<std::string> answer) {
  const auto old = memoryOfferAnswer.get();
  memoryOfferAnswer = answer;
  if (answer) {
    defaults_.set(memoryOfferKey, *answer);
  } else {
    defaults_.remove(memoryOfferKey);
  }
  // Compared with the value from before the assignment: a second "yes" is written again but not
  // announced, and neither is a cleared answer.
  if (answer && answer != old) onMemoryOfferAnswered(*answer);
}

void DeskStore::finishMemoryMigration(std::optional<std::string> answer) {
  if (answer) {
    const auto& current = memoryOfferAnswer.get();
    // A yes or no already given wins over the migrated one.
    if (current != "yes" && current != "no") setMemoryOfferAnswer(std::move(answer));
  }
  // Cleared even when the migration found no answer, so nothing goes on waiting for it.
  memoryMigrationPending = false;
}

}  // namespace vorn::state
