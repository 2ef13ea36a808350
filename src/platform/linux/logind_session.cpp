/*
 * Keeps the login session's lock and activity state and passes on sleep, shutdown and screen saver
 * signals. The constructor finds the session path first, because the match rules for the session
 * are built from it, then reads the starting state and subscribes. Signal handlers only decode the
 * message and post to the executor, where applyChange() or a callback runs on the owner. The
 * shared Inner links the two sides and holds the shutdown inhibitor's descriptor under a mutex.
 */
#include "platform/linux/logind_session.h"

#include <systemd/sd-bus.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstring>

#include "runtime/log.h"

namespace vorn::platform {

namespace {
constexpr const char* kLogin1 = "org.freedesktop.login1";
constexpr const char* kManagerPath = "/org/freedesktop/login1";
constexpr const char* kManager = "org.freedesktop.login1.Manager";
constexpr const char* kSession = "org.freedesktop.login1.Session";
}  // namespace

// Lives on the I/O threads' side; the main thread sees it only through posts.
struct LogindSession::Inner {
  LogindSession* owner = nullptr;  // main thread only, cleared when the owner goes
  Executor* executor = nullptr;
  std::string sessionPath;
  // Guards inhibitFd, which is set on the bus's side and closed by the caller of
  // releaseShutdownDelay().
  std::mutex mutex;
  int inhibitFd = -1;

