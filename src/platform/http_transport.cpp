// The transport-independent parts of HttpTransport: errors, headers, handles, and the coroutine
// forms (a task for a whole response, and a body stream read from a task).

#include "platform/http_transport.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace vorn::platform {

// Builds what() as the kind's words plus the detail, so timedOut with "no answer" reads "timed
// out: no answer"; an empty message leaves the words alone. The base copies message before
// message_ takes it by move.
TransportError::TransportError(Kind kind, std::string message)
    : std::runtime_error(std::string(kindName(kind)) + (message.empty() ? "" : ": " + message)),
      kind_(kind),
      message_(std::move(message)) {}

std::string_view kindName(TransportError::Kind kind) {
  using Kind = TransportError::Kind;
  switch (kind) {
    case Kind::cannotConnect: return "cannot connect";
    case Kind::timedOut: return "timed out";
    case Kind::cancelled: return "cancelled";
    case Kind::invalidRequest: return "invalid request";
    case Kind::badResponse: return "bad response";
    case Kind::tooLarge: return "response too large";
    case Kind::network: return "network error";
  }
  return "network error";
}

namespace {
// Drops one enclosing pair of brackets, so "[::1]" becomes "::1". The result is a view into the
// caller's text and must not outlive it.
std::string_view unbracketed(std::string_view host) {
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') return host.substr(1, host.size() - 2);
  return host;
}
}  // namespace

// Parses the text and prints it again, so that two spellings of one address compare equal:
// "[0:0:0:0:0:0:0:1]" and "::1" both give "::1".
std::string canonicalIP(std::string_view address) {
  const std::string text(unbracketed(address));
  char out[INET6_ADDRSTRLEN] = {};
  in_addr v4{};
  if (inet_pton(AF_INET, text.c_str(), &v4) == 1) return inet_ntop(AF_INET, &v4, out, sizeof out) ? out : "";
  in6_addr v6{};
  if (inet_pton(AF_INET6, text.c_str(), &v6) != 1) return "";
  if (IN6_IS_ADDR_V4MAPPED(&v6)) {
    std::memcpy(&v4, &v6.s6_addr[12], 4);
    return inet_ntop(AF_INET, &v4, out, sizeof out) ? out : "";
  }
  return inet_ntop(AF_INET6, &v6, out, sizeof out) ? out : "";
}

std::vector<std::string> hostAddresses(std::string_view host) {
  std::string name(unbracketed(host));
  // An address literal is answered here, without asking the resolver.
  if (auto ip = canonicalIP(name); !ip.empty()) return {ip};
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (name.ends_with('.')) name.pop_back();
  if (name == "localhost" || name.ends_with(".localhost")) return {"127.0.0.1", "::1"};
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  // Naming one socket type keeps getaddrinfo from listing the same address once per type.
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  std::vector<std::string> out;
  // A failed look-up gives an empty list, not an exception.
  if (::getaddrinfo(name.c_str(), nullptr, &hints, &found) != 0) return out;
  for (addrinfo* at = found; at != nullptr; at = at->ai_next) {
    char text[INET6_ADDRSTRLEN] = {};
    const void* raw = at->ai_family == AF_INET ? static_cast<const void*>(&reinterpret_cast<sockaddr_in*>(at->ai_addr)->sin_addr)
                                               : static_cast<const void*>(&reinterpret_cast<sockaddr_in6*>(at->ai_addr)->sin6_addr);
    if ((at->ai_family != AF_INET && at->ai_family != AF_INET6) || !inet_ntop(at->ai_family, raw, text, sizeof text)) continue;
    auto ip = canonicalIP(text);
    // Comparing canonical forms drops an address listed both as IPv4 and as its mapped IPv6 form;
    // the first place in the resolver's order is kept.
    if (!ip.empty() && std::ranges::find(out, ip) == out.end()) out.push_back(std::move(ip));
  }
  ::freeaddrinfo(found);
  return out;
}

std::string loopbackHost(std::string_view host) {
  std::string lower(host);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // A fully qualified spelling ("localhost.", "127.0.0.1.") names the same host.
  if (lower.ends_with('.')) lower.pop_back();
  if (lower == "localhost") return lower;
  const std::string ip = canonicalIP(lower);
  // Judges by the canonical address but returns the caller's spelling in lower case, so "[::1]"
  // stays "[::1]". A name such as "127.example.com" is no address, gives an empty ip and is
  // refused.
  return ip == "::1" || ip.starts_with("127.") ? lower : std::string();
}

