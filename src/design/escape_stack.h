#pragma once
// Escape handlers of the views on screen, offered the key newest first.
//
//   EscapeStack stack;
//   auto token = stack.push([] { return closeMyPopover(); });   // true: consumed
//   bool consumed = stack.handle();
//   stack.remove(token);                                         // when the view goes away
//
// Main thread only.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace vorn::design {

class EscapeStack {
 public:
  using Token = std::uint64_t;
  using Handler = std::function<bool()>;

  Token push(Handler handler) {
    const Token token = ++lastToken_;
    handlers_.emplace_back(token, std::move(handler));
    return token;
  }

  void remove(Token token) {
    std::erase_if(handlers_, [token](const auto& entry) { return entry.first == token; });
  }

  // Walks a snapshot, so handlers may push or remove while it runs.
  bool handle() {
    const auto snapshot = handlers_;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
      if (it->second && it->second()) return true;
    }
    return false;
  }

  std::size_t size() const { return handlers_.size(); }

 private:
  std::vector<std::pair<Token, Handler>> handlers_;
  Token lastToken_ = 0;
};

}  // namespace vorn::design
