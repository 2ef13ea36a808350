// CurlHttpTransport: one libcurl multi handle driven through curl_multi_socket_action under one
// lock. The caller's thread starts a request itself (so it goes out without waiting for another
// thread to wake). The sockets libcurl names are kept in one epoll set; where the main executor
// can wait on a descriptor, its own loop watches that set and reads the answers (a completion
// then needs no other thread to wake), and the I/O thread keeps only the deadlines; elsewhere the
// I/O thread waits on the set too. Either waits outside the lock. The deadlines (libcurl's timer
// and each transfer's idle time-out) are kept in a timerfd that whoever changes them re-arms, so
// the I/O thread wakes only when one comes due, not to learn of a new one. Results go back to the
// main executor as posted functions, which check the exchange's cancelled flag before calling out.

#include <curl/curl.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <pthread.h>
#include <sys/socket.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/net/curl_http_transport.h"
#include "runtime/descriptor_watch.h"
#include "runtime/log.h"
#include "text/ascii.h"

namespace vorn::platform {


namespace {

using Clock = std::chrono::steady_clock;
using Kind = TransportError::Kind;

const log::Logger& transportLog() {
  static const log::Logger logger("com.vorn.app", "transport");
  return logger;
}

// A connection's two ends as one text, the addresses as libcurl writes them.
std::string endsText(std::string_view localIP, int localPort, std::string_view peerIP, int peerPort) {
  std::string text;
  text.reserve(localIP.size() + peerIP.size() + 16);
  text.append(localIP).append(" ").append(std::to_string(localPort)).append(" ");
  text.append(peerIP).append(" ").append(std::to_string(peerPort));
  return text;
}

// Serials of connections, shared by every transport of the process: a later one is larger.
std::atomic<std::uint64_t> nextConnectionSerial{1};

// The host of a URL as libcurl reads it (brackets kept); empty when it does not parse.
std::string hostOf(const std::string& url) {
  CURLU* parsed = curl_url();
  if (parsed == nullptr) return {};
  std::string host;
  char* part = nullptr;
  if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
      curl_url_get(parsed, CURLUPART_HOST, &part, 0) == CURLUE_OK && part != nullptr) {
    host = part;
  }
  curl_free(part);
  curl_url_cleanup(parsed);
  return host;
}

// The port of a URL as libcurl reads it, its scheme's default when none is written.
long portOf(const std::string& url) {
  CURLU* parsed = curl_url();
  if (parsed == nullptr) return 0;
  long port = 0;
  char* part = nullptr;
  if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
      curl_url_get(parsed, CURLUPART_PORT, &part, CURLU_DEFAULT_PORT) == CURLUE_OK && part != nullptr) {
    port = std::strtol(part, nullptr, 10);
  }
  curl_free(part);
  curl_url_cleanup(parsed);
  return port;
}

// ip and port of the address (false: not an internet address).
bool addressText(const sockaddr_storage& address, std::string& ip, int& port) {
  char text[INET6_ADDRSTRLEN] = {};
  if (address.ss_family == AF_INET) {
    const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
    if (inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text) == nullptr) return false;
    port = ntohs(v4.sin_port);
  } else if (address.ss_family == AF_INET6) {
    const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
    if (inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text) == nullptr) return false;
    port = ntohs(v6.sin6_port);
  } else {
    return false;
  }
  ip = text;
  return true;
}

// Typed wrappers: curl_easy_setopt is variadic.
bool setLong(CURL* easy, CURLoption option, long value) { return curl_easy_setopt(easy, option, value) == CURLE_OK; }
bool setText(CURL* easy, CURLoption option, const char* value) {
  return curl_easy_setopt(easy, option, value) == CURLE_OK;
}
bool setPointer(CURL* easy, CURLoption option, void* value) { return curl_easy_setopt(easy, option, value) == CURLE_OK; }
bool setOffset(CURL* easy, CURLoption option, curl_off_t value) {
  return curl_easy_setopt(easy, option, value) == CURLE_OK;
}
template <class F>
bool setFunction(CURL* easy, CURLoption option, F* function) {
  return curl_easy_setopt(easy, option, function) == CURLE_OK;
}

long responseCode(CURL* easy) {
  long code = 0;
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
  return code;
}

bool validMethod(std::string_view method) {
  static constexpr std::string_view kMethods[] = {"GET", "POST", "PUT", "PATCH", "DELETE", "HEAD", "OPTIONS"};
  return std::find(std::begin(kMethods), std::end(kMethods), method) != std::end(kMethods);
}

bool validHeaderText(std::string_view text) {
  return std::none_of(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
}

bool validHeaderName(std::string_view name) {
  if (name.empty()) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    auto u = static_cast<unsigned char>(c);
    return u > 32 && u < 127 && c != ':';
  });
}

// A declared body length above the request's limit.
bool exceedsLimit(const HttpRequest& request, const std::optional<std::string>& contentLength) {
  if (request.maxBodyBytes == 0 || !contentLength) return false;
  std::uint64_t length = 0;
  const auto text = text::trimASCIIWhitespace(*contentLength);
  const auto parsed = std::from_chars(text.data(), text.data() + text.size(), length);
  if (parsed.ec == std::errc::result_out_of_range) return true;
  return parsed.ec == std::errc{} && length > request.maxBodyBytes;
}

void initCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

// Shared by the caller's handle, the I/O thread and the functions posted to the main executor.
struct CurlExchange final : detail::HttpExchange {
  std::uint64_t id = 0;
  bool streaming = false;
  std::weak_ptr<CurlHttpTransport::Engine> engine;

  // Main executor only.
  std::function<void(HttpResult)> completion;
  HttpStreamCallbacks callbacks;

