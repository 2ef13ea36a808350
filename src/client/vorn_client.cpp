#include "client/vorn_client.h"

#include <simdjson.h>

#include <algorithm>
#include <atomic>
#include <unistd.h>
#include <utility>

#include "client/config.h"
#include "client/service_identity.h"
#include "client/service_url.h"
#include "client/sse_parser.h"
#include "runtime/log.h"

namespace vorn::client {
namespace {

using platform::TransportError;

bool retryable(const VornClientError& e) {
  switch (e.kind()) {
    case VornClientError::Kind::unreachable:
    case VornClientError::Kind::timedOut:
      return true;
    case VornClientError::Kind::http:
      return e.status() == 502 || e.status() == 503 || e.status() == 504;
    default:
      return false;
  }
}

bool success(int status) { return status >= 200 && status <= 299; }

// The transport takes only positive idle time-outs.
std::chrono::milliseconds positive(std::chrono::milliseconds timeout) {
  return std::max(timeout, std::chrono::milliseconds(1));
}

// The status of one exchange's outcome: a response, or the status of an opened stream.
template <class R>
int statusOf(const R& outcome) {
  if constexpr (std::is_same_v<R, int>) {
    return outcome;
  } else {
    return outcome.status;
  }
}

struct LiveSlot {
  std::mutex mutex;
  std::shared_ptr<VornClient> client;
};
LiveSlot& liveSlot() {
  static LiveSlot slot;
  return slot;
}

std::optional<std::string> healthVersion(std::string_view body) {
  simdjson::dom::parser parser;
  simdjson::padded_string padded(body);
  simdjson::dom::element root;
  simdjson::dom::object object;
  if (parser.parse(padded).get(root) || root.get_object().get(object)) return std::nullopt;
  std::string_view version;
  if (object["version"].get_string().get(version)) return std::nullopt;
  return std::string(version);
}

using platform::isLoopbackHost;

// The identity proof's answer is a small JSON object.
constexpr std::size_t kHealthLimit = std::size_t{64} << 10;

// A token-bearing request that its connection's check held back, unsent.
struct HeldBack {};

// The connections a proof remembers: as many as the transport keeps to one host.
constexpr std::size_t kProvenConnections = 8;

}  // namespace

struct VornClient::Proof {
  std::shared_ptr<platform::ListenerIdentity> identity;  // none: not watched
  int port = 0;                                          // 0: the listener cannot be told

  mutable std::mutex mutex;
  bool proven = false;
  std::uint64_t generation = 0;         // counts the proofs made and forgotten
  std::optional<std::string> listener;  // as read when the proof was made
  // The connection the proof ran over (serial 0: not told) and who owns its server end.
  platform::HttpConnection connection;
  std::optional<std::uint32_t> owner;
  // Connections that carried the proof or passed the check since, the newest last. The peer of
  // an established connection cannot change, so a token goes on one of them again unasked.
  mutable std::vector<std::uint64_t> connections;
  // The address a host name was found at by the first proof made through it; later requests go
  // there (empty: resolved each time).
  std::string pinned;
  // The real uid this process runs as: a listener on this machine of any other is never trusted.
  std::uint32_t user = 0;
  // Listeners of another user already logged ("address port uid"), and whether the kernel's
  // socket tables were found unreadable (logged once).
  std::set<std::string> refusedListeners;
  bool toldUnreadable = false;

