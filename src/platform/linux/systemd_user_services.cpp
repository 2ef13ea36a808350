/*
 * Manages user services by calling systemd's manager object over the session bus. Each operation
 * packs its D-Bus calls into a function that the connection runs on its I/O thread, and the
 * awaiting task turns the resulting CallResult into its own answer. Calls that belong together,
 * such as disabling and reloading, share one function, so no other queued work runs between them.
 * Unregistering additionally listens for a signal to learn when the stop job has ended. Without a
 * connection the operations answer at once.
 */
#include "platform/linux/systemd_user_services.h"

#include <csignal>
#include <systemd/sd-bus.h>

#include "runtime/channel.h"
#include "runtime/race.h"

namespace vorn::platform {

namespace {

constexpr const char* destination = "org.freedesktop.systemd1";
constexpr const char* path = "/org/freedesktop/systemd1";
constexpr const char* manager = "org.freedesktop.systemd1.Manager";

std::string unitOf(const std::string& label) { return label + ".service"; }

// One method call's outcome: the error name and message when it failed.
struct CallResult {
  bool ok = false;
  // False only when the work ran with a null bus. A call that fails on a lost connection leaves
  // this true and shows in the error fields.
  bool reachable = true;
  std::string errorName;
  std::string errorMessage;
  std::string text;      // a string or object path reply
  std::uint32_t number = 0;
};

// r is a negative errno. Failures while building the message never fill the sd-bus error, so the
// name stays empty and the text comes from errno.
void fail(CallResult& result, const sd_bus_error& error, int r) {
  result.ok = false;
  result.errorName = error.name ? error.name : "";
  result.errorMessage = error.message ? error.message : strerror(-r);
}

// Calls a manager method whose arguments are written by append; reads a string or object path
// when the reply holds one.
template <class Append>
CallResult call(sd_bus* bus, const char* member, Append append, const char* replyType = nullptr) {
  CallResult result;
  if (!bus) {
    result.reachable = false;
    result.errorMessage = "the session bus is not reachable";
    return result;
  }
  // Both start as null so that the clean-up at the end also works when an earlier step failed.
  sd_bus_message* request = nullptr;
  sd_bus_message* reply = nullptr;
  sd_bus_error error = SD_BUS_ERROR_NULL;
  int r = sd_bus_message_new_method_call(bus, &request, destination, path, manager, member);
  if (r >= 0) r = append(request);
  // The limit is in microseconds, so this may block the I/O thread for up to 25 seconds, and other
  // queued work waits meanwhile.
  if (r >= 0) r = sd_bus_call(bus, request, 25'000'000, &error, &reply);
  if (r < 0) {
    fail(result, error, r);
  } else {
    result.ok = true;
    if (replyType) {
      const char* text = nullptr;
      // The text points into the reply and is copied before the reply is released. Only one
      // pointer is passed, so replyType must name a single string or object path. A reply that
      // cannot be read leaves text empty with ok still true.
      if (sd_bus_message_read(reply, replyType, &text) >= 0 && text) result.text = text;
    }
  }
  sd_bus_message_unref(request);
  sd_bus_message_unref(reply);
  sd_bus_error_free(&error);
  return result;
}

// Writes a string array with one element, the form in which systemd takes lists of unit files.
int appendUnitList(sd_bus_message* m, const std::string& entry) {
  int r = sd_bus_message_open_container(m, 'a', "s");
  if (r >= 0) r = sd_bus_message_append(m, "s", entry.c_str());
  if (r >= 0) r = sd_bus_message_close_container(m);
  return r;
}

CallResult reload(sd_bus* bus) {
  return call(bus, "Reload", [](sd_bus_message*) { return 0; });
}

}  // namespace

SystemdUserServices::SystemdUserServices(std::shared_ptr<SdBusConnection> bus, VornClock& clock, ShippedUnit shippedUnit)
    : bus_(std::move(bus)), clock_(clock), shippedUnit_(std::move(shippedUnit)) {}

Task<AgentStatus> SystemdUserServices::status(std::string label) {
  if (!bus_) co_return AgentStatus::notFound;
  std::string unit = unitOf(label);
  std::function<CallResult(sd_bus*)> work = [unit](sd_bus* bus) {
    return call(bus, "GetUnitFileState", [&](sd_bus_message* m) { return sd_bus_message_append(m, "s", unit.c_str()); },
                "s");
  };
  CallResult result = co_await bus_->run<CallResult>(std::move(work));
  if (result.ok) {
    const std::string& state = result.text;
    // The runtime variants last until reboot but count the same here. States not named below, such
    // as "disabled" or "static", give notRegistered.
    if (state == "enabled" || state == "enabled-runtime" || state == "linked" || state == "linked-runtime")
      co_return AgentStatus::enabled;
    if (state == "masked" || state == "masked-runtime") co_return AgentStatus::requiresApproval;
    co_return AgentStatus::notRegistered;
  }
  // Any failed query ends up here, so the shipped file decides between notRegistered and notFound.
  // With the error code, a path that cannot be examined counts as absent instead of throwing.
  std::error_code ec;
  bool shipped = shippedUnit_ && std::filesystem::exists(shippedUnit_(label), ec);
  co_return shipped ? AgentStatus::notRegistered : AgentStatus::notFound;
}

Task<std::optional<std::string>> SystemdUserServices::registerAgent(std::string label) {
  if (!bus_) co_return std::string("the session bus is not reachable");
  // A shipped unit is passed by its path, which lets systemd link a file outside its search
  // directories; otherwise the plain unit name is used.
  std::string file = shippedUnit_ ? shippedUnit_(label).string() : unitOf(label);
  std::function<CallResult(sd_bus*)> work = [file](sd_bus* bus) {
    CallResult enabled = call(bus, "EnableUnitFiles", [&](sd_bus_message* m) {
      int r = appendUnitList(m, file);
      // The two flags are runtime and force: the change is persistent, and existing conflicting
      // links are not replaced.
      if (r >= 0) r = sd_bus_message_append(m, "bb", 0, 0);
      return r;
    });
    if (!enabled.ok) return enabled;
    // Enabling only changes links on disk; the reload makes the manager read them. The unit is not
    // started here.
    return reload(bus);
  };
  CallResult result = co_await bus_->run<CallResult>(std::move(work));
  if (result.ok) co_return std::nullopt;
  co_return result.errorMessage;
}

Task<std::optional<std::string>> SystemdUserServices::unregisterAndWait(std::string label,
                                                                        std::chrono::nanoseconds timeout) {
  if (!bus_) co_return std::string("the session bus is not reachable");
  std::string unit = unitOf(label);
  // JobRemoved of the stop job, fed from the bus thread.
  Channel<std::string> removed = makeChannel<std::string>(BufferPolicy::unbounded());
  // The match is queued before the stop request, so the job's signal cannot slip by. The handle
  // must live until the wait ends, since dropping it removes the match.
  SdBusConnection::Match match = bus_->addMatch(
      "type='signal',interface='org.freedesktop.systemd1.Manager',member='JobRemoved'",
      [tx = removed.sender](sd_bus_message* m) mutable {
        std::uint32_t id = 0;
        const char *job = nullptr, *unitName = nullptr, *result = nullptr;
        // The signal carries job id, job path, unit name and result. The job path identifies the
        // job; its result is not looked at, so a job that ended in failure also ends the wait.
        if (sd_bus_message_read(m, "uoss", &id, &job, &unitName, &result) >= 0 && job) tx.send(job);
      });
  std::function<CallResult(sd_bus*)> work = [unit](sd_bus* bus) {
    // systemd sends most manager signals only while some client is subscribed, so this precedes
    // the stop. Its outcome is ignored.
    call(bus, "Subscribe", [](sd_bus_message*) { return 0; });
    return call(bus, "StopUnit", [&](sd_bus_message* m) { return sd_bus_message_append(m, "ss", unit.c_str(), "replace"); },
                "o");
  };
  // The reply holds the path of the queued stop job; the service may still be running at this
  // point.
  CallResult stop = co_await bus_->run<CallResult>(std::move(work));
  std::function<CallResult(sd_bus*)> disableWork = [unit](sd_bus* bus) {
    CallResult result = call(bus, "DisableUnitFiles", [&](sd_bus_message* m) {
      int r = appendUnitList(m, unit);
      if (r >= 0) r = sd_bus_message_append(m, "b", 0);
      return r;
    });
    if (!result.ok) return result;
    return reload(bus);
  };
  // Disabling goes ahead whatever the stop returned, and its failure is the one reported.
  CallResult disabled = co_await bus_->run<CallResult>(std::move(disableWork));
  if (!disabled.ok) co_return disabled.errorMessage;
  if (!stop.ok || stop.text.empty()) co_return std::nullopt;  // nothing was running

  std::string job = stop.text;
  // JobRemoved arrives for other units' jobs too, so paths are compared until the wanted one
  // appears. Signals received while the disable ran are waiting in the channel. The lambdas take
  // parameters instead of captures because a coroutine's captures stay in the lambda object, not
  // in its frame.
  auto waitForJob = [](Receiver<std::string>& rx, std::string wanted) -> Task<bool> {
    while (auto path = co_await rx.next())
      if (*path == wanted) co_return true;
    co_return false;
  };
  auto deadline = [](VornClock& clock, std::chrono::nanoseconds limit) -> Task<bool> {
    co_await clock.sleep(limit);
    co_return false;
  };
  Task<bool> finished = waitForJob(removed.receiver, job);
  // The time-out covers only this wait; the stop and disable calls above are not counted in it.
  Task<bool> timedOut = deadline(clock_, timeout);
  bool done = co_await firstOf(std::move(finished), std::move(timedOut));
  if (!done) co_return std::string("unregistering did not finish");
  co_return std::nullopt;
}

// Requests a stop and returns once systemd has answered, without waiting for the job. The unit
// stays enabled, and a failure is dropped.
Task<void> SystemdUserServices::bootout(std::string label) {
  if (!bus_) co_return;
  std::string unit = unitOf(label);
  std::function<CallResult(sd_bus*)> work = [unit](sd_bus* bus) {
    return call(bus, "StopUnit", [&](sd_bus_message* m) { return sd_bus_message_append(m, "ss", unit.c_str(), "replace"); });
  };
  co_await bus_->run<CallResult>(std::move(work));
}

// Removes the persistent enablement but does not stop a running service. A failed disable skips
// the reload, and the result is not passed on.
Task<void> SystemdUserServices::disable(std::string label) {
  if (!bus_) co_return;
  std::string unit = unitOf(label);
  std::function<CallResult(sd_bus*)> work = [unit](sd_bus* bus) {
    CallResult result = call(bus, "DisableUnitFiles", [&](sd_bus_message* m) {
      int r = appendUnitList(m, unit);
      if (r >= 0) r = sd_bus_message_append(m, "b", 0);
      return r;
    });
    return result.ok ? reload(bus) : result;
  };
  co_await bus_->run<CallResult>(std::move(work));
}

Task<void> SystemdUserServices::terminate(std::string label) {
  if (!bus_) co_return;
  std::string unit = unitOf(label);
  std::function<CallResult(sd_bus*)> work = [unit](sd_bus* bus) {
    // "main" limits the signal to the service's main process, leaving its other processes alone.
    // The reply does not mean that the process has exited.
    return call(bus, "KillUnit",
                [&](sd_bus_message* m) { return sd_bus_message_append(m, "ssi", unit.c_str(), "main", SIGTERM); });
  };
  co_await bus_->run<CallResult>(std::move(work));
}

Task<std::optional<int>> SystemdUserServices::runningPID(std::string label) {
  if (!bus_) co_return std::nullopt;
  std::string unit = unitOf(label);
  std::function<std::uint32_t(sd_bus*)> work = [unit](sd_bus* bus) -> std::uint32_t {
    // GetUnit finds only units that systemd has loaded, and it does not load one. An unloaded unit
    // thus yields 0.
    CallResult loaded =
        call(bus, "GetUnit", [&](sd_bus_message* m) { return sd_bus_message_append(m, "s", unit.c_str()); }, "o");
    if (!loaded.ok || loaded.text.empty()) return 0;
    std::uint32_t value = 0;
    sd_bus_error error = SD_BUS_ERROR_NULL;
    // MainPID is 0 when the service has no main process, so 0 can stand for every case without a
    // PID, including a failed read.
    if (sd_bus_get_property_trivial(bus, destination, loaded.text.c_str(), "org.freedesktop.systemd1.Service", "MainPID",
                                    &error, 'u', &value) < 0)
      value = 0;
    sd_bus_error_free(&error);
    return value;
  };
  std::uint32_t pid = co_await bus_->run<std::uint32_t>(std::move(work));
  if (pid == 0) co_return std::nullopt;
  co_return static_cast<int>(pid);
}

Task<KickstartResult> SystemdUserServices::kickstart(std::string label) {
  if (!bus_) co_return KickstartResult::unreachable;
  std::string unit = unitOf(label);
  std::function<CallResult(sd_bus*)> work = [unit](sd_bus* bus) {
    return call(bus, "StartUnit", [&](sd_bus_message* m) { return sd_bus_message_append(m, "ss", unit.c_str(), "replace"); },
                "o");
  };
  CallResult result = co_await bus_->run<CallResult>(std::move(work));
  // A reply means that the start job was queued, not that the service has come up.
  if (result.ok) co_return KickstartResult::started;
  // The bus reports ServiceUnknown when no systemd manager owns the name, so it is grouped with a
  // missing bus.
  if (!result.reachable || result.errorName == "org.freedesktop.DBus.Error.ServiceUnknown" ||
      result.errorName == "org.freedesktop.DBus.Error.NoReply")
    co_return KickstartResult::unreachable;
  // These errors mean that the unit file is missing or could not be loaded. An error outside both
  // groups, such as AccessDenied, gives failed.
  if (result.errorName == "org.freedesktop.systemd1.NoSuchUnit" || result.errorName == "org.freedesktop.systemd1.LoadFailed" ||
      result.errorName == "org.freedesktop.DBus.Error.FileNotFound")
    co_return KickstartResult::notLoaded;
  co_return KickstartResult::failed;
}

}  // namespace vorn::platform