  // Body bytes of a stream not yet handed to onData.
  std::mutex pendingMutex;
  std::string pending;
  std::size_t pendingTaken = 0;  // the front of `pending` already handed on
  bool drainPosted = false;

  void requestCancel() override;
};

class CurlHttpTransport::Engine {
 public:
  explicit Engine(Executor& executor);
  ~Engine();

  // On the executor's thread, as is shutdown().
  void start(std::weak_ptr<Engine> self, Executor& executor);
  void shutdown();
  HttpRequestHandle submit(HttpRequest request, std::function<void(HttpResult)> completion,
                           HttpStreamCallbacks callbacks, bool streaming);
  void cancel(std::uint64_t id);
  void dropIdleConnections(int port);
  IoWait ioWait();

 private:
  struct Transfer {
    std::shared_ptr<CurlExchange> exchange;
    HttpRequest request;
    Engine* engine = nullptr;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    bool added = false;
    HttpHeaders headers;
    bool headComplete = false;
    std::string body;
    Clock::time_point lastProgress;
    curl_off_t downloaded = 0;
    curl_off_t uploaded = 0;
    bool tooLarge = false;        // the body passed maxBodyBytes
    bool heldBack = false;        // beforeSending refused the connection
    std::size_t lineBytes = 0;    // a stream's bytes since its last line end
    std::string connectTo;        // CURLOPT_CONNECT_TO's entry, kept while libcurl points at it
    curl_slist* connectToList = nullptr;
    curl_socket_t socket = CURL_SOCKET_BAD;  // its connection, once beforeSending was asked
    char errorText[CURL_ERROR_SIZE] = {};

    ~Transfer() {
      if (easy != nullptr) curl_easy_cleanup(easy);
      if (headerList != nullptr) curl_slist_free_all(headerList);
      if (connectToList != nullptr) curl_slist_free_all(connectToList);
    }
  };

  static std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* user);
  static std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user);
  static int onProgress(void* user, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal, curl_off_t ulNow);
  static int onPrerequest(void* user, char* primaryIP, char* localIP, int primaryPort, int localPort);
  static int onSocketMade(void* user, curl_socket_t socket, curlsocktype purpose);
  static int onSocketClose(void* user, curl_socket_t socket);
  static int onSocket(CURL* easy, curl_socket_t socket, int what, void* user, void* socketData);
  static int onTimer(CURLM* multi, long timeoutMs, void* user);

  void run();
  std::optional<TransportError> configure(Transfer& transfer);
  void begin(std::unique_ptr<Transfer> transfer);
  void finish(std::uint64_t id, std::optional<TransportError> error);
  void deliver(std::unique_ptr<Transfer> transfer, std::optional<TransportError> error);
  // Finished easy handles are reset and used again (under the lock, at most 8 kept): a new one
  // per request costs its allocations and their clearing.
  CURL* takeEasy();
  void keepEasy(Transfer& transfer);
  void postHead(Transfer& transfer);
  static void drainPending(const std::shared_ptr<ExecutorCore>& executor, const std::shared_ptr<CurlExchange>& exchange);
  void drive(curl_socket_t socket, int events);
  void driveReadySockets();  // the ready sockets of the set, without waiting
  void onSocketsReady();     // the executor's watch of the set
  void collectFinished();
  void endIdleTransfers(Clock::time_point now);
  void cancelAll();
  Clock::time_point nextDeadline(Clock::time_point now) const;
  void runDueTimer();   // libcurl's timer, when it is due now
  void armDeadline();   // the timerfd at the next deadline, after anything that may move it
  void wake();
  TransportError errorFor(const Transfer& transfer, CURLcode code) const;

  std::shared_ptr<ExecutorCore> executor_;  // posts are dropped once the executor is gone
  std::thread thread_;
  std::weak_ptr<Engine> self_;
  int epoll_ = -1;        // the sockets libcurl names
  int threadEpoll_ = -1;  // what the I/O thread waits on: wakeFd_, timerFd_, and epoll_ unless watch_ does
  int wakeFd_ = -1;
  int timerFd_ = -1;      // the next deadline
  std::unique_ptr<ReadableWatch> watch_;  // executor's thread only

  // Guards everything below: libcurl's multi handle is driven by one thread at a time.
  std::mutex mutex_;
  CURLM* multi_ = nullptr;
  std::uint64_t nextId_ = 1;
  bool stopping_ = false;
  bool closed_ = false;
  std::unordered_map<std::uint64_t, std::unique_ptr<Transfer>> active_;
  std::unordered_set<curl_socket_t> watched_;
  // Each open socket libcurl made: its serial (HttpConnection) and, once it is connected, its
  // ends, which do not change until it is closed.
  struct Socket {
    std::uint64_t serial = 0;
    std::string ends;
    HttpConnection connection;  // with its ends once they are known
  };
  // The socket's ends, read once it is connected (false while it is not).
  static bool knowEnds(curl_socket_t socket, Socket& known);
  std::unordered_map<curl_socket_t, Socket> serials_;
  std::vector<CURL*> spareEasy_;
  std::optional<Clock::time_point> curlTimer_;
  // Whether the I/O thread is in its wait, and when the timerfd ends it (max: disarmed, only a
  // socket or a wake ends it).
  bool waiting_ = false;
  std::uint64_t wakes_ = 0;
  Clock::time_point armed_ = Clock::time_point::max();
};

