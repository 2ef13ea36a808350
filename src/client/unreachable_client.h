#pragma once
// An APIClient that fails every request as unreachable: what "--demo" runs on until the
// sample-data service exists.

#include "client/api_client.h"
#include "client/vorn_client_error.h"

namespace vorn::client {

class UnreachableClient final : public APIClient {
 public:
  Task<std::string> send(APIRequest) override {
    throw VornClientError::unreachable();
    co_return std::string();
  }
  Receiver<std::string> lines(APIRequest) override {
    auto channel = makeChannel<std::string>();
    channel.sender.fail(std::make_exception_ptr(VornClientError::unreachable()));
    return std::move(channel.receiver);
  }
};

}  // namespace vorn::client
