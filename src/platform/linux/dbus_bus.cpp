/*
 * Serves one sd-bus connection from a poll loop on its own thread. run() queues work under the
 * mutex and writes to an eventfd; the loop then takes the queue, processes messages and sleeps
 * until the bus, the eventfd or an sd-bus timeout needs it.
 */
#include "platform/linux/dbus_bus.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vorn::platform {

std::unique_ptr<DbusBus> DbusBus::open(Kind kind, Executor& mainExecutor, std::string* reason) {
  sd_bus* bus = nullptr;
  const int r = kind == Kind::session ? sd_bus_open_user(&bus) : sd_bus_open_system(&bus);
  if (r < 0) {
    if (reason) *reason = std::string(kind == Kind::session ? "no session bus: " : "no system bus: ") + std::strerror(-r);
    return nullptr;
  }
  return std::unique_ptr<DbusBus>(new DbusBus(bus, mainExecutor));
}

DbusBus::DbusBus(sd_bus* bus, Executor& executor)
    : bus_(bus), executor_(executor), wakeFd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

DbusBus::~DbusBus() {
  // The flag is set before the wake so the woken loop sees it; the connection and the eventfd are
  // released after the join, when the thread can no longer use them.
  stopping_ = true;
  wake();
  if (thread_.joinable()) thread_.join();
  sd_bus_flush_close_unref(bus_);
  if (wakeFd_ >= 0) ::close(wakeFd_);
}

void DbusBus::start() {
  if (thread_.joinable()) return;
  thread_ = std::thread([this] { loop(); });
}

void DbusBus::run(std::function<void(sd_bus*)> fn) {
  if (!thread_.joinable()) {
    fn(bus_);
    return;
  }
  {
    std::lock_guard lock(mutex_);
    queued_.push_back(std::move(fn));
  }
  wake();
}

void DbusBus::wake() {
  if (wakeFd_ < 0) return;
  const std::uint64_t one = 1;
  [[maybe_unused]] auto n = ::write(wakeFd_, &one, sizeof one);
}

void DbusBus::loop() {
  while (!stopping_) {
    std::vector<std::function<void(sd_bus*)>> work;
    {
      std::lock_guard lock(mutex_);
      // Swapping keeps the lock short and lets queued work call run() itself without a deadlock.
      work.swap(queued_);
    }
    for (auto& fn : work) fn(bus_);
    int r;
    do {
      r = sd_bus_process(bus_, nullptr);
    } while (r > 0 && !stopping_);
    if (r < 0) return;  // the connection broke; the layers above stay quiet from now on
    pollfd fds[2];
    fds[0] = {sd_bus_get_fd(bus_), static_cast<short>(sd_bus_get_events(bus_)), 0};
    fds[1] = {wakeFd_, POLLIN, 0};
    std::uint64_t usec = 0;
    int timeout = -1;
    if (sd_bus_get_timeout(bus_, &usec) > 0 && usec != UINT64_MAX) {
      timespec now{};
      clock_gettime(CLOCK_MONOTONIC, &now);
      const std::uint64_t nowUsec = static_cast<std::uint64_t>(now.tv_sec) * 1000000u + static_cast<std::uint64_t>(now.tv_nsec) / 1000u;
      // Rounds up to whole milliseconds: 1 µs left gives (1 + 999) / 1000 = 1 ms, where rounding
      // down would give 0 and make the loop spin.
      timeout = usec > nowUsec ? static_cast<int>((usec - nowUsec + 999) / 1000) : 0;
    }
    if (::poll(fds, 2, timeout) < 0 && errno != EINTR) return;
    if (fds[1].revents & POLLIN) {
      std::uint64_t value;
      // Reading resets the counter, so several wakes collapse into one pass.
      [[maybe_unused]] auto n = ::read(wakeFd_, &value, sizeof value);
    }
  }
}

}  // namespace vorn::platform
