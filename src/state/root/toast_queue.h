#pragma once
// The application's one queue of toasts: the newest is on screen; a displaced toast waits behind
// it only while it can still be undone (an undo and no expiry, or at least 0.75 s left). One
// timer serves every expiry. Main thread.
//
//   auto id = toasts.show(ToastQueue::Tone::done, "Marked done", {.detail = title, .seconds = 5.0,
//                                                                 .undo = [=] { return undoClose(rows); }});
//   toasts.update(id, ToastQueue::Tone::sent, "Sent to Ana", detail, 2.6);
//   co_await toasts.undo(id);
//
// Times are the injected clock's.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/clock.h"
#include "runtime/executor.h"
#include "runtime/observable.h"
#include "runtime/owner_guard.h"
#include "runtime/task.h"

namespace vorn::state {

using ToastTime = std::chrono::system_clock::time_point;
using ToastAction = std::function<Task<void>()>;

struct ToastChoice {
  int id = 0;
  std::string label;
  ToastAction pick{};
};

// The prompt of a shown toast: the default question, a text of the caller's, or none.
struct ToastPrompt {
  static ToastPrompt standard() { return {"Why?"}; }
  static ToastPrompt text(std::string text) { return {std::move(text)}; }
  static ToastPrompt none() { return {std::nullopt}; }
  std::optional<std::string> value;
};

struct ToastOptions {
  std::optional<std::string> detail{};
  std::optional<double> seconds{};  // absent: no expiry
  ToastAction undo{};
  std::vector<ToastChoice> choices{};
  ToastPrompt prompt = ToastPrompt::standard();
  std::optional<ToastTime> holdEndsAt{};
};


class ToastQueue {
 public:
  using Time = std::chrono::system_clock::time_point;
  using Action = ToastAction;
  using Choice = ToastChoice;

  enum class Tone { sending, done, later, sent, error, info };

  struct Toast {
    std::int64_t id = 0;
    Tone tone = Tone::info;
    std::string title;
    std::optional<std::string> detail;
    Action undo;  // empty: no undo
    std::vector<Choice> choices;
    std::optional<std::string> prompt;
    std::optional<Time> expiresAt;
    std::optional<Time> holdEndsAt;

    bool hasUndo() const { return static_cast<bool>(undo); }
    // Actions compare by presence.
    bool operator==(const Toast& other) const;
  };

  using Prompt = ToastPrompt;
  using Options = ToastOptions;

  static constexpr double keepThreshold = 0.75;

  ToastQueue(Executor& executor, VornClock& clock);
  ToastQueue(const ToastQueue&) = delete;
  ToastQueue& operator=(const ToastQueue&) = delete;
  ~ToastQueue();

  Observable<std::optional<Toast>> current;
  Observable<std::vector<Toast>> waiting;

  std::int64_t show(Tone tone, std::string title, Options options = {});
  bool update(std::int64_t id, Tone tone, std::string title, std::optional<std::string> detail = std::nullopt,
              std::optional<double> seconds = std::nullopt, Action undo = {});
  Task<void> undo(std::int64_t id);
  Task<void> choose(std::int64_t id, int choice);
  void dismiss(std::int64_t id);
  // The current toast's id when its tone is done or sent.
  std::optional<std::int64_t> receipt() const;
  bool timerPending() const { return timer_ && !timer_.isDone(); }

 private:
  bool keeps(const Toast& toast, Time now) const;
  void reschedule();
  void advance();
  void expire();
  Task<void> wait(std::chrono::nanoseconds delay);

  Executor& executor_;
  VornClock& clock_;
  std::int64_t nextID_ = 0;
  TaskHandle<void> timer_;
  OwnerGuard guard_;
};

}  // namespace vorn::state