CurlHttpTransport::Engine::Engine(Executor& executor) : executor_(executor.core()) {
  initCurlOnce();
  epoll_ = epoll_create1(EPOLL_CLOEXEC);
  threadEpoll_ = epoll_create1(EPOLL_CLOEXEC);
  wakeFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  timerFd_ = timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC | TFD_NONBLOCK);  // steady_clock's clock
  auto watch = [this](int fd) {
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.fd = fd;
    return epoll_ctl(threadEpoll_, EPOLL_CTL_ADD, fd, &event) == 0;
  };
  if (epoll_ >= 0 && threadEpoll_ >= 0 && wakeFd_ >= 0 && timerFd_ >= 0 && watch(wakeFd_) && watch(timerFd_)) {
    multi_ = curl_multi_init();
  }
  if (multi_ != nullptr) {
    curl_multi_setopt(multi_, CURLMOPT_MAX_HOST_CONNECTIONS, kMaxConnectionsPerHost);
    curl_multi_setopt(multi_, CURLMOPT_SOCKETFUNCTION, &Engine::onSocket);
    curl_multi_setopt(multi_, CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(multi_, CURLMOPT_TIMERFUNCTION, &Engine::onTimer);
    curl_multi_setopt(multi_, CURLMOPT_TIMERDATA, this);
  }
}

CurlHttpTransport::Engine::~Engine() {
  shutdown();
  if (wakeFd_ >= 0) close(wakeFd_);
  if (timerFd_ >= 0) close(timerFd_);
  if (threadEpoll_ >= 0) close(threadEpoll_);
  if (epoll_ >= 0) close(epoll_);
}

void CurlHttpTransport::Engine::start(std::weak_ptr<Engine> self, Executor& executor) {
  self_ = std::move(self);
  if (multi_ != nullptr) {
    if (auto* waits = dynamic_cast<DescriptorWaits*>(&executor)) {
      watch_ = waits->watchReadable(epoll_, [weak = self_] {
        if (auto engine = weak.lock()) engine->onSocketsReady();
      });
    }
    if (!watch_) {
      epoll_event event{};
      event.events = EPOLLIN;
      event.data.fd = epoll_;
      if (epoll_ctl(threadEpoll_, EPOLL_CTL_ADD, epoll_, &event) != 0) {
        curl_multi_cleanup(multi_);
        multi_ = nullptr;
      }
    }
  }
  if (multi_ == nullptr) {
    transportLog().fault("could not create the HTTP engine");
    std::lock_guard lock(mutex_);
    closed_ = true;
    return;
  }
  thread_ = std::thread([this] {
    pthread_setname_np(pthread_self(), "vorn-http");  // for profilers and debuggers
    run();
  });
}

void CurlHttpTransport::Engine::shutdown() {
  watch_.reset();  // before the set it watches is closed
  {
    std::lock_guard lock(mutex_);
    if (closed_) return;
    stopping_ = true;
    wake();
  }
  if (thread_.joinable()) thread_.join();
  std::lock_guard lock(mutex_);
  closed_ = true;
  curl_multi_cleanup(multi_);
  multi_ = nullptr;
  for (CURL* easy : spareEasy_) curl_easy_cleanup(easy);
  spareEasy_.clear();
}

CURL* CurlHttpTransport::Engine::takeEasy() {
  if (spareEasy_.empty()) return curl_easy_init();
  CURL* easy = spareEasy_.back();
  spareEasy_.pop_back();
  return easy;
}

// Reset as it is kept: a kept handle points at nothing of its last transfer.
void CurlHttpTransport::Engine::keepEasy(Transfer& transfer) {
  if (transfer.easy == nullptr || transfer.added || spareEasy_.size() >= static_cast<std::size_t>(kMaxConnectionsPerHost)) {
    return;
  }
  curl_easy_reset(transfer.easy);
  spareEasy_.push_back(std::exchange(transfer.easy, nullptr));
}

void CurlHttpTransport::Engine::wake() {
  std::uint64_t one = 1;
  ssize_t written = write(wakeFd_, &one, sizeof one);
  (void)written;  // a full counter already wakes the thread
}

HttpRequestHandle CurlHttpTransport::Engine::submit(HttpRequest request, std::function<void(HttpResult)> completion,
                                                    HttpStreamCallbacks callbacks, bool streaming) {
  auto exchange = std::make_shared<CurlExchange>();
  exchange->streaming = streaming;
  exchange->engine = self_;
  exchange->completion = std::move(completion);
  exchange->callbacks = std::move(callbacks);
  auto transfer = std::make_unique<Transfer>();
  transfer->exchange = exchange;
  transfer->request = std::move(request);
  transfer->engine = this;
  {
    std::lock_guard lock(mutex_);
    exchange->id = nextId_++;
    if (!stopping_ && !closed_) {
      // Started here, on the caller's thread: the request is written before this returns.
      begin(std::move(transfer));
      drive(CURL_SOCKET_TIMEOUT, 0);
      runDueTimer();
      armDeadline();
      return HttpRequestHandle(exchange);
    }
  }
  deliver(std::move(transfer), TransportError(Kind::cancelled, "the transport is closed"));
  return HttpRequestHandle(exchange);
}

void CurlHttpTransport::Engine::cancel(std::uint64_t id) {
  std::lock_guard lock(mutex_);
  if (closed_ || stopping_) return;
  finish(id, TransportError(Kind::cancelled, ""));
  armDeadline();  // the cancelled exchange's deadline would wake the thread for nothing
}

CurlHttpTransport::IoWait CurlHttpTransport::Engine::ioWait() {
  std::lock_guard lock(mutex_);
  if (!waiting_) return {};
  IoWait wait{.waiting = true, .ends = std::nullopt, .wakes = wakes_};
  if (armed_ != Clock::time_point::max()) wait.ends = armed_;
  return wait;
}

