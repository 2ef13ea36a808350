#pragma once
// HTTP exchanges with completions on the main executor.
//
//   CurlHttpTransport transport(mainExecutor);           // platform/net/curl_http_transport.h
//   HttpRequest request{.method = "GET", .url = base + "/health",
//                       .headers = {{"Accept", "application/json"}},
//                       .idleTimeout = std::chrono::seconds(10)};
//
//   // Whole body:
//   HttpRequestHandle h = transport.send(request, [](HttpResult result) {
//     if (result.error) { /* result.error->kind(): cannotConnect, timedOut, ... */ }
//     else { result.response.status; result.response.body; }
//   });
//
//   // Streamed body: the status and headers first, then the body's bytes as they arrive,
//   // then exactly one end (nothing on success, else the failure).
//   HttpRequestHandle s = transport.stream(request, {
//       .onResponse = [](const HttpHead& head) { ... },
//       .onData = [](std::string_view bytes) { ... },
//       .onEnd = [](std::optional<TransportError> error) { ... }});
//
//   h.cancel();   // no callback of that request runs afterwards (when called on the main thread)
//
// Coroutine forms (runtime Task, cancellation of the awaiting task cancels the exchange and
// raises CancelledError, as does starting one in a task already cancelled):
//
//   HttpResponse r = co_await fetch(transport, request);  // TransportError on failure
//   HttpBodyStream body = HttpBodyStream::open(transport, request);
//   HttpHead head = co_await body.head();
//   while (auto chunk = co_await body.next()) { ... }     // nothing at the end of the body
//
// Rules:
// - Any status is a response (a 500 is not an error); errors are transport failures only.
// - `idleTimeout` counts time without progress from submission on: waiting for a free
//   connection, connecting, waiting for the answer, or a silence between two pieces of the body.
//   Every byte sent or received restarts it. `totalLimit` bounds the whole exchange (zero: no
//   bound), so a stream may stay open for days.
// - No cookies, no cache, no redirects unless asked (then https only), at most 8 connections per
//   host. A loopback host (isLoopbackHost) and a request marked `noProxy` are never sent through
//   a proxy, whatever the environment says. A refused connection fails at once with `cannotConnect`. A whole
//   response's body is bounded by `maxBodyBytes`, a streamed line by `maxLineBytes`;
//   `beforeSending` may hold a request back on the connection it got, which it is told.
// - send(), stream() and cancel() may be called from any thread; callbacks run on the main
//   executor, in order, one at a time. Destroying the transport cancels every exchange (their
//   callbacks do not run) and joins the I/O thread. Callbacks reach the executor through its
//   core (runtime/executor.h), so either may go first: a callback posted after the executor is
//   gone is dropped.
// - Neither headers nor bodies are ever logged (they carry the token).

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/cancellation.h"
#include "runtime/executor.h"
#include "runtime/task.h"

namespace vorn::platform {

class HttpRequestHandle;

struct HttpHeader {
  std::string name;
  std::string value;
  bool operator==(const HttpHeader&) const = default;
};

// Headers in the order received; names compare without regard to letter case.
class HttpHeaders {
 public:
  HttpHeaders() = default;
  HttpHeaders(std::initializer_list<HttpHeader> headers) : headers_(headers) {}

  void add(std::string name, std::string value) { headers_.push_back({std::move(name), std::move(value)}); }
  // The first header of that name.
  std::optional<std::string> value(std::string_view name) const;
  const std::vector<HttpHeader>& all() const { return headers_; }
  bool empty() const { return headers_.empty(); }
  void clear() { headers_.clear(); }

