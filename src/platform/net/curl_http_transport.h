#pragma once
// The libcurl implementation of platform::HttpTransport (platform/http_transport.h): one multi
// handle driven by one I/O thread, completions posted to the main executor.

#include <chrono>
#include <memory>
#include <optional>

#include "platform/http_transport.h"
#include "runtime/executor.h"

namespace vorn::platform {

class CurlHttpTransport final : public HttpTransport {
 public:
  static constexpr long kMaxConnectionsPerHost = 8;

  explicit CurlHttpTransport(Executor& mainExecutor);
  ~CurlHttpTransport() override;
  CurlHttpTransport(const CurlHttpTransport&) = delete;
  CurlHttpTransport& operator=(const CurlHttpTransport&) = delete;

  HttpRequestHandle send(HttpRequest request, std::function<void(HttpResult)> completion) override;
  HttpRequestHandle stream(HttpRequest request, HttpStreamCallbacks callbacks) override;

  // What the I/O thread is doing: blocked in its wait or not, and when that wait ends by itself
  // (none: only a socket, a new request or a cancel ends it, so an idle transport never wakes).
  struct IoWait {
    bool waiting = false;
    std::optional<std::chrono::steady_clock::time_point> ends;
  };
  IoWait ioWait() const;

  class Engine;

 private:
  std::shared_ptr<Engine> engine_;
};

}  // namespace vorn::platform
