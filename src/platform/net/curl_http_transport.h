#pragma once
// The libcurl implementation of platform::HttpTransport (platform/http_transport.h): one multi
// handle driven by one I/O thread, completions posted to the main executor.

#include <memory>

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

  class Engine;

 private:
  std::shared_ptr<Engine> engine_;
};

}  // namespace vorn::platform
