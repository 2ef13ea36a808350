/*
 * Polls one agent on a spawned loop and answers lasting silence with stronger steps, all through
 * the callbacks in Behaviours. Two counters carry the state: strikes_ counts silent polls since
 * the last step or reset, revivals_ counts steps since the agent last answered. The free functions
 * further down offer a health probe, a kick that can register a lost unit again, and the notice to
 * the user. An empty callback is skipped, except that a missing isHealthy counts as silence.
 */
#include "services/daemon_watchdog.h"

#include "api/json_value.h"
#include "api/record.h"
#include "client/service_identity.h"
#include "services/bundled_agents.h"

namespace vorn::services {

using namespace std::chrono_literals;

DaemonWatchdog::DaemonWatchdog(Executor& executor, VornClock& clock, Behaviours behaviours)
    : executor_(executor), clock_(clock), b_(std::move(behaviours)) {}

DaemonWatchdog::~DaemonWatchdog() {
  // Ends the loop while the members still exist, since loop() and poll() work on them across
  // suspensions.
  task_.cancel();
  guard_.reset();
}

void DaemonWatchdog::write(std::string_view message) const {
  if (b_.log) b_.log(message, "watchdog:" + b_.label);
}

void DaemonWatchdog::start() {
  if (running_ || waitingForInstall_) return;
  if (b_.agentInstalled && !b_.agentInstalled()) {
    write("no agent installed in the service manager — not watching");
    // From here on start() returns at once; only installRunEnded() clears the flag.
    waitingForInstall_ = true;
    return;
  }
  write("started");
  running_ = true;
  task_ = guard_.spawn(executor_, loop());
}

void DaemonWatchdog::installRunEnded() {
  if (!waitingForInstall_ || running_) return;
  if (b_.agentInstalled && !b_.agentInstalled()) return;
  // Must be cleared first, or start() would return at its first line. start() checks for the agent
  // again and goes back to waiting if it has gone.
  waitingForInstall_ = false;
  start();
}

Task<void> DaemonWatchdog::loop() {
  while (true) {
    co_await poll();
    co_await clock_.sleep(clock_.untilBeat(b_.pollInterval));
  }
}

Task<void> DaemonWatchdog::poll() {
  if (b_.isAsleep && b_.isAsleep()) {
    if (strikes_ > 0) write("asleep — counter reset");
    // revivals_ stays, so if the agent is still silent after waking, the escalation goes on from
    // the step it had reached.
    strikes_ = 0;
    co_return;
  }
  bool healthy = false;
  if (b_.isHealthy) healthy = co_await b_.isHealthy();
  if (healthy) {
    if (revivals_ > 0 || strikes_ > 0) write("healthy again — counters reset");
    strikes_ = 0;
    revivals_ = 0;
    deadConfirmed_ = false;
    notifiedThisOutage_ = false;
    co_return;
  }
  ++strikes_;
  write("silent poll #" + std::to_string(strikes_) + " (revivals=" + std::to_string(revivals_) + ")");
  if (strikes_ < 4) co_return;
  // Each step costs four new silent polls: with revivals_ at 1, the next four bring it to 2 and so
  // to the reprovisioning.
  strikes_ = 0;
  ++revivals_;
  if (revivals_ == 1) {
    write("kickstarting");
    if (b_.kickstart) co_await b_.kickstart();
  } else if (revivals_ == 2) {
    write("kickstart did not take — reprovisioning");
    if (b_.reprovision) b_.reprovision();
  } else {
    // Set before the awaits, so deadConfirmed() already answers true while the kick and the notice
    // run; only a healthy poll clears it.
    deadConfirmed_ = true;
    if (b_.kickstart) co_await b_.kickstart();
    if (!notifiedThisOutage_) {
      notifiedThisOutage_ = true;
      write("revival failed twice — alerting the user");
      if (b_.notifyDead) co_await b_.notifyDead();
    }
  }
}

namespace watchdog {

Task<bool> probe(platform::HttpTransport& transport, std::string url,
                 std::function<void(const std::string& body)> onHealthy, std::function<std::string()> token,
                 std::function<std::optional<std::string>()> expectedVersion) {
  namespace identity = client::service_identity;
  platform::HttpRequest request;
  request.url = std::move(url);
  request.idleTimeout = 5s;
  request.totalLimit = 5s;
  std::string challenge;
  // An empty token counts as none: no challenge is sent and no proof is asked for.
  std::string key = token ? token() : std::string();
  if (!key.empty()) {
    challenge = identity::makeChallenge();
    request.headers.add(std::string(identity::challengeHeader), challenge);
  }
  platform::HttpResponse response;
  try {
    response = co_await platform::fetch(transport, std::move(request));
  } catch (const platform::TransportError&) {
    // Only a transport failure means not alive; a reply with status 500 still ends in true below.
    co_return false;
  }
  if (response.status == 200 && onHealthy) {
    if (key.empty()) {
      onHealthy(response.body);
    } else {
      std::optional<std::string> version;
      try {
        auto body = api::decode<api::JSONValue>(response.body);
        if (const api::JSONValue* v = body.find("version"); v && v->asString()) version = *v->asString();
      } catch (const std::exception&) {
      }
      auto proof = response.headers.value(identity::proofHeader);
      auto expected = expectedVersion ? expectedVersion() : std::nullopt;
      if (identity::authenticatedHealthResponseIsValid(version, expected, challenge, proof, key)) onHealthy(response.body);
    }
  }
  co_return true;
}

Task<void> kick(KickDependencies d) {
  // The lambda holds d by reference, which works because each call is awaited while this
  // coroutine's frame, and d in it, is alive.
  auto kickOne = [&d](std::string label) -> Task<platform::KickstartResult> {
    platform::KickstartResult result = co_await d.services->kickstart(label);
    if (auto code = platform::kickstartExitCode(result); code && d.log)
      d.log("kickstart exit=" + std::to_string(*code), "watchdog:" + label);
    co_return result;
  };
  if (!d.services) co_return;
  platform::KickstartResult first = co_await kickOne(d.label);
  if (d.legacyLabel) co_await kickOne(*d.legacyLabel);
  if (!d.bundledMode || !d.bundledMode()) co_return;
  // Only the first label's result counts; the legacy unit's result is not looked at.
  if (first != platform::KickstartResult::notLoaded) co_return;
  if (d.log) d.log("not loaded — registering again", "watchdog:" + d.label);
  std::vector<std::string> lost(1, d.label);
  // reregister skips a label that is not in bundled_agents::labels and then still gives
  // registered, so such a label is just kicked again.
  bundled_agents::Outcome outcome = co_await bundled_agents::reregister(*d.services, std::move(lost));
  if (outcome.kind == bundled_agents::Outcome::Kind::registered) {
    co_await kickOne(d.label);
  } else if (d.restart) {
    d.restart();
  }
}

Task<void> postDeadNotification(platform::SystemNotifications& notifications) {
  co_await notifications.requestAuthorization();
  platform::SystemNotification notification;
  notification.identifier = std::string(deadNotificationID);
  notification.title = std::string(deadTitle);
  notification.body = std::string(deadBody);
  (void)co_await notifications.post(std::move(notification));  // a failure to post is ignored
}

}  // namespace watchdog

}  // namespace vorn::services
