#pragma once
// Wakes whoever follows an outbox id: on outbox events of the stream, on timers (the waiter's
// poll interval while the stream is down, 30 s while it is up) and when the panel opens or the
// stream drops. No timer runs while the panel is hidden. One per application, shared by the item
// actions and the conversation store. Main thread.
//
//   watch.watched.insert(id);                        // buffer events for it
//   auto wake = co_await watch.next(id, 1.5);        // heard(status) or read
//   watch.drop(id);                                  // stop following
//
// Sleeps go through the injected clock.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "api/wire/accounts.h"
#include "client/event_stream.h"
#include "runtime/channel.h"
#include "runtime/clock.h"
#include "runtime/observable.h"
#include "runtime/owner_guard.h"

namespace vorn::state {

class OutboxWatch {
 public:
  using Status = api::OutboxStatus;

  struct Wake {
    enum class Kind { heard, read };
    Kind kind = Kind::read;
    Status status;  // heard only
    static Wake read() { return {Kind::read, {}}; }
    static Wake heard(Status status) { return {Kind::heard, std::move(status)}; }
    bool operator==(const Wake&) const = default;
  };

  static constexpr double defaultPoll = 1.5;
  static constexpr double streamUpPoll = 30.0;

  OutboxWatch(Executor& executor, VornClock& clock);
  OutboxWatch(const OutboxWatch&) = delete;
  OutboxWatch& operator=(const OutboxWatch&) = delete;
  ~OutboxWatch();

  bool streamUp = false;
  bool visible = true;
  std::set<std::string> watched;

  Task<Wake> next(std::string id, double poll);
  void readAll();
  void rearm();
  void visibilityChanged(bool nowVisible);
  void handle(const client::VornEvent& event);
  void wake(const std::string& id, Wake wake);
  void arm(const std::string& id);
  // Stops following an id: forgets it, its buffered status and poll, and wakes its waiter to read.
  void drop(const std::string& id);

  bool hasWaiter(const std::string& id) const { return waiting_.contains(id); }
  bool hasTimer(const std::string& id) const { return timers_.contains(id); }
  const std::map<std::string, Status>& heard() const { return heard_; }

 private:
  Task<void> timer(std::string id, std::chrono::nanoseconds delay, std::uint64_t serial);

  Executor& executor_;
  VornClock& clock_;
  std::map<std::string, Status> heard_;
  std::map<std::string, Sender<Wake>> waiting_;
  std::map<std::string, double> poll_;
  struct Timer {
    std::uint64_t serial = 0;
    TaskHandle<void> task;
  };
  std::map<std::string, Timer> timers_;
  std::uint64_t nextSerial_ = 0;
  OwnerGuard guard_;
};

}  // namespace vorn::state
