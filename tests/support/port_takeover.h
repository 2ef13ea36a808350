#pragma once
// The service's port taken by another program between the identity proof and a request.
//
//   LoopbackServer service;
//   serveHealthProof(service, "tok");             // proves itself
//   std::optional<Impostor> impostor;
//   TakeoverTransport transport(curl, [&] {       // just before the first token goes out
//     const int port = service.port();
//     service.stop();
//     impostor.emplace(port);
//   });
//   ... a sender proves the listener and sends its request through `transport` ...
//   EXPECT_EQ(impostor->tokensSeen(), std::vector<std::string>{});
//
// The takeover runs on the caller's thread, once, before the request reaches the inner
// transport; the request is then handed on unchanged.

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "client/service_identity.h"
#include "platform/http_transport.h"
#include "support/loopback_server.h"

namespace vorn::testing {

// GET /health answers as a service holding `token` (the identity proof).
inline void serveHealthProof(LoopbackServer& server, std::string token, std::string version = "1.0") {
  server.on("GET", "/health", [token, version](const SeenRequest& r) {
    auto challenge = r.header(client::service_identity::challengeHeader).value_or("");
    CannedResponse response;
    response.body = R"({"version":")" + version + R"("})";
    response.headers = {{std::string(client::service_identity::proofHeader),
                         client::service_identity::proofFor(token, challenge, version)}};
    return response;
  });
}

class TakeoverTransport final : public platform::HttpTransport {
 public:
  TakeoverTransport(platform::HttpTransport& inner, std::function<void()> takeover)
      : inner_(inner), takeover_(std::move(takeover)) {}

  platform::HttpRequestHandle send(platform::HttpRequest request,
                                   std::function<void(platform::HttpResult)> completion) override {
    before(request);
    return inner_.send(std::move(request), std::move(completion));
  }
  platform::HttpRequestHandle stream(platform::HttpRequest request, platform::HttpStreamCallbacks callbacks) override {
    before(request);
    return inner_.stream(std::move(request), std::move(callbacks));
  }
  bool tookOver() const { return done_; }

 private:
  void before(const platform::HttpRequest& request) {
    if (!request.headers.value("x-vorn-token") || done_.exchange(true)) return;
    takeover_();
  }

  platform::HttpTransport& inner_;
  std::function<void()> takeover_;
  std::atomic<bool> done_{false};
};

// Another program on the port the service left: it answers the identity proof without a proof
// (and whatever routes a test adds to `server`), and tells every token it was sent.
struct Impostor {
  explicit Impostor(int port) : Impostor(LoopbackServer::Options{.port = port}) {}
  explicit Impostor(LoopbackServer::Options options) : server(std::move(options)) {
    server.on("GET", "/health", CannedResponse{.body = R"({"version":"1.0"})"});
  }
  // "<path> <token>" of each request that carried one.
  std::vector<std::string> tokensSeen() const {
    std::vector<std::string> seen;
    for (const auto& r : server.requests()) {
      if (auto token = r.header("x-vorn-token")) seen.push_back(r.path + " " + *token);
    }
    return seen;
  }
  LoopbackServer server;
};

}  // namespace vorn::testing
