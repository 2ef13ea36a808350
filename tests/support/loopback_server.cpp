/*
 * Answers HTTP requests from scripted routes and queues, and accepts raw connections that get no
 * HTTP answer. Worker threads of httplib run serve(), which records the request, then looks for a
 * route and after that for a queued stream, and otherwise answers 404. A StreamedResponse is
 * shared between the test, which appends steps to it, and the body provider on a worker thread,
 * which writes them out; its own mutex and condition variable join the two. The server's mutex
 * guards routes, queues, the request log and the counters. Stopping must set the stop flags and
 * wake the waiting workers before the listening thread is joined.
 */
#include "support/loopback_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace vorn::testing {
namespace {

// The size check comes first because the three-iterator std::equal would otherwise read past the
// end of a shorter `b`. The casts are needed because std::tolower is undefined for negative char
// values.
bool sameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

SeenRequest seenFrom(const httplib::Request& request) {
  SeenRequest seen;
  seen.method = request.method;
  seen.path = request.path;
  // A target of "/a?x=1" gives the query "x=1"; without a "?" the query stays empty.
  if (auto q = request.target.find('?'); q != std::string::npos) seen.query = request.target.substr(q + 1);
  for (const auto& [name, value] : request.headers) {
    // httplib adds these itself; they were not sent.
    if (name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" || name == "LOCAL_PORT") continue;
    seen.headers.emplace_back(name, value);
  }
  seen.body = request.body;
  return seen;
}

// Binds to port 0 so that the kernel picks a free port, then reads the choice back into `port`.
// The socket is bound but not yet listening, and the caller owns the descriptor. Throws when no
// socket can be made or bound.
int loopbackSocket(int& port) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) throw std::runtime_error("socket failed");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    throw std::runtime_error("bind failed");
  }
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  port = ntohs(address.sin_port);
  return fd;
}

}  // namespace

std::optional<std::string> SeenRequest::header(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    if (sameName(key, name)) return value;
  }
  return std::nullopt;
}

// ---- StreamedResponse ----

void StreamedResponse::send(std::string bytes) {
  // Steps may be queued before a client connects: they wait in items_ until the body provider in
  // serve() takes them in order. Nothing queued after finish() or drop() is written, since the
  // body has ended by then.
  std::lock_guard lock(mutex_);
  items_.push_back({Step::data, std::move(bytes)});
  changed_.notify_all();
}

void StreamedResponse::finish() {
  std::lock_guard lock(mutex_);
  items_.push_back({Step::finish, {}});
  changed_.notify_all();
}

void StreamedResponse::drop() {
  std::lock_guard lock(mutex_);
  items_.push_back({Step::drop, {}});
  changed_.notify_all();
}

bool StreamedResponse::waitUntilConnected(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, timeout, [&] { return connected_; });
}

// A closed connection shows up only when a write fails, so this hands `probe` to the body provider
// and waits for it to report peerGone_. The probe bytes reach a client that is still reading as
// part of the body, so they must be harmless there; the default is a comment line in an event
// stream. Without a connected request nothing is written and the wait runs to its timeout.
bool StreamedResponse::waitUntilPeerGone(std::chrono::milliseconds timeout, std::string probe) {
  std::unique_lock lock(mutex_);
  probe_ = std::move(probe);
  changed_.notify_all();
  bool gone = changed_.wait_for(lock, timeout, [&] { return peerGone_; });
  probe_.reset();
  return gone;
}

SeenRequest StreamedResponse::request() const {
  std::lock_guard lock(mutex_);
  return request_;
}

// ---- LoopbackServer ----

