#pragma once
// APIClient: the one door of every store, stream and service call to the local service.
// VornClient is the live implementation; the sample-data service is the other.
//
//   std::string body = co_await client.send(APIRequest::get("/profile"));
//   Receiver<std::string> lines = client.lines(request);      // the exchange starts now
//   while (auto line = co_await lines.next()) { ... }          // VornClientError at a failure
//
//   auto overview = co_await client.get<CommitmentsOverviewResponse>("/commitments/overview");
//   co_await client.post("/loops/7/done");                     // body discarded
//   auto answer = co_await client.post<Reply>("/x", body);     // body encoded, answer decoded
//
// Failures are VornClientError. Tasks are lazy: the conveniences build their request (and
// encode their body) when called, so nothing they get by reference is read later.

#include <string>
#include <type_traits>
#include <utility>

#include "client/api_request.h"
#include "client/vorn_json.h"
#include "runtime/channel.h"
#include "runtime/task.h"

namespace vorn::client {

class APIClient {
 public:
  virtual ~APIClient() = default;

  // The response body of a 2xx answer.
  virtual Task<std::string> send(APIRequest request) = 0;
  // The response body as text lines (line ends removed, empty lines kept).
  virtual Receiver<std::string> lines(APIRequest request) = 0;

  template <class T>
  Task<T> decode(APIRequest request) {
    return decodeTask<T>(std::move(request));
  }
  template <class T>
  Task<T> get(std::string path, const QueryMap& query = {}) {
    return decodeTask<T>(APIRequest::get(std::move(path), query));
  }
  template <class T = void>
  Task<T> post(std::string path) {
    return decodeTask<T>(APIRequest::post(std::move(path)));
  }
  template <class T = void, class Body>
  Task<T> post(std::string path, const Body& body) {
    return decodeTask<T>(postJSON(std::move(path), body));
  }

 private:
  template <class T>
  Task<T> decodeTask(APIRequest request) {
    std::string body = co_await send(std::move(request));
    if constexpr (std::is_void_v<T>) {
      co_return;
    } else {
      co_return VornJSON::decode<T>(body);
    }
  }
};

}  // namespace vorn::client
