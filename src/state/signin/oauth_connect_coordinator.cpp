/*
 * Drives one sign-in attempt at a time, from the request for a link through the browser to a
 * success or failure report. open() gives each attempt a new number, and every later step carries
 * that number and drops out once it is no longer current. Replies arrive through postPass(), which
 * turns each outcome except cancellation into one completion call. For "google", failing,
 * cancelling or replacing an attempt first goes through cancelEnrollment(), whose queue holds back
 * the next start or the failure report until the cancel request has ended.
 */
#include "state/signin/oauth_connect_coordinator.h"

#include "api/coder.h"
#include "api/record.h"
#include "runtime/cancellation.h"
#include "runtime/log.h"

namespace vorn::state {

namespace {
constexpr std::string_view kBrowserCancelled = "Sign-in was cancelled or could not be completed. Please try again.";

OAuthConnectRequestError transportError(const platform::TransportError& error) {
  using Kind = platform::TransportError::Kind;
  using E = OAuthConnectRequestError;
  switch (error.kind()) {
    case Kind::timedOut: return E::transport(E::timedOut);
    // The transport has one kind for all connect failures, so the message text is searched to tell
    // an offline computer from a service that doesn't answer. "No route to host" gives
    // notConnectedToInternet; a text with neither phrase gives cannotConnect.
    case Kind::cannotConnect: {
      const auto& text = error.message();
      const bool offline = text.find("Network is unreachable") != std::string::npos ||
                           text.find("No route to host") != std::string::npos;
      return E::transport(offline ? E::notConnectedToInternet : E::cannotConnect);
    }
    case Kind::invalidRequest: return E::of(E::Kind::invalidURL);
    case Kind::badResponse: return E::transport(E::badServerResponse);
    default: return E::transport(E::connectionLost);
  }
}
}  // namespace

// Listeners are asked in the order they registered, since the map is sorted by rising id. The
// first one to take the URL ends the round.
bool AuthCallbacks::deliver(const std::string& url) {
  if (!AuthenticationCallbackPolicy::isCallbackScheme(url)) return false;
  auto listeners = listeners_;  // a listener may stop listening while it runs
  for (auto& [id, listener] : listeners) {
    if (listener(url)) return true;
  }
  return false;
}

OAuthConnectCoordinator::OAuthConnectCoordinator(OAuthConnectDeps deps, Success onSuccess, Failure onFailure)
    : deps_(std::move(deps)), onSuccess_(std::move(onSuccess)), onFailure_(std::move(onFailure)) {
  listenerID_ = deps_.callbacks.listen([this](const std::string& url) { return callbackReceived(url); });
}

OAuthConnectCoordinator::~OAuthConnectCoordinator() {
  // Unregistered first, because the listener holds a bare pointer to this object.
  deps_.callbacks.stopListening(listenerID_);
  requestTask_.cancel();
  guard_.reset();
}

void OAuthConnectCoordinator::logLine(const std::string& text) const {
  const std::string line = deps_.logLabel + ": " + text;
  if (deps_.log) {
    deps_.log(line);
  } else {
    log::systemLog(line);
  }
}

// An unknown service returns before anything is touched, so a running attempt goes on. Otherwise
// the running attempt is replaced without a report.
void OAuthConnectCoordinator::open(const std::string& service) {
  auto path = OAuthConnectPolicy::startPath(service);
  if (!path) return;
  // Copied before invalidate() clears them; they decide whether an enrollment has to be cancelled.
  const auto replacedService = activeService_;
  const auto replacedEnrollment = activeEnrollmentRequestID_;
  invalidate();
  const Attempt attempt = ++nextAttempt_;
  attemptID_ = attempt;
  activeService_ = service;
  auto start = [this, service, path = *path, attempt] {
    // The start may run much later, from the queue. If gcal replaces google as attempt 2 and is
    // itself replaced by attempt 3 before the cancel request ends, both starts are queued, and the
    // one for attempt 2 finds itself outdated and does nothing.
    if (current(attempt)) beginRequest(service, path, attempt);
  };
  if (replacedService == "google") {
    cancelEnrollment(replacedEnrollment, std::move(start));
  } else if (enrollmentCancellationInFlight_) {
    afterEnrollmentCancellation_.push_back(std::move(start));
  } else {
    start();
  }
}

// Makes every pending step of the attempt outdated. A running enrollment cancellation and its
// queue are left alone, so callers that need the service or the enrollment id must copy them
// first.
void OAuthConnectCoordinator::invalidate() {
  attemptID_.reset();
  activeService_.reset();
  activeEnrollmentRequestID_.reset();
  requestTask_.cancel();
  requestTask_ = {};
  inBrowser_ = false;
}

void OAuthConnectCoordinator::cancel() {
  const auto service = activeService_;
  const auto enrollment = activeEnrollmentRequestID_;
  invalidate();
  if (service == "google") cancelEnrollment(enrollment, nullptr);
}

void OAuthConnectCoordinator::beginRequest(std::string service, std::string path, Attempt attempt) {
  requestTask_ = post(path, "{}", startTimeout, [this, service, attempt](Reply reply) {
    // The attempt may have been cancelled or replaced while the request ran; its reply is then
    // ignored.
    if (!current(attempt)) return;
    requestTask_ = {};
    if (reply.error) {
      logLine(service + " connection request failed (" + reply.error->errorCode() + ")");
      finishWithFailure(service, attempt, OAuthConnectPolicy::failureMessage(*reply.error, service));
      return;
    }
    // postPass() sets the JSON whenever it sets no error, so this dereference holds.
    const api::JSONValue& json = *reply.json;
    if (OAuthConnectPolicy::alreadyConnected(json, service)) {
      completeAuthentication(service, attempt);
      return;
    }
    auto link = OAuthConnectPolicy::authorizationURL(json, service);
    if (!link) {
      finishWithFailure(service, attempt, std::string(OAuthConnectPolicy::invalidLink));
      return;
    }
    // Until this point the attempt has no enrollment id, so an earlier failure has nothing to
    // cancel at the service.
    if (service == "google") activeEnrollmentRequestID_ = OAuthConnectPolicy::enrollmentRequestID(json);
    startAuthentication(*link, service, attempt);
  });
}

void OAuthConnectCoordinator::startAuthentication(const std::string& url, const std::string& service, Attempt attempt) {
  inBrowser_ = false;
  if (!deps_.browser.open(url)) {
    finishWithFailure(service, attempt, std::string(OAuthConnectPolicy::browserNotOpened));
    return;
  }
  // Set only once the browser has opened; before that, callbackReceived() refuses URLs.
  inBrowser_ = true;
}

bool OAuthConnectCoordinator::callbackReceived(const std::string& url) {
  if (!inBrowser_ || !attemptID_ || !activeService_) return false;
  // Cleared first, so the same URL delivered again is not taken twice.
  inBrowser_ = false;
  const Attempt attempt = *attemptID_;
  // A copy, because completeAuthentication() resets activeService_ before it passes the name on.
  const std::string service = *activeService_;
  if (AuthenticationCallbackPolicy::isExpectedCompletion(url)) {
    completeAuthentication(service, attempt);
  } else {
    finishWithFailure(service, attempt, std::string(OAuthConnectPolicy::unexpectedResponse));
  }
  return true;
}

void OAuthConnectCoordinator::completeAuthentication(const std::string& service, Attempt attempt) {
  if (!current(attempt)) return;
  // All state is cleared before the report, so the callback can call open() without its new
  // attempt being wiped here.
  attemptID_.reset();
  activeService_.reset();
  activeEnrollmentRequestID_.reset();
  inBrowser_ = false;
  if (onSuccess_) onSuccess_(service);
}

void OAuthConnectCoordinator::finishWithFailure(const std::string& service, Attempt attempt, const std::string& sentence) {
  if (!current(attempt)) return;
  requestTask_ = {};
  inBrowser_ = false;
  auto report = [this, service, attempt, sentence] {
    // For google the attempt stays current while its enrollment is being cancelled. A cancel() or
    // open() in that time makes this report silent.
    if (!current(attempt)) return;
    attemptID_.reset();
    activeService_.reset();
    if (onFailure_) onFailure_(service, sentence);
  };
  if (service == "google") {
    cancelEnrollment(activeEnrollmentRequestID_, std::move(report));
  } else {
    report();
  }
}

void OAuthConnectCoordinator::cancelEnrollment(std::optional<std::string> id, std::function<void()> continuation) {
  if (continuation) afterEnrollmentCancellation_.push_back(std::move(continuation));
  // One cancellation runs at a time. Starts requested meanwhile wait in the same queue, so no new
  // enrollment id can appear before it ends.
  if (enrollmentCancellationInFlight_) return;
  if (!id) {
    runQueued();
    return;
  }
  enrollmentCancellationInFlight_ = true;
  api::JSONValue::Object body;
  body.emplace("request_id", *id);
  // The handle is not kept in requestTask_, so invalidate() doesn't stop this request.
  post("/observability/enrollment/cancel", api::encode(api::JSONValue(std::move(body))), cancelTimeout, [this](Reply reply) {
    // A failed cancellation is only logged; the queue runs regardless, so it can't block the next
    // sign-in.
    if (reply.error) logLine("google enrollment cancellation failed (" + reply.error->errorCode() + ")");
    enrollmentCancellationInFlight_ = false;
    runQueued();
  });
}

void OAuthConnectCoordinator::runQueued() {
  // Moved out before the loop because a continuation may queue another one, which would disturb a
  // loop over the member itself.
  auto queued = std::move(afterEnrollmentCancellation_);
  afterEnrollmentCancellation_.clear();
  for (auto& run : queued) run();
}

TaskHandle<void> OAuthConnectCoordinator::post(std::string path, std::string body, std::chrono::milliseconds timeout,
                                               Completion completion) {
  return guard_.spawn(deps_.executor, postPass(std::move(path), std::move(body), timeout, std::move(completion)));
}

Task<void> OAuthConnectCoordinator::postPass(std::string path, std::string body, std::chrono::milliseconds timeout,
                                             Completion completion) {
  using E = OAuthConnectRequestError;
  auto url = OAuthConnectPolicy::requestURL(deps_.backend, path);
  if (!url) {
    completion({std::nullopt, E::of(E::Kind::invalidURL)});
    co_return;
  }
  platform::HttpRequest request;
  request.method = "POST";
  request.url = std::move(*url);
  request.headers.add("Content-Type", "application/json");
  request.headers.add("Accept", "application/json");
  request.body = std::move(body);
  request.idleTimeout = timeout;
  // The same limit covers idle time and the whole exchange, so a reply that trickles in can't
  // stretch the wait.
  request.totalLimit = timeout;
  std::optional<platform::HttpRequest> ready;
  if (deps_.withToken) ready = co_await deps_.withToken(std::move(request));
  // Reached when there is no gate or the gate gives no request back. Nothing has been sent, and
  // the attempt fails as unreachable.
  if (!ready) {
    completion({std::nullopt, E::transport(E::cannotConnect)});
    co_return;
  }
  std::optional<platform::HttpResponse> response;
  std::optional<E> failure;
  try {
    response = co_await platform::fetch(deps_.transport, std::move(*ready));
  } catch (const platform::TransportError& error) {
    // Cancellation leaves as an exception and skips the completion, so a cancelled request reports
    // nothing.
    if (error.kind() == platform::TransportError::Kind::cancelled) throw CancelledError();
    failure = transportError(error);
  }
  if (failure) {
    completion({std::nullopt, *failure});
    co_return;
  }
  if (response->status < 200 || response->status > 299) {
    completion({std::nullopt, E::http(response->status)});
    co_return;
  }
  // Text that can't be parsed leaves this empty and ends as invalidJSON, as does valid JSON that
  // isn't an object, such as an array.
  std::optional<api::JSONValue> json;
  try {
    json = api::decode<api::JSONValue>(response->body);
  } catch (...) {
  }
  if (!json || !json->isObject()) {
    completion({std::nullopt, E::of(E::Kind::invalidJSON)});
    co_return;
  }
  completion({std::move(json), std::nullopt});
}

}  // namespace vorn::state