bool isLoopbackHost(std::string_view host) { return !loopbackHost(host).empty(); }

std::optional<std::string> HttpHeaders::value(std::string_view name) const {
  for (const auto& header : headers_) {
    // Equal sizes are checked first, since std::equal reads as many characters of the header's
    // name as the wanted name has.
    if (header.name.size() == name.size() &&
        std::equal(name.begin(), name.end(), header.name.begin(), [](char a, char b) {
          // The cast matters: std::tolower is undefined for a negative char.
          return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        })) {
      return header.value;
    }
  }
  return std::nullopt;
}

void HttpRequestHandle::cancel() const {
  if (!exchange_) return;
  // The atomic swap lets only the first of several concurrent callers go on, so requestCancel()
  // runs at most once.
  if (exchange_->cancelled.exchange(true, std::memory_order_acq_rel)) return;
  if (exchange_->finished.load(std::memory_order_acquire)) return;
  exchange_->requestCancel();
}

bool HttpRequestHandle::isFinished() const {
  // A handle without an exchange reports false.
  return exchange_ && (exchange_->cancelled.load(std::memory_order_acquire) ||
                       exchange_->finished.load(std::memory_order_acquire));
}

namespace {

// Waits on the task's executor for the completion of one send().
class FetchAwaiter : public vorn::detail::WaitAwaiter<FetchAwaiter> {
 public:
  FetchAwaiter(HttpTransport& transport, HttpRequest request) : transport_(transport), request_(std::move(request)) {}
  FetchAwaiter(const FetchAwaiter&) = delete;
  FetchAwaiter& operator=(const FetchAwaiter&) = delete;
  ~FetchAwaiter() {
    // Covers a task destroyed while it still waits: the exchange is cancelled with it.
    if (!handle_.isFinished()) handle_.cancel();
  }

  bool startWait(const std::shared_ptr<vorn::detail::Resumer>& resumer) {
    // The completion holds the slot by shared ownership and not through this awaiter, so a result
    // arriving after the awaiter is gone still has somewhere to be written.
    handle_ = transport_.send(std::move(request_), [slot = slot_, resumer](HttpResult result) {
      *slot = std::move(result);
      resumer->fire(false);
    });
    return true;
  }
  HttpResult await_resume() {
    bool cancelled = endWait();
    // Cancellation wins over a result that has already arrived: the response is dropped and
    // CancelledError raised.
    if (cancelled || !*slot_) {
      handle_.cancel();
      throw CancelledError();
    }
    return std::move(**slot_);
  }

 private:
  HttpTransport& transport_;
  HttpRequest request_;
  std::shared_ptr<std::optional<HttpResult>> slot_ = std::make_shared<std::optional<HttpResult>>();
  HttpRequestHandle handle_;
};

}  // namespace

Task<HttpResponse> fetch(HttpTransport& transport, HttpRequest request) {
  HttpResult result = co_await FetchAwaiter(transport, std::move(request));
  // Only a transport failure throws; a response with status 500 is returned like any other.
  if (result.error) throw *result.error;
  co_return std::move(result.response);
}

// Everything here is touched on the main executor only (callbacks and tasks alike).
struct HttpBodyStream::State {
  HttpRequestHandle handle;
  std::optional<HttpHead> head;
  std::string buffered;
  bool ended = false;
  std::optional<TransportError> error;
  // Room for one waiter: a second head() or next() waiting at the same time would take the first
  // one's place.
  std::shared_ptr<vorn::detail::Resumer> waiter;

  // With nobody waiting this does nothing; what the callback stored is found by the next ready
  // test.
  void wake() {
    if (auto w = std::move(waiter)) w->fire(false);
    waiter.reset();
  }
};

namespace {

using StreamState = HttpBodyStream::State;

// Suspends until ready(state) holds or the task is cancelled (then the exchange is cancelled).
template <class Ready>
class StreamAwaiter : public vorn::detail::WaitAwaiter<StreamAwaiter<Ready>> {
 public:
  StreamAwaiter(std::shared_ptr<StreamState> state, Ready ready) : state_(std::move(state)), ready_(ready) {}

