/*
 * Answers desktop notification calls over sd-bus and keeps what it received for the test to
 * inspect. The constructor registers a method table with `this` as userdata, and the static
 * handlers cast it back to reach the object's vectors. Incoming calls append to those vectors; the
 * emit methods send signals the other way, and only when the test calls them. The test's accessors
 * and the emit methods share one non-recursive mutex, which is also handed to serve().
 */
#pragma once
// A fake org.freedesktop.Notifications server on a test bus (tests/support/dbus_test_bus.h).
//
//   FakeNotificationServer server(daemon.address(), {"actions", "body"});
//   ... server.count(), server.last().actions ...
//   server.emitAction(1, "vorn-reminder-hour");

#include <systemd/sd-bus.h>

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "support/dbus_test_bus.h"

namespace vorn::testing {

// A fake notification server: records each Notify and CloseNotification, answers ids 1, 2, ...
// (or the replaced id), advertises the capabilities it is given and emits signals when told.
class FakeNotificationServer : public FakeBusService {
 public:
  struct Received {
    std::string app, summary, body, sound;
    std::uint32_t replaces = 0;
    std::vector<std::string> actions;
    std::map<std::string, std::string> hints;
    std::int32_t expire = 0;
  };
  // count(), last() and the emit methods lock this themselves, so calling them while holding it
  // would deadlock. A test that reads `received` or `closed` directly has to take it.
  std::mutex mutex;
  std::vector<Received> received;
  std::vector<std::uint32_t> closed;
  std::vector<std::string> caps{"actions", "body"};
  // While true, Notify is answered with an error and leaves nothing in `received`.
  bool refuse = false;

  explicit FakeNotificationServer(const std::string& address, std::vector<std::string> capabilities = {"actions", "body"})
      : FakeBusService(address), caps(std::move(capabilities)) {
    // Without a started bus no object is registered; the test has to check started() to notice.
    if (!started()) return;
    // Static because sd-bus keeps referring to the table after registration instead of copying it.
    static const sd_bus_vtable table[] = {
        SD_BUS_VTABLE_START(0),
        SD_BUS_METHOD("Notify", "susssasa{sv}i", "u", &FakeNotificationServer::notify, SD_BUS_VTABLE_UNPRIVILEGED),
        SD_BUS_METHOD("CloseNotification", "u", "", &FakeNotificationServer::close, SD_BUS_VTABLE_UNPRIVILEGED),
        SD_BUS_METHOD("GetCapabilities", "", "as", &FakeNotificationServer::capabilities, SD_BUS_VTABLE_UNPRIVILEGED),
        SD_BUS_METHOD("GetServerInformation", "", "ssss", &FakeNotificationServer::info, SD_BUS_VTABLE_UNPRIVILEGED),
        SD_BUS_VTABLE_END,
    };
    sd_bus_add_object_vtable(bus_, nullptr, "/org/freedesktop/Notifications", "org.freedesktop.Notifications", table, this);
    serve("org.freedesktop.Notifications", mutex);
  }
  // Has to happen here: by the time the base destructor runs, the mutex and vectors that the
  // handlers use are already destroyed.
  ~FakeNotificationServer() { stopServing(); }

  void emitAction(std::uint32_t id, const char* action) {
    std::lock_guard lock(mutex);
    sd_bus_emit_signal(bus_, "/org/freedesktop/Notifications", "org.freedesktop.Notifications", "ActionInvoked", "us",
                       id, action);
    // Writes the queued signal out now; otherwise it could wait in the send queue until the bus is
    // next processed.
    sd_bus_flush(bus_);
  }
  void emitToken(std::uint32_t id, const char* token) {
    std::lock_guard lock(mutex);
    sd_bus_emit_signal(bus_, "/org/freedesktop/Notifications", "org.freedesktop.Notifications", "ActivationToken", "us",
                       id, token);
    sd_bus_flush(bus_);
  }
  // The id is not checked against `received` or `closed`, so a test can announce the closing of a
  // notification that was never sent. The reason is fixed at 2.
  void emitClosed(std::uint32_t id) {
    std::lock_guard lock(mutex);
    sd_bus_emit_signal(bus_, "/org/freedesktop/Notifications", "org.freedesktop.Notifications", "NotificationClosed",
                       "uu", id, 2u);
    sd_bus_flush(bus_);
  }
  std::size_t count() {
    std::lock_guard lock(mutex);
    return received.size();
  }
  // Needs at least one recorded notification, so check count() first. Returns a copy, which stays
  // valid when a later Notify makes the vector grow.
  Received last() {
    std::lock_guard lock(mutex);
    return received.back();
  }

