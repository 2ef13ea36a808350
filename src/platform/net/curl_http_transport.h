#pragma once
// The libcurl implementation of platform::HttpTransport (platform/http_transport.h): one multi
// handle, its sockets read in the main executor's own loop where that can wait on a descriptor
// (runtime/descriptor_watch.h) and on an I/O thread elsewhere; the I/O thread keeps the deadlines.
// Completions are posted to the main executor. Made and destroyed on the executor's thread.

#include <chrono>
#include <cstdint>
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
  void dropIdleConnections(int port) override;

  // What the I/O thread is doing: blocked in its wait or not, and when that wait ends by itself
  // (none: only a socket, a new request or a cancel ends it, so an idle transport never wakes).
  struct IoWait {
    bool waiting = false;
    std::optional<std::chrono::steady_clock::time_point> ends;
    std::uint64_t wakes = 0;  // how many times the I/O thread's wait has ended
  };
  IoWait ioWait() const;

  class Engine;

 private:
  std::shared_ptr<Engine> engine_;
};

}  // namespace vorn::platform