  bool await_ready() const { return ready_(*state_); }
  bool startWait(const std::shared_ptr<vorn::detail::Resumer>& resumer) {
    state_->waiter = resumer;
    return true;
  }
  void await_resume() {
    state_->waiter.reset();
    bool cancelled = this->endWait();
    // A task cancelled during the wait still gets what it waited for if that has arrived; one
    // cancelled before the wait began does not.
    if (cancelled && (this->cancelledAtStart() || !ready_(*state_))) {
      state_->handle.cancel();
      throw CancelledError();
    }
  }

 private:
  std::shared_ptr<StreamState> state_;
  Ready ready_;
};

template <class Ready>
StreamAwaiter<Ready> waitFor(std::shared_ptr<StreamState> state, Ready ready) {
  return StreamAwaiter<Ready>(std::move(state), ready);
}

// Every callback wakes the waiter, so each waits until its own condition holds.
Task<HttpHead> headOf(std::shared_ptr<StreamState> state) {
  // The end counts as ready too, or a response failing before its head would leave the task
  // waiting for ever.
  auto ready = [](const StreamState& s) { return s.head.has_value() || s.ended; };
  while (!ready(*state)) co_await waitFor(state, ready);
  // The head is looked at before the error, so a failure later in the body does not hide a head
  // that was received.
  if (state->head) co_return *state->head;
  if (state->error) throw *state->error;
  throw TransportError(TransportError::Kind::badResponse, "the response ended before its head");
}

Task<std::optional<std::string>> nextOf(std::shared_ptr<StreamState> state) {
  auto ready = [](const StreamState& s) { return !s.buffered.empty() || s.ended; };
  while (!ready(*state)) co_await waitFor(state, ready);
  // Bytes go out before the end is reported: if "abc" arrives and then the connection fails, one
  // call returns "abc" and the next throws.
  if (!state->buffered.empty()) {
    std::string bytes;
    // The swap empties the buffer, so "ab" and "cd" arriving between two calls are returned once,
    // as "abcd".
    bytes.swap(state->buffered);
    co_return bytes;
  }
  if (state->error) throw *state->error;
  co_return std::nullopt;
}

}  // namespace

HttpBodyStream HttpBodyStream::open(HttpTransport& transport, HttpRequest request) {
  auto state = std::make_shared<State>();
  // The callbacks hold the state weakly, so they do not keep it alive once the stream is gone; a
  // late one finds nothing and returns.
  std::weak_ptr<State> weak = state;
  HttpStreamCallbacks callbacks;
  callbacks.onResponse = [weak](const HttpHead& head) {
    if (auto s = weak.lock()) {
      s->head = head;
      s->wake();
    }
  };
  callbacks.onData = [weak](std::string_view bytes) {
    if (auto s = weak.lock()) {
      s->buffered.append(bytes);
      s->wake();
    }
  };
  callbacks.onEnd = [weak](std::optional<TransportError> error) {
    if (auto s = weak.lock()) {
      // The end and its error are both stored before wake(), so the resumed task sees them
      // together.
      s->ended = true;
      s->error = std::move(error);
      s->wake();
    }
  };
  state->handle = transport.stream(std::move(request), std::move(callbacks));
  return HttpBodyStream(std::move(state));
}

HttpBodyStream& HttpBodyStream::operator=(HttpBodyStream&& other) noexcept {
  // Without this test, assigning a stream to itself would cancel its own exchange.
  if (this != &other) {
    cancel();
    state_ = std::move(other.state_);
  }
  return *this;
}

HttpBodyStream::~HttpBodyStream() { cancel(); }

// The task gets its own share of the state, so the state outlives a stream moved or destroyed
// meanwhile. A moved-from stream has no state and must not be read.
Task<HttpHead> HttpBodyStream::head() { return headOf(state_); }

Task<std::optional<std::string>> HttpBodyStream::next() { return nextOf(state_); }

void HttpBodyStream::cancel() {
  // A moved-from stream has no state, and an ended one has nothing left to cancel.
  if (state_ && !state_->ended) state_->handle.cancel();
}

}  // namespace vorn::platform
