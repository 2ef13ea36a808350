// A stand-in for the desktop's tray on the session bus, for end-to-end scripts:
//
//   vorn-tray-host-stand-in watch &          # the tray watcher: items register with it
//   vorn-tray-host-stand-in click "Quit Vorn"  # clicks that row of the registered item's menu
//
// "click" exits 0 once the row was clicked, 1 when no item or no such row is there (yet).

#include <systemd/sd-bus.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const char* kWatcher = "org.kde.StatusNotifierWatcher";
constexpr const char* kWatcherPath = "/StatusNotifierWatcher";

// Registrations stay in arrival order and nothing takes one out, so a reader must expect names
// whose owner has left the bus. click() copes by trying the newest first and going on when one
// does not answer.
std::vector<std::string> items;

int registerItem(sd_bus_message* m, void*, sd_bus_error*) {
  const char* service = nullptr;
  if (sd_bus_message_read(m, "s", &service) < 0) return -EINVAL;
  // The text read belongs to the message, hence the copy. A path "/org/x/Tray" sent by ":1.42"
  // becomes ":1.42/org/x/Tray", which clickIn() splits again at its first slash.
  std::string name = service;
  // An item registered by its object path alone lives at the caller's own name.
  if (!name.empty() && name.front() == '/') name = std::string(sd_bus_message_get_sender(m)) + name;
  items.push_back(name);
  sd_bus_emit_signal(sd_bus_message_get_bus(m), kWatcherPath, kWatcher, "StatusNotifierItemRegistered", "s",
                     name.c_str());
  return sd_bus_reply_method_return(m, "");
}

int registerHost(sd_bus_message* m, void*, sd_bus_error*) { return sd_bus_reply_method_return(m, ""); }

// r carries the first error through the loop: once an append fails the rest are skipped, the
// container is left open and the negative value tells sd-bus to answer with an error.
int itemList(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void*, sd_bus_error*) {
  int r = sd_bus_message_open_container(reply, 'a', "s");
  for (const auto& item : items)
    if (r >= 0) r = sd_bus_message_append(reply, "s", item.c_str());
  return r < 0 ? r : sd_bus_message_close_container(reply);
}

// Answers true whether or not a host has registered, so an item that asks first is told there is
// one. sd-bus takes an int for "b".
int hostRegistered(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void*, sd_bus_error*) {
  return sd_bus_message_append(reply, "b", 1);
}

int protocolVersion(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void*, sd_bus_error*) {
  return sd_bus_message_append(reply, "i", 0);
}

// Comes back only on failure. The table is static because sd-bus keeps a pointer to it for as long
// as the object is served.
int watch(sd_bus* bus) {
  static const sd_bus_vtable table[] = {
      SD_BUS_VTABLE_START(0),
      SD_BUS_METHOD("RegisterStatusNotifierItem", "s", "", registerItem, SD_BUS_VTABLE_UNPRIVILEGED),
      SD_BUS_METHOD("RegisterStatusNotifierHost", "s", "", registerHost, SD_BUS_VTABLE_UNPRIVILEGED),
      SD_BUS_PROPERTY("RegisteredStatusNotifierItems", "as", itemList, 0, SD_BUS_VTABLE_PROPERTY_EMITS_CHANGE),
      SD_BUS_PROPERTY("IsStatusNotifierHostRegistered", "b", hostRegistered, 0, SD_BUS_VTABLE_PROPERTY_CONST),
      SD_BUS_PROPERTY("ProtocolVersion", "i", protocolVersion, 0, SD_BUS_VTABLE_PROPERTY_CONST),
      SD_BUS_SIGNAL("StatusNotifierItemRegistered", "s", 0),
      SD_BUS_SIGNAL("StatusNotifierItemUnregistered", "s", 0),
      SD_BUS_SIGNAL("StatusNotifierHostRegistered", "", 0),
      SD_BUS_VTABLE_END,
  };
  // The object goes up before the name is requested, so a client that sees the name appear also
  // finds the object behind it.
  if (sd_bus_add_object_vtable(bus, nullptr, kWatcherPath, kWatcher, table, nullptr) < 0) return 1;
  // With no flags the request neither queues nor replaces: when another tray watcher owns the
  // name, this fails and the process ends with 1.
  if (sd_bus_request_name(bus, kWatcher, 0) < 0) return 1;
  for (;;) {
    const int r = sd_bus_process(bus, nullptr);
    if (r < 0) return 1;
    // A positive result from sd_bus_process() means that more work may be queued, so the loop
    // blocks only after a 0. UINT64_MAX waits without a timeout.
    if (r == 0 && sd_bus_wait(bus, UINT64_MAX) < 0) return 1;
  }
}

