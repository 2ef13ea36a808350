#pragma once
// The sample service behind a real HTTP server on 127.0.0.1, answering as the local service
// would: GET /health with the identity proof of its token, every other request only with
// "x-vorn-token"; GET /events and POST /chat/stream as event streams, written line by line as
// they come; the rest through the sample client's send.
//
//   DemoLoopbackService service("tok");
//   VornClient live(service.baseURL(), tokens, transport, clock, executor);
//   service.advance(4s);   // the sample client's manual clock
//
// The sample client runs on the service's own manual executor and clock; one lock serialises
// every use of them between the server's threads and the test.

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "demo/demo_client.h"
#include "runtime/testing/manual_clock.h"
#include "runtime/testing/manual_executor.h"

namespace httplib {
class Server;
}

namespace vorn::testing {

class DemoLoopbackService {
 public:
  explicit DemoLoopbackService(std::string token);
  ~DemoLoopbackService();
  DemoLoopbackService(const DemoLoopbackService&) = delete;
  DemoLoopbackService& operator=(const DemoLoopbackService&) = delete;

  std::string baseURL() const;
  // Moves the sample client's clock.
  void advance(std::chrono::nanoseconds delay);
  // Runs `fn` with the sample client while nothing else uses it.
  void with(const std::function<void(demo::DemoClient&)>& fn);

 private:
  std::string token_;
  std::mutex drive_;
  ManualExecutor executor_;
  ManualClock clock_{executor_};
  std::shared_ptr<demo::DemoClient> client_;
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
};

}  // namespace vorn::testing
