/*
 * Makes one copy of the application the owner of a bus name and lets later launches hand it their
 * request. The owner registers four methods whose handlers run on the bus thread and post the
 * matching callback to the main executor. A launch can ask through a short-lived connection of its
 * own, or through the shared one after claim() has reported another owner. Both ways end in the
 * same call helper, where an empty result means the owner answered.
 */
#include "platform/linux/dbus_single_instance.h"

#include <systemd/sd-bus.h>

#include <cerrno>
#include <cstring>

#include "runtime/log.h"

namespace vorn::platform {

// The userdata sd-bus hands back to the method handlers; it has to stay allocated while the
// methods are registered.
struct DbusSingleInstance::Slot {
  DbusSingleInstance* owner = nullptr;
};

namespace {

// Shared body of the four handlers. It replies as soon as the callback is posted, so a caller's
// success means the request was accepted, not that it has been carried out.
int handle(sd_bus_message* message, void* userdata, sd_bus_error*, SingleInstance::Method method) {
  auto* slot = static_cast<DbusSingleInstance::Slot*>(userdata);
  const char* token = nullptr;
  if (sd_bus_message_read(message, "s", &token) < 0) {
    log::systemLog("Vorn: malformed call on com.vorn.Vorn ignored");
    return sd_bus_reply_method_errorf(message, SD_BUS_ERROR_INVALID_ARGS, "expected one string");
  }
  // The token belongs to the message, which is gone by the time the posted task runs, so the task
  // carries a copy.
  std::string activation = token ? token : "";
  auto* owner = slot->owner;
  owner->executor().post([owner, method, activation] {
    // The callback is looked up on the main executor when the task runs, so one assigned after the
    // post still counts, and an empty one is skipped.
    const auto& callback = method == SingleInstance::Method::toggle     ? owner->onToggle
                           : method == SingleInstance::Method::open     ? owner->onOpen
                           : method == SingleInstance::Method::activate ? owner->onActivate
                                                                        : owner->onReopen;
    if (callback) callback(activation);
  });
  return sd_bus_reply_method_return(message, "");
}

// A vtable entry takes a plain function pointer, so each method gets a small function that adds
// its own enumerator.
int onReopen(sd_bus_message* m, void* u, sd_bus_error* e) { return handle(m, u, e, SingleInstance::Method::reopen); }
int onToggle(sd_bus_message* m, void* u, sd_bus_error* e) { return handle(m, u, e, SingleInstance::Method::toggle); }
int onOpen(sd_bus_message* m, void* u, sd_bus_error* e) { return handle(m, u, e, SingleInstance::Method::open); }
int onActivate(sd_bus_message* m, void* u, sd_bus_error* e) { return handle(m, u, e, SingleInstance::Method::activate); }

// sd-bus refers to this table for as long as the methods are registered, so it needs static
// storage. The "s" and "" signatures must agree with what handle() reads and replies.
const sd_bus_vtable kVtable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_METHOD("Reopen", "s", "", onReopen, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("Toggle", "s", "", onToggle, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("Open", "s", "", onOpen, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("Activate", "s", "", onActivate, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_VTABLE_END,
};

const char* methodName(SingleInstance::Method method) {
  switch (method) {
    case SingleInstance::Method::toggle: return "Toggle";
    case SingleInstance::Method::open: return "Open";
    case SingleInstance::Method::activate: return "Activate";
    case SingleInstance::Method::reopen: break;
  }
  return "Reopen";
}

// The call of `method` on the copy that owns the name; a one-line reason when it failed.
std::optional<std::string> callOwner(sd_bus* bus, SingleInstance::Method method, const std::string& argument) {
  sd_bus_error error = SD_BUS_ERROR_NULL;
  sd_bus_message* reply = nullptr;
  const int r = sd_bus_call_method(bus, DbusSingleInstance::busName, DbusSingleInstance::objectPath,
                                   DbusSingleInstance::interfaceName, methodName(method), &error, &reply, "s",
                                   argument.c_str());
  std::optional<std::string> failure;
  if (r < 0) failure = std::string("the running Vorn did not answer: ") + (error.message ? error.message : std::strerror(-r));
  sd_bus_error_free(&error);
  sd_bus_message_unref(reply);
  return failure;
}

}  // namespace

// Asks the bus driver for an owner before calling, so `failure` is set only for a copy known to
// exist. No session bus, or a failed question, is reported as not running.
DbusSingleInstance::RunningCopy DbusSingleInstance::askRunningCopy(Method method, const std::string& argument) {
  sd_bus* bus = nullptr;
  if (sd_bus_open_user(&bus) < 0) return {};
  RunningCopy answer;
  sd_bus_error error = SD_BUS_ERROR_NULL;
  sd_bus_message* reply = nullptr;
  // sd-bus stores a D-Bus boolean in an int; a C++ bool would be too small for the write.
  int owned = 0;
  if (sd_bus_call_method(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner",
                         &error, &reply, "s", busName) >= 0 &&
      sd_bus_message_read(reply, "b", &owned) >= 0 && owned) {
    answer.running = true;
    answer.failure = callOwner(bus, method, argument);
  }
  sd_bus_error_free(&error);
  sd_bus_message_unref(reply);
  sd_bus_flush_close_unref(bus);
  return answer;
}

DbusSingleInstance::DbusSingleInstance(Executor& mainExecutor) : executor_(mainExecutor) {
  bus_ = SdBusConnection::open(SdBusConnection::Bus::session, &reason_);
}

DbusSingleInstance::~DbusSingleInstance() {
  // The connection may outlive this object (it is shared): the methods go before the slot.
  if (bus_ && vtable_) {
    bus_->call<int>([this](sd_bus*) {
      // Releasing the slot unregisters the methods, done through the connection because `vtable_`
      // belongs to its thread.
      sd_bus_slot_unref(vtable_);
      vtable_ = nullptr;
      return 0;
    });
  }
}

SingleInstance::Claim DbusSingleInstance::claim() {
  // The first answer is kept because asking again would mislead: sd-bus reports a name this
  // connection already owns as -EALREADY, which requestName() would turn into `unavailable`.
  if (claimed_) return *claimed_;
  claimed_ = requestName();
  return *claimed_;
}

SingleInstance::Claim DbusSingleInstance::requestName() {
  if (!bus_) return Claim::unavailable;
  slot_ = std::make_unique<Slot>();
  slot_->owner = this;
  const int r = bus_->call<int>([this](sd_bus* bus) {
    if (!bus) return -ENOTCONN;
    // Flag 0 means no queueing and no replacing: when another copy owns the name, the request
    // fails with -EEXIST, which becomes `secondary` below.
    const int requested = sd_bus_request_name(bus, busName, 0);
    if (requested < 0) return requested;
    // Registered in the same function as the name request, so a call arriving right after the name
    // is taken is dispatched once the methods are there.
    const int v = sd_bus_add_object_vtable(bus, &vtable_, objectPath, interfaceName, kVtable, slot_.get());
    if (v < 0) log::systemLog(std::string("Vorn: com.vorn.Vorn methods not offered: ") + std::strerror(-v));
    // The name decides the claim: a failed registration is logged, yet the copy still counts as
    // primary.
    return requested;
  });
  if (r == -EEXIST) return Claim::secondary;
  if (r < 0) {
    reason_ = std::string("the bus name could not be requested: ") + std::strerror(-r);
    return Claim::unavailable;
  }
  return Claim::primary;
}

std::optional<std::string> DbusSingleInstance::call(Method method, const std::string& argument) {
  // Without a connection, the reason from opening it serves as the failure.
  if (!bus_) return reason_;
  return bus_->call<std::optional<std::string>>([&](sd_bus* bus) -> std::optional<std::string> {
    if (!bus) return std::string("the running Vorn did not answer: the bus connection closed");
    return callOwner(bus, method, argument);
  });
}

}  // namespace vorn::platform
