#pragma once
// VornClient: the live APIClient over the platform HTTP transport.
//
//   VornClient client(Config::baseURL(), TokenSource::live(clock, &pool), transport, clock, executor);
//   std::string body = co_await client.send(APIRequest::get("/profile"));
//
// Policies: the "x-vorn-token" header on every exchange (only to the base URL's own scheme,
// host and port); identical writes in flight share one exchange (except counted event paths);
// idempotent requests are repeated after unreachable, timed out, 502, 503 and 504, pausing
// retryDelays (on the injected clock); after a 401 the other known tokens are offered once each.
// Every exchange is bounded by the request's idle time-out and by resourceTimeout in total.
//
// Service identity: a token goes only to a listener that answered GET /health with the HMAC
// proof of one of the tokens this client may offer. The proof is made again before a token
// goes out whenever the client cannot tell that it still talks to that listener: after an
// exchange found the service unreachable or was answered 401, after a streamed answer ended,
// and, with `Options::listener`, whenever the port's listening socket is not the one the proof
// was made with (checked before the request and again on its connection, before it is sent; a
// service on another host is proven before every token). The proof runs on a connection of its
// own; a token then goes over that connection or over one opened after it to the same peer while
// that address has one listening socket and the server end the proven owner, never over one
// opened before the proof (kept connections are closed whenever the proof goes). A server end in
// this machine's socket tables must be of the real uid this process runs as: a listener of
// another uid is refused before it is sent the challenge (logged once), and a host name's next
// address is tried instead. A base URL's host name stays at the address that proved. Until the proof holds, requests fail as
// unreachable and no token is sent (a request without any token needs no proof). After a 401, a
// listener that cannot prove itself gets no other token: `unauthorized`. Senders that use the
// transport themselves (the notifiers, the browser sign-in) get their token through
// `withToken`, under the same proof and the same check of the request's connection.
//
// Cancellation: the calling task's own cancellation comes out as CancelledError, unchanged (a
// store's `catch (const VornClientError&)` does not swallow it); `cancelled` is left for
// exchanges the transport aborted on its own.
//
// Tasks run on the caller's executor (lines() on the executor given here); the client's own
// state is guarded by its lock, never held across a wait. The client must outlive its tasks.

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <type_traits>
#include <string>
#include <vector>

#include "client/api_client.h"
#include "client/service_url.h"
#include "client/token_gate.h"
#include "client/token_source.h"
#include "client/vorn_client_error.h"
#include "platform/http_transport.h"
#include "platform/port_owners.h"
#include "runtime/clock.h"
#include "runtime/shared_in_flight.h"

namespace vorn::client {

class VornClient final : public APIClient {
 public:
  struct Options {
    std::vector<std::chrono::milliseconds> retryDelays{std::chrono::milliseconds(400),
                                                       std::chrono::milliseconds(1500)};
    bool proveIdentity = true;
    std::chrono::milliseconds proofTimeout = std::chrono::milliseconds(1500);
    // The total limit of one exchange: seven days, so that the event stream may stay open.
    std::chrono::milliseconds resourceTimeout = std::chrono::hours(24 * 7);
    // Who listens on the base URL's port (loopback hosts only); none: a proof holds until one
    // of the other events above.
    std::shared_ptr<platform::ListenerIdentity> listener;
  };

  VornClient(std::string baseURL, std::shared_ptr<TokenSource> tokens, platform::HttpTransport& transport,
             VornClock& clock, Executor& executor, Options options);
  VornClient(std::string baseURL, std::shared_ptr<TokenSource> tokens, platform::HttpTransport& transport,
             VornClock& clock, Executor& executor)
      : VornClient(std::move(baseURL), std::move(tokens), transport, clock, executor, Options{}) {}

  Task<std::string> send(APIRequest request) override;
  Receiver<std::string> lines(APIRequest request) override;

  // Writes to these paths are never shared: every one reaches the service.
  static const std::set<std::string, std::less<>>& countedEventPaths();

  // The transport request of one exchange; nothing when the path is unsafe or gives no URL.
  std::optional<platform::HttpRequest> makeHttpRequest(const APIRequest& request,
                                                       const std::optional<std::string>& token) const;

