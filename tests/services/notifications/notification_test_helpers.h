#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/testing/manual_executor.h"
#include "services/notifications/reminder_note.h"

// Helpers the notification tests share.
namespace vorn::services::notifications::test_helpers {

// Runs a task on the manual executor until it has nothing left to do; its result.
template <class T>
T run(ManualExecutor& executor, Task<T> task) {
  auto handle = spawn(executor, std::move(task));
  executor.runUntilIdle();
  return handle.result();
}
inline void run(ManualExecutor& executor, Task<void> task) {
  auto handle = spawn(executor, std::move(task));
  executor.runUntilIdle();
  handle.result();
}

// A note with the fields the rules read; the rest empty.
inline ReminderNote note(ReminderNote::Role role, std::vector<std::string> ids,
                         std::optional<std::int64_t> fireAt = std::nullopt, bool sound = false) {
  ReminderNote n;
  n.role = role;
  n.ids = std::move(ids);
  n.fireAt = fireAt;
  n.sound = sound;
  return n;
}

}  // namespace vorn::services::notifications::test_helpers
