#pragma once
// The current toast of the app-wide queue as the toast host hands it to the toast view.
//
//   ToastView v = ToastView::of(*queue.current.get());   // "Sent · to Priya", "paperplane"
//   queue.choose(id, ToastView::choiceOf("3"));           // a reason id back to its number

#include <optional>
#include <string>
#include <vector>

#include "state/root/toast_queue.h"

namespace vorn::surfaces {

struct ToastView {
  struct Reason {
    std::string id;
    std::string title;
    bool operator==(const Reason&) const = default;
  };
  std::int64_t id = 0;
  std::string message;
  std::optional<std::string> systemImage;
  std::optional<std::string> meaning;  // "vorn", "done"; none: the default colour
  std::optional<state::ToastQueue::Time> holdUntil;
  double holdDuration = 3.0;
  bool offersUndo = false;
  std::optional<std::string> reasonsPrompt;
  std::vector<Reason> reasons;

  static ToastView of(const state::ToastQueue::Toast& toast);
  // A reason's id as the queue's choice number; -1 when it is not a number.
  static int choiceOf(const std::string& reasonID);
  bool operator==(const ToastView&) const = default;
};

}  // namespace vorn::surfaces
