#pragma once
// The one-time bring-up of the local service at launch: clear the quit marker, adopt a service
// that proves it is this build's (reinstalling only when its settings drifted or the shipped
// service changed), or reclaim the port and reinstall; then remove two obsolete items of the
// support folder. A build without the service runtime only reports what listens on the port.
//
//   co_await startBackend({manager, reconciler, runner, places, clock, pool});
//
// The proof and the reclaim wait on the injected clock; the install runs in the runner.

#include <functional>

#include "runtime/clock.h"
#include "runtime/task.h"
#include "runtime/thread_pool.h"
#include "services/backend_manager.h"
#include "services/port_reconciliation.h"
#include "services/setup_runner.h"

namespace vorn::services {

struct BackendStartup {
  const BackendManager* manager = nullptr;
  PortReconciler* reconciler = nullptr;
  SetupRunner* runner = nullptr;
  InstallPlaces places;
  VornClock* clock = nullptr;
  ThreadPool* pool = nullptr;  // the second cache removal; none: on the main executor
  std::function<bool()> portIsOccupied;  // whether something listens on servicePort
  int servicePort = BackendManager::port;  // where the client looks for the service
};

Task<void> startBackend(BackendStartup startup);

}  // namespace vorn::services
