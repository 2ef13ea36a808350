#pragma once
// A scripted client whose replies the test holds and releases in any order.
//
//   HeldReplies held(client);                 // every request waits
//   ... held.requests()[0].path ...
//   held.reply(0, R"({"ok":true})");  held.fail(1, VornClientError::unreachable());

#include <exception>
#include <string>
#include <vector>

#include "runtime/channel.h"
#include "support/client_scripted_api.h"

namespace vorn::testing {

class HeldReplies {
 public:
  struct Held {
    client::APIRequest request;
    Sender<std::string> reply;
  };

  // Requests whose path passes `holds` wait; the others go to `otherwise` (a 404 when empty).
  explicit HeldReplies(ScriptedAPIClient& client, std::function<bool(const client::APIRequest&)> holds = {},
                       std::function<Task<std::string>(client::APIRequest)> otherwise = {}) {
    client.onSend = [this, holds = std::move(holds), otherwise = std::move(otherwise)](client::APIRequest request) {
      if (holds && !holds(request)) {
        if (otherwise) return otherwise(std::move(request));
        return ScriptedAPIClient::failWith(client::VornClientError::http(404));
      }
      return wait(std::move(request));
    };
  }

  std::vector<Held>& held() { return held_; }
  std::size_t size() const { return held_.size(); }
  const client::APIRequest& request(std::size_t i) const { return held_.at(i).request; }
  std::string body(std::size_t i) const { return held_.at(i).request.body.value_or(""); }
  void reply(std::size_t i, std::string body) { held_.at(i).reply.send(std::move(body)); }
  void fail(std::size_t i, client::VornClientError error) { held_.at(i).reply.fail(std::make_exception_ptr(error)); }

 private:
  Task<std::string> wait(client::APIRequest request) {
    auto channel = makeChannel<std::string>();
    held_.push_back({request, channel.sender});
    auto receiver = std::move(channel.receiver);
    auto body = co_await receiver.next();
    if (!body) throw client::VornClientError::unreachable();
    co_return std::move(*body);
  }

  std::vector<Held> held_;
};

}  // namespace vorn::testing