  const std::string& baseURL() const { return baseURL_; }
  TokenSource& tokens() { return *tokens_; }
  VornClock& clock() { return clock_; }
  bool identityProven() const;
  // Proves the listener when not yet proven; false when it could not (never throws but on
  // cancellation).
  Task<bool> awaitIdentity();
  // A request of a sender that uses the transport itself, given the current token as this
  // client's own requests are: once the listener proved itself, and with the check of the
  // request's own connection just before it is sent (the TokenGate of such senders). None when
  // the URL leaves the base URL's scheme, host and port or the listener cannot be proven, with
  // or without a token (without one it cannot be proven: nothing goes).
  Task<std::optional<platform::HttpRequest>> withToken(platform::HttpRequest request);
  // The gate through withToken of the client `find` names at each request (none: no token goes).
  static TokenGate gate(std::function<std::shared_ptr<VornClient>()> find);

  // A client on Config::baseURL() and TokenSource::live() with the default options; the
  // composition root makes it once and installs it.
  static std::shared_ptr<VornClient> makeLive(platform::HttpTransport& transport, VornClock& clock, Executor& executor,
                                              ThreadPool* pool, std::shared_ptr<platform::ListenerIdentity> listener);
  // The process-wide live client, installed by the composition root (none before).
  static void installLive(std::shared_ptr<VornClient> client);
  static std::shared_ptr<VornClient> live();

 private:
  struct Response {
    int status = 0;
    std::string body;
  };

  Task<std::string> joined(APIRequest request);
  Task<std::string> withRetries(APIRequest request);
  Task<std::string> once(const APIRequest& request);
  // The request's URL on the base URL; nothing when the path is unsafe or leaves the origin.
  std::optional<std::string> urlOf(const APIRequest& request) const;
  platform::HttpRequest httpRequest(const APIRequest& request, std::string url,
                                    const std::optional<std::string>& token) const;
  Task<Response> perform(const APIRequest& request, const std::string& url, std::optional<std::string> token);
  Task<int> open(const APIRequest& request, const std::string& url, std::optional<std::string> token,
                 std::optional<platform::HttpBodyStream>& body);
  Task<void> stream(APIRequest request, Sender<std::string> sink);
  // One exchange with the current token; after a 401 the alternatives, each after a new proof.
  template <class Exchange>
  auto withTokenFallback(Exchange exchange) -> std::invoke_result_t<Exchange&, std::optional<std::string>>;
  // The exchange, repeated once after a new proof when its connection's check held it back.
  template <class Exchange>
  auto onProvenConnection(Exchange& exchange, std::optional<std::string> token)
      -> std::invoke_result_t<Exchange&, std::optional<std::string>>;
  enum class ProofOutcome { proven, refused, unreachable };
  // Throws unreachable when the listener cannot be proven; after a 401, unauthorized when it
  // answered without a valid proof. `checkedOnSending`: the caller's request is checked on its
  // connection and repeated after a held-back send (onProvenConnection).
  Task<void> ensureProven(bool afterRefusal = false, bool checkedOnSending = false);
  // The proof made now (or joined), the check already failed.
  Task<void> proveNow(bool afterRefusal);
  Task<ProofOutcome> prove();
  // The token header, and the check that the request's connection reaches the proven listener.
  void addToken(platform::HttpRequest& http, const std::string& token) const;
  // The check alone: the request's connection must reach the proven listener.
  void keepToProvenListener(platform::HttpRequest& http) const;
  // Forgets the proof and closes the kept connections to the service's port.
  void forgetProof();
  void dropKeptConnections();
  // Where a host name of the base URL was found by the first proof through it (empty: none).
  std::string pinnedAddress() const;
  // A transport failure as a client error; unreachable also forgets the proof.
  VornClientError transportFailure(const platform::TransportError& error);

  std::string baseURL_;
  std::optional<ParsedURL> base_;  // baseURL_ parsed; none: no request gives a URL
  std::shared_ptr<TokenSource> tokens_;
  platform::HttpTransport& transport_;
  VornClock& clock_;
  Executor& executor_;
  Options options_;

  // The proof and the listener it was made with; shared with the transport's check of each
  // request's connection, which may run on its own thread.
  struct Proof;
  std::shared_ptr<Proof> proof_;
  SharedInFlight<std::string> inFlightWrites_;
  SharedInFlight<ProofOutcome> proofs_;
};

// A transport failure as a client error.
VornClientError clientError(const platform::TransportError& error);

}  // namespace vorn::client
