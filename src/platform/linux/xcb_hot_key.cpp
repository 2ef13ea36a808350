#include "platform/linux/xcb_hot_key.h"

#include <X11/keysym.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <array>
#include <cstdlib>
#include <vector>

#include "platform/window_system.h"

namespace vorn::platform {

struct XcbHotKey::Connection {
  xcb_connection_t* xcb = nullptr;
  xcb_window_t root = 0;
  std::vector<xcb_keycode_t> codes;
  int stopFd = -1;
  ~Connection() {
    if (xcb) xcb_disconnect(xcb);
    if (stopFd >= 0) ::close(stopFd);
  }
};

namespace {
constexpr std::array<std::uint16_t, 4> kLockCombinations{0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2,
                                                         XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2};
}

GlobalHotKey::Capability XcbHotKey::capabilityFor(const EnvironmentLookup& environment) {
  if (!hasXDisplay(environment)) {
    return {false,
            "without an X display Super+K cannot be grabbed; bind \"vorn --toggle\" to Super+K in the desktop's "
            "keyboard shortcuts",
            false};
  }
  const bool wayland = (environment && environment("XDG_SESSION_TYPE") == "wayland") ||
                       (environment && environment("WAYLAND_DISPLAY").value_or("") != "");
  if (wayland) {
    return {false,
            "in a Wayland session Super+K reaches Vorn only from X11 windows; bind \"vorn --toggle\" to Super+K in the "
            "desktop's keyboard shortcuts"};
  }
  return {true, ""};
}

XcbHotKey::XcbHotKey(Executor& mainExecutor, const EnvironmentLookup& environment)
    : executor_(mainExecutor), capability_(capabilityFor(environment)) {}

XcbHotKey::~XcbHotKey() {
  *alive_ = false;
  if (connection_ && connection_->stopFd >= 0) {
    const std::uint64_t one = 1;
    [[maybe_unused]] auto n = ::write(connection_->stopFd, &one, sizeof one);
  }
  if (thread_.joinable()) thread_.join();
}

GlobalHotKey::Registration XcbHotKey::registerKey() {
  if (!connection_) {
    auto c = std::make_unique<Connection>();
    int screenNumber = 0;
    c->xcb = xcb_connect(nullptr, &screenNumber);
    if (!c->xcb || xcb_connection_has_error(c->xcb)) return {false, -1};
    auto it = xcb_setup_roots_iterator(xcb_get_setup(c->xcb));
    for (int i = 0; i < screenNumber && it.rem; ++i) xcb_screen_next(&it);
    if (!it.data) return {false, -1};
    c->root = it.data->root;
    if (auto* symbols = xcb_key_symbols_alloc(c->xcb)) {
      if (xcb_keycode_t* codes = xcb_key_symbols_get_keycode(symbols, XK_k)) {
        for (auto* k = codes; *k != XCB_NO_SYMBOL; ++k) c->codes.push_back(*k);
        std::free(codes);
      }
      xcb_key_symbols_free(symbols);
    }
    if (c->codes.empty()) return {false, -2};
    c->stopFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    connection_ = std::move(c);
  }
  auto& c = *connection_;
  int failure = 0;
  std::vector<xcb_void_cookie_t> cookies;
  for (auto code : c.codes) {
    for (auto locks : kLockCombinations) {
      cookies.push_back(xcb_grab_key_checked(c.xcb, 1, c.root, static_cast<std::uint16_t>(XCB_MOD_MASK_4 | locks), code,
                                             XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    }
  }
  for (auto cookie : cookies) {
    if (xcb_generic_error_t* error = xcb_request_check(c.xcb, cookie)) {
      failure = error->error_code;  // 10: BadAccess, another program holds the key
      std::free(error);
    }
  }
  if (failure != 0) {
    for (auto code : c.codes) {
      for (auto locks : kLockCombinations) {
        xcb_ungrab_key(c.xcb, code, c.root, static_cast<std::uint16_t>(XCB_MOD_MASK_4 | locks));
      }
    }
    xcb_flush(c.xcb);
    return {false, failure};
  }
  if (!thread_.joinable()) thread_ = std::thread([this] { read(); });
  return {true, 0};
}

void XcbHotKey::read() {
  auto& c = *connection_;
  bool held = false;
  auto deliver = [this](std::uint32_t time) {
    executor_.post([this, alive = alive_, time] {
      if (*alive && onPress) onPress(time);
    });
  };
  while (*alive_) {
    pollfd fds[2] = {{xcb_get_file_descriptor(c.xcb), POLLIN, 0}, {c.stopFd, POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) continue;
    if (fds[1].revents & POLLIN) return;
    while (xcb_generic_event_t* event = xcb_poll_for_event(c.xcb)) {
      const auto type = event->response_type & 0x7f;
      if (type == XCB_KEY_PRESS) {
        const auto* press = reinterpret_cast<xcb_key_press_event_t*>(event);
        if (!held) deliver(press->time);
        held = true;
      } else if (type == XCB_KEY_RELEASE) {
        const auto* release = reinterpret_cast<xcb_key_release_event_t*>(event);
        // Auto-repeat sends a release and a press with the same time: the key is still held.
        xcb_generic_event_t* next = xcb_poll_for_queued_event(c.xcb);
        const bool repeat = next && (next->response_type & 0x7f) == XCB_KEY_PRESS &&
                            reinterpret_cast<xcb_key_press_event_t*>(next)->time == release->time;
        if (!repeat) held = false;
        if (next && !repeat && (next->response_type & 0x7f) == XCB_KEY_PRESS) {
          deliver(reinterpret_cast<xcb_key_press_event_t*>(next)->time);
          held = true;
        }
        std::free(next);
      }
      std::free(event);
    }
    if (xcb_connection_has_error(c.xcb)) return;
  }
}

}  // namespace vorn::platform