  // The listener now; nothing when it cannot be told.
  std::optional<std::string> read() const {
    if (!identity || port == 0) return std::nullopt;
    return identity->of(port);
  }
  // Whether a request may go without a new proof. With `checkedOnSending`, the request's own
  // connection is checked before it is sent, and the sender repeats a request held back there
  // after a new proof: while a connection of this proof may still be open, the listener is then
  // asked only on the connection, and only when it is a new one.
  bool holds(bool checkedOnSending = false) const {
    if (checkedOnSending) {
      std::lock_guard lock(mutex);
      if (proven && identity && listener && !connections.empty()) return true;
    }
    auto now = identity ? read() : std::nullopt;
    std::lock_guard lock(mutex);
    if (!proven) return false;
    if (!identity) return true;
    return now && now == listener;  // a listener that cannot be told is proven for each request
  }
  // On the connection a token-bearing request got, just before it is sent: the one the proof ran
  // over, or one opened after it to the same peer while that peer's address has one listening
  // socket, the proven one, and whose server end has the proven owner. A connection that cannot
  // be told only needs the listener to be the proven one.
  bool sameListener(const platform::HttpConnection& c) const {
    platform::HttpConnection proved;
    std::optional<std::uint32_t> provedOwner;
    std::uint64_t at = 0;
    {
      std::lock_guard lock(mutex);
      if (!proven) return false;
      if (c.serial != 0 && std::ranges::find(connections, c.serial) != connections.end()) return true;
      proved = connection;
      provedOwner = owner;
      at = generation;
    }
    if (c.serial != 0) {
      // Opened before the proof's own connection, or to another peer: it may have reached
      // another listener, or one that hands on what it is sent.
      if (proved.serial == 0 || c.serial < proved.serial || c.peerIP != proved.peerIP || c.peerPort != proved.peerPort) {
        return false;
      }
      if (port != 0) {
        auto sockets = identity->sockets(port);
        // Beside another listener, a new connection may reach either: it proves itself first.
        if (!sockets || platform::listenersFor(*sockets, c.peerIP) != 1) return false;
      }
      if (identity) {
        // A server end on this machine is the user's own, and the proven listener's owner.
        auto serverEnd = identity->serverEndOwner(c.peerIP, c.peerPort, c.localIP, c.localPort);
        if (serverEnd && (*serverEnd != user || (provedOwner && *serverEnd != *provedOwner))) return false;
      }
    }
    auto now = read();
    std::lock_guard lock(mutex);
    if (!proven || generation != at || now != listener) return false;
    if (c.serial != 0 && now) {
      if (connections.size() == kProvenConnections) connections.erase(connections.begin());
      connections.push_back(c.serial);
    }
    return true;
  }
  void forget() {
    std::lock_guard lock(mutex);
    proven = false;
    ++generation;
    listener.reset();
    connection = {};
    owner.reset();
    connections.clear();
  }
  void prove(std::optional<std::string> heard, platform::HttpConnection over, std::optional<std::uint32_t> serverEnd) {
    std::lock_guard lock(mutex);
    proven = true;
    ++generation;
    listener = std::move(heard);
    connection = std::move(over);
    owner = serverEnd;
    connections.clear();
    if (connection.serial != 0) connections.push_back(connection.serial);
  }
};

namespace {
// What the proof's own connection was, told on the transport's thread.
struct ProofConnection {
  std::mutex mutex;
  platform::HttpConnection connection;
  std::optional<std::uint32_t> owner;
  bool foreign = false;     // its server end is another user's: refused unsent
  bool unreadable = false;  // the kernel's socket tables could not be read
};

const log::Logger& clientLog() {
  static const log::Logger logger("com.vorn.app", "client");
  return logger;
}

// Who owns the server end of a connection on this machine: the kernel's row of that end, else the
// one socket listening for its address. Nothing when it is not in the tables (another machine).
std::optional<std::uint32_t> serverEndOf(platform::ListenerIdentity& identity, const platform::HttpConnection& c,
                                         bool& unreadable) {
  if (auto owner = identity.serverEndOwner(c.peerIP, c.peerPort, c.localIP, c.localPort)) return owner;
  auto sockets = identity.sockets(c.peerPort);
  if (!sockets) {
    unreadable = true;
    return std::nullopt;
  }
  if (platform::listenersFor(*sockets, c.peerIP) != 1) return std::nullopt;
  for (const auto& socket : *sockets) {
    if (platform::listenersFor({socket}, c.peerIP) == 1) return socket.uid;
  }
  return std::nullopt;
}
}  // namespace

VornClientError clientError(const TransportError& error) {
  return VornClientError::from(std::make_exception_ptr(error));
}

VornClient::VornClient(std::string baseURL, std::shared_ptr<TokenSource> tokens, platform::HttpTransport& transport,
                       VornClock& clock, Executor& executor, Options options)
    : baseURL_(std::move(baseURL)),
      base_(parseHTTPURL(baseURL_)),
      tokens_(std::move(tokens)),
      transport_(transport),
      clock_(clock),
      executor_(executor),
      options_(std::move(options)),
      proof_(std::make_shared<Proof>()) {
  proof_->identity = options_.listener;
  proof_->user = static_cast<std::uint32_t>(::getuid());
  if (base_ && isLoopbackHost(base_->host) && options_.listener) proof_->port = base_->port;
}

const std::set<std::string, std::less<>>& VornClient::countedEventPaths() {
  static const std::set<std::string, std::less<>> paths{"/observability/app-event"};
  return paths;
}

std::shared_ptr<VornClient> VornClient::makeLive(platform::HttpTransport& transport, VornClock& clock,
                                                 Executor& executor, ThreadPool* pool,
                                                 std::shared_ptr<platform::ListenerIdentity> listener) {
  Options options;
  options.listener = std::move(listener);
  return std::make_shared<VornClient>(Config::baseURL(), TokenSource::live(clock, pool), transport, clock, executor,
                                      std::move(options));
}

void VornClient::installLive(std::shared_ptr<VornClient> client) {
  std::lock_guard lock(liveSlot().mutex);
  liveSlot().client = std::move(client);
}

std::shared_ptr<VornClient> VornClient::live() {
  std::lock_guard lock(liveSlot().mutex);
  return liveSlot().client;
}

bool VornClient::identityProven() const { return !options_.proveIdentity || proof_->holds(); }

std::optional<platform::HttpRequest> VornClient::makeHttpRequest(const APIRequest& request,
                                                                 const std::optional<std::string>& token) const {
  auto url = urlOf(request);
  if (!url) return std::nullopt;
  return httpRequest(request, std::move(*url), token);
}

std::optional<std::string> VornClient::urlOf(const APIRequest& request) const {
  if (!base_) return std::nullopt;
  return joinServiceURL(*base_, baseURL_, request.path, request.pathAndQuery());
}

platform::HttpRequest VornClient::httpRequest(const APIRequest& request, std::string url,
                                              const std::optional<std::string>& token) const {
  platform::HttpRequest http;
  http.method = std::string(rawValue(request.method));
  http.url = std::move(url);
  http.idleTimeout = positive(request.timeout);
  http.totalLimit = options_.resourceTimeout;
  http.maxBodyBytes = request.responseLimit;
  http.maxLineBytes = request.responseLimit;
  http.connectAddress = pinnedAddress();
  http.noProxy = true;
  http.headers.add("Accept", request.accept);
  if (token && !token->empty()) addToken(http, *token);
  if (request.body) {
    http.headers.add("Content-Type", "application/json");
    http.body = *request.body;
  }
  return http;
}

void VornClient::addToken(platform::HttpRequest& http, const std::string& token) const {
  http.headers.add("x-vorn-token", token);
  keepToProvenListener(http);
}

void VornClient::keepToProvenListener(platform::HttpRequest& http) const {
  if (options_.proveIdentity && options_.listener) {
    http.beforeSending = [proof = proof_](const platform::HttpConnection& connection) {
      return proof->sameListener(connection);
    };
  }
}

Task<std::optional<platform::HttpRequest>> VornClient::withToken(platform::HttpRequest request) {
  auto target = parseHTTPURL(request.url);
  if (!base_ || !target || !base_->sameOrigin(*target)) co_return std::nullopt;
  // These senders act on what the listener answers (a link opened in the browser, a
  // notification shown): they wait for the proof even when no token would go.
  if (!co_await awaitIdentity()) co_return std::nullopt;
  request.connectAddress = pinnedAddress();
  request.noProxy = true;
  const auto token = tokens_->token();
  if (token && !token->empty()) addToken(request, *token);
  else keepToProvenListener(request);
  co_return request;
}

namespace {
Task<std::optional<platform::HttpRequest>> through(std::shared_ptr<VornClient> client, platform::HttpRequest request) {
  if (!client) co_return std::nullopt;
  co_return co_await client->withToken(std::move(request));
}
}  // namespace

TokenGate VornClient::gate(std::function<std::shared_ptr<VornClient>()> find) {
  return [find = std::move(find)](platform::HttpRequest request) {
    return through(find ? find() : nullptr, std::move(request));
  };
}

Task<std::string> VornClient::send(APIRequest request) {
  if (request.method != HTTPMethod::get && request.joinsIdentical && !countedEventPaths().contains(request.path)) {
    return joined(std::move(request));
  }
  return withRetries(std::move(request));
}

Task<std::string> VornClient::joined(APIRequest request) {
  std::string key = request.dedupeKey();
  // Named, so the callable is no temporary of the co_await expression.
  auto run = inFlightWrites_.run(std::move(key), [this, request = std::move(request)] { return withRetries(request); });
  co_return co_await std::move(run);
}

Task<std::string> VornClient::withRetries(APIRequest request) {
  for (std::size_t repeats = 0;; ++repeats) {
    try {
      co_return co_await once(request);  // the request lives in this frame
    } catch (const VornClientError& error) {
      if (!request.idempotent || !retryable(error) || repeats == options_.retryDelays.size()) throw;
    }
    // A zero pause only checks for cancellation; a cancelled caller gets CancelledError.
    co_await clock_.sleep(options_.retryDelays[repeats]);
  }
}

void VornClient::forgetProof() {
  proof_->forget();
  dropKeptConnections();
}

void VornClient::dropKeptConnections() {
  if (base_) transport_.dropIdleConnections(base_->port);
}

std::string VornClient::pinnedAddress() const {
  std::lock_guard lock(proof_->mutex);
  return proof_->pinned;
}

VornClientError VornClient::transportFailure(const TransportError& error) {
  VornClientError failure = clientError(error);
  if (failure.is(VornClientError::Kind::unreachable)) forgetProof();
  return failure;
}

Task<VornClient::Response> VornClient::perform(const APIRequest& request, const std::string& url,
                                               std::optional<std::string> token) {
  auto http = httpRequest(request, url, token);
  auto held = noteHeldBack(http);
  std::optional<VornClientError> failure;
  try {
    platform::HttpResponse response = co_await platform::fetch(transport_, std::move(http));
    co_return Response{response.status, std::move(response.body)};
  } catch (const TransportError& error) {
    if (!wasHeldBack(held)) failure = transportFailure(error);
  }
  if (!failure) throw HeldBack{};
  throw *failure;
}

Task<int> VornClient::open(const APIRequest& request, const std::string& url, std::optional<std::string> token,
                           std::optional<platform::HttpBodyStream>& body) {
  auto http = httpRequest(request, url, token);
  auto held = noteHeldBack(http);
  body.reset();
  body.emplace(platform::HttpBodyStream::open(transport_, std::move(http)));
  std::optional<VornClientError> failure;
  try {
    platform::HttpHead head = co_await body->head();
    co_return head.status;
  } catch (const TransportError& error) {
    if (!wasHeldBack(held)) failure = transportFailure(error);
  }
  if (!failure) throw HeldBack{};
  throw *failure;
}

template <class Exchange>
auto VornClient::onProvenConnection(Exchange& exchange, std::optional<std::string> token)
    -> std::invoke_result_t<Exchange&, std::optional<std::string>> {
  for (int attempt = 0;; ++attempt) {
    try {
      co_return co_await exchange(token);
    } catch (const HeldBack&) {
    }
    // Nothing was sent: the listener proves itself again first, once.
    forgetProof();
    if (attempt == 1) throw VornClientError::unreachable();
    co_await ensureProven();
  }
}

template <class Exchange>
auto VornClient::withTokenFallback(Exchange exchange) -> std::invoke_result_t<Exchange&, std::optional<std::string>> {
  const auto token = tokens_->token();
  // Checked here rather than in ensureProven: a proof that holds costs no task.
  if (token && !token->empty() && options_.proveIdentity && !proof_->holds(/*checkedOnSending=*/true)) {
    co_await proveNow(/*afterRefusal=*/false);
  }
  auto result = co_await onProvenConnection(exchange, token);
  if (statusOf(result) != 401) co_return result;
  // The listener that refused may not be the service: it proves itself before each other
  // token reaches it, and again before the next request.
  forgetProof();
  auto alternatives = co_await tokens_->alternatives(token);
  for (const auto& alternative : alternatives) {
    co_await ensureProven(/*afterRefusal=*/true);
    auto next = co_await onProvenConnection(exchange, alternative);
    if (statusOf(next) == 401) {
      forgetProof();
      continue;
    }
    tokens_->setToken(alternative);
    co_return next;
  }
  throw VornClientError::unauthorized();
}

Task<bool> VornClient::awaitIdentity() {
  try {
    co_await ensureProven();
  } catch (const VornClientError&) {
    co_return false;
  }
  co_return true;
}

Task<void> VornClient::ensureProven(bool afterRefusal, bool checkedOnSending) {
  if (!options_.proveIdentity || proof_->holds(checkedOnSending)) co_return;
  co_await proveNow(afterRefusal);
}

Task<void> VornClient::proveNow(bool afterRefusal) {
  auto proving = proofs_.run("health", [this] { return prove(); });
  const ProofOutcome outcome = co_await std::move(proving);
  if (outcome == ProofOutcome::proven) co_return;
  // The listener refused a token and cannot show that it knows any other: the service does not
  // take what this client holds.
  if (afterRefusal && outcome == ProofOutcome::refused) throw VornClientError::unauthorized();
  throw VornClientError::unreachable();
}

Task<VornClient::ProofOutcome> VornClient::prove() {
  const std::string challenge = service_identity::makeChallenge();
  auto url = base_ ? joinServiceURL(*base_, baseURL_, "/health", "/health") : std::nullopt;
  if (!url) co_return ProofOutcome::unreachable;
  // Addresses of the base URL's host name whose listener is another user's: skipped for the next
  // address the name has, never pinned.
  std::vector<std::string> skipped;
  std::optional<std::vector<std::string>> addresses;
  std::string address = pinnedAddress();
  for (;;) {
    platform::HttpRequest http;
    http.method = "GET";
    http.url = *url;
    http.idleTimeout = positive(options_.proofTimeout);
    http.totalLimit = options_.resourceTimeout;
    http.maxBodyBytes = kHealthLimit;
    http.headers.add("Accept", "application/json");
    http.headers.add(std::string(service_identity::challengeHeader), challenge);
    // On a connection of its own: a kept one may reach a listener that is gone, or a program that
    // hands the challenge on to the service. Kept connections go with the proof they served.
    http.freshConnection = true;
    http.noProxy = true;
    http.connectAddress = address;
    dropKeptConnections();
    auto over = std::make_shared<ProofConnection>();
    // A listener of another user on this machine never sees the challenge.
    http.beforeSending = [over, identity = proof_->identity, user = proof_->user](const platform::HttpConnection& c) {
      std::optional<std::uint32_t> owner;
      bool unreadable = false;
      if (identity && c.serial != 0) owner = serverEndOf(*identity, c, unreadable);
      std::lock_guard lock(over->mutex);
      over->connection = c;
      over->owner = owner;
      over->unreadable = unreadable;
      over->foreign = owner && *owner != user;
      return !over->foreign;
    };
    // The listener before and after the exchange: the proof counts only for one that stayed.
    const auto before = proof_->read();
    std::optional<platform::HttpResponse> response;
    std::optional<TransportError> failure;
    try {
      response = co_await platform::fetch(transport_, std::move(http));
    } catch (const TransportError& error) {
      failure = error;
    }
    platform::HttpConnection connection;
    std::optional<std::uint32_t> owner;
    bool foreign = false;
    bool unreadable = false;
    {
      std::lock_guard lock(over->mutex);
      connection = over->connection;
      owner = over->owner;
      foreign = over->foreign;
      unreadable = over->unreadable;
    }
    if ((unreadable || (proof_->port != 0 && !before)) && proof_->identity) {
      bool tell = false;
      {
        std::lock_guard lock(proof_->mutex);
        tell = !std::exchange(proof_->toldUnreadable, true);
      }
      if (tell) {
        clientLog().notice("the kernel's socket tables cannot be read: on this machine Vorn cannot tell whose listener "
                           "it reaches, so the service proves itself before every token");
      }
    }
    if (foreign) {
      const std::string listener = connection.peerIP + " port " + std::to_string(connection.peerPort) + " uid " +
                                   std::to_string(*owner);
      bool tell = false;
      {
        std::lock_guard lock(proof_->mutex);
        tell = proof_->refusedListeners.insert(listener).second;
        if (proof_->pinned == connection.peerIP) proof_->pinned.clear();
      }
      if (tell) {
        clientLog().error("refused the listener on " + listener + ": it is not this user's (uid " +
                          std::to_string(proof_->user) + ")");
      }
      dropKeptConnections();
      // An IP address in the base URL has no other; a host name may have another address.
      if (!base_ || !platform::canonicalIP(base_->host).empty()) co_return ProofOutcome::unreachable;
      skipped.push_back(connection.peerIP);
      if (!addresses) addresses = platform::hostAddresses(base_->host);
      auto next = std::ranges::find_if(*addresses, [&](const std::string& a) { return std::ranges::find(skipped, a) == skipped.end(); });
      if (next == addresses->end()) co_return ProofOutcome::unreachable;
      address = *next;
      continue;
    }
    if (failure) {
      // A host name found at an address where nothing listens any more is looked up again.
      if (failure->kind() == TransportError::Kind::cannotConnect) {
        std::lock_guard lock(proof_->mutex);
        proof_->pinned.clear();
      }
      dropKeptConnections();
      co_return ProofOutcome::unreachable;
    }
    // A connection that served a failed proof is not used again.
    auto refused = [this] {
      dropKeptConnections();
      return ProofOutcome::refused;
    };
    if (response->status != 200) co_return refused();
    auto version = healthVersion(response->body);
    auto proof = response->headers.value(service_identity::proofHeader);
    if (!version || !proof) co_return refused();
    // The listener must know one of the tokens this client would offer; none is sent to it.
    std::vector<std::optional<std::string>> candidates{tokens_->token(), tokens_->launch()};
    if (!service_identity::proofIsValid(version, challenge, proof, candidates[0].value_or("")) &&
        !service_identity::proofIsValid(version, challenge, proof, candidates[1].value_or(""))) {
      auto stored = co_await tokens_->storedToken();
      if (!service_identity::proofIsValid(version, challenge, proof, stored.value_or(""))) {
        co_return refused();
      }
    }
    if (proof_->read() != before) {
      dropKeptConnections();
      co_return ProofOutcome::unreachable;
    }
    if (connection.serial != 0 && !connection.peerIP.empty() && base_ && platform::canonicalIP(base_->host).empty()) {
      std::lock_guard lock(proof_->mutex);
      if (proof_->pinned.empty()) proof_->pinned = connection.peerIP;
    }
    proof_->prove(before, std::move(connection), owner);
    co_return ProofOutcome::proven;
  }
}

Task<std::string> VornClient::once(const APIRequest& request) {
  // A request that gives no URL fails before any exchange, the identity proof included.
  const auto url = urlOf(request);
  if (!url) throw VornClientError::invalidResponse();
  Response response = co_await withTokenFallback(
      [this, &request, &url](std::optional<std::string> token) { return perform(request, *url, std::move(token)); });
  if (success(response.status)) co_return std::move(response.body);
  throw VornClientError::http(response.status, VornClientError::detailFrom(response.body));
}

Receiver<std::string> VornClient::lines(APIRequest request) {
  auto channel = makeChannel<std::string>(BufferPolicy::unbounded());
  Sender<std::string> sink = channel.sender;
  auto run = [](VornClient* self, APIRequest r, Sender<std::string> out) -> Task<void> {
    try {
      co_await self->stream(std::move(r), out);
      out.finish();
    } catch (...) {
      out.fail(std::make_exception_ptr(VornClientError::from(std::current_exception())));
    }
  };
  auto handle = spawn(executor_, run(this, std::move(request), sink));
  sink.onTermination(executor_, [handle](ChannelEnd end) {
    if (end == ChannelEnd::cancelled) handle.cancel();
  });
  return std::move(channel.receiver);
}

Task<void> VornClient::stream(APIRequest request, Sender<std::string> sink) {
  const auto url = urlOf(request);
  if (!url) throw VornClientError::invalidResponse();
  std::optional<platform::HttpBodyStream> body;
  const int status = co_await withTokenFallback([this, &request, &url, &body](std::optional<std::string> token) {
    return open(request, *url, std::move(token), body);
  });
  // However the body ends, the next token waits for a new proof: the listener that ends a stream
  // may be gone, and another may hold the port by the time the next request goes out.
  // The frame may go with its executor after the client and transport did: only the shared
  // proof is touched there. The kept connections go at the ends below (every proof drops them too).
  struct ForgetAtTheEnd {
    std::shared_ptr<Proof> proof;
    ~ForgetAtTheEnd() { proof->forget(); }
  } forget{proof_};

  std::optional<VornClientError> failure;
  try {
    if (!success(status)) {
      std::string head;
      while (head.size() < 4096) {
        auto chunk = co_await body->next();
        if (!chunk) break;
        head += *chunk;
      }
      if (head.size() > 4096) head.resize(4096);
      failure = VornClientError::http(status, VornClientError::detailFrom(head));
    } else {
      SSELineSplitter splitter;
      std::vector<std::string> lines;
      while (auto chunk = co_await body->next()) {
        // A line that would pass the limit is refused before its bytes are kept.
        if (chunk->find_first_of("\r\n") == std::string::npos &&
            splitter.pendingSize() + chunk->size() > request.responseLimit) {
          failure = VornClientError::invalidResponse();
          break;
        }
        // A long line gets room for the longest one at once: grown by doubling, each step would
        // keep the one before it resident beside it.
        if (splitter.pendingSize() + chunk->size() > (std::size_t{64} << 10)) splitter.reserve(request.responseLimit);
        lines.clear();
        splitter.push(*chunk, lines);
        if (splitter.pendingSize() > request.responseLimit) {
          failure = VornClientError::invalidResponse();  // a line without end in sight
          break;
        }
        for (auto& line : lines) {
          if (line.size() > request.responseLimit) {
            failure = VornClientError::invalidResponse();
            break;
          }
          if (!sink.send(std::move(line))) co_return;  // the consumer went away
        }
        if (failure) break;
      }
      if (!failure && splitter.hasPending()) sink.send(splitter.flush());
    }
  } catch (const TransportError& error) {
    failure = transportFailure(error);
  }
  forgetProof();
  if (failure) throw *failure;
}

}  // namespace vorn::client
