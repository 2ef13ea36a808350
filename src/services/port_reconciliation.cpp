#include "services/port_reconciliation.h"

#include <algorithm>
#include <csignal>
#include <memory>
#include <set>

#include "api/json_value.h"
#include "api/record.h"
#include "client/service_identity.h"
#include "runtime/log.h"
#include "runtime/race.h"

namespace vorn::services {

namespace identity = client::service_identity;
using namespace std::chrono_literals;

PortReconciler::PortReconciler(Collaborators collaborators) : c_(std::move(collaborators)) {
  if (!c_.makeChallenge) c_.makeChallenge = identity::makeChallenge;
  if (!c_.portIsOccupied) c_.portIsOccupied = [port = c_.port] { return platform::portIsOccupied(port); };
}

Task<PortReconciler::State> PortReconciler::reconcilePort() {
  if (!c_.portIsOccupied()) co_return State::free;
  bool proven = co_await occupantProvesCurrentBackend();
  if (proven) {
    log::systemLog("BackendManager: adopting current Vorn backend already on :" + std::to_string(c_.port));
    co_return State::adopted;
  }
  log::systemLog("BackendManager: :" + std::to_string(c_.port) + " held by a stale/foreign backend — reclaiming");
  co_await reclaimPort();
  co_return State::reclaimed;
}

void PortReconciler::readHealthAnswer(const platform::HttpResponse& response, std::optional<std::string>& version,
                                      std::optional<std::string>& proof) {
  version.reset();
  proof.reset();
  if (response.status != 200 || response.body.empty()) return;
  api::JSONValue body;
  try {
    body = api::decode<api::JSONValue>(response.body);
  } catch (const std::exception&) {
    return;
  }
  if (!body.isObject()) return;
  if (const api::JSONValue* reported = body.find("version"); reported && reported->asString())
    version = *reported->asString();
  proof = response.headers.value(identity::proofHeader);
}

Task<bool> PortReconciler::occupantProvesCurrentBackend() {
  std::optional<std::string> expected = c_.expectedVersion ? c_.expectedVersion() : std::nullopt;
  if (!expected) co_return false;
  std::string token = c_.token ? c_.token() : std::string();
  if (token.empty() || !c_.transport || !c_.clock) co_return false;
  std::string challenge = c_.makeChallenge();
  platform::HttpRequest request;
  request.url = "http://127.0.0.1:" + std::to_string(c_.port) + "/health";
  request.headers.add(std::string(identity::challengeHeader), challenge);
  request.idleTimeout = 1500ms;
  request.totalLimit = 1500ms;

  platform::HttpTransport& transport = *c_.transport;
  VornClock& clock = *c_.clock;
  auto ask = [](platform::HttpTransport& t, platform::HttpRequest r) -> Task<std::optional<platform::HttpResponse>> {
    try {
      co_return co_await platform::fetch(t, std::move(r));
    } catch (const platform::TransportError&) {
      co_return std::nullopt;
    }
  };
  auto bound = [](VornClock& clk) -> Task<std::optional<platform::HttpResponse>> {
    co_await clk.sleep(2s);
    co_return std::nullopt;
  };
  Task<std::optional<platform::HttpResponse>> answer = ask(transport, std::move(request));
  Task<std::optional<platform::HttpResponse>> limit = bound(clock);
  std::optional<platform::HttpResponse> response = co_await firstOf(std::move(answer), std::move(limit));
  std::optional<std::string> version, proof;
  if (response) readHealthAnswer(*response, version, proof);
  co_return identity::authenticatedHealthResponseIsValid(version, expected, challenge, proof, token);
}

Task<void> PortReconciler::reclaimPort() {
  VornClock& clock = *c_.clock;
  std::vector<std::shared_ptr<platform::HeldProcess>> first;
  if (c_.portOwners) first = c_.portOwners->listeners(c_.port);
  for (auto& process : first) {
    log::systemLog("BackendManager: terminating pid " + std::to_string(process->pid()) + " holding :" +
                   std::to_string(c_.port));
    process->signal(SIGTERM);
  }
  auto deadline = clock.monotonicNow() + 8s;
  auto allGone = [&] { return std::all_of(first.begin(), first.end(), [](auto& p) { return p->gone(); }); };
  while (!allGone() && clock.monotonicNow() < deadline) co_await clock.sleep(100ms);

  // A process is killed only when it held the port in the first list too; the held handle
  // (not the pid) is signalled, so a reused pid is never hit.
  std::set<int> second;
  if (c_.portOwners)
    for (auto& process : c_.portOwners->listeners(c_.port)) second.insert(process->pid());
  for (auto& process : first)
    if (second.count(process->pid()) && !process->gone()) process->signal(SIGKILL);

  for (int probe = 0; probe < 20; ++probe)
    if (c_.portIsOccupied()) co_await clock.sleep(100ms);
}

}  // namespace vorn::services