  // Queues fn for the owner. The task holds Inner weakly and checks owner when it runs, so one
  // still queued when the owner goes does nothing.
  template <class F>
  void post(F fn) {
    executor->post([weak = weak_from_this(), fn = std::move(fn)]() mutable {
      if (auto self = weak.lock(); self && self->owner) fn(*self->owner);
    });
  }
  std::weak_ptr<Inner> weak_from_this() { return self; }
  // Set by the constructor right after make_shared and before any subscription; while it is empty,
  // each posted task would find nothing to lock and be dropped.
  std::weak_ptr<Inner> self;
};

namespace {

// Empty when the property cannot be read, which keeps "unknown" apart from "false". sd-bus stores
// a D-Bus boolean in an int, so value must not be a bool.
std::optional<bool> readBool(sd_bus* bus, const std::string& path, const char* property) {
  sd_bus_error error = SD_BUS_ERROR_NULL;
  int value = 0;
  const int r = sd_bus_get_property_trivial(bus, kLogin1, path.c_str(), kSession, property, &error, 'b', &value);
  sd_bus_error_free(&error);
  if (r < 0) return std::nullopt;
  return value != 0;
}

// Asks logind which session this process belongs to. When that gives no path, logind's "auto"
// alias stands in, so the result is never empty.
std::string findSession(sd_bus* bus) {
  sd_bus_error error = SD_BUS_ERROR_NULL;
  sd_bus_message* reply = nullptr;
  std::string path;
  if (sd_bus_call_method(bus, kLogin1, kManagerPath, kManager, "GetSessionByPID", &error, &reply, "u",
                         static_cast<std::uint32_t>(getpid())) >= 0) {
    const char* p = nullptr;
    if (sd_bus_message_read(reply, "o", &p) >= 0 && p) path = p;
  }
  sd_bus_error_free(&error);
  sd_bus_message_unref(reply);
  return path.empty() ? std::string("/org/freedesktop/login1/session/auto") : path;
}

// Reads the interface name and then the a{sv} dictionary of changed properties. With LockedHint =
// true alone in it, locked becomes true and active stays empty, so applyChange() leaves the
// activity state as it was. A read error drops the whole message.
int onProperties(sd_bus_message* message, void* userdata, sd_bus_error*) {
  auto* inner = static_cast<LogindSession::Inner*>(userdata);
  const char* interface = nullptr;
  if (sd_bus_message_read(message, "s", &interface) < 0) return 0;
  if (sd_bus_message_enter_container(message, 'a', "{sv}") < 0) return 0;
  std::optional<bool> locked;
  std::optional<bool> active;
  while (sd_bus_message_enter_container(message, 'e', "sv") > 0) {
    const char* name = nullptr;
    if (sd_bus_message_read(message, "s", &name) < 0) return 0;
    const bool wanted = name && (std::strcmp(name, "LockedHint") == 0 || std::strcmp(name, "Active") == 0);
    int value = 0;
    if (wanted && sd_bus_message_enter_container(message, 'v', "b") > 0) {
      if (sd_bus_message_read(message, "b", &value) < 0) return 0;
      sd_bus_message_exit_container(message);
      (std::strcmp(name, "LockedHint") == 0 ? locked : active) = value != 0;
    } else if (sd_bus_message_skip(message, "v") < 0) {
      return 0;
    }
    sd_bus_message_exit_container(message);
  }
  if (locked || active) {
    inner->post([locked, active](LogindSession& owner) { owner.applyChange(locked, active); });
  }
  return 0;
}

// The value comes from which signal was subscribed, not from the message, so the template
// parameter carries it.
template <bool Locked>
int onLockSignal(sd_bus_message*, void* userdata, sd_bus_error*) {
  static_cast<LogindSession::Inner*>(userdata)->post([](LogindSession& owner) { owner.applyChange(Locked, std::nullopt); });
  return 0;
}

// logind sends true before the machine sleeps and false after it wakes. The callback is looked up
// when the task runs, so one set or cleared in the meantime counts.
int onSleep(sd_bus_message* message, void* userdata, sd_bus_error*) {
  int starting = 0;
  if (sd_bus_message_read(message, "b", &starting) < 0) return 0;
  static_cast<LogindSession::Inner*>(userdata)->post([starting](LogindSession& owner) {
    if (owner.onPrepareForSleep) owner.onPrepareForSleep(starting != 0);
  });
  return 0;
}

int onShutdown(sd_bus_message* message, void* userdata, sd_bus_error*) {
  int starting = 0;
  if (sd_bus_message_read(message, "b", &starting) < 0) return 0;
  static_cast<LogindSession::Inner*>(userdata)->post([starting](LogindSession& owner) {
    if (owner.onPrepareForShutdown) owner.onPrepareForShutdown(starting != 0);
  });
  return 0;
}

int onScreenSaver(sd_bus_message* message, void* userdata, sd_bus_error*) {
  int active = 0;
  if (sd_bus_message_read(message, "b", &active) < 0) return 0;
  static_cast<LogindSession::Inner*>(userdata)->post([active](LogindSession& owner) {
    if (owner.onScreenSaverActive) owner.onScreenSaverActive(active != 0);
  });
  return 0;
}

}  // namespace

namespace {

// A null sender leaves that clause out, as for the screen saver, so the signal is accepted from
// whichever service emits it.
std::string signalRule(const char* sender, const std::string& path, const char* interface, const char* member) {
  std::string rule = "type='signal'";
  if (sender) rule += std::string(",sender='") + sender + "'";
  return rule + ",path='" + path + "',interface='" + interface + "',member='" + member + "'";
}

// Adapts a plain sd-bus callback to the connection's handler type. The lambda shares ownership of
// Inner, which keeps the raw userdata pointer valid for as long as the handler exists.
template <int (*Handler)(sd_bus_message*, void*, sd_bus_error*)>
SdBusConnection::SignalHandler forward(const std::shared_ptr<LogindSession::Inner>& inner) {
  return [inner](sd_bus_message* message) { Handler(message, inner.get(), nullptr); };
}

}  // namespace

LogindSession::LogindSession(std::shared_ptr<SdBusConnection> system, std::shared_ptr<SdBusConnection> session,
                             Executor& executor)
    : system_(std::move(system)), session_(std::move(session)), inner_(std::make_shared<Inner>()) {
  inner_->owner = this;
  inner_->self = inner_;
  inner_->executor = &executor;
  if (system_) {
    // Synchronous at start: the state is known before the first question.
    system_->call<int>([this](sd_bus* bus) {
      // Without a bus the session path stays empty and both state values stay unknown.
      if (!bus) return 0;
      inner_->sessionPath = findSession(bus);
      state_.lockedHint = readBool(bus, inner_->sessionPath, "LockedHint");
      state_.active = readBool(bus, inner_->sessionPath, "Active");
      return 0;
    });
    const std::string path = inner_->sessionPath;
    matches_.push_back(system_->addMatch(signalRule(kLogin1, path, "org.freedesktop.DBus.Properties", "PropertiesChanged"),
                                         forward<onProperties>(inner_)));
    matches_.push_back(system_->addMatch(signalRule(kLogin1, path, kSession, "Lock"), forward<onLockSignal<true>>(inner_)));
    matches_.push_back(system_->addMatch(signalRule(kLogin1, path, kSession, "Unlock"), forward<onLockSignal<false>>(inner_)));
    matches_.push_back(system_->addMatch(signalRule(kLogin1, kManagerPath, kManager, "PrepareForSleep"), forward<onSleep>(inner_)));
    matches_.push_back(
        system_->addMatch(signalRule(kLogin1, kManagerPath, kManager, "PrepareForShutdown"), forward<onShutdown>(inner_)));
  }
  if (session_) {
    matches_.push_back(session_->addMatch(
        signalRule(nullptr, "/org/freedesktop/ScreenSaver", "org.freedesktop.ScreenSaver", "ActiveChanged"),
        forward<onScreenSaver>(inner_)));
  }
}

// An empty argument means "not reported" and changes nothing. State is stored before its callback,
// so a callback reading state() sees the new value. Equal values are not filtered: a Lock signal
// followed by LockedHint = true calls onLockChanged(true) twice.
void LogindSession::applyChange(std::optional<bool> locked, std::optional<bool> active) {
  if (locked) {
    state_.lockedHint = locked;
    if (onLockChanged) onLockChanged(*locked);
  }
  if (active) {
    state_.active = active;
    if (onActiveChanged) onActiveChanged(*active);
  }
}

LogindSession::~LogindSession() {
  // Subscriptions end first, then clearing owner turns tasks already queued into no-ops. Since
  // those tasks read owner without a lock, destruction belongs on the executor's thread.
  matches_.clear();
  inner_->owner = nullptr;
  releaseShutdownDelay();
}

void LogindSession::takeShutdownDelay() {
  if (!system_) return;
  system_->post([inner = inner_](sd_bus* bus) {
    if (!bus) return;
    std::lock_guard lock(inner->mutex);
    // A delay already held is kept, so repeated requests do not replace or leak its descriptor.
    if (inner->inhibitFd >= 0) return;
    sd_bus_error error = SD_BUS_ERROR_NULL;
    sd_bus_message* reply = nullptr;
    if (sd_bus_call_method(bus, kLogin1, kManagerPath, kManager, "Inhibit", &error, &reply, "ssss", "shutdown", "Vorn",
                           "Vorn records how it was closed", "delay") >= 0) {
      int fd = -1;
      // The received descriptor belongs to the reply and is closed with it, so a duplicate is
      // kept. It is numbered 3 or higher, clear of the standard streams, and is not inherited by
      // programs started with exec.
      if (sd_bus_message_read(reply, "h", &fd) >= 0 && fd >= 0) inner->inhibitFd = fcntl(fd, F_DUPFD_CLOEXEC, 3);
    } else {
      log::systemLog(std::string("Vorn: no shutdown delay: ") + (error.message ? error.message : "refused"));
    }
    sd_bus_error_free(&error);
    sd_bus_message_unref(reply);
  });
}

void LogindSession::releaseShutdownDelay() {
  std::lock_guard lock(inner_->mutex);
  // Closing the descriptor is what ends the delay. Resetting it to -1 makes a second release
  // harmless, such as the destructor's after an explicit one.
  if (inner_->inhibitFd >= 0) {
    ::close(inner_->inhibitFd);
    inner_->inhibitFd = -1;
  }
}

}  // namespace vorn::platform
