#pragma once
// Objects a window's owner shares with the views deep inside it.
//
//   OnScreenFlag flag;                     // false until the window shows
//   flag.set(true);                        // observers only hear real changes
//
//   EditingSet editing;  editing.onSettled = [&] { navigator.release(); };
//   EditorId id = EditingSet::newId();
//   editing.mark(id, true);  ...  editing.mark(id, false);   // settled: onSettled runs once
//
//   EscapeStack escapes;
//   EscapeToken t = escapes.push([&] { return field.cancel(); });
//   bool taken = escapes.handle();         // newest first, stops at the first true
//   escapes.remove(t);
//
// Main thread only; nothing is locked.

#include <cstdint>
#include <functional>
#include <set>
#include <vector>

#include "runtime/observable.h"
#include "runtime/signal.h"

namespace vorn::design {

class OnScreenFlag {
 public:
  bool isOnScreen() const { return value_.get(); }
  // Observers run only when the value changes.
  void set(bool onScreen) { value_.set(onScreen); }
  Connection observe(std::function<void(const bool&)> fn) { return value_.observe(std::move(fn)); }

 private:
  Observable<bool> value_{false};
};

// Identifies one open editor or one escape handler; unique within the process.
using EditorId = std::uint64_t;
using EscapeToken = std::uint64_t;

class EditingSet {
 public:
  static EditorId newId();

  // Inserts (editing) or removes the mark; onSettled runs once when a removal empties the set.
  void mark(EditorId id, bool editing);
  bool isEditing() const { return !marks_.empty(); }
  std::size_t count() const { return marks_.size(); }

  std::function<void()> onSettled = [] {};

 private:
  std::set<EditorId> marks_;
};

class EscapeStack {
 public:
  using Handler = std::function<bool()>;

  EscapeToken push(Handler handler);
  // Removes every entry of that token, keeping the others in order.
  void remove(EscapeToken token);
  // Offers Escape from the newest handler to the oldest over a snapshot of the stack.
  bool handle();
  std::size_t size() const { return handlers_.size(); }

 private:
  struct Entry {
    EscapeToken token;
    Handler handler;
  };
  std::vector<Entry> handlers_;
};

}  // namespace vorn::design
