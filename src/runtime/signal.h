#pragma once
// A small signal: observers connect callbacks; emit() calls them in connection order.
//
//   Signal<int> changed;
//   Connection c = changed.connect([](const int& v) { ... });   // keep it: dropping it disconnects
//   changed.emit(3);
//   c.disconnect();                        // or let c go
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

// A subscription: disconnects when dropped (or on disconnect()). Move-only.
class [[nodiscard]] Connection {
 public:
  Connection() = default;
  explicit Connection(std::weak_ptr<detail::SlotBase> slot) : slot_(std::move(slot)) {}
  Connection(Connection&& other) noexcept : slot_(std::move(other.slot_)) { other.slot_.reset(); }
  Connection& operator=(Connection&& other) noexcept {
    if (this != &other) {
      disconnect();
      slot_ = std::move(other.slot_);
      other.slot_.reset();
    }
    return *this;
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() { disconnect(); }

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

template <class... Args>
class Signal {
 public:
  using Callback = std::function<void(const Args&...)>;

  Connection connect(Callback callback) {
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
