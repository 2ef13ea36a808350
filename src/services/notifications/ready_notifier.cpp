/*
 * Polls the onboarding progress and posts one notification when an armed reading completes. The
 * state kept in the defaults drives it: arm() or a new unfinished epoch sets "armed", and finish()
 * sets "done". loop() calls check() repeatedly and takes its result as the choice between the long
 * and the short pause. The generation counter lets arm() replace a running loop without the old
 * one carrying on.
 */
#include "services/notifications/ready_notifier.h"

#include <cmath>

#include "api/simdjson_dom.h"

namespace vorn::services::notifications {

using platform::NotificationAuthorization;

namespace {
double secondsSince1970(std::chrono::system_clock::time_point t) {
  return std::chrono::duration<double>(t.time_since_epoch()).count();
}
}  // namespace

std::optional<ReadyNotifier::Readiness> ReadyNotifier::Readiness::decode(std::string_view json) {
  using simdjson::SUCCESS;
  // The parser is reused per thread and its texts live only until its next parse, so phase is
  // copied into the result before returning.
  thread_local simdjson::dom::parser parser;
  simdjson::dom::element root;
  if (parser.parse(json.data(), json.size()).get(root) != SUCCESS) return std::nullopt;
  simdjson::dom::object o;
  if (root.get_object().get(o) != SUCCESS) return std::nullopt;
  Readiness r;
  std::string_view phase;
  if (o["phase"].get_string().get(phase) != SUCCESS || o["capped"].get_bool().get(r.capped) != SUCCESS ||
      o["needs_you"].get_int64().get(r.needsYou) != SUCCESS ||
      o["waiting_on_others"].get_int64().get(r.waitingOnOthers) != SUCCESS)
    return std::nullopt;
  r.phase = std::string(phase);
  simdjson::dom::element epoch;
  // A missing or null epoch is accepted as none, but one of another type, such as a text, rejects
  // the whole reading.
  if (o["epoch"].get(epoch) == SUCCESS && !epoch.is_null()) {
    std::int64_t value = 0;
    if (epoch.get_int64().get(value) != SUCCESS) return std::nullopt;
    r.epoch = value;
  }
  return r;
}

ReadyNotifier::ReadyNotifier(Executor& executor, Deps deps) : executor_(executor), deps_(std::move(deps)) {}

std::string ReadyNotifier::state() const {
  return deps_.defaults ? deps_.defaults->string(stateKey).value_or("") : std::string();
}

std::optional<std::int64_t> ReadyNotifier::handledEpoch() const {
  if (!deps_.defaults) return std::nullopt;
  auto value = deps_.defaults->number(epochKey);
  // Below 9.0e15 a double holds whole numbers exactly (the limit is 2^53, about 9.007e15), so the
  // cast loses nothing. Values such as 3.5 or NaN count as no epoch.
  if (!value || !std::isfinite(*value) || *value != std::floor(*value) || std::fabs(*value) > 9.0e15) return std::nullopt;
  return static_cast<std::int64_t>(*value);
}

void ReadyNotifier::start() {
  if (runner_ || !deps_.polls) return;
  const std::uint64_t generation = generation_;
  runner_ = guard_.spawn(executor_, [this, generation]() -> Task<void> { co_await loop(generation); });
}

Task<void> ReadyNotifier::loop(std::uint64_t generation) {
  co_await deps_.sleep(armedDelay);
  while (generation == generation_) {
    const bool idle = co_await check();
    // arm() may have run while check() was waiting; the replaced loop ends here instead of
    // sleeping once more.
    if (generation != generation_) break;
    co_await deps_.sleep(idle ? idleDelay : armedDelay);
  }
}

void ReadyNotifier::arm() {
  const std::string current = state();
  // Only a state that is neither armed nor done passes, so repeated calls neither restart the six
  // hours nor ask for permission again.
  if (current == "armed" || current == "done") return;
  setArmed();
  // A task of its own, so polling starts without waiting for the user's answer to the permission
  // request.
  guard_.spawn(executor_, [this]() -> Task<void> {
    NotificationAuthorization status = co_await deps_.authorization();
    if (status == NotificationAuthorization::notDetermined) co_await deps_.requestAuthorization();
  });
  // The new generation ends the old loop at its next comparison, and cancelling cuts its sleep
  // short. runner_ must be cleared because start() returns early while it is set.
  ++generation_;
  if (runner_) runner_.cancel();
  runner_ = {};
  start();
}

void ReadyNotifier::setArmed() {
  if (deps_.defaults) {
    deps_.defaults->set(stateKey, "armed");
    deps_.defaults->set(armedAtKey, secondsSince1970(deps_.now()));
  }
  waitingFor_.reset();
}

Task<bool> ReadyNotifier::check() {
  std::optional<Readiness> progress = co_await deps_.fetch();
  // Remembers the last epoch seen, so that giving up during a failed fetch can still record which
  // reading was handled.
  if (state() == "armed" && progress && progress->epoch) waitingFor_ = progress->epoch;
  if (state() == "armed") {
    const double armedAt = deps_.defaults ? deps_.defaults->number(armedAtKey).value_or(0) : 0;
    // Tested before completeness, so a reading that completes too late finishes without a
    // notification. Armed at 1000, it still waits at 22600 and gives up just after. Without a
    // stored time there is no limit.
    if (armedAt > 0 && secondsSince1970(deps_.now()) - armedAt > giveUpAfter) {
      finish(progress && progress->epoch ? progress->epoch : waitingFor_);
      co_return true;
    }
  }
  if (progress) {
    if (state() == "armed") {
      if (!progress->complete()) co_return false;
      // Marks the reading done before the waits below, so a refused post or a missing permission
      // does not lead to another attempt.
      finish(progress->epoch);
      if (overlayVisible) co_return true;
      NotificationAuthorization status = co_await deps_.authorization();
      if (status == NotificationAuthorization::authorized || status == NotificationAuthorization::provisional) {
        auto [title, body] = copy(progress->needsYou, progress->waitingOnOthers);
        std::optional<std::string> refused = co_await deps_.post(std::move(title), std::move(body));
        (void)refused;
      }
      co_return true;
    }
    noteFirstRead(*progress);
  }
  // noteFirstRead() may just have armed again, so the state is read afresh; a failed fetch while
  // armed also keeps the short pause.
  co_return state() != "armed";
}

void ReadyNotifier::finish(std::optional<std::int64_t> epoch) {
  if (deps_.defaults) {
    deps_.defaults->set(stateKey, "done");
    if (epoch) deps_.defaults->set(epochKey, *epoch);
  }
  if (onReady) onReady();
}

void ReadyNotifier::noteFirstRead(const Readiness& progress) {
  if (state() != "done" || !progress.epoch) return;
  // With epoch 4 handled, an unfinished epoch 5 arms again, while an already complete epoch 5 is
  // only recorded, without a notification.
  if (handledEpoch() == progress.epoch) return;
  if (!progress.complete()) {
    setArmed();
    return;
  }
  if (deps_.defaults) deps_.defaults->set(epochKey, *progress.epoch);
}

Task<std::optional<ReadyNotifier::Readiness>> ReadyNotifier::fetchProgress(LocalService service) {
  ServiceReply reply = co_await service.get("/onboarding/progress", std::chrono::seconds(8), progressCap);
  if (!reply.ok() || reply.status != 200) co_return std::nullopt;
  co_return Readiness::decode(reply.body);
}

// Counts of zero or less read as nothing. For example, 3 and 1 give "3 things need you, one is
// waiting on others."
std::pair<std::string, std::string> ReadyNotifier::copy(std::int64_t n, std::int64_t w) {
  const std::string title = "Vorn is ready";
  const std::string ws = std::to_string(w);
  const std::string ns = std::to_string(n);
  if (n <= 0) {
    if (w <= 0) return {title, "Nothing needs you right now."};
    if (w == 1) return {title, "Nothing needs you right now; one thing is waiting on others."};
    return {title, "Nothing needs you right now; " + ws + " things are waiting on others."};
  }
  const std::string lead = n == 1 ? std::string("One thing needs you") : ns + " things need you";
  if (w <= 0) return {title, lead + "."};
  if (w == 1) return {title, lead + ", one is waiting on others."};
  return {title, lead + ", " + ws + " are waiting on others."};
}

}  // namespace vorn::services::notifications
