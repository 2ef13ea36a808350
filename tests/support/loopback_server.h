#pragma once
// A real HTTP server on 127.0.0.1 for tests (cpp-httplib), on an ephemeral port, started by its
// constructor and stopped by its destructor.
//
//   LoopbackServer server;
//   server.on("GET", "/health", {.status = 200, .body = R"({"ok":true})"});
//   server.on("POST", "/echo", [](const SeenRequest& r) { return CannedResponse{.body = r.body}; });
//   server.on("GET", "/slow", {.body = "late", .delay = 300ms});                // head after 300 ms
//   server.on("GET", "/trickle", {.chunks = {"a", "b", "c"}, .chunkInterval = 50ms});
//   auto events = server.queueStream("/events");                               // the next request
//   ... client connects ...
//   events->waitUntilConnected(5s);
//   events->send("data: {}\n\n");   // written as one chunk; the test stalls it simply by waiting
//   events->drop();                 // or finish()
//   server.requests();              // method, path, query, headers and body of each request seen
//
// Unknown routes answer 404 with {"detail":"Not found."}. Waits inside the server (delays,
// chunk intervals, streams waiting for data) end at once when the server stops. Connections are
// closed after each response unless Options::keepAlive is set.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
}

namespace vorn::testing {

struct SeenRequest {
  std::string method;
  std::string path;   // without the query
  std::string query;  // after "?", as sent
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;

  // The first header of that name, letter case ignored.
  std::optional<std::string> header(std::string_view name) const;
};

struct CannedResponse {
  int status = 200;
  std::string body{};
  std::string contentType = "application/json";
  std::vector<std::pair<std::string, std::string>> headers{};
  std::chrono::milliseconds delay{0};          // before the status and headers are sent
  std::vector<std::string> chunks{};           // when not empty: a chunked body, these pieces
  std::chrono::milliseconds chunkInterval{0};  // pause between two chunks
};

// One streamed response that the test writes while the client reads.
class StreamedResponse {
 public:
  void send(std::string bytes);
  // Ends the body normally.
  void finish();
  // Cuts the connection in the middle of the body.
  void drop();
  // A request took this response (its status and headers are on their way).
  bool waitUntilConnected(std::chrono::milliseconds timeout);
  // Writes `probe` every 10 ms until a write fails: the client has closed the connection.
  bool waitUntilPeerGone(std::chrono::milliseconds timeout, std::string probe = ":\n");
  SeenRequest request() const;

 private:
  friend class LoopbackServer;
  enum class Step { data, finish, drop };
  struct Item {
    Step step;
    std::string bytes;
  };

  int status_ = 200;
  std::string contentType_;
  std::vector<std::pair<std::string, std::string>> headers_;

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Item> items_;
  bool connected_ = false;
  bool peerGone_ = false;
  bool stopping_ = false;
  std::optional<std::string> probe_;
  SeenRequest request_;
};

class LoopbackServer {
 public:
  struct Options {
    // Keep connections open between requests (for benchmarks). An idle kept-alive connection
    // delays stop() by up to 5 s unless the client closes it first.
    bool keepAlive = false;
    // The port to listen on (0: a fresh one), so that a test can put another server in the
    // place of one it stopped.
    int port = 0;
    // The address to listen on (a loopback one: "127.0.0.2", "::1").
    std::string host = "127.0.0.1";
    // SO_REUSEPORT, so that another socket of the same user may listen beside it.
    bool reusePort = false;
  };

  LoopbackServer() : LoopbackServer(Options{}) {}
  explicit LoopbackServer(Options options);
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  int port() const { return port_; }
  // "http://<host>:<port>", an IPv6 host in brackets
  std::string baseURL() const;

  void on(std::string method, std::string path, CannedResponse response);
  void on(std::string method, std::string path, std::function<CannedResponse(const SeenRequest&)> handler);
  // The next request to `path` (any method) gets this response; requests wait for one to be queued.
  std::shared_ptr<StreamedResponse> queueStream(
      std::string path, int status = 200, std::string contentType = "text/event-stream",
      std::vector<std::pair<std::string, std::string>> headers = {});

  std::vector<SeenRequest> requests() const;
  std::size_t requestCount(std::string_view path) const;
  bool waitForRequests(std::size_t count, std::chrono::milliseconds timeout) const;
  // Requests being answered right now, and the most at any one time.
  std::size_t activeRequests() const;
  std::size_t peakActiveRequests() const;

  // Stops listening and releases every waiting response. The destructor calls it.
  void stop();

 private:
  using Handler = std::function<CannedResponse(const SeenRequest&)>;
  struct Exchange;

  void serve(const void* request, void* response);
  // Waits for `delay` unless the server stops first; false when it stopped.
  bool pause(std::chrono::milliseconds delay) const;

  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  std::string host_;
  int port_ = 0;

  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::map<std::pair<std::string, std::string>, Handler> routes_;
  std::map<std::string, std::deque<std::shared_ptr<StreamedResponse>>> streams_;
  std::vector<std::shared_ptr<StreamedResponse>> allStreams_;
  std::vector<SeenRequest> seen_;
  std::size_t active_ = 0;
  std::size_t peakActive_ = 0;
  bool stopping_ = false;
};

// Accepts connections on 127.0.0.1 and either reads the request and closes the connection without
// a word, or keeps it open and silent. For tests of servers that misbehave below HTTP.
class RawLoopbackListener {
 public:
  enum class Mode { closeWithoutAnswer, staySilent };
  explicit RawLoopbackListener(Mode mode);
  ~RawLoopbackListener();
  RawLoopbackListener(const RawLoopbackListener&) = delete;
  RawLoopbackListener& operator=(const RawLoopbackListener&) = delete;

  int port() const { return port_; }
  std::string baseURL() const;
  std::size_t acceptedCount() const;

 private:
  void run();

  Mode mode_;
  int listenFd_ = -1;
  int wakeFd_[2] = {-1, -1};
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::vector<int> held_;
  std::size_t accepted_ = 0;
};

// A port on 127.0.0.1 where nothing listens (bound, then released).
int unusedLoopbackPort();

}  // namespace vorn::testing
