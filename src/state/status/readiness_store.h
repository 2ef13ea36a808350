#pragma once
// ReadinessStore: the first read's progress (GET /onboarding/progress), polled while the panel is
// visible and the read is under way, and its one sentence for the status line.
//
//   ReadinessStore readiness(client, clock, executor, 4.0);
//   readiness.reloader().kick();          // panel model start, readiness events, resyncs
//   readiness.setPanelVisible(true);      // the panel opened: polls while reading
//   std::optional<std::string> s = readiness.line();
//
// The poll ends by itself after the fetch that sees the read finished. Main executor only.

#include <optional>
#include <string>

#include "api/wire/accounts.h"
#include "client/api_client.h"
#include "runtime/clock.h"
#include "runtime/executor.h"
#include "runtime/observable.h"
#include "runtime/owner_guard.h"
#include "runtime/reloader.h"
#include "runtime/task.h"
#include "state/root/load_phase.h"

namespace vorn::state {

class ReadinessStore {
 public:
  ReadinessStore(client::APIClient& client, VornClock& clock, Executor& mainExecutor, double pollInterval);
  ~ReadinessStore();
  ReadinessStore(const ReadinessStore&) = delete;
  ReadinessStore& operator=(const ReadinessStore&) = delete;

  Observable<LoadPhase>& phase() { return phase_; }
  Observable<std::optional<api::ReadinessProgress>>& progress() { return progress_; }
  const LoadPhase& currentPhase() const { return phase_.get(); }
  const std::optional<api::ReadinessProgress>& currentProgress() const { return progress_.get(); }

  // The sentence of the read under way; none before the first answer, on a fresh start or
  // outside receiving and reading.
  std::optional<std::string> line() const { return lineFor(progress_.get()); }
  static std::optional<std::string> lineFor(const std::optional<api::ReadinessProgress>& progress);
  // Present, not a fresh start, receiving or reading.
  static bool readUnderWay(const std::optional<api::ReadinessProgress>& progress);

  Reloader& reloader();
  bool panelVisible() const { return panelVisible_; }
  // Sets the visibility and starts or stops the poll.
  void setPanelVisible(bool visible);
  void updatePolling();
  bool polling() const { return static_cast<bool>(pollTask_); }

 private:
  Task<void> fetch();
  Task<void> poll();

  client::APIClient& client_;
  VornClock& clock_;
  Executor& executor_;
  double pollInterval_;
  OwnerGuard guard_;
  Observable<LoadPhase> phase_;
  Observable<std::optional<api::ReadinessProgress>> progress_;
  std::optional<Reloader> reloader_;
  TaskHandle<void> pollTask_;
  bool panelVisible_ = false;
};

}  // namespace vorn::state
