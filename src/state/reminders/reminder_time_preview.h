#pragma once
// Reads free-text time words ("tomorrow at 5") through the service while the user types: one
// read 0.25 s after the last change, only the newest read's reply kept. Main thread; the debounce
// sleeps on the injected clock.
//
//   ReminderTimePreview when(client, clock, executor, 0.25, timeZone);
//   when.words = "tomorrow at 5";                    // schedules a read
//   auto label = when.label(formatter);              // "Tomorrow 5 PM", "No time found" or none
//   auto reading = co_await when.readNow();          // at once, for a commit

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "api/wire/reminders.h"
#include "client/api_client.h"
#include "design/when_formatter.h"
#include "runtime/clock.h"
#include "runtime/observable.h"
#include "runtime/owner_guard.h"
#include "runtime/task.h"

namespace vorn::state {

class ReminderTimePreview {
 public:
  using Reading = api::ReminderPreviewResponse;

  ReminderTimePreview(client::APIClient& client, VornClock& clock, Executor& executor, double debounce,
                      std::function<std::string()> timeZone);
  ReminderTimePreview(const ReminderTimePreview&) = delete;
  ReminderTimePreview& operator=(const ReminderTimePreview&) = delete;
  ~ReminderTimePreview();

  // Assigning different words schedules a read; the same words change nothing.
  Observable<std::string> words;
  Observable<std::optional<Reading>> answer;

  std::optional<std::string> label(const design::WhenFormatter& formatter) const;
  // Reads the current words now; the reply reaches the caller even when newer words came meanwhile
  // (it is then not kept as the answer).
  Task<std::optional<Reading>> readNow();

  std::uint64_t ticket() const { return ticket_; }
  bool pending() const { return task_ && !task_->isDone(); }

 private:
  void schedule();
  Task<void> debounced(std::uint64_t ticket, std::string text);
  Task<std::optional<Reading>> post(std::string text);

  client::APIClient& client_;
  VornClock& clock_;
  Executor& executor_;
  double debounce_;
  std::function<std::string()> timeZone_;
  std::uint64_t ticket_ = 0;
  std::optional<TaskHandle<void>> task_;
  Connection wordsChanged_;
  OwnerGuard guard_;
};

}  // namespace vorn::state
