#pragma once
// AuthCallbacks: where the running instance hands the sign-in callback URLs it receives (from
// a second copy started by the browser with vorn-auth://...). Each sign-in coordinator listens
// while it lives and takes a URL only while its attempt waits in the browser.
//
//   AuthCallbacks callbacks;
//   auto id = callbacks.listen([](const std::string& url) { return coordinator.callbackReceived(url); });
//   callbacks.deliver("vorn-auth://oauth/complete");   // false: nobody was waiting, or not vorn-auth
//   callbacks.stopListening(id);
//
// Main executor only.

#include <functional>
#include <map>
#include <string>

namespace vorn::state {

class AuthCallbacks {
 public:
  // Returns true when it took the URL.
  using Listener = std::function<bool(const std::string& url)>;

  int listen(Listener listener) {
    listeners_.emplace(++next_, std::move(listener));
    return next_;
  }
  void stopListening(int id) { listeners_.erase(id); }
  // Any URI other than vorn-auth is ignored.
  bool deliver(const std::string& url);

 private:
  std::map<int, Listener> listeners_;
  int next_ = 0;
};

}  // namespace vorn::state
