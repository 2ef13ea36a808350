/*
 * Shows one toast at a time and brings a displaced one back when the toast in front goes. show()
 * puts the new toast in `current` and may move the old one to the front of `waiting`; dismiss()
 * and expire() empty `current` and let advance() refill it from there. Changes end in
 * reschedule(), which replaces the timer with one for the earliest expiry, and that timer's wait()
 * leads back to expire(). Both observables change by assignment of a whole value: a method copies
 * the list, edits the copy and puts it back.
 */
#include "state/root/toast_queue.h"

#include <algorithm>

#include "runtime/cancellation.h"

namespace vorn::state {
namespace {

double secondsBetween(ToastQueue::Time from, ToastQueue::Time to) {
  return std::chrono::duration<double>(to - from).count();
}

ToastQueue::Time later(ToastQueue::Time now, double seconds) {
  return now + std::chrono::duration_cast<ToastQueue::Time::duration>(fromSeconds(seconds));
}

}  // namespace

bool ToastQueue::Toast::operator==(const Toast& other) const {
  if (id != other.id || tone != other.tone || title != other.title || detail != other.detail ||
      hasUndo() != other.hasUndo() || prompt != other.prompt || expiresAt != other.expiresAt ||
      holdEndsAt != other.holdEndsAt || choices.size() != other.choices.size()) {
    return false;
  }
  // Only a choice's id and label count: toasts whose choices differ just in `pick` are equal.
  for (std::size_t i = 0; i < choices.size(); ++i) {
    if (choices[i].id != other.choices[i].id || choices[i].label != other.choices[i].label) return false;
  }
  return true;
}

ToastQueue::ToastQueue(Executor& executor, VornClock& clock) : executor_(executor), clock_(clock) {}

ToastQueue::~ToastQueue() {
  // wait() uses the clock and calls expire() on this queue, so it is stopped before the members
  // go.
  timer_.cancel();
  guard_.reset();
}

bool ToastQueue::keeps(const Toast& toast, Time now) const {
  // Shown for 5 s, a toast with an undo still has 1 s left after 4 s and is kept; after 4.5 s it
  // has 0.5 s left and is not.
  return toast.hasUndo() && (!toast.expiresAt || secondsBetween(now, *toast.expiresAt) >= keepThreshold);
}

std::int64_t ToastQueue::show(Tone tone, std::string title, Options options) {
  // Ids start at 1 and count up, so 0 names no toast.
  std::int64_t id = ++nextID_;
  Time now = clock_.wallNow();
  Toast toast{id,
              tone,
              std::move(title),
              std::move(options.detail),
              std::move(options.undo),
              std::move(options.choices),
              std::move(options.prompt.value),
              options.seconds ? std::optional<Time>(later(now, *options.seconds)) : std::nullopt,
              options.holdEndsAt};
  // Goes in at the front, so advance() meets the latest displaced toast first. One that fails
  // keeps() is simply overwritten below.
  if (current.get() && keeps(*current.get(), now)) {
    std::vector<Toast> next = waiting.get();
    next.insert(next.begin(), *current.get());
    waiting = std::move(next);
  }
  current = std::move(toast);
  reschedule();
  return id;
}

bool ToastQueue::update(std::int64_t id, Tone tone, std::string title, std::optional<std::string> detail,
                        std::optional<double> seconds, Action undo) {
  std::optional<Time> expiry;
  if (seconds) expiry = later(clock_.wallNow(), *seconds);
  // Runs at most once per call, because it moves the arguments out. The id and the prompt stay;
  // the choices and the hold's end go.
  auto rewrite = [&](Toast& toast) {
    toast.tone = tone;
    toast.title = std::move(title);
    toast.detail = std::move(detail);
    toast.undo = std::move(undo);
    toast.choices.clear();
    toast.expiresAt = expiry;
    toast.holdEndsAt.reset();
  };
  if (current.get() && current.get()->id == id) {
    Toast toast = *current.get();
    rewrite(toast);
    current = std::move(toast);
    reschedule();
    return true;
  }
  std::vector<Toast> next = waiting.get();
  auto found = std::find_if(next.begin(), next.end(), [&](const Toast& t) { return t.id == id; });
  if (found == next.end()) return false;
  rewrite(*found);
  // Without an undo a toast may not wait, so it is dropped here. The result is still true, since
  // the id was found.
  if (!found->hasUndo()) next.erase(found);
  waiting = std::move(next);
  reschedule();
  return true;
}

Task<void> ToastQueue::undo(std::int64_t id) {
  Action action;
  if (current.get() && current.get()->id == id) {
    action = current.get()->undo;
  } else {
    for (const auto& toast : waiting.get()) {
      if (toast.id == id) {
        action = toast.undo;
        break;
      }
    }
  }
  if (!action) co_return;
  // The action was copied out above because this destroys the toast. Removing it before the action
  // runs also means a second undo() of the same id finds nothing to run.
  dismiss(id);
  co_await action();
}

Task<void> ToastQueue::choose(std::int64_t id, int choice) {
  if (!current.get() || current.get()->id != id) co_return;
  Toast toast = *current.get();
  auto found = std::find_if(toast.choices.begin(), toast.choices.end(), [&](const Choice& c) { return c.id == choice; });
  if (found == toast.choices.end()) co_return;
  Action pick = found->pick;
  // The choices go before the pick is awaited, so a second choose() meanwhile finds no match. An
  // undo stays usable, for 5 s from now.
  toast.choices.clear();
  toast.title = "Noted";
  toast.expiresAt = later(clock_.wallNow(), toast.hasUndo() ? 5.0 : 2.6);
  current = std::move(toast);
  reschedule();
  if (pick) co_await pick();
}

void ToastQueue::dismiss(std::int64_t id) {
  if (current.get() && current.get()->id == id) {
    current = std::nullopt;
    advance();
    reschedule();
    return;
  }
  std::vector<Toast> next = waiting.get();
  std::erase_if(next, [&](const Toast& t) { return t.id == id; });
  waiting = std::move(next);
  reschedule();
}

std::optional<std::int64_t> ToastQueue::receipt() const {
  if (!current.get()) return std::nullopt;
  Tone tone = current.get()->tone;
  if (tone == Tone::done || tone == Tone::sent) return current.get()->id;
  return std::nullopt;
}

void ToastQueue::reschedule() {
  timer_.cancel();
  timer_ = TaskHandle<void>();
  std::optional<Time> earliest;
  auto consider = [&](const Toast& toast) {
    if (toast.expiresAt && (!earliest || *toast.expiresAt < *earliest)) earliest = toast.expiresAt;
  };
  if (current.get()) consider(*current.get());
  for (const auto& toast : waiting.get()) consider(toast);
  if (!earliest) return;
  // An expiry already past gives a wait of zero, not a negative one.
  auto delay = std::max(std::chrono::nanoseconds(0),
                        std::chrono::duration_cast<std::chrono::nanoseconds>(*earliest - clock_.wallNow()));
  timer_ = guard_.spawn(executor_, wait(delay));
}

Task<void> ToastQueue::wait(std::chrono::nanoseconds delay) {
  try {
    if (!co_await clock_.sleepQuietly(delay)) co_return;
  } catch (const CancelledError&) {
    co_return;
  }
  expire();
}

void ToastQueue::expire() {
  Time now = clock_.wallNow();
  if (current.get() && current.get()->expiresAt && *current.get()->expiresAt <= now) current = std::nullopt;
  // Waiting toasts with under 0.75 s left go now, ahead of their own expiry. If the wall clock
  // still reads earlier than the current toast's expiry, that toast stays and reschedule() waits
  // for the rest.
  std::vector<Toast> next = waiting.get();
  std::erase_if(next, [&](const Toast& t) { return !keeps(t, now); });
  waiting = std::move(next);
  if (!current.get()) advance();
  reschedule();
}

void ToastQueue::advance() {
  Time now = clock_.wallNow();
  std::vector<Toast> next = waiting.get();
  std::optional<Toast> promoted;
  // Toasts that ran down while waiting are discarded on the way to the first one worth showing.
  // Callers have emptied `current` before this, so it stays empty when none qualifies.
  while (!next.empty()) {
    Toast head = std::move(next.front());
    next.erase(next.begin());
    if (keeps(head, now)) {
      promoted = std::move(head);
      break;
    }
  }
  waiting = std::move(next);
  if (promoted) current = std::move(promoted);
}

}  // namespace vorn::state
