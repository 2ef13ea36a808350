/*
 * Runs the launch sequence as one coroutine over the collaborators that BackendStartup points to.
 * The quit marker goes first in either kind of build; without a bundled Python, or with a runtime
 * layout error, only a log line follows. Otherwise the reconciler's answer decides which install
 * path the runner takes, and the cleanup of the support folder follows whatever the answer was.
 */
#include "services/backend_startup.h"

#include "runtime/log.h"
#include "services/bundled_agents.h"

namespace vorn::services {

Task<void> startBackend(BackendStartup s) {
  const BackendManager& manager = *s.manager;
  bundled_agents::clearQuitMarker(s.places.agentsFolder / "quit-requested");
  if (!manager.bundledPython()) {
    // A developer's build: the service is whatever listens where the client looks.
    const std::string port = std::to_string(s.servicePort);
    if (s.portIsOccupied && s.portIsOccupied()) {
      log::systemLog("BackendManager: dev — adopting the backend already on :" + port);
    } else {
      log::systemLog("BackendManager: dev — no bundled runtime and nothing on :" + port +
                     "; start one with `python -m vorn.runtime`");
    }
    co_return;
  }
  if (auto problem = manager.runtimeLayoutError()) {
    log::systemLog("BackendManager: " + *problem);
    co_return;
  }
  StringPairs env = manager.daemonEnv();
  PortReconciler::State state = co_await s.reconciler->reconcilePort();
  if (state == PortReconciler::State::adopted) {
    if (manager.daemonAgentInstalled()) {
      if (BackendManager::daemonAgentNeedsConfiguration(manager.installedAgentEnvironment(), env)) {
        // The running service was adopted, so drifted settings are installed with force reload
        // off; a port that was not adopted sets it to 1 below.
        env["VORN_INSTALL_FORCE_RELOAD"] = "0";
        s.runner->run(std::string(installScriptPath), std::move(env));
      } else {
        s.runner->reloadDaemonIfUpdated(s.places, std::move(env));
      }
    }
  } else {
    env["VORN_INSTALL_FORCE_RELOAD"] = "1";
    s.runner->run(std::string(installScriptPath), std::move(env));
  }

  // Copied into the timer's closure below, as is the manager itself, because the closure may run
  // after this coroutine and its references are gone. The pool stays a borrowed pointer and must
  // live until then.
  const std::filesystem::path support = manager.supportDir();
  manager.retireLegacyBytecodeCache(support);
  // A service still starting may write the cache once more.
  s.clock->schedule(std::chrono::seconds(60), [manager, support, pool = s.pool] {
    if (pool) {
      pool->submit([manager, support] { manager.retireLegacyBytecodeCache(support); });
    } else {
      manager.retireLegacyBytecodeCache(support);
    }
  });
  manager.retireOnDeviceMemoryModel(support);
}

}  // namespace vorn::services