LoopbackServer::LoopbackServer(Options options) : server_(std::make_unique<httplib::Server>()) {
  // A write to a connection the client has closed must fail, not end the test program.
  ::signal(SIGPIPE, SIG_IGN);
  // A request that waits for a stream, a delay or a chunk interval occupies its worker thread all
  // that time, so the pool has to be larger than the number of requests a test keeps waiting.
  server_->new_task_queue = [] { return new httplib::ThreadPool(48); };
  server_->set_keep_alive_max_count(options.keepAlive ? 100000 : 1);
  auto handler = [this](const httplib::Request& request, httplib::Response& response) { serve(&request, &response); };
  const std::string any = "/.*";
  // httplib passes HEAD requests to the Get handlers too, which is why serve() looks them up as
  // GET.
  server_->Get(any, handler);
  server_->Post(any, handler);
  server_->Put(any, handler);
  server_->Patch(any, handler);
  server_->Delete(any, handler);
  server_->Options(any, handler);
  int listening = -1;
  server_->set_socket_options([&listening, reusePort = options.reusePort](int fd) {
    int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    if (reusePort) ::setsockopt(fd, SOL_SOCKET, SO_REUSEPORT, &yes, sizeof yes);
    // Accepted connections inherit it: without it a response written in two pieces waits for
    // the client's delayed acknowledgement (40 ms).
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    listening = fd;
  });
  host_ = options.host;
  // Both ways of binding report failure as a port of -1, which the check below turns into an
  // exception. Binding here rather than on the thread makes port() and baseURL() valid as soon as
  // the constructor returns.
  port_ = options.port > 0 ? (server_->bind_to_port(host_, options.port) ? options.port : -1)
                           : server_->bind_to_any_port(host_);
  if (port_ <= 0) throw std::runtime_error("LoopbackServer: could not bind " + host_);
  // httplib listens with a backlog of 5: a burst of connections would see dropped SYNs and
  // retransmit a second later. Listening again only raises the backlog.
  if (listening >= 0) ::listen(listening, 256);
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // Until listen_after_bind() runs, stop() would not reach it.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!server_->is_running() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
}

LoopbackServer::~LoopbackServer() { stop(); }

std::string LoopbackServer::baseURL() const {
  const bool six = host_.find(':') != std::string::npos;
  return "http://" + (six ? "[" + host_ + "]" : host_) + ":" + std::to_string(port_);
}

void LoopbackServer::on(std::string method, std::string path, CannedResponse response) {
  on(std::move(method), std::move(path), [response](const SeenRequest&) { return response; });
}

void LoopbackServer::on(std::string method, std::string path, Handler handler) {
  std::lock_guard lock(mutex_);
  // A second call for the same method and path replaces the earlier handler; requests that already
  // copied the old one finish with it.
  routes_[{std::move(method), std::move(path)}] = std::move(handler);
}

std::shared_ptr<StreamedResponse> LoopbackServer::queueStream(std::string path, int status, std::string contentType,
                                                              std::vector<std::pair<std::string, std::string>> headers) {
  auto stream = std::make_shared<StreamedResponse>();
  // These fields are set before the stream is published under the mutex and do not change
  // afterwards, so serve() reads them without the stream's lock.
  stream->status_ = status;
  stream->contentType_ = std::move(contentType);
  stream->headers_ = std::move(headers);
  std::lock_guard lock(mutex_);
  // The entry for a path stays after its queue has run empty, so later requests to that path wait
  // for another stream instead of getting a 404.
  streams_[std::move(path)].push_back(stream);
  allStreams_.push_back(stream);
  changed_.notify_all();
  return stream;
}

std::vector<SeenRequest> LoopbackServer::requests() const {
  std::lock_guard lock(mutex_);
  return seen_;
}

std::size_t LoopbackServer::requestCount(std::string_view path) const {
  std::lock_guard lock(mutex_);
  return static_cast<std::size_t>(
      std::count_if(seen_.begin(), seen_.end(), [&](const SeenRequest& r) { return r.path == path; }));
}

bool LoopbackServer::waitForRequests(std::size_t count, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  // Counts requests to all paths since the start, including ones answered 404, and returns at once
  // if `count` has already been reached.
  return changed_.wait_for(lock, timeout, [&] { return seen_.size() >= count; });
}

std::size_t LoopbackServer::activeRequests() const {
  std::lock_guard lock(mutex_);
  return active_;
}

std::size_t LoopbackServer::peakActiveRequests() const {
  std::lock_guard lock(mutex_);
  return peakActive_;
}

bool LoopbackServer::pause(std::chrono::milliseconds delay) const {
  if (delay <= std::chrono::milliseconds::zero()) return true;
  std::unique_lock lock(mutex_);
  // wait_for returns the predicate's value. With a delay of 300 ms and no stop it gives false at
  // the timeout, so the result is true; a stop after 100 ms ends the wait early with false.
  return !changed_.wait_for(lock, delay, [&] { return stopping_; });
}