int CurlHttpTransport::Engine::onSocket(CURL*, curl_socket_t socket, int what, void* user, void*) {
  auto& engine = *static_cast<Engine*>(user);
  if (what == CURL_POLL_REMOVE) {
    if (engine.watched_.erase(socket) > 0) epoll_ctl(engine.epoll_, EPOLL_CTL_DEL, socket, nullptr);
    return 0;
  }
  epoll_event event{};
  event.data.fd = socket;
  if (what == CURL_POLL_IN || what == CURL_POLL_INOUT) event.events |= EPOLLIN;
  if (what == CURL_POLL_OUT || what == CURL_POLL_INOUT) event.events |= EPOLLOUT;
  bool known = engine.watched_.contains(socket);
  if (epoll_ctl(engine.epoll_, known ? EPOLL_CTL_MOD : EPOLL_CTL_ADD, socket, &event) != 0 && !known) {
    // A socket closed and reopened under the same number since libcurl last named it.
    epoll_ctl(engine.epoll_, EPOLL_CTL_MOD, socket, &event);
  }
  engine.watched_.insert(socket);
  return 0;
}

int CurlHttpTransport::Engine::onTimer(CURLM*, long timeoutMs, void* user) {
  auto& engine = *static_cast<Engine*>(user);
  if (timeoutMs < 0) {
    engine.curlTimer_.reset();
  } else {
    engine.curlTimer_ = Clock::now() + std::chrono::milliseconds(timeoutMs);
  }
  return 0;
}

std::size_t CurlHttpTransport::Engine::onHeader(char* data, std::size_t size, std::size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  std::size_t length = size * count;
  if (transfer.exchange->cancelled.load(std::memory_order_acquire)) return 0;
  transfer.lastProgress = Clock::now();
  std::string_view line(data, length);
  if (line.starts_with("HTTP/")) {
    // A new response block (after 100 Continue, for instance).
    transfer.headers.clear();
    transfer.headComplete = false;
    return length;
  }
  if (text::trimASCIIWhitespace(line).empty()) {
    long code = responseCode(transfer.easy);
    // A redirect that libcurl follows is not the response.
    bool followed = transfer.request.redirects > 0 && code >= 300 && code < 400 && transfer.headers.value("Location");
    if (code >= 200 && !followed && !transfer.headComplete) {
      transfer.headComplete = true;
      if (!transfer.exchange->streaming && exceedsLimit(transfer.request, transfer.headers.value("Content-Length"))) {
        transfer.tooLarge = true;
        return 0;  // aborts the transfer before any of the body
      }
      if (transfer.exchange->streaming) transfer.engine->postHead(transfer);
    }
    return length;
  }
  auto colon = line.find(':');
  if (colon != std::string_view::npos && !transfer.headComplete) {
    transfer.headers.add(std::string(text::trimASCIIWhitespace(line.substr(0, colon))),
                         std::string(text::trimASCIIWhitespace(line.substr(colon + 1))));
  }
  return length;
}

std::size_t CurlHttpTransport::Engine::onBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  std::size_t length = size * count;
  auto& exchange = *transfer.exchange;
  if (exchange.cancelled.load(std::memory_order_acquire)) return 0;  // aborts the transfer
  transfer.lastProgress = Clock::now();
  if (!exchange.streaming) {
    const std::size_t limit = transfer.request.maxBodyBytes;
    if (limit > 0 && (length > limit || transfer.body.size() > limit - length)) {
      transfer.tooLarge = true;
      std::string().swap(transfer.body);  // the memory goes back now, not with the transfer
      return 0;                           // aborts the transfer
    }
    transfer.body.append(data, length);
    return length;
  }
  if (!transfer.headComplete) {
    transfer.headComplete = true;
    transfer.engine->postHead(transfer);
  }
  if (const std::size_t limit = transfer.request.maxLineBytes; limit > 0) {
    std::string_view bytes(data, length);
    const auto end = bytes.find_last_of("\r\n");
    transfer.lineBytes = end == std::string_view::npos ? transfer.lineBytes + length : length - end - 1;
    if (transfer.lineBytes > limit) {
      transfer.tooLarge = true;
      std::lock_guard lock(exchange.pendingMutex);
      std::string().swap(exchange.pending);  // the memory goes back now
      exchange.pendingTaken = 0;
      return 0;                              // aborts the transfer
    }
  }
  bool post = false;
  {
    std::lock_guard lock(exchange.pendingMutex);
    // A backlog that outgrows a few pieces gets room for a whole line at once: grown by
    // doubling, each step would keep the one before it resident beside it.
    auto& pending = exchange.pending;
    const std::size_t lineRoom = transfer.request.maxLineBytes + CURL_MAX_WRITE_SIZE;
    if (transfer.request.maxLineBytes > 0 && pending.size() + length > pending.capacity() &&
        pending.size() + length > (std::size_t{64} << 10) && pending.capacity() < lineRoom) {
      pending.reserve(lineRoom);
    }
    pending.append(data, length);
    if (!exchange.drainPosted) exchange.drainPosted = post = true;
  }
  if (post) drainPending(transfer.engine->executor_, transfer.exchange);
  return length;
}

