/*
 * Flattens a queue toast into plain display values, and turns a picked reason's text id back into
 * the queue's number.
 */
#include "surfaces/home/toast_view.h"

#include <charconv>

namespace vorn::surfaces {

using Tone = state::ToastQueue::Tone;

ToastView ToastView::of(const state::ToastQueue::Toast& toast) {
  ToastView v;
  v.id = toast.id;
  v.message = toast.title;
  // An empty detail adds no separator: "Sent" stays "Sent", while "to Priya" makes it "Sent · to
  // Priya".
  if (toast.detail && !toast.detail->empty()) v.message += " \u00B7 " + *toast.detail;
  switch (toast.tone) {
    case Tone::sending:
    case Tone::sent:
      v.systemImage = "paperplane";
      v.meaning = "vorn";
      break;
    case Tone::done:
      v.systemImage = "checkmark";
      v.meaning = "done";
      break;
    case Tone::later: v.systemImage = "clock"; break;
    case Tone::error: v.systemImage = "exclamationmark.circle"; break;
    case Tone::info: break;
  }
  v.holdUntil = toast.holdEndsAt;
  v.offersUndo = toast.hasUndo();
  for (const auto& choice : toast.choices) v.reasons.push_back({std::to_string(choice.id), choice.label});
  // A prompt without reasons to pick from is dropped.
  if (!v.reasons.empty()) v.reasonsPrompt = toast.prompt;
  return v;
}

int ToastView::choiceOf(const std::string& reasonID) {
  int value = 0;
  const char* begin = reasonID.data();
  const char* end = begin + reasonID.size();
  const auto [at, error] = std::from_chars(begin, end, value);
  // Parsing stops at the first character that is no digit, so "3a" yields 3 with text left over
  // and is refused. An overflowing number is refused through the error code.
  if (error != std::errc() || at != end || reasonID.empty()) return -1;
  return value;
}

}  // namespace vorn::surfaces