void LoopbackServer::stop() {
  std::vector<std::shared_ptr<StreamedResponse>> streams;
  {
    std::lock_guard lock(mutex_);
    // Makes a repeated call harmless, such as the destructor's after a test has stopped the server
    // itself.
    if (stopping_) return;
    stopping_ = true;
    // The list is copied so that the stream locks are taken after the server's lock is released,
    // and the two are never held together here.
    streams = allStreams_;
    changed_.notify_all();
  }
  for (auto& stream : streams) {
    std::lock_guard lock(stream->mutex_);
    stream->stopping_ = true;
    stream->changed_.notify_all();
  }
  // This has to follow the wake-ups above: listen_after_bind() returns once the workers have
  // finished, so a worker still waiting on a stream would keep the join from ending.
  server_->stop();
  if (thread_.joinable()) thread_.join();
}

void LoopbackServer::serve(const void* rawRequest, void* rawResponse) {
  const auto& request = *static_cast<const httplib::Request*>(rawRequest);
  auto& response = *static_cast<httplib::Response*>(rawResponse);
  SeenRequest seen = seenFrom(request);

  Handler handler;
  std::shared_ptr<StreamedResponse> stream;
  {
    std::unique_lock lock(mutex_);
    // The request is logged before it is answered, so waitForRequests() can see one that is still
    // waiting for its stream or delay.
    seen_.push_back(seen);
    peakActive_ = std::max(peakActive_, ++active_);
    changed_.notify_all();
    // A route wins over streams queued for the same path.
    if (auto it = routes_.find({seen.method == "HEAD" ? "GET" : seen.method, seen.path}); it != routes_.end()) {
      handler = it->second;
    } else if (streams_.contains(seen.path)) {
      auto& queue = streams_[seen.path];
      // Waiting releases the mutex, so queueStream() can add the awaited entry. The reference
      // `queue` stays valid meanwhile because std::map does not move its elements and none are
      // erased. If the server stops while the queue is empty, no stream is taken and the request
      // falls through to the 404.
      changed_.wait(lock, [&] { return stopping_ || !queue.empty(); });
      if (!queue.empty()) {
        stream = queue.front();
        queue.pop_front();
      }
    }
  }
  // A request stays active until its body has been written: body providers outlive serve(), so
  // the count drops when the last copy of this guard goes.
  struct Active {
    explicit Active(LoopbackServer* owner) : server(owner) {}
    Active(const Active&) = delete;
    Active& operator=(const Active&) = delete;
    LoopbackServer* server;
    ~Active() {
      std::lock_guard lock(server->mutex_);
      --server->active_;
      server->changed_.notify_all();
    }
  };
  auto active = std::make_shared<Active>(this);

  if (stream) {
    {
      // The request is stored under the same lock as connected_, so request() is filled in once
      // waitUntilConnected() has returned true.
      std::lock_guard lock(stream->mutex_);
      stream->connected_ = true;
      stream->request_ = seen;
      stream->changed_.notify_all();
    }
    response.status = stream->status_;
    for (const auto& [name, value] : stream->headers_) response.set_header(name, value);
    // httplib calls this provider repeatedly until the body is done or it returns false, which
    // cuts the connection without the closing chunk. One call handles at most one queued step. The
    // captures keep the stream alive and the request counted as active for as long as the provider
    // exists.
    response.set_chunked_content_provider(stream->contentType_, [stream, active](std::size_t, httplib::DataSink& sink) {
      std::unique_lock lock(stream->mutex_);
      for (;;) {
        if (stream->stopping_) return false;
        if (!stream->items_.empty()) {
          auto item = std::move(stream->items_.front());
          stream->items_.pop_front();
          if (item.step == StreamedResponse::Step::finish) {
            lock.unlock();
            sink.done();
            return true;
          }
          if (item.step == StreamedResponse::Step::drop) return false;
          // The lock is released around the write because a client that does not read can block
          // it, and send() or stop() must still get through.
          lock.unlock();
          bool written = sink.write(item.bytes.data(), item.bytes.size());
          lock.lock();
          if (!written) {
            stream->peerGone_ = true;
            stream->changed_.notify_all();
            return false;
          }
          return true;
        }
        // Reached when no step is queued, so real data goes out ahead of probes. The short wait
        // spaces the probes and still ends early when a step arrives or the server stops.
        if (stream->probe_) {
          std::string probe = *stream->probe_;
          lock.unlock();
          bool written = sink.write(probe.data(), probe.size());
          lock.lock();
          if (!written) {
            stream->peerGone_ = true;
            stream->changed_.notify_all();
            return false;
          }
          stream->changed_.wait_for(lock, std::chrono::milliseconds(10));
          continue;
        }
        stream->changed_.wait(lock);
      }
    });
    return;
  }

  if (!handler) {
    response.status = 404;
    response.set_content(R"({"detail":"Not found."})", "application/json");
    return;
  }
  // The handler runs without the server's mutex, so it may call requests() or on(). Requests on
  // several workers can run the same handler at once, so state it captures needs its own locking.
  CannedResponse canned = handler(seen);
  if (!pause(canned.delay)) {
    response.status = 503;
    return;
  }
  response.status = canned.status;
  for (const auto& [name, value] : canned.headers) response.set_header(name, value);
  if (canned.chunks.empty()) {
    response.set_content(canned.body, canned.contentType);
    return;
  }
  // The position lives behind a shared pointer so that it survives between calls and is common to
  // all copies of the provider. With chunks "a", "b", "c" and an interval of 50 ms, "a" goes out
  // at once, "b" and "c" after 50 ms each, and the fourth call ends the body.
  auto next = std::make_shared<std::size_t>(0);
  response.set_chunked_content_provider(
      canned.contentType, [this, next, active, chunks = canned.chunks, interval = canned.chunkInterval](
                              std::size_t, httplib::DataSink& sink) {
        if (*next >= chunks.size()) {
          sink.done();
          return true;
        }
        if (*next > 0 && !pause(interval)) return false;
        const auto& chunk = chunks[(*next)++];
        return sink.write(chunk.data(), chunk.size());
      });
}