 private:
  std::vector<HttpHeader> headers_;
};

// The connection a request got, as `beforeSending` is told it.
struct HttpConnection {
  // Names this connection for the process's lifetime, in the order connections were opened: a
  // later connection of any transport has a larger serial, even on the same socket number (0:
  // not told).
  std::uint64_t serial = 0;
  // Its two ends as libcurl reports them (the peer's address in canonicalIP form; empty, 0: not told).
  std::string peerIP{};
  int peerPort = 0;
  std::string localIP{};
  int localPort = 0;
};

// Hosts on this machine's loopback interface: "localhost" (any letter case), an IPv4 address in
// 127.0.0.0/8, ::1 and ::ffff:127.x.y.z (with or without brackets), each also with a trailing dot.
bool isLoopbackHost(std::string_view host);
// A loopback spelling as it is judged and resolved: lower case, its trailing dot dropped
// ("localhost." is "localhost", "127.0.0.1." is "127.0.0.1", which the system's resolver knows);
// empty for a host that is no loopback spelling. The transport connects to a URL's loopback
// host with a trailing dot at this one.
std::string loopbackHost(std::string_view host);
// The addresses a host name stands for, in the order libcurl tries them, in canonicalIP form:
// "localhost" and names under it are 127.0.0.1 then ::1, as libcurl has them; others as the
// system's resolver gives them (a blocking look-up). An IP address stands for itself.
std::vector<std::string> hostAddresses(std::string_view host);
// An IP address in one spelling: IPv4 as dotted quad (an IPv4-mapped IPv6 address as its IPv4
// address), IPv6 as inet_ntop writes it, brackets dropped; "" when it is no IP address.
std::string canonicalIP(std::string_view address);

struct HttpRequest {
  std::string method = "GET";  // GET, POST, PUT, PATCH, DELETE, HEAD, OPTIONS
  std::string url;             // http:// or https:// only
  HttpHeaders headers{};
  std::string body{};  // sent when not empty (HEAD and GET take none)
  std::chrono::milliseconds idleTimeout = std::chrono::seconds(10);
  std::chrono::milliseconds totalLimit = std::chrono::milliseconds::zero();  // zero: none
  // Redirects followed, each only to https (zero: a 3xx is the response).
  int redirects = 0;
  // Certificate authorities for https in place of the system's (a PEM file; empty: the system's).
  std::string caFile{};
  // The most body bytes a whole response may have (zero: no limit); a larger one (by its
  // Content-Length, or once the bytes pass it) fails with `tooLarge` and its bytes are dropped.
  // Streams hand their bytes on as they come (see maxLineBytes).
  std::size_t maxBodyBytes = 0;
  // A stream's longest line (bytes between two line ends, CR or LF; zero: no limit): past it the
  // bytes are dropped as they arrive and the stream ends with `tooLarge`.
  std::size_t maxLineBytes = 0;
  // A connection opened for this request, never one kept from an earlier exchange.
  bool freshConnection = false;
  // Never through a proxy, whatever the environment names (the service's own requests, which
  // may carry its token).
  bool noProxy = false;
  // The IP address to connect to in place of resolving the URL's host (empty: resolved); the
  // URL, the Host header and the kept connections' matching stay the URL's.
  std::string connectAddress{};
  // Asked once the connection stands (new or reused), before any byte of the request goes out,
  // on the transport's own thread; false fails the exchange with `cannotConnect` unsent.
  std::function<bool(const HttpConnection&)> beforeSending{};
};

struct HttpHead {
  int status = 0;
  HttpHeaders headers{};
};

struct HttpResponse {
  int status = 0;
  HttpHeaders headers{};
  std::string body{};
};

class TransportError : public std::runtime_error {
 public:
  enum class Kind {
    cannotConnect,   // refused, unreachable, or the host name did not resolve
    timedOut,        // no progress for the request's idle timeout
    cancelled,       // cancelled by its handle or the transport went away
    invalidRequest,  // bad URL, scheme or method: nothing was sent
    badResponse,     // the server's answer was not HTTP, or it closed without answering
    tooLarge,        // the body passed the request's maxBodyBytes
    network,         // any other failure (connection lost, TLS, ...); message() says which
  };

  TransportError(Kind kind, std::string message);
  Kind kind() const { return kind_; }
  // A short diagnostic (never a header or a body).
  const std::string& message() const { return message_; }

 private:
  Kind kind_;
  std::string message_;
};

std::string_view kindName(TransportError::Kind kind);

struct HttpResult {
  std::optional<TransportError> error{};
  HttpResponse response{};  // when no error
};

struct HttpStreamCallbacks {
  std::function<void(const HttpHead&)> onResponse{};           // once, before any data
  std::function<void(std::string_view)> onData{};              // body bytes, in order
  std::function<void(std::optional<TransportError>)> onEnd{};  // once, last
};

namespace detail {
// A transport's side of one exchange, shared with its handles.
class HttpExchange {
 public:
  virtual ~HttpExchange() = default;
  std::atomic<bool> cancelled{false};
  std::atomic<bool> finished{false};

 protected:
  friend class vorn::platform::HttpRequestHandle;
  // Called once, by the first cancel() before the exchange finished; any thread.
  virtual void requestCancel() = 0;
};
}  // namespace detail

// Cancels its exchange on request. Copyable; dropping it does not cancel anything.
class HttpRequestHandle {
 public:
  HttpRequestHandle() = default;
  explicit HttpRequestHandle(std::shared_ptr<detail::HttpExchange> exchange) : exchange_(std::move(exchange)) {}

  // Thread-safe and idempotent. Called on the main thread, no callback of the exchange runs
  // afterwards; the connection is closed by the I/O thread.
  void cancel() const;
  // True once cancelled, or once the final callback has been handed to the main executor.
  bool isFinished() const;
  explicit operator bool() const { return static_cast<bool>(exchange_); }

 private:
  std::shared_ptr<detail::HttpExchange> exchange_;
};

class HttpTransport {
 public:
  virtual ~HttpTransport() = default;
  virtual HttpRequestHandle send(HttpRequest request, std::function<void(HttpResult)> completion) = 0;
  virtual HttpRequestHandle stream(HttpRequest request, HttpStreamCallbacks callbacks) = 0;
  // Closes the kept connections to that port that no exchange is using (any thread).
  virtual void dropIdleConnections(int /*port*/) {}
};

// ---- Coroutine forms ----

// The whole response; TransportError on failure, CancelledError when the task is cancelled.
Task<HttpResponse> fetch(HttpTransport& transport, HttpRequest request);

// A streamed response read from a task. Destroying it (or cancel()) ends the exchange.
// Not thread-safe: use it from tasks on the transport's main executor.
class HttpBodyStream {
 public:
  static HttpBodyStream open(HttpTransport& transport, HttpRequest request);

  HttpBodyStream(HttpBodyStream&&) noexcept = default;
  HttpBodyStream& operator=(HttpBodyStream&& other) noexcept;
  HttpBodyStream(const HttpBodyStream&) = delete;
  HttpBodyStream& operator=(const HttpBodyStream&) = delete;
  ~HttpBodyStream();

  // The status and headers. TransportError when the exchange failed before them.
  Task<HttpHead> head();
  // The next piece of the body (everything that arrived since the last call), or nothing at
  // its end. TransportError when the exchange failed. Calling it first skips head().
  Task<std::optional<std::string>> next();
  void cancel();

  struct State;

 private:
  explicit HttpBodyStream(std::shared_ptr<State> state) : state_(std::move(state)) {}
  std::shared_ptr<State> state_;
};

}  // namespace vorn::platform
