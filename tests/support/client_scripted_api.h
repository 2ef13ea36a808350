#pragma once
// An APIClient whose answers the test scripts: send() answers through `onSend` (default: an
// empty JSON object), and every lines() call opens a stream the test feeds line by line.

#include <functional>
#include <memory>
#include <mutex>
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

  Task<std::string> send(client::APIRequest request) override {
    {
      std::lock_guard lock(mutex_);
      sent_.push_back(request);
    }
    if (onSend) return onSend(std::move(request));
    return answer("{}");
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
};

}  // namespace vorn::testing