// ---- RawLoopbackListener ----

RawLoopbackListener::RawLoopbackListener(Mode mode) : mode_(mode) {
  listenFd_ = loopbackSocket(port_);
  if (::listen(listenFd_, 64) != 0 || ::pipe2(wakeFd_, O_CLOEXEC) != 0) {
    ::close(listenFd_);
    throw std::runtime_error("RawLoopbackListener: listen failed");
  }
  thread_ = std::thread([this] { run(); });
}

RawLoopbackListener::~RawLoopbackListener() {
  // The byte wakes the poll in run(), which has no timeout. held_ is read without the lock below
  // because the thread has been joined by then.
  char byte = 0;
  (void)::write(wakeFd_[1], &byte, 1);
  if (thread_.joinable()) thread_.join();
  for (int fd : held_) ::close(fd);
  ::close(listenFd_);
  ::close(wakeFd_[0]);
  ::close(wakeFd_[1]);
}

std::string RawLoopbackListener::baseURL() const { return "http://127.0.0.1:" + std::to_string(port_); }

std::size_t RawLoopbackListener::acceptedCount() const {
  std::lock_guard lock(mutex_);
  return accepted_;
}

void RawLoopbackListener::run() {
  for (;;) {
    pollfd fds[2] = {{listenFd_, POLLIN, 0}, {wakeFd_[0], POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) continue;
    // The wake pipe is checked before the listener, so shutdown is not held up by further pending
    // connections.
    if (fds[1].revents != 0) return;
    if ((fds[0].revents & POLLIN) == 0) continue;
    int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    std::lock_guard lock(mutex_);
    ++accepted_;
    if (mode_ == Mode::closeWithoutAnswer) {
      // Read the request first: closing with unread bytes would reset the connection instead.
      pollfd request{fd, POLLIN, 0};
      // The two-second limit keeps a client that connects and sends nothing from blocking the
      // thread for good.
      if (::poll(&request, 1, 2000) > 0) {
        char buffer[65536];
        (void)::recv(fd, buffer, sizeof buffer, 0);
      }
      ::close(fd);
    } else {
      // The descriptor stays open until the destructor, so the client sees a connection that is
      // accepted but never answered.
      held_.push_back(fd);
    }
  }
}

// The port is unused at the moment of return but not reserved: another socket may be given it
// later.
int unusedLoopbackPort() {
  int port = 0;
  int fd = loopbackSocket(port);
  ::close(fd);
  return port;
}

}  // namespace vorn::testing
