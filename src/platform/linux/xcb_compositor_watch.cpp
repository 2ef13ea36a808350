#include "platform/linux/xcb_compositor_watch.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <cstdint>
#include <cstdlib>

namespace vorn::platform {

struct XcbCompositorWatch::Link {
  xcb_connection_t* xcb = nullptr;
  xcb_window_t root = 0;
  xcb_atom_t selection = XCB_NONE;
  std::uint8_t xfixesEvent = 0;
  bool xfixes = false;
  int stopFd = -1;
  ~Link() {
    if (xcb) xcb_disconnect(xcb);
    if (stopFd >= 0) ::close(stopFd);
  }
  bool owned() const {
    xcb_get_selection_owner_reply_t* reply =
        xcb_get_selection_owner_reply(xcb, xcb_get_selection_owner(xcb, selection), nullptr);
    const bool owner = reply && reply->owner != XCB_NONE;
    std::free(reply);
    return owner;
  }
};

std::string compositorSelectionName(int screen) { return "_NET_WM_CM_S" + std::to_string(screen); }

namespace {

std::unique_ptr<XcbCompositorWatch::Link> connectTo(const std::string& display) {
  auto link = std::make_unique<XcbCompositorWatch::Link>();
  int screenNumber = 0;
  link->xcb = xcb_connect(display.empty() ? nullptr : display.c_str(), &screenNumber);
  if (!link->xcb || xcb_connection_has_error(link->xcb)) return nullptr;
  auto it = xcb_setup_roots_iterator(xcb_get_setup(link->xcb));
  for (int i = 0; i < screenNumber && it.rem; ++i) xcb_screen_next(&it);
  if (!it.rem || !it.data) return nullptr;
  link->root = it.data->root;
  const std::string name = compositorSelectionName(screenNumber);
  xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
      link->xcb, xcb_intern_atom(link->xcb, 0, static_cast<std::uint16_t>(name.size()), name.c_str()), nullptr);
  if (!atom) return nullptr;
  link->selection = atom->atom;
  std::free(atom);
  const xcb_query_extension_reply_t* extension = xcb_get_extension_data(link->xcb, &xcb_xfixes_id);
  if (extension && extension->present) {
    // The extension answers requests only after its version is asked.
    xcb_xfixes_query_version_reply_t* version = xcb_xfixes_query_version_reply(
        link->xcb, xcb_xfixes_query_version(link->xcb, XCB_XFIXES_MAJOR_VERSION, XCB_XFIXES_MINOR_VERSION), nullptr);
    link->xfixes = version && version->major_version >= 1;
    std::free(version);
    link->xfixesEvent = extension->first_event;
  }
  link->stopFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  return link;
}

}  // namespace

XcbCompositorWatch::XcbCompositorWatch(std::shared_ptr<ExecutorCore> main, const std::string& display)
    : main_(std::move(main)), link_(connectTo(display)) {
  if (link_) running_ = link_->owned();
}

XcbCompositorWatch::~XcbCompositorWatch() {
  *alive_ = false;
  if (link_ && link_->stopFd >= 0) {
    const std::uint64_t one = 1;
    [[maybe_unused]] auto n = ::write(link_->stopFd, &one, sizeof one);
  }
  if (thread_.joinable()) thread_.join();
}

bool XcbCompositorWatch::connected() const { return link_ && link_->xfixes; }

void XcbCompositorWatch::start() {
  if (!connected() || thread_.joinable() || link_->stopFd < 0) return;
  constexpr std::uint32_t mask = XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                                 XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                                 XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE;
  xcb_xfixes_select_selection_input(link_->xcb, link_->root, link_->selection, mask);
  xcb_flush(link_->xcb);
  thread_ = std::thread([this] { read(); });
}

void XcbCompositorWatch::apply(bool running) {
  if (running == running_) return;
  running_ = running;
  changed_.emit(running_);
}

void XcbCompositorWatch::read() {
  auto& link = *link_;
  auto deliver = [this](bool running) {
    main_->post([this, alive = alive_, running] {
      if (*alive) apply(running);
    });
  };
  // Owners that came or went between the first read and the selected input.
  deliver(link.owned());
  auto notifiedIn = [&link](xcb_generic_event_t* (*next)(xcb_connection_t*)) {
    bool notified = false;
    while (xcb_generic_event_t* event = next(link.xcb)) {
      if ((event->response_type & 0x7f) == link.xfixesEvent + XCB_XFIXES_SELECTION_NOTIFY) notified = true;
      std::free(event);
    }
    return notified;
  };
  while (true) {
    // Waiting for a reply may have queued events the descriptor no longer shows.
    bool notified = notifiedIn(xcb_poll_for_queued_event);
    if (!notified) {
      pollfd fds[2] = {{xcb_get_file_descriptor(link.xcb), POLLIN, 0}, {link.stopFd, POLLIN, 0}};
      if (::poll(fds, 2, -1) < 0) continue;
      if (fds[1].revents & POLLIN) return;
      notified = notifiedIn(xcb_poll_for_event);
    }
    if (xcb_connection_has_error(link.xcb)) return;
    // The event's owner field is the old owner when it closed: ask the server for the one now.
    if (notified) deliver(link.owned());
  }
}

}  // namespace vorn::platform