// Hands a stream's pending bytes on a piece at a time, each in a turn of the executor of its own,
// so that a reader between two pieces takes each before the next is copied out.
void CurlHttpTransport::Engine::drainPending(const std::shared_ptr<ExecutorCore>& executor,
                                             const std::shared_ptr<CurlExchange>& exchange) {
  executor->post([executor, shared = exchange] {
    constexpr std::size_t kPiece = std::size_t{256} << 10;
    std::string bytes;
    bool more = false;
    {
      std::lock_guard lock(shared->pendingMutex);
      auto& pending = shared->pending;
      const std::size_t n = std::min(kPiece, pending.size() - shared->pendingTaken);
      if (shared->pendingTaken == 0 && n == pending.size()) {
        bytes.swap(pending);
      } else {
        bytes.assign(pending, shared->pendingTaken, n);
        shared->pendingTaken += n;
      }
      if (shared->pendingTaken == pending.size()) {
        std::string().swap(pending);  // a backlog's room goes back with it
        shared->pendingTaken = 0;
        shared->drainPosted = false;
      } else {
        more = true;
      }
    }
    if (shared->cancelled.load(std::memory_order_acquire)) return;
    if (!bytes.empty() && shared->callbacks.onData) shared->callbacks.onData(bytes);
    if (more) drainPending(executor, shared);
  });
}

int CurlHttpTransport::Engine::onProgress(void* user, curl_off_t, curl_off_t dlNow, curl_off_t, curl_off_t ulNow) {
  auto& transfer = *static_cast<Transfer*>(user);
  if (transfer.exchange->cancelled.load(std::memory_order_acquire)) return 1;
  if (dlNow != transfer.downloaded || ulNow != transfer.uploaded) {
    transfer.downloaded = dlNow;
    transfer.uploaded = ulNow;
    transfer.lastProgress = Clock::now();
  }
  return 0;
}

int CurlHttpTransport::Engine::onPrerequest(void* user, char* primaryIP, char* localIP, int primaryPort,
                                            int localPort) {
  auto& transfer = *static_cast<Transfer*>(user);
  // libcurl names the connection only by its addresses here: the open socket that has them now is
  // the one (no two open sockets share both ends).
  HttpConnection connection;
  if (primaryIP != nullptr && localIP != nullptr) {
    const std::string ends = endsText(localIP, localPort, primaryIP, primaryPort);
    for (auto& [socket, known] : transfer.engine->serials_) {
      if (!knowEnds(socket, known) || known.ends != ends) continue;
      connection = known.connection;
      transfer.socket = socket;
      break;
    }
  }
  if (!transfer.request.beforeSending || transfer.request.beforeSending(connection)) return CURL_PREREQFUNC_OK;
  transfer.heldBack = true;
  return CURL_PREREQFUNC_ABORT;
}

bool CurlHttpTransport::Engine::knowEnds(curl_socket_t socket, Socket& known) {
  if (!known.ends.empty()) return true;
  sockaddr_storage local{};
  sockaddr_storage peer{};
  socklen_t localSize = sizeof local;
  socklen_t peerSize = sizeof peer;
  auto& c = known.connection;
  if (getsockname(socket, reinterpret_cast<sockaddr*>(&local), &localSize) != 0 ||
      getpeername(socket, reinterpret_cast<sockaddr*>(&peer), &peerSize) != 0 ||
      !addressText(local, c.localIP, c.localPort) || !addressText(peer, c.peerIP, c.peerPort)) {
    return false;
  }
  known.ends = endsText(c.localIP, c.localPort, c.peerIP, c.peerPort);
  c.peerIP = canonicalIP(c.peerIP);
  c.localIP = canonicalIP(c.localIP);
  return true;
}

// Kept connections are closed by shutting them down: libcurl finds them dead before it would
// use one again, and closes them then.
void CurlHttpTransport::Engine::dropIdleConnections(int port) {
  std::lock_guard lock(mutex_);
  if (closed_ || stopping_) return;
  std::unordered_set<curl_socket_t> inUse;
  for (const auto& [id, transfer] : active_) {
    if (transfer->socket != CURL_SOCKET_BAD) inUse.insert(transfer->socket);
    curl_socket_t socket = CURL_SOCKET_BAD;
    if (transfer->easy != nullptr && curl_easy_getinfo(transfer->easy, CURLINFO_ACTIVESOCKET, &socket) == CURLE_OK &&
        socket != CURL_SOCKET_BAD) {
      inUse.insert(socket);
    }
  }
  for (auto& [socket, known] : serials_) {
    // A socket still connecting has no peer yet: it is no kept connection.
    if (inUse.contains(socket) || !knowEnds(socket, known) || known.connection.peerPort != port) continue;
    ::shutdown(socket, SHUT_RDWR);
  }
}

// Every socket libcurl makes gets a new serial before it connects, and loses it when closed.
int CurlHttpTransport::Engine::onSocketMade(void* user, curl_socket_t socket, curlsocktype) {
  auto& engine = *static_cast<Engine*>(user);
  const auto serial = nextConnectionSerial.fetch_add(1, std::memory_order_relaxed);
  engine.serials_[socket] = Socket{.serial = serial, .ends = {}, .connection = {.serial = serial}};
  return CURL_SOCKOPT_OK;
}

int CurlHttpTransport::Engine::onSocketClose(void* user, curl_socket_t socket) {
  auto& engine = *static_cast<Engine*>(user);
  engine.serials_.erase(socket);
  return close(socket);
}

void CurlHttpTransport::Engine::postHead(Transfer& transfer) {
  HttpHead head{static_cast<int>(responseCode(transfer.easy)), transfer.headers};
  executor_->post([shared = transfer.exchange, head = std::move(head)] {
    if (shared->cancelled.load(std::memory_order_acquire)) return;
    if (shared->callbacks.onResponse) shared->callbacks.onResponse(head);
  });
}

