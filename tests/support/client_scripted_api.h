#pragma once
// An APIClient whose answers the test scripts: send() answers through `onSend` when set, else
// by route ("POST /whatsapp/link"); a request to a route never given is refused with 404 and
// noted in refused(). Every lines() call opens a stream the test feeds line by line.
//
//   client.on("GET /profile", R"({"onboarded":true})");

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "client/api_client.h"
#include "client/vorn_client_error.h"

namespace vorn::testing {

class ScriptedAPIClient final : public client::APIClient {
 public:
  struct LineStream {
    client::APIRequest request;
    Sender<std::string> sender;
    void line(std::string text) const { sender.send(std::move(text)); }
    void finish() const { sender.finish(); }
    void fail(client::VornClientError error) const { sender.fail(std::make_exception_ptr(error)); }
    // True once the consumer stopped reading (or the stream was finished).
    bool ended() const { return sender.isEnded(); }
  };

  std::function<Task<std::string>(client::APIRequest)> onSend;

  void on(std::string route, std::string body) {
    std::lock_guard lock(mutex_);
    routes_[std::move(route)] = std::move(body);
  }

  Task<std::string> send(client::APIRequest request) override {
    std::string route = std::string(client::rawValue(request.method)) + " " + request.path;
    std::optional<std::string> body;
    {
      std::lock_guard lock(mutex_);
      sent_.push_back(request);
      if (!onSend) {
        if (auto found = routes_.find(route); found != routes_.end()) {
          body = found->second;
        } else {
          refused_.push_back(route);
        }
      }
    }
    if (onSend) return onSend(std::move(request));
    if (body) return answer(std::move(*body));
    return failWith(client::VornClientError::http(404));
  }

  // Routes asked for that no answer was given for.
  std::vector<std::string> refused() const {
    std::lock_guard lock(mutex_);
    return refused_;
  }

  Receiver<std::string> lines(client::APIRequest request) override {
    auto channel = makeChannel<std::string>();
    auto stream = std::make_shared<LineStream>(LineStream{std::move(request), channel.sender});
    std::lock_guard lock(mutex_);
    streams_.push_back(stream);
    return std::move(channel.receiver);
  }

  std::vector<std::shared_ptr<LineStream>> streams() const {
    std::lock_guard lock(mutex_);
    return streams_;
  }
  std::shared_ptr<LineStream> last() const {
    std::lock_guard lock(mutex_);
    return streams_.empty() ? nullptr : streams_.back();
  }
  std::vector<client::APIRequest> sent() const {
    std::lock_guard lock(mutex_);
    return sent_;
  }

  static Task<std::string> answer(std::string body) { co_return body; }
  static Task<std::string> failWith(client::VornClientError error) {
    throw error;
    co_return std::string();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::shared_ptr<LineStream>> streams_;
  std::vector<client::APIRequest> sent_;
  std::map<std::string, std::string> routes_;
  std::vector<std::string> refused_;
};

}  // namespace vorn::testing