 private:
  // Reads the arguments strictly in the order of the signature "susssasa{sv}i", since a message
  // can only be read front to back. Each container must be entered, drained and left before the
  // next argument can be reached.
  static int notify(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    auto& self = *static_cast<FakeNotificationServer*>(userdata);
    if (self.refuse) return sd_bus_error_set(error, "org.freedesktop.Notifications.Error.Refused", "refused");
    Received r;
    const char *app = nullptr, *icon = nullptr, *summary = nullptr, *body = nullptr;
    sd_bus_message_read(m, "susss", &app, &r.replaces, &icon, &summary, &body);
    r.app = app;
    r.summary = summary;
    r.body = body;
    // The strings are kept flat as they arrive: by the notification standard, action keys and
    // their labels alternate, so two actions give four entries.
    if (sd_bus_message_enter_container(m, 'a', "s") > 0) {
      const char* action = nullptr;
      while (sd_bus_message_read(m, "s", &action) > 0) r.actions.emplace_back(action);
      sd_bus_message_exit_container(m);
    }
    if (sd_bus_message_enter_container(m, 'a', "{sv}") > 0) {
      while (sd_bus_message_enter_container(m, 'e', "sv") > 0) {
        const char* key = nullptr;
        sd_bus_message_read(m, "s", &key);
        char type = 0;
        const char* contents = nullptr;
        // For a variant, `contents` receives the signature of the value inside, which decides how
        // it has to be read below.
        sd_bus_message_peek_type(m, &type, &contents);
        std::string value;
        if (contents && std::string(contents) == "s") {
          const char* text = nullptr;
          sd_bus_message_read(m, "v", "s", &text);
          value = text;
        } else if (contents && std::string(contents) == "y") {
          // to_string gives the number and not a character: a byte of 2 is recorded as "2".
          std::uint8_t byte = 0;
          sd_bus_message_read(m, "v", "y", &byte);
          value = std::to_string(byte);
        } else if (contents && std::string(contents) == "b") {
          // sd-bus stores a "b" into an int, so a C++ bool here would be overrun.
          int flag = 0;
          sd_bus_message_read(m, "v", "b", &flag);
          value = flag ? "true" : "false";
        } else {
          // Other types, such as image data, are stepped over so that the entry can be left; the
          // key is still recorded, with an empty value.
          sd_bus_message_skip(m, "v");
        }
        r.hints[key] = value;
        if (std::string(key) == "sound-name") r.sound = value;
        sd_bus_message_exit_container(m);
      }
      sd_bus_message_exit_container(m);
    }
    sd_bus_message_read(m, "i", &r.expire);
    // A new id is the number of Notify calls so far plus one, replacements included: a first call
    // gets 1, a second with replaces = 1 gets 1 again, and a third new one gets 3.
    std::uint32_t id = r.replaces ? r.replaces : static_cast<std::uint32_t>(self.received.size() + 1);
    self.received.push_back(r);
    return sd_bus_reply_method_return(m, "u", id);
  }
  // Only records the id: `received` keeps its entry and no NotificationClosed goes out until the
  // test calls emitClosed().
  static int close(sd_bus_message* m, void* userdata, sd_bus_error*) {
    auto& self = *static_cast<FakeNotificationServer*>(userdata);
    std::uint32_t id = 0;
    sd_bus_message_read(m, "u", &id);
    self.closed.push_back(id);
    return sd_bus_reply_method_return(m, "");
  }
  // Builds the reply by hand because the length of the array is known only at run time. `caps` is
  // read on each call, so a changed list shows in the next answer.
  static int capabilities(sd_bus_message* m, void* userdata, sd_bus_error*) {
    auto& self = *static_cast<FakeNotificationServer*>(userdata);
    sd_bus_message* reply = nullptr;
    sd_bus_message_new_method_return(m, &reply);
    sd_bus_message_open_container(reply, 'a', "s");
    for (const auto& cap : self.caps) sd_bus_message_append(reply, "s", cap.c_str());
    sd_bus_message_close_container(reply);
    // With a null bus, sd_bus_send uses the one the message belongs to. It takes its own
    // reference, so ours is dropped afterwards.
    int r = sd_bus_send(nullptr, reply, nullptr);
    sd_bus_message_unref(reply);
    return r;
  }
  static int info(sd_bus_message* m, void*, sd_bus_error*) {
    return sd_bus_reply_method_return(m, "ssss", "fake", "vorn", "1", "1.2");
  }
};

}  // namespace vorn::testing