// Reads one menu node "(ia{sv}av)" and gives the id of the first node labelled `label` in it.
std::optional<std::int32_t> findRow(sd_bus_message* m, const std::string& label) {
  // The message is read strictly forward, and a container can be left only once all in it has been
  // read. So the walk goes on to the end of the node even after a match.
  std::optional<std::int32_t> found;
  std::int32_t id = 0;
  if (sd_bus_message_enter_container(m, 'r', "ia{sv}av") < 0 || sd_bus_message_read(m, "i", &id) < 0) return {};
  if (sd_bus_message_enter_container(m, 'a', "{sv}") < 0) return {};
  while (sd_bus_message_enter_container(m, 'e', "sv") > 0) {
    const char* key = nullptr;
    sd_bus_message_read(m, "s", &key);
    if (key != nullptr && std::strcmp(key, "label") == 0 && sd_bus_message_enter_container(m, 'v', "s") > 0) {
      const char* text = nullptr;
      sd_bus_message_read(m, "s", &text);
      if (text != nullptr && label == text) found = id;
      sd_bus_message_exit_container(m);
    } else {
      // Passes over the value of other keys, and of a label that does not hold a string. Unread,
      // it would make the exit from this entry fail and throw off the reads that follow.
      sd_bus_message_skip(m, "v");
    }
    sd_bus_message_exit_container(m);
  }
  sd_bus_message_exit_container(m);
  // The children are variants that each wrap a node of this same shape, so the function calls
  // itself on each one.
  if (sd_bus_message_enter_container(m, 'a', "v") < 0) return {};
  while (sd_bus_message_enter_container(m, 'v', "(ia{sv}av)") > 0) {
    auto inner = findRow(m, label);
    // The node's own label wins, then the earliest match below it. With row 3 holding a "Quit" of
    // id 5, followed by a row 7 "Quit", the answer is 5.
    if (!found) found = inner;
    sd_bus_message_exit_container(m);
  }
  sd_bus_message_exit_container(m);
  sd_bus_message_exit_container(m);
  return found;
}

// Clicks the row of one item's menu; false when the item or the row is not there.
bool clickIn(sd_bus* bus, const std::string& item, const std::string& label) {
  sd_bus_error error = SD_BUS_ERROR_NULL;
  // An entry without a slash is a bare bus name, and the item is then looked for at the usual
  // path. ":1.42/org/x/Tray" gives service ":1.42" and path "/org/x/Tray".
  std::string service = item, path = "/StatusNotifierItem";
  if (const auto slash = item.find('/'); slash != std::string::npos) {
    service = item.substr(0, slash);
    path = item.substr(slash);
  }
  char* menu = nullptr;
  sd_bus_message* reply = nullptr;
  const bool described = sd_bus_get_property(bus, service.c_str(), path.c_str(), "org.kde.StatusNotifierItem", "Menu",
                                             &error, &reply, "o") >= 0 &&
                         sd_bus_message_read(reply, "o", &menu) >= 0;
  // menu points into the reply, so the path is copied before the reply is released.
  const std::string menuPath = described ? menu : "";
  sd_bus_message_unref(reply);
  // Freeing also resets the error to its empty state, which lets the calls below use it again.
  sd_bus_error_free(&error);
  if (!described) return false;

  reply = nullptr;
  // Asks for the layout from the root (0), at every depth (-1), with an empty list of property
  // names, which stands for all properties.
  if (sd_bus_call_method(bus, service.c_str(), menuPath.c_str(), "com.canonical.dbusmenu", "GetLayout", &error, &reply,
                         "iias", 0, -1, 0) < 0) {
    sd_bus_error_free(&error);
    return false;
  }
  // The revision comes before the root node in the reply and must be read to reach it; its value
  // is not used.
  std::uint32_t revision = 0;
  sd_bus_message_read(reply, "u", &revision);
  const auto row = findRow(reply, label);
  sd_bus_message_unref(reply);
  if (!row) return false;
  // True means that the menu answered the event without an error, not that the action behind the
  // row has finished.
  const bool sent = sd_bus_call_method(bus, service.c_str(), menuPath.c_str(), "com.canonical.dbusmenu", "Event",
                                       &error, nullptr, "isvu", *row, "clicked", "i", 0, 0u) >= 0;
  sd_bus_error_free(&error);
  return sent;
}

// The newest registered item that is still there and has the row.
int click(sd_bus* bus, const std::string& label) {
  sd_bus_error error = SD_BUS_ERROR_NULL;
  char** registered = nullptr;
  if (sd_bus_get_property_strv(bus, kWatcher, kWatcherPath, kWatcher, "RegisteredStatusNotifierItems", &error,
                               &registered) < 0 || registered == nullptr)
    return 1;
  std::vector<std::string> names;
  // The caller owns both the array and its strings, so each string is freed once copied, and the
  // array after the loop.
  for (char** at = registered; *at != nullptr; ++at) {
    names.emplace_back(*at);
    std::free(*at);
  }
  std::free(registered);
  for (auto it = names.rbegin(); it != names.rend(); ++it)
    if (clickIn(bus, *it, label)) return 0;
  return 1;
}

}  // namespace

// Exit status 2 stands for wrong arguments, while 1 also covers a session bus that cannot be
// opened.
int main(int argc, char** argv) {
  if (argc < 2) return 2;
  sd_bus* bus = nullptr;
  if (sd_bus_open_user(&bus) < 0) return 1;
  const std::string mode = argv[1];
  if (mode == "watch") return watch(bus);
  if (mode == "click" && argc >= 3) return click(bus, argv[2]);
  return 2;
}
