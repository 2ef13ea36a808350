#pragma once
// One sd-bus connection per bus, on its own I/O thread. sd-bus objects are touched only on that
// thread: work is handed over as a function of the bus, and its result comes back to the task
// that awaits it on the main executor.
//
//   auto bus = SdBusConnection::open(SdBusConnection::Bus::session);   // null: no bus (logged once)
//   std::optional<std::string> id = co_await bus->run<std::string>([](sd_bus* b) { ...; return id; });
//   int r = bus->call<int>([](sd_bus* b) { return sd_bus_request_name(b, name, 0); });  // blocks
//   auto match = bus->addMatch("type='signal',interface='org.freedesktop.login1.Manager'",
//                              [core](sd_bus_message* m) { ...read m...; core->post(...); });
//
// The work runs with a null bus when the connection is closing; it must answer a failure then.
// Dropping the connection stops the thread after the work already queued. The application
// opens one connection per bus and shares it among the layers on that bus.

#include <condition_variable>
#include <deque>
#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <stdexcept>
#include <thread>
#include <utility>

#include "runtime/channel.h"
#include "runtime/task.h"

struct sd_bus;
struct sd_bus_message;
struct sd_bus_slot;

namespace vorn::platform {

class SdBusConnection : public std::enable_shared_from_this<SdBusConnection> {
 public:
  enum class Bus { session, system };
  using Work = std::function<void(sd_bus*)>;
  using SignalHandler = std::function<void(sd_bus_message*)>;

  // A match stays while its handle lives.
  class Match {
   public:
    Match() = default;
    Match(std::weak_ptr<SdBusConnection> connection, std::uint64_t id) : connection_(std::move(connection)), id_(id) {}
    Match(Match&& other) noexcept : connection_(std::move(other.connection_)), id_(std::exchange(other.id_, 0)) {}
    Match& operator=(Match&& other) noexcept;
    ~Match() { reset(); }
    void reset();
    explicit operator bool() const { return id_ != 0; }

   private:
    std::weak_ptr<SdBusConnection> connection_;
    std::uint64_t id_ = 0;
  };

  // None when the bus cannot be reached (logged once; the reason when asked for).
  static std::shared_ptr<SdBusConnection> open(Bus bus, std::string* reason = nullptr);
  // From an address such as "unix:path=/run/user/1000/bus" (tests).
  static std::shared_ptr<SdBusConnection> openAddress(const std::string& address, bool isBusClient = true);
  ~SdBusConnection();
  SdBusConnection(const SdBusConnection&) = delete;
  SdBusConnection& operator=(const SdBusConnection&) = delete;

  // Queues work for the I/O thread.
  void post(Work work);

  // Runs work on the I/O thread; the awaiting task resumes on its executor with the result.
  template <class T>
  Task<T> run(std::function<T(sd_bus*)> work) {
    Channel<T> channel = makeChannel<T>(BufferPolicy::unbounded());
    post([tx = channel.sender, work = std::move(work)](sd_bus* bus) mutable {
      tx.send(work(bus));
      tx.finish();
    });
    std::optional<T> value = co_await channel.receiver.next();
    if (!value) throw std::runtime_error("the bus connection closed");
    co_return std::move(*value);
  }

  // Runs work on the I/O thread and waits for its result (at once on the I/O thread itself).
  // For the few calls that must be answered before launching goes on.
  template <class T>
  T call(std::function<T(sd_bus*)> work) {
    if (std::this_thread::get_id() == thread_.get_id()) return work(bus_);
    std::promise<T> promise;
    std::future<T> future = promise.get_future();
    post([&promise, &work](sd_bus* bus) {
      try {
        promise.set_value(work(bus));
      } catch (...) {
        promise.set_exception(std::current_exception());
      }
    });
    return future.get();
  }

  // Adds a match rule; the handler runs on the I/O thread for each matching message.
  Match addMatch(std::string rule, SignalHandler handler);

  // The bus's unique name (":1.42"), empty when unknown.
  std::string uniqueName() const;

 private:
  explicit SdBusConnection(sd_bus* bus);
  void loop();
  void wake();
  static int onMatch(sd_bus_message* message, void* userdata, void* error);

  struct MatchEntry {
    SignalHandler handler;
    sd_bus_slot* slot = nullptr;
  };

  sd_bus* bus_;
  int wakeFd_ = -1;
  mutable std::mutex mutex_;
  std::deque<Work> queue_;
  bool stopping_ = false;
  std::uint64_t nextMatch_ = 1;
  std::map<std::uint64_t, std::unique_ptr<MatchEntry>> matches_;  // I/O thread only after setup
  std::string uniqueName_;
  std::thread thread_;
};

}  // namespace vorn::platform
