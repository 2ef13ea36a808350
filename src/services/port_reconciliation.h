#pragma once
// Who holds the local service's port at launch: nothing (free), this build's own service that
// proves its identity (adopted), or anything else, which is ended (reclaimed).
//
//   PortReconciler reconciler({transport, portOwners, clock, probe, expectedVersion, token});
//   auto state = co_await reconciler.reconcilePort();
//
// Every wait is a sleep on the injected clock: the proof waits at most 2 s, the reclaim up to
// 8 s for the processes and 20 probes 100 ms apart for the port.

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "platform/http_transport.h"
#include "platform/port_owners.h"
#include "runtime/clock.h"
#include "runtime/task.h"

namespace vorn::services {

class PortReconciler {
 public:
  enum class State { free, adopted, reclaimed };

  struct Collaborators {
    platform::HttpTransport* transport = nullptr;
    platform::PortOwners* portOwners = nullptr;
    VornClock* clock = nullptr;
    std::function<bool()> portIsOccupied;                         // the loopback probe
    std::function<std::optional<std::string>()> expectedVersion;  // the build's version
    std::function<std::string()> token;                           // the local token
    std::function<std::string()> makeChallenge;                   // defaults to the client's
    int port = 47893;
  };

  explicit PortReconciler(Collaborators collaborators);

  Task<State> reconcilePort();
  Task<bool> occupantProvesCurrentBackend();
  Task<void> reclaimPort();

  // The version and proof of a health answer: only from status 200 with a JSON object body.
  static void readHealthAnswer(const platform::HttpResponse& response, std::optional<std::string>& version,
                               std::optional<std::string>& proof);

 private:
  Collaborators c_;
};

}  // namespace vorn::services
