#pragma once
// Whether a compositing manager runs on the X display: one does while some client owns the
// `_NET_WM_CM_S<n>` selection of the default screen n.
//
//   XcbCompositorWatch watch(executor.core());   // reads the owner at once; no display: none
//   Connection c = watch.changed().connect([](bool running) { ... });
//   watch.start();    // reads again, then follows the selection's owner (XFixes) on a thread
//
// changed() runs on the main executor, only when the answer changes.

#include <memory>
#include <string>
#include <thread>

#include "runtime/executor.h"
#include "runtime/signal.h"

namespace vorn::platform {

// The selection a compositing manager of screen n holds.
std::string compositorSelectionName(int screen);

class XcbCompositorWatch {
 public:
  // display: an X display name; empty for $DISPLAY.
  explicit XcbCompositorWatch(std::shared_ptr<ExecutorCore> main, const std::string& display = {});
  ~XcbCompositorWatch();
  XcbCompositorWatch(const XcbCompositorWatch&) = delete;
  XcbCompositorWatch& operator=(const XcbCompositorWatch&) = delete;

  // False without a display, or when the server lacks XFixes (then nothing is followed).
  bool connected() const;
  bool running() const { return running_; }
  Signal<bool>& changed() { return changed_; }
  void start();

  struct Link;

 private:
  void read();
  void apply(bool running);

  std::shared_ptr<ExecutorCore> main_;
  std::unique_ptr<Link> link_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  bool running_ = false;
  Signal<bool> changed_;
  std::thread thread_;
};

}  // namespace vorn::platform