std::optional<TransportError> CurlHttpTransport::Engine::configure(Transfer& transfer) {
  const HttpRequest& request = transfer.request;
  if (!validMethod(request.method)) return TransportError(Kind::invalidRequest, "unsupported method");
  bool bodyless = request.method == "GET" || request.method == "HEAD";
  if (bodyless && !request.body.empty()) {
    return TransportError(Kind::invalidRequest, request.method + " takes no body");
  }
  if (request.idleTimeout <= std::chrono::milliseconds::zero()) {
    return TransportError(Kind::invalidRequest, "the idle timeout must be positive");
  }
  for (const auto& header : request.headers.all()) {
    if (!validHeaderName(header.name) || !validHeaderText(header.value)) {
      return TransportError(Kind::invalidRequest, "malformed header");
    }
    std::string line = header.name + ": " + header.value;
    curl_slist* grown = curl_slist_append(transfer.headerList, line.c_str());
    if (grown == nullptr) return TransportError(Kind::network, "out of memory");
    transfer.headerList = grown;
  }
  // No "Expect: 100-continue" pause, and no form content type made up for a body.
  for (const char* suppressed : {"Expect:", "Content-Type:"}) {
    if (std::string_view(suppressed) == "Content-Type:" && (bodyless || request.headers.value("Content-Type"))) continue;
    curl_slist* grown = curl_slist_append(transfer.headerList, suppressed);
    if (grown == nullptr) return TransportError(Kind::network, "out of memory");
    transfer.headerList = grown;
  }

  transfer.easy = takeEasy();
  CURL* easy = transfer.easy;
  if (easy == nullptr) return TransportError(Kind::network, "out of memory");
  long connectMs = static_cast<long>(std::min<std::int64_t>(request.idleTimeout.count(), LONG_MAX));
  long totalMs = static_cast<long>(std::clamp<std::int64_t>(request.totalLimit.count(), 0, LONG_MAX));
  bool ok = setText(easy, CURLOPT_URL, request.url.c_str()) &&
            setText(easy, CURLOPT_PROTOCOLS_STR, "http,https") && setLong(easy, CURLOPT_FOLLOWLOCATION, 0L) &&
            setLong(easy, CURLOPT_NOSIGNAL, 1L) &&
            setLong(easy, CURLOPT_CONNECTTIMEOUT_MS, connectMs) && setLong(easy, CURLOPT_TIMEOUT_MS, totalMs) &&
            setLong(easy, CURLOPT_TCP_KEEPALIVE, 1L) && setPointer(easy, CURLOPT_ERRORBUFFER, transfer.errorText) &&
            setPointer(easy, CURLOPT_PRIVATE, &transfer) && setFunction(easy, CURLOPT_HEADERFUNCTION, &onHeader) &&
            setPointer(easy, CURLOPT_HEADERDATA, &transfer) && setFunction(easy, CURLOPT_WRITEFUNCTION, &onBody) &&
            setPointer(easy, CURLOPT_WRITEDATA, &transfer) &&
            setFunction(easy, CURLOPT_XFERINFOFUNCTION, &onProgress) &&
            setPointer(easy, CURLOPT_XFERINFODATA, &transfer) && setLong(easy, CURLOPT_NOPROGRESS, 0L) &&
            setFunction(easy, CURLOPT_SOCKOPTFUNCTION, &onSocketMade) && setPointer(easy, CURLOPT_SOCKOPTDATA, this) &&
            setFunction(easy, CURLOPT_CLOSESOCKETFUNCTION, &onSocketClose) &&
            setPointer(easy, CURLOPT_CLOSESOCKETDATA, this) &&
            setPointer(easy, CURLOPT_HTTPHEADER, transfer.headerList);
  if (ok && request.redirects > 0) {
    ok = setLong(easy, CURLOPT_FOLLOWLOCATION, 1L) && setLong(easy, CURLOPT_MAXREDIRS, request.redirects) &&
         setText(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  }
  if (ok && !request.caFile.empty()) ok = setText(easy, CURLOPT_CAINFO, request.caFile.c_str());
  // No proxy ever for this machine's own services or a request that asks for none, whatever the
  // environment names: an empty proxy turns off the environment's.
  const std::string host = hostOf(request.url);
  const std::string loopback = loopbackHost(host);
  if (ok && (request.noProxy || !loopback.empty())) ok = setText(easy, CURLOPT_PROXY, "");
  if (ok && request.freshConnection) ok = setLong(easy, CURLOPT_FRESH_CONNECT, 1L);
  // Where to connect in place of the URL's host: the address asked for, or a loopback spelling
  // with a trailing dot without it (the resolver knows only "localhost", not "localhost.").
  std::string connectHost;
  if (!request.connectAddress.empty()) {
    const std::string address = canonicalIP(request.connectAddress);
    if (address.empty()) return TransportError(Kind::invalidRequest, "the address to connect to is no IP address");
    connectHost = address.find(':') != std::string::npos ? "[" + address + "]" : address;
  } else if (host.ends_with('.') && !loopback.empty()) {
    connectHost = loopback;
  }
  if (ok && !connectHost.empty()) {
    transfer.connectTo = "::" + connectHost + ":" + std::to_string(portOf(request.url));
    transfer.connectToList = curl_slist_append(nullptr, transfer.connectTo.c_str());
    ok = transfer.connectToList != nullptr && setPointer(easy, CURLOPT_CONNECT_TO, transfer.connectToList);
  }
  // Always asked, so that each transfer knows its connection (dropIdleConnections).
  if (ok) {
    ok = setFunction(easy, CURLOPT_PREREQFUNCTION, &onPrerequest) && setPointer(easy, CURLOPT_PREREQDATA, &transfer);
  }
  if (ok) {
    if (request.method == "GET") {
      ok = setLong(easy, CURLOPT_HTTPGET, 1L);
    } else if (request.method == "HEAD") {
      ok = setLong(easy, CURLOPT_NOBODY, 1L);
    } else {
      // The body (possibly empty, so that a length is always sent) with the method's name.
      ok = setLong(easy, CURLOPT_POST, 1L) &&
           setOffset(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size())) &&
           setText(easy, CURLOPT_POSTFIELDS, request.body.c_str()) &&
           (request.method == "POST" || setText(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str()));
    }
  }
  if (!ok) return TransportError(Kind::invalidRequest, "the request could not be set up");
  return std::nullopt;
}

