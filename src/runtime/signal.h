#pragma once
// A small signal: observers connect callbacks; emit() calls them in connection order.
//
//   Signal<int> changed;
//   Connection c = changed.connect([](const int& v) { ... });
//   changed.emit(3);
//   c.disconnect();                        // or keep a ScopedConnection
//
// A callback disconnected during an emission is not called afterwards; one connected during an
// emission is called from the next emission on. Main thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace vorn {

namespace detail {
struct SlotBase {
  bool connected = true;
};
}  // namespace detail

class Connection {
 public:
  Connection() = default;
  explicit Connection(std::weak_ptr<detail::SlotBase> slot) : slot_(std::move(slot)) {}
  void disconnect() {
    if (auto slot = slot_.lock()) slot->connected = false;
    slot_.reset();
  }
  bool connected() const {
    auto slot = slot_.lock();
    return slot && slot->connected;
  }

 private:
  std::weak_ptr<detail::SlotBase> slot_;
};

class ScopedConnection {
 public:
  ScopedConnection() = default;
  ScopedConnection(Connection connection) : connection_(std::move(connection)) {}  // NOLINT: implicit by design
  ScopedConnection(ScopedConnection&&) noexcept = default;
  ScopedConnection& operator=(ScopedConnection&& other) noexcept {
    if (this != &other) {
      connection_.disconnect();
      connection_ = std::move(other.connection_);
    }
    return *this;
  }
  ScopedConnection(const ScopedConnection&) = delete;
  ScopedConnection& operator=(const ScopedConnection&) = delete;
  ~ScopedConnection() { connection_.disconnect(); }

 private:
  Connection connection_;
};

template <class... Args>
class Signal {
 public:
  using Callback = std::function<void(const Args&...)>;

  [[nodiscard]] Connection connect(Callback callback) {
    auto slot = std::make_shared<Slot>();
    slot->callback = std::move(callback);
    slots_.push_back(slot);
    return Connection(slot);
  }

  void emit(const Args&... args) {
    auto snapshot = slots_;  // callbacks may connect or disconnect
    for (const auto& slot : snapshot) {
      if (slot->connected) slot->callback(args...);
    }
    std::erase_if(slots_, [](const auto& slot) { return !slot->connected; });
  }

  std::size_t connectionCount() const {
    std::size_t count = 0;
    for (const auto& slot : slots_) count += slot->connected ? 1 : 0;
    return count;
  }

 private:
  struct Slot : detail::SlotBase {
    Callback callback;
  };
  std::vector<std::shared_ptr<Slot>> slots_;
};

}  // namespace vorn
