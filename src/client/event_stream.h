#pragma once
// EventStream keeps GET /events open and turns it into one ordered stream of signals: each
// event, a resync whenever a connection opens, and the connection's state. A watchdog ends a
// silent connection after watchdogTimeout, checked on the shared beat (none with noWatchdog);
// reconnection backs off exponentially (1, 2, 4 ... 30 s, plus up to a quarter of jitter), 30 s
// after a refused token, not at all after a wake.
//
//   auto stream = EventStream::make(client, clock, executor);
//   Receiver<StreamSignal> signals = stream->signals();    // starts the loop
//   while (auto signal = co_await signals.next()) route(*signal);
//   stream->noteWake();                                     // after the machine woke
//
// Every sleep and the watchdog use the injected clock. Signals are kept for the consumer up to
// the newest 512. Any thread may call start(), stop(), noteWake() and signals(); the loop runs
// on the executor given here.

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>

#include "api/json_value.h"
#include "client/api_client.h"
#include "client/vorn_client_error.h"
#include "runtime/channel.h"
#include "runtime/clock.h"
#include "runtime/task.h"
#include "runtime/task_slot.h"

namespace vorn::client {

class VornTopic {
 public:
  enum class Case { loop, meeting, readiness, whatsapp, assistant, thinking, reminder, outbox, proposal, ledger,
                    connection, rules, other };

  VornTopic() = default;
  explicit VornTopic(Case c) : case_(c) {}
  static VornTopic other(std::string name);
  // Exact, case-sensitive; names outside the table give other(name).
  static VornTopic fromWire(std::string_view name);

  Case value() const { return case_; }
  // The wire name of an `other` topic.
  const std::string& otherName() const { return name_; }
  bool operator==(const VornTopic&) const = default;

 private:
  Case case_ = Case::other;
  std::string name_;
};

struct VornEvent {
  VornTopic topic;
  std::string eventType;
  api::JSONValue data;

  // From one message's data: a JSON object with a string "topic"; nothing otherwise.
  static std::optional<VornEvent> fromJSON(std::string_view json);
  bool operator==(const VornEvent&) const = default;
};

enum class ResyncReason { connected, reconnected, wake };

struct StreamConnectionState {
  enum class Kind { waiting, connecting, open, unauthorized };
  Kind kind = Kind::connecting;
  std::chrono::duration<double> retryIn{0};  // waiting only: the back-off delay

  static StreamConnectionState waiting(std::chrono::duration<double> delay) { return {Kind::waiting, delay}; }
  static StreamConnectionState connecting() { return {Kind::connecting, {}}; }
  static StreamConnectionState open() { return {Kind::open, {}}; }
  static StreamConnectionState unauthorized() { return {Kind::unauthorized, {}}; }
  bool operator==(const StreamConnectionState&) const = default;
};

struct StreamSignal {
  std::variant<VornEvent, ResyncReason, StreamConnectionState> value;

  const VornEvent* event() const { return std::get_if<VornEvent>(&value); }
  const ResyncReason* resync() const { return std::get_if<ResyncReason>(&value); }
  const StreamConnectionState* connection() const { return std::get_if<StreamConnectionState>(&value); }
  bool operator==(const StreamSignal&) const = default;
};

class EventStream : public std::enable_shared_from_this<EventStream> {
 public:
  struct ConnectionEnd {
    enum class Kind { failed, closed, stalled, cancelled };
    Kind kind = Kind::closed;
    std::optional<VornClientError> error;
    bool operator==(const ConnectionEnd&) const = default;
  };

  static constexpr std::size_t signalBuffer = 512;
  static constexpr std::chrono::seconds defaultWatchdogTimeout{75};
  // No watchdog: for a stream served in this process, which is silent until something changes
  // and cannot stall.
  static constexpr std::chrono::milliseconds noWatchdog{0};

  // random: the jitter factor source, uniform in [0, 1) by default.
  static std::shared_ptr<EventStream> make(APIClient& client, VornClock& clock, Executor& executor,
                                           std::chrono::milliseconds watchdogTimeout = defaultWatchdogTimeout,
                                           std::function<double()> random = {});

  // GET /events, a day's time-out, "text/event-stream".
  static const APIRequest& request();
  // min(2^n, 30) s plus that times 0.25 times r (r clamped to 0...1).
  static std::chrono::duration<double> backoff(int n, double r);

  Receiver<StreamSignal> signals();
  void start();
  void stop();
  void noteWake();

  bool running() const;

 private:
  struct Attempt {
    std::mutex mutex;
    bool opened = false;
    bool sawFrame = false;
  };

  EventStream(APIClient& client, VornClock& clock, Executor& executor, std::chrono::milliseconds watchdogTimeout,
              std::function<double()> random);

  static Task<void> run(std::shared_ptr<EventStream> self);
  static Task<ConnectionEnd> connect(std::shared_ptr<EventStream> self, std::shared_ptr<Attempt> attempt,
                                     bool reconnecting);
  static Task<ConnectionEnd> read(std::shared_ptr<EventStream> self, std::shared_ptr<Attempt> attempt, bool reconnecting);
  static Task<ConnectionEnd> watchdog(std::shared_ptr<EventStream> self);
  void emit(StreamSignal signal);
  void touch();

  APIClient& client_;
  VornClock& clock_;
  Executor& executor_;
  std::chrono::milliseconds watchdogTimeout_;
  std::function<double()> random_;

  mutable std::mutex mutex_;
  std::optional<Sender<StreamSignal>> continuation_;
  TaskHandle<void> runTask_;
  TaskSlot<ConnectionEnd> connection_;
  TaskSlot<void> wait_;
  bool skipNextWait_ = false;
  bool wakePending_ = false;
  std::chrono::steady_clock::time_point lastActivity_{};
};

}  // namespace vorn::client

template <>
struct std::hash<vorn::client::VornTopic> {
  std::size_t operator()(const vorn::client::VornTopic& t) const {
    return std::hash<int>()(static_cast<int>(t.value())) ^ (std::hash<std::string>()(t.otherName()) << 1);
  }
};
