#pragma once
// The open inline editors of one panel, and a hook for the moment the last one closes.
//
//   EditingSet editing;
//   editing.onSettled = [] { ... };        // called when the set becomes empty
//   editing.mark(id, true);                 // an editor opened
//   editing.mark(id, false);                // it closed: onSettled when it was the last
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <set>

namespace vorn::design {

class EditingSet {
 public:
  using Mark = std::uint64_t;

  // A new identifier for one editor of this set.
  Mark newMark() { return ++lastMark_; }

  void mark(Mark id, bool editing) {
    if (editing) {
      marks_.insert(id);
      return;
    }
    if (marks_.erase(id) > 0 && marks_.empty() && onSettled) onSettled();
  }

  bool empty() const { return marks_.empty(); }
  const std::set<Mark>& marks() const { return marks_; }

  std::function<void()> onSettled;

 private:
  std::set<Mark> marks_;
  Mark lastMark_ = 0;
};

}  // namespace vorn::design
