/*
 * Finds how long the user has been idle by asking several sources in turn and taking the first
 * answer that is not negative. seconds() hands both D-Bus questions to the bus connection as one
 * piece of work, then tries askX11() once it resumes. A negative value means "no answer" in each
 * step, so no separate error state is carried. The X connection is opened once and kept for later
 * calls.
 */
#include "platform/linux/desktop_idle_time.h"

#include <systemd/sd-bus.h>
#include <xcb/screensaver.h>
#include <xcb/xcb.h>

#include <cstdlib>

namespace vorn::platform {

namespace {
// Applies to each call separately, so two silent services can hold the answer up for about two
// seconds.
constexpr std::uint64_t callTimeout = 1'000'000;  // microseconds

double askMutter(sd_bus* bus) {
  sd_bus_message* request = nullptr;
  sd_bus_message* reply = nullptr;
  std::uint64_t ms = 0;
  int r = sd_bus_message_new_method_call(bus, &request, "org.gnome.Mutter.IdleMonitor",
                                         "/org/gnome/Mutter/IdleMonitor/Core", "org.gnome.Mutter.IdleMonitor",
                                         "GetIdletime");
  // Each step runs only if the one before it succeeded, and the unrefs accept null, so failures
  // share one exit.
  if (r >= 0) r = sd_bus_call(bus, request, callTimeout, nullptr, &reply);
  if (r >= 0) r = sd_bus_message_read(reply, "t", &ms);
  sd_bus_message_unref(request);
  sd_bus_message_unref(reply);
  return r >= 0 ? static_cast<double>(ms) / 1000.0 : -1;
}

double askScreenSaver(sd_bus* bus) {
  sd_bus_message* request = nullptr;
  sd_bus_message* reply = nullptr;
  std::uint32_t seconds = 0;
  int r = sd_bus_message_new_method_call(bus, &request, "org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver",
                                         "org.freedesktop.ScreenSaver", "GetSessionIdleTime");
  if (r >= 0) r = sd_bus_call(bus, request, callTimeout, nullptr, &reply);
  if (r >= 0) r = sd_bus_message_read(reply, "u", &seconds);
  sd_bus_message_unref(request);
  sd_bus_message_unref(reply);
  return r >= 0 ? static_cast<double>(seconds) : -1;
}
}  // namespace

struct DesktopIdleTime::X11 {
  xcb_connection_t* connection = nullptr;
  xcb_window_t root = 0;
  bool extension = false;
  ~X11() {
    if (connection) xcb_disconnect(connection);
  }
};

DesktopIdleTime::DesktopIdleTime(std::shared_ptr<SdBusConnection> session, std::optional<std::string> display)
    : bus_(std::move(session)), display_(std::move(display)) {}

// Defined here because unique_ptr<X11> needs the complete type, which the header only declares.
DesktopIdleTime::~DesktopIdleTime() = default;

std::optional<std::string> DesktopIdleTime::x11Display(
    const std::function<std::optional<std::string>(std::string_view)>& env) {
  auto display = env("DISPLAY");
  if (!display || display->empty()) return std::nullopt;
  auto type = env("XDG_SESSION_TYPE");
  // A set session type decides alone: "wayland" with DISPLAY ":0" gives none.
  if (type) return *type == "x11" ? display : std::nullopt;
  auto wayland = env("WAYLAND_DISPLAY");
  return wayland && !wayland->empty() ? std::nullopt : display;
}

double DesktopIdleTime::askX11() {
  if (!display_) return -1;
  if (!x11_) {
    x11_ = std::make_unique<X11>();
    x11_->connection = xcb_connect(display_->c_str(), nullptr);
    // xcb_connect returns an object even on failure. It stays in x11_ with extension false, so
    // later calls answer -1 without connecting again.
    if (xcb_connection_has_error(x11_->connection)) return -1;
    const xcb_setup_t* setup = xcb_get_setup(x11_->connection);
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
    if (screens.rem > 0) x11_->root = screens.data->root;
    // The connection owns this reply, so it must not be freed, unlike the query reply below.
    const xcb_query_extension_reply_t* ext = xcb_get_extension_data(x11_->connection, &xcb_screensaver_id);
    x11_->extension = ext && ext->present && x11_->root != 0;
  }
  if (!x11_->extension || xcb_connection_has_error(x11_->connection)) return -1;
  xcb_screensaver_query_info_reply_t* reply = xcb_screensaver_query_info_reply(
      x11_->connection, xcb_screensaver_query_info(x11_->connection, x11_->root), nullptr);
  if (!reply) return -1;
  const double seconds = static_cast<double>(reply->ms_since_user_input) / 1000.0;
  std::free(reply);
  return seconds;
}

Task<double> DesktopIdleTime::seconds() {
  double value = -1.0;
  if (bus_) {
    std::function<double(sd_bus*)> work = [](sd_bus* bus) {
      if (!bus) return -1.0;
      const double mutter = askMutter(bus);
      // Zero is a real answer, a user active just now, and ends the search.
      return mutter >= 0 ? mutter : askScreenSaver(bus);
    };
    try {
      value = co_await bus_->run<double>(std::move(work));
    } catch (const std::runtime_error&) {
      value = -1.0;  // the connection closed
    }
  }
  if (value < 0) value = askX11();
  co_return value;
}

}  // namespace vorn::platform
