/*
 * Runs a D-Bus connection on a thread of its own. Callers append work under the mutex and write to
 * an eventfd; the loop wakes, takes the whole queue, runs it in order against the bus, then lets
 * sd-bus process traffic and polls both descriptors. While the thread runs, only queued work
 * changes the map of matches, so the map needs no lock. Closing sets a flag under the same mutex,
 * joins the thread and only then releases the slots and the bus.
 */
#include "platform/linux/sd_bus_connection.h"

#include <cerrno>
#include <poll.h>
#include <sys/eventfd.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include "runtime/log.h"

namespace vorn::platform {

namespace {

const log::Logger& logger() {
  static const log::Logger instance("com.vorn.app", "dbus");
  return instance;
}

void logOnce(bool& done, std::string_view line) {
  if (done) return;
  done = true;
  logger().notice(line);
}

}  // namespace

SdBusConnection::Match& SdBusConnection::Match::operator=(Match&& other) noexcept {
  if (this != &other) {
    reset();
    connection_ = std::move(other.connection_);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

void SdBusConnection::Match::reset() {
  if (!id_) return;
  if (auto connection = connection_.lock()) {
    std::uint64_t id = id_;
    // Work with a bus runs on the I/O thread while the connection lives (its destructor joins
    // the thread), so it may use the raw pointer; a null bus means it is closing.
    SdBusConnection* c = connection.get();
    // Removal is queued even when a handler drops its own match, so the entry is not freed while
    // that handler runs.
    connection->post([c, id](sd_bus* bus) {
      if (!bus) return;
      auto it = c->matches_.find(id);
      if (it != c->matches_.end()) {
        // The slot goes first: sd-bus holds the raw entry pointer as userdata until the slot is
        // released.
        sd_bus_slot_unref(it->second->slot);
        c->matches_.erase(it);
      }
    });
  }
  id_ = 0;
}

std::shared_ptr<SdBusConnection> SdBusConnection::open(Bus which, std::string* reason) {
  static bool sessionLogged = false, systemLogged = false;
  sd_bus* bus = nullptr;
  int r = which == Bus::session ? sd_bus_open_user(&bus) : sd_bus_open_system(&bus);
  if (r < 0) {
    if (reason) *reason = std::string(which == Bus::session ? "no session bus: " : "no system bus: ") + strerror(-r);
    logOnce(which == Bus::session ? sessionLogged : systemLogged,
            std::string(which == Bus::session ? "session" : "system") + " bus unavailable: " + strerror(-r));
    return nullptr;
  }
  return std::shared_ptr<SdBusConnection>(new SdBusConnection(bus));
}

std::shared_ptr<SdBusConnection> SdBusConnection::openAddress(const std::string& address, bool isBusClient) {
  sd_bus* bus = nullptr;
  if (sd_bus_new(&bus) < 0) return nullptr;
  if (sd_bus_set_address(bus, address.c_str()) < 0 || sd_bus_set_bus_client(bus, isBusClient) < 0 ||
      sd_bus_start(bus) < 0) {
    sd_bus_unref(bus);
    return nullptr;
  }
  return std::shared_ptr<SdBusConnection>(new SdBusConnection(bus));
}

SdBusConnection::SdBusConnection(sd_bus* bus) : bus_(bus) {
  // The eventfd and the unique name are set before the thread starts and do not change while it
  // runs, so both are read without the mutex.
  wakeFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  const char* unique = nullptr;
  if (sd_bus_get_unique_name(bus_, &unique) >= 0 && unique) uniqueName_ = unique;
  thread_ = std::thread([this] { loop(); });
}

SdBusConnection::~SdBusConnection() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake();
  if (thread_.joinable()) thread_.join();
  for (auto& [id, entry] : matches_) sd_bus_slot_unref(entry->slot);
  matches_.clear();
  sd_bus_flush_close_unref(bus_);
  if (wakeFd_ >= 0) ::close(wakeFd_);
}

std::string SdBusConnection::uniqueName() const { return uniqueName_; }

void SdBusConnection::wake() {
  std::uint64_t one = 1;
  // Writes add to the eventfd's counter: several wakes before a read merge into one, and a wake
  // sent before poll() starts still ends that poll at once.
  if (wakeFd_ >= 0) (void)!::write(wakeFd_, &one, sizeof one);
}

void SdBusConnection::post(Work work) {
  bool closing;
  {
    std::lock_guard lock(mutex_);
    closing = stopping_;
    if (!closing) queue_.push_back(std::move(work));
  }
  // Once closing, the work runs here on the caller's thread, outside the mutex.
  if (closing) {
    work(nullptr);
    return;
  }
  wake();
}

int SdBusConnection::onMatch(sd_bus_message* message, void* userdata, void*) {
  auto* entry = static_cast<MatchEntry*>(userdata);
  if (entry && entry->handler) entry->handler(message);
  return 0;
}

SdBusConnection::Match SdBusConnection::addMatch(std::string rule, SignalHandler handler) {
  std::uint64_t id;
  {
    std::lock_guard lock(mutex_);
    id = nextMatch_++;
  }
  // std::function needs a copyable callable, so a shared_ptr wraps the move-only unique_ptr. The
  // entry keeps its heap address when it moves into the map, which keeps the userdata pointer
  // valid.
  auto entry = std::make_shared<std::unique_ptr<MatchEntry>>(std::make_unique<MatchEntry>());
  (*entry)->handler = std::move(handler);
  std::weak_ptr<SdBusConnection> weak = weak_from_this();
  SdBusConnection* self = this;
  post([self, id, rule = std::move(rule), entry](sd_bus* bus) mutable {
    if (!bus) return;
    MatchEntry* raw = entry->get();
    int r = sd_bus_add_match(bus, &raw->slot, rule.c_str(),
                             reinterpret_cast<sd_bus_message_handler_t>(&SdBusConnection::onMatch), raw);
    if (r < 0) {
      logger().error("cannot add a bus match: " + std::string(strerror(-r)));
      return;
    }
    self->matches_[id] = std::move(*entry);
  });
  // The handle may return before the rule is installed. A later reset is queued behind the add, so
  // it finds the entry unless adding failed.
  return Match(weak, id);
}

void SdBusConnection::loop() {
  bool lost = false;
  while (true) {
    std::deque<Work> work;
    bool stopping;
    {
      std::lock_guard lock(mutex_);
      work.swap(queue_);
      stopping = stopping_;
    }
    for (auto& job : work) job(bus_);
    if (stopping) {
      // Work queued after the last swap runs with a null bus.
      std::deque<Work> rest;
      {
        std::lock_guard lock(mutex_);
        rest.swap(queue_);
      }
      for (auto& job : rest) job(nullptr);
      return;
    }
    int r = sd_bus_process(bus_, nullptr);
    // A positive result means sd-bus made progress and may have more to do; polling now could
    // sleep on messages already buffered.
    if (r > 0) continue;
    if (r < 0 && r != -EINTR) {
      // The connection is gone: keep answering work (with errors from the bus) until closed.
      if (!lost) {
        lost = true;
        logger().error("bus connection lost: " + std::string(strerror(-r)));
      }
      // Only the eventfd is watched from here on, so the thread sleeps until post() or the
      // destructor wakes it.
      pollfd only{wakeFd_, POLLIN, 0};
      ::poll(&only, 1, -1);
      std::uint64_t value;
      (void)!::read(wakeFd_, &value, sizeof value);
      continue;
    }
    pollfd fds[2] = {{sd_bus_get_fd(bus_), static_cast<short>(sd_bus_get_events(bus_)), 0}, {wakeFd_, POLLIN, 0}};
    std::uint64_t usec = 0;
    int timeout = -1;
    if (sd_bus_get_timeout(bus_, &usec) >= 0 && usec != UINT64_MAX) {
      struct timespec now {};
      clock_gettime(CLOCK_MONOTONIC, &now);
      std::uint64_t nowUsec = static_cast<std::uint64_t>(now.tv_sec) * 1000000u + static_cast<std::uint64_t>(now.tv_nsec) / 1000u;
      // sd-bus gives an absolute monotonic time in microseconds. The remainder is rounded up, so
      // 1500 µs left polls for 2 ms rather than waking early; the cap of 60000 ms keeps the cast
      // in range, and the next pass computes the rest.
      timeout = usec <= nowUsec ? 0 : static_cast<int>(std::min<std::uint64_t>((usec - nowUsec + 999) / 1000, 60000));
    }
    ::poll(fds, 2, timeout);
    if (fds[1].revents & POLLIN) {
      std::uint64_t value;
      (void)!::read(wakeFd_, &value, sizeof value);
    }
  }
}

}  // namespace vorn::platform
