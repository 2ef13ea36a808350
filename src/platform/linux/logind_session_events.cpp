/*
 * Turns logind's sleep and shutdown signals and the screen saver's changes into signals emitted on
 * the main executor, and hands out sleep delays. Bus handlers decode the value and post; the
 * posted task checks a shared alive flag before touching the object. The saver's state takes a
 * shorter path: it is stored directly from the bus's side in a shared value that displayIsAwake()
 * reads.
 */
#include "platform/linux/logind_session_events.h"

#include <fcntl.h>
#include <mutex>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include "runtime/log.h"

namespace vorn::platform {

namespace {

const log::Logger& logger() {
  static const log::Logger instance("com.vorn.app", "session");
  return instance;
}

// The inhibitor's descriptor arrives from the bus thread; releasing before it came closes it on
// arrival.
struct DelayState {
  std::mutex mutex;
  int fd = -1;
  // Stays true once set, so one DelayState serves a single delay.
  bool released = false;
  // Takes ownership of descriptor; -1 means none was obtained. If release() ran first, a
  // descriptor such as 7 is closed here at once instead of being stored with nobody left to close
  // it.
  void arrive(int descriptor) {
    std::lock_guard lock(mutex);
    if (released) {
      if (descriptor >= 0) ::close(descriptor);
    } else {
      fd = descriptor;
    }
  }
  void release() {
    std::lock_guard lock(mutex);
    released = true;
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
};

// Destroying this object ends the delay. The state is shared with the task on the bus, which may
// still be waiting for logind's answer at that time.
class InhibitorDelay final : public SleepDelay {
 public:
  explicit InhibitorDelay(std::shared_ptr<DelayState> state) : state_(std::move(state)) {}
  ~InhibitorDelay() override { state_->release(); }