void CurlHttpTransport::Engine::begin(std::unique_ptr<Transfer> transfer) {
  if (transfer->exchange->cancelled.load(std::memory_order_acquire)) {
    deliver(std::move(transfer), TransportError(Kind::cancelled, ""));
    return;
  }
  if (auto error = configure(*transfer)) {
    deliver(std::move(transfer), std::move(error));
    return;
  }
  transfer->lastProgress = Clock::now();
  if (curl_multi_add_handle(multi_, transfer->easy) != CURLM_OK) {
    deliver(std::move(transfer), TransportError(Kind::network, "the request could not be started"));
    return;
  }
  transfer->added = true;
  auto id = transfer->exchange->id;
  active_.emplace(id, std::move(transfer));
}

void CurlHttpTransport::Engine::finish(std::uint64_t id, std::optional<TransportError> error) {
  auto it = active_.find(id);
  if (it == active_.end()) return;
  auto transfer = std::move(it->second);
  active_.erase(it);
  deliver(std::move(transfer), std::move(error));
}

// Hands the outcome to the main executor. Called exactly once per transfer; the posted function
// also releases the callbacks there, whether it calls them or not.
void CurlHttpTransport::Engine::deliver(std::unique_ptr<Transfer> transfer, std::optional<TransportError> error) {
  if (transfer->added) {
    curl_multi_remove_handle(multi_, transfer->easy);
    transfer->added = false;
  }
  auto exchange = transfer->exchange;
  if (exchange->streaming) {
    if (!error && !transfer->headComplete && transfer->easy != nullptr) {
      transfer->headComplete = true;
      postHead(*transfer);
    }
    executor_->post([exchange, error = std::move(error)]() mutable {
      auto callbacks = std::move(exchange->callbacks);
      exchange->callbacks = {};
      if (exchange->cancelled.load(std::memory_order_acquire)) return;
      std::string rest;
      {
        std::lock_guard lock(exchange->pendingMutex);
        rest = exchange->pending.substr(std::min(exchange->pendingTaken, exchange->pending.size()));
        std::string().swap(exchange->pending);
        exchange->pendingTaken = 0;
      }
      if (!rest.empty() && callbacks.onData) callbacks.onData(rest);
      if (exchange->cancelled.load(std::memory_order_acquire)) return;
      exchange->finished.store(true, std::memory_order_release);
      if (callbacks.onEnd) callbacks.onEnd(std::move(error));
    });
    keepEasy(*transfer);
    return;
  }
  HttpResult result;
  result.error = std::move(error);
  if (!result.error) {
    result.response.status = static_cast<int>(responseCode(transfer->easy));
    result.response.headers = std::move(transfer->headers);
    result.response.body = std::move(transfer->body);
  }
  executor_->post([exchange, result = std::move(result)]() mutable {
    auto completion = std::move(exchange->completion);
    exchange->completion = nullptr;
    if (exchange->cancelled.load(std::memory_order_acquire)) return;
    exchange->finished.store(true, std::memory_order_release);
    if (completion) completion(std::move(result));
  });
  keepEasy(*transfer);
}

TransportError CurlHttpTransport::Engine::errorFor(const Transfer& transfer, CURLcode code) const {
  if (transfer.tooLarge) {
    if (transfer.exchange->streaming) {
      return TransportError(Kind::tooLarge,
                            "a line is longer than " + std::to_string(transfer.request.maxLineBytes) + " bytes");
    }
    return TransportError(Kind::tooLarge, "the response is larger than " + std::to_string(transfer.request.maxBodyBytes) +
                                              " bytes");
  }
  if (transfer.heldBack) return TransportError(Kind::cannotConnect, "the request was held back on this connection");
  std::string text = transfer.errorText[0] != '\0' ? std::string(transfer.errorText) : curl_easy_strerror(code);
  switch (code) {
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      return TransportError(Kind::cannotConnect, std::move(text));
    case CURLE_OPERATION_TIMEDOUT:
      return TransportError(Kind::timedOut, std::move(text));
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL:
      return TransportError(Kind::invalidRequest, std::move(text));
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_GOT_NOTHING:
      return TransportError(Kind::badResponse, std::move(text));
    case CURLE_WRITE_ERROR:
    case CURLE_ABORTED_BY_CALLBACK:
      if (transfer.exchange->cancelled.load(std::memory_order_acquire)) return TransportError(Kind::cancelled, "");
      return TransportError(Kind::network, std::move(text));
    default:
      return TransportError(Kind::network, std::move(text));
  }
}

// max: nothing is due, and only a socket or a new request ends the wait.
Clock::time_point CurlHttpTransport::Engine::nextDeadline(Clock::time_point) const {
  auto due = Clock::time_point::max();
  if (curlTimer_) due = std::min(due, *curlTimer_);
  for (const auto& [id, transfer] : active_) due = std::min(due, transfer->lastProgress + transfer->request.idleTimeout);
  return due;
}

