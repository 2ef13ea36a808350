/*
 * Tracks which editors are busy and offers Escape to handlers from the newest to the oldest until
 * one takes it; both draw ids from one atomic counter.
 */
#include "design/window_objects.h"

#include <algorithm>
#include <atomic>

namespace vorn::design {

namespace {
std::atomic<std::uint64_t> nextId{1};
}

EditorId EditingSet::newId() { return nextId.fetch_add(1, std::memory_order_relaxed); }

void EditingSet::mark(EditorId id, bool editing) {
  if (editing) {
    marks_.insert(id);
    return;
  }
  // Unmarking an id that is not marked does not call onSettled; only removing the last mark does.
  if (marks_.erase(id) > 0 && marks_.empty() && onSettled) onSettled();
}

EscapeToken EscapeStack::push(Handler handler) {
  EscapeToken token = nextId.fetch_add(1, std::memory_order_relaxed);
  handlers_.push_back({token, std::move(handler)});
  return token;
}

void EscapeStack::remove(EscapeToken token) {
  std::erase_if(handlers_, [token](const Entry& e) { return e.token == token; });
}

bool EscapeStack::handle() {
  // Iterates over a copy, since a handler may push or remove entries while it runs.
  std::vector<Entry> snapshot = handlers_;
  for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
    if (it->handler && it->handler()) return true;
  }
  return false;
}

}  // namespace vorn::design
