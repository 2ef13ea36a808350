#pragma once
// A scripted HttpTransport for client tests. Replies are queued per path (the URL's path
// without its query) and used in order; the last one of a path repeats. Callbacks are posted
// to the executor, as the real transport does. Handles it returns cannot cancel anything: a
// cancelled exchange just never reports (the coroutine forms ignore late callbacks). A request
// whose beforeSending refuses fails with cannotConnect unrecorded; a whole body above the
// request's maxBodyBytes fails with tooLarge.
//
//   FakeTransport fake(executor);
//   fake.serveHealth("tok");                                  // answers the identity proof
//   fake.reply("/profile", FakeTransport::json(200, R"({"onboarded":true})"));
//   fake.reply("/x", FakeTransport::failure(TransportError::Kind::cannotConnect));
//   auto control = fake.replyStream("/events", 200);          // push bytes later
//   control->push("data: {}\n\n"); control->end();

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/http_transport.h"
#include "runtime/executor.h"

namespace vorn::testing {

class FakeTransport final : public platform::HttpTransport {
 public:
  // Bytes of a streamed reply, fed by the test after the head went out.
  class StreamControl {
   public:
    void push(std::string bytes);
    void end(std::optional<platform::TransportError> error = std::nullopt);
    bool opened() const;

   private:
    friend class FakeTransport;
    Executor* executor = nullptr;
    platform::HttpStreamCallbacks callbacks;
    bool started = false;
    bool ended = false;
    std::deque<std::string> early;  // pushed before the exchange opened
    std::optional<std::optional<platform::TransportError>> earlyEnd;
    mutable std::mutex mutex;
  };

  struct Reply {
    std::optional<platform::TransportError::Kind> error;  // fails instead of answering
    int status = 200;
    platform::HttpHeaders headers;
    std::string body;
    std::vector<std::string> chunks;  // for streams: body pieces (body is used when empty)
    bool hang = false;                // never answers
    std::shared_ptr<StreamControl> control;  // streams: the test pushes the body
    std::function<Reply(const platform::HttpRequest&)> compute;  // decides per request
  };

  struct Recorded {
    platform::HttpRequest request;
    std::string path;  // without query
    bool streamed = false;
    std::optional<std::string> header(std::string_view name) const { return request.headers.value(name); }
  };

  explicit FakeTransport(Executor& executor) : executor_(executor) {}

  static Reply json(int status, std::string body) {
    Reply r;
    r.status = status;
    r.body = std::move(body);
    return r;
  }
  static Reply failure(platform::TransportError::Kind kind) {
    Reply r;
    r.error = kind;
    return r;
  }
  static Reply hanging() {
    Reply r;
    r.hang = true;
    return r;
  }
  static Reply chunks(int status, std::vector<std::string> pieces) {
    Reply r;
    r.status = status;
    r.chunks = std::move(pieces);
    return r;
  }

  void reply(const std::string& path, Reply reply);
  std::shared_ptr<StreamControl> replyStream(const std::string& path, int status = 200);
  // /health answers with the proof of this token (version "1.0").
  void serveHealth(std::string token, std::string version = "1.0");
  // /health answers 200 with a proof of another token.
  void serveForeignHealth();

  // Every exchange except /health, in order.
  std::vector<Recorded> requests() const;
  std::vector<Recorded> requests(const std::string& path) const;
  std::size_t count(const std::string& path) const { return requests(path).size(); }
  std::size_t healthChecks() const;

  platform::HttpRequestHandle send(platform::HttpRequest request,
                                   std::function<void(platform::HttpResult)> completion) override;
  platform::HttpRequestHandle stream(platform::HttpRequest request, platform::HttpStreamCallbacks callbacks) override;

  static std::string pathOf(const std::string& url);

 private:
  Reply next(const platform::HttpRequest& request, const std::string& path, bool streamed);

  Executor& executor_;
  mutable std::mutex mutex_;
  std::map<std::string, std::deque<Reply>> replies_;
  std::vector<Recorded> recorded_;
  std::size_t healthChecks_ = 0;
};

}  // namespace vorn::testing