// libcurl asks for an immediate call with a timer of 0: made here, it needs no wake-up later.
void CurlHttpTransport::Engine::runDueTimer() {
  for (int round = 0; round < 4 && curlTimer_ && *curlTimer_ <= Clock::now(); ++round) {
    curlTimer_.reset();
    drive(CURL_SOCKET_TIMEOUT, 0);
  }
}

void CurlHttpTransport::Engine::armDeadline() {
  const auto due = nextDeadline(Clock::now());
  if (due == armed_) return;
  itimerspec spec{};  // all zero: disarmed
  if (due != Clock::time_point::max()) {
    const auto since = std::max(due.time_since_epoch(), std::chrono::nanoseconds(1));  // zero would disarm
    const auto whole = std::chrono::duration_cast<std::chrono::seconds>(since);
    spec.it_value.tv_sec = static_cast<time_t>(whole.count());
    spec.it_value.tv_nsec = static_cast<long>(std::chrono::duration_cast<std::chrono::nanoseconds>(since - whole).count());
  }
  if (timerfd_settime(timerFd_, TFD_TIMER_ABSTIME, &spec, nullptr) == 0) {
    armed_ = due;
  } else {
    armed_ = Clock::time_point::min();  // tried again at the next change
    wake();                              // the thread polls the deadlines once more
  }
}

void CurlHttpTransport::Engine::drive(curl_socket_t socket, int events) {
  int running = 0;
  curl_multi_socket_action(multi_, socket, events, &running);
  collectFinished();
}

void CurlHttpTransport::Engine::driveReadySockets() {
  constexpr int kEvents = 16;
  epoll_event events[kEvents];
  const int count = epoll_wait(epoll_, events, kEvents, 0);
  for (int i = 0; i < count; ++i) {
    const int fd = events[i].data.fd;
    // A socket libcurl has since dropped may still report once.
    if (!watched_.contains(fd)) continue;
    int mask = 0;
    if ((events[i].events & EPOLLIN) != 0) mask |= CURL_CSELECT_IN;
    if ((events[i].events & EPOLLOUT) != 0) mask |= CURL_CSELECT_OUT;
    if ((events[i].events & (EPOLLERR | EPOLLHUP)) != 0) mask |= CURL_CSELECT_ERR;
    drive(fd, mask);
  }
}

void CurlHttpTransport::Engine::onSocketsReady() {
  std::lock_guard lock(mutex_);
  if (stopping_ || closed_) return;
  driveReadySockets();
  runDueTimer();
  armDeadline();
}

void CurlHttpTransport::Engine::collectFinished() {
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    Transfer* transfer = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
    if (transfer == nullptr) continue;
    CURLcode code = message->data.result;
    std::optional<TransportError> error;
    if (code != CURLE_OK) error = errorFor(*transfer, code);
    finish(transfer->exchange->id, std::move(error));
  }
}

void CurlHttpTransport::Engine::endIdleTransfers(Clock::time_point now) {
  std::vector<std::uint64_t> idle;
  for (const auto& [id, transfer] : active_) {
    if (now - transfer->lastProgress >= transfer->request.idleTimeout) idle.push_back(id);
  }
  for (auto id : idle) finish(id, TransportError(Kind::timedOut, "no progress within the idle timeout"));
}

void CurlHttpTransport::Engine::cancelAll() {
  std::vector<std::uint64_t> ids;
  for (const auto& entry : active_) ids.push_back(entry.first);
  for (auto id : ids) {
    active_.at(id)->exchange->cancelled.store(true, std::memory_order_release);
    finish(id, TransportError(Kind::cancelled, ""));
  }
}

void CurlHttpTransport::Engine::run() {
  constexpr int kEvents = 2;
  epoll_event events[kEvents];
  std::unique_lock lock(mutex_);
  for (;;) {
    if (stopping_) {
      cancelAll();
      return;
    }
    armDeadline();
    waiting_ = true;
    lock.unlock();
    // A failed arm (armed_ is min) polls the deadlines every few milliseconds instead.
    int count = epoll_wait(threadEpoll_, events, kEvents, armed_ == Clock::time_point::min() ? 5 : -1);
    lock.lock();
    waiting_ = false;
    ++wakes_;
    if (stopping_) continue;
    for (int i = 0; i < count; ++i) {
      int fd = events[i].data.fd;
      if (fd == wakeFd_ || fd == timerFd_) {
        std::uint64_t value = 0;
        ssize_t read_ = read(fd, &value, sizeof value);
        (void)read_;
        if (fd == timerFd_) armed_ = Clock::time_point::max();  // fired: set again below
      } else if (fd == epoll_) {
        driveReadySockets();
      }
    }
    runDueTimer();
    endIdleTransfers(Clock::now());
  }
}

void CurlExchange::requestCancel() {
  if (auto live = engine.lock()) live->cancel(id);
}

CurlHttpTransport::CurlHttpTransport(Executor& mainExecutor) : engine_(std::make_shared<Engine>(mainExecutor)) {
  engine_->start(engine_, mainExecutor);
}

CurlHttpTransport::~CurlHttpTransport() { engine_->shutdown(); }

CurlHttpTransport::IoWait CurlHttpTransport::ioWait() const { return engine_->ioWait(); }

HttpRequestHandle CurlHttpTransport::send(HttpRequest request, std::function<void(HttpResult)> completion) {
  return engine_->submit(std::move(request), std::move(completion), {}, false);
}

HttpRequestHandle CurlHttpTransport::stream(HttpRequest request, HttpStreamCallbacks callbacks) {
  return engine_->submit(std::move(request), nullptr, std::move(callbacks), true);
}

void CurlHttpTransport::dropIdleConnections(int port) { engine_->dropIdleConnections(port); }

}  // namespace vorn::platform