 private:
  std::shared_ptr<DelayState> state_;
};

// Leaves value untouched on failure. The int is needed because sd-bus writes a D-Bus boolean as
// one.
bool readBool(sd_bus_message* message, bool& value) {
  int raw = 0;
  if (sd_bus_message_read(message, "b", &raw) < 0) return false;
  value = raw != 0;
  return true;
}

}  // namespace

std::unique_ptr<LogindSessionEvents> LogindSessionEvents::make(std::shared_ptr<SdBusConnection> system,
                                                               std::shared_ptr<SdBusConnection> session,
                                                               std::shared_ptr<ExecutorCore> main,
                                                               std::function<bool()> screenExists) {
  std::unique_ptr<LogindSessionEvents> events(
      new LogindSessionEvents(std::move(system), std::move(session), std::move(main), std::move(screenExists)));
  events->subscribe();
  return events;
}

LogindSessionEvents::LogindSessionEvents(std::shared_ptr<SdBusConnection> system,
                                         std::shared_ptr<SdBusConnection> session, std::shared_ptr<ExecutorCore> main,
                                         std::function<bool()> screenExists)
    : system_(std::move(system)), session_(std::move(session)), main_(std::move(main)),
      screenExists_(std::move(screenExists)) {
  if (!system_) logger().notice("logind is not reachable: no sleep, wake or shutdown events");
}

// The flag is cleared before the subscriptions go, so tasks already posted emit nothing. It is a
// plain bool read by tasks on main_, so destruction belongs on that executor.
LogindSessionEvents::~LogindSessionEvents() {
  *alive_ = false;
  matches_.clear();
}

void LogindSessionEvents::subscribe() {
  std::weak_ptr<bool> alive = alive_;
  // Builds a handler for one of this object's signals. The signal is captured by reference and
  // dies with the object, so the posted task must check the flag before emitting.
  auto forward = [this, alive, main = main_](Signal<bool>& signal) {
    return [&signal, alive, main](sd_bus_message* message) {
      bool value = false;
      if (!readBool(message, value)) return;
      main->post([&signal, alive, value] {
        if (auto live = alive.lock(); live && *live) signal.emit(value);
      });
    };
  };
  if (system_) {
    matches_.push_back(system_->addMatch(
        "type='signal',sender='org.freedesktop.login1',interface='org.freedesktop.login1.Manager',member='PrepareForSleep'",
        forward(sleep_)));
    matches_.push_back(system_->addMatch(
        "type='signal',sender='org.freedesktop.login1',interface='org.freedesktop.login1.Manager',member='PrepareForShutdown'",
        forward(shutdown_)));
  }
  if (session_) {
    auto active = screenSaverActive_;
    for (const char* interface : {"org.freedesktop.ScreenSaver", "org.gnome.ScreenSaver"}) {
      matches_.push_back(session_->addMatch(
          std::string("type='signal',interface='") + interface + "',member='ActiveChanged'",
          [this, alive, active, main = main_](sd_bus_message* message) {
            bool value = false;
            if (!readBool(message, value)) return;
            // Stored before anything is posted, so displayIsAwake() can see the change ahead of
            // the main executor's next task.
            active->store(value);
            // Only the saver's end is announced through screens_; its start just changes the
            // stored state.
            if (value) return;
            main->post([this, alive] {
              if (auto live = alive.lock(); live && *live) screens_.emit();
            });
          }));
    }
    // The saver's state now; no answer leaves it inactive.
    session_->post([active](sd_bus* bus) {
      if (!bus) return;
      for (const char* name : {"org.freedesktop.ScreenSaver", "org.gnome.ScreenSaver"}) {
        sd_bus_message* reply = nullptr;
        sd_bus_error error = SD_BUS_ERROR_NULL;
        // The object path follows from the name: "org.gnome.ScreenSaver" gives
        // "/org/gnome/ScreenSaver".
        std::string path = std::string("/") + name;
        for (char& c : path)
          if (c == '.') c = '/';
        int r = sd_bus_call_method(bus, name, path.c_str(), name, "GetActive", &error, &reply, "");
        bool value = false;
        // The first service that answers decides, even with false; the second is asked only when
        // the first gives no readable reply.
        if (r >= 0 && readBool(reply, value)) {
          active->store(value);
          sd_bus_message_unref(reply);
          sd_bus_error_free(&error);
          return;
        }
        sd_bus_message_unref(reply);
        sd_bus_error_free(&error);
      }
    });
  }
}

// Returns before logind has answered. Null means there is no system bus; a refused request still
// gives an object, one that holds no descriptor.
std::unique_ptr<SleepDelay> LogindSessionEvents::takeSleepDelay(std::string why) {
  if (!system_) return nullptr;
  auto state = std::make_shared<DelayState>();
  system_->post([state, why = std::move(why)](sd_bus* bus) {
    if (!bus) {
      state->arrive(-1);
      return;
    }
    sd_bus_message* reply = nullptr;
    sd_bus_error error = SD_BUS_ERROR_NULL;
    int r = sd_bus_call_method(bus, "org.freedesktop.login1", "/org/freedesktop/login1", "org.freedesktop.login1.Manager",
                               "Inhibit", &error, &reply, "ssss", "sleep", "Vorn", why.c_str(), "delay");
    int fd = -1;
    if (r >= 0) {
      int received = -1;
      if (sd_bus_message_read(reply, "h", &received) >= 0 && received >= 0)
        fd = ::fcntl(received, F_DUPFD_CLOEXEC, 3);
    } else {
      logger().notice(std::string("logind refused a sleep delay: ") + (error.message ? error.message : "unknown"));
    }
    sd_bus_message_unref(reply);
    sd_bus_error_free(&error);
    state->arrive(fd);
  });
  return std::make_unique<InhibitorDelay>(state);
}

bool LogindSessionEvents::displayIsAwake() const {
  // Without a screenExists_ callback, a screen is taken to exist and the saver alone decides.
  if (screenExists_ && !screenExists_()) return false;
  return !screenSaverActive_->load();
}

}  // namespace vorn::platform
