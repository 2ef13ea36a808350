// Runs on an X server without a compositing manager (Xvfb); the test itself stands in for one
// by taking the selection.
#include "platform/linux/xcb_compositor_watch.h"

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>
#include <vector>

#include "runtime/testing/manual_executor.h"

namespace vorn::platform {
namespace {

// A client holding `_NET_WM_CM_S<n>` on a window of its own, as a compositing manager does.
class FakeCompositor {
 public:
  FakeCompositor() {
    int screen = 0;
    xcb_ = xcb_connect(nullptr, &screen);
    // xcb_connect returns a connection object even on failure, so the error has to be asked for.
    if (xcb_connection_has_error(xcb_)) throw std::runtime_error("no X display");
    auto it = xcb_setup_roots_iterator(xcb_get_setup(xcb_));
    // Steps to the screen the display name selects: for ":0.1" the number is 1, so one step from
    // the first root.
    for (int i = 0; i < screen; ++i) xcb_screen_next(&it);
    window_ = xcb_generate_id(xcb_);
    // An input-only window that is never mapped; it exists just to own the selection.
    xcb_create_window(xcb_, XCB_COPY_FROM_PARENT, window_, it.data->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    const std::string name = compositorSelectionName(screen);
    auto* atom = xcb_intern_atom_reply(
        xcb_, xcb_intern_atom(xcb_, 0, static_cast<std::uint16_t>(name.size()), name.c_str()), nullptr);
    selection_ = atom->atom;
    std::free(atom);
  }
  ~FakeCompositor() { quit(); }
  // The server ignores a take stamped before the selection's last change, which a release in
  // the same millisecond can be: take again until the selection is ours.
  bool take() {
    // At most 200 tries 5 ms apart, so about a second before giving up.
    for (int i = 0; i < 200; ++i) {
      own(window_);
      if (owner() == window_) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }
  void release() { own(XCB_NONE); }
  // The server clears a selection when its owner window is destroyed, so no explicit release is
  // sent.
  void destroyWindow() {
    xcb_destroy_window(xcb_, window_);
    xcb_aux_sync();
  }
  // Closing the connection makes the server drop the window and with it the selection. The pointer
  // is cleared so that the destructor can call this again after a test already did.
  void quit() {
    if (xcb_) xcb_disconnect(xcb_);
    xcb_ = nullptr;
  }

 private:
  xcb_window_t owner() {
    auto* reply = xcb_get_selection_owner_reply(xcb_, xcb_get_selection_owner(xcb_, selection_), nullptr);
    // A failed request reads as no owner, which makes take try again.
    const xcb_window_t window = reply ? reply->owner : XCB_NONE;
    std::free(reply);
    return window;
  }
  void own(xcb_window_t owner) {
    xcb_set_selection_owner(xcb_, owner, selection_, XCB_CURRENT_TIME);
    xcb_aux_sync();
  }
  // A round trip: the server handles a client's requests in order, so once this reply is in, the
  // requests before it have taken effect.
  void xcb_aux_sync() { std::free(xcb_get_input_focus_reply(xcb_, xcb_get_input_focus(xcb_), nullptr)); }

  xcb_connection_t* xcb_ = nullptr;
  xcb_window_t window_ = 0;
  xcb_atom_t selection_ = XCB_NONE;
};

class CompositorWatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
  }
  bool settlesAt(XcbCompositorWatch& watch, bool running) {
    // Waiting for the posted work to run out as well means change notices already queued have been
    // delivered before a test looks at what it collected.
    return executor.runUntil([&] { return watch.running() == running && !executor.hasPostedWork(); });
  }
  ManualExecutor executor;
};

TEST_F(CompositorWatchTest, WithoutACompositingManagerNoneRuns) {
  XcbCompositorWatch watch(executor.core());
  ASSERT_TRUE(watch.connected());
  EXPECT_FALSE(watch.running());
  std::vector<bool> seen;
  Connection c = watch.changed().connect([&](bool running) { seen.push_back(running); });
  watch.start();
  // The condition never holds, so this runs for the full 200 ms and gives an unwanted notice time
  // to show up.
  executor.runUntil([&] { return false; }, std::chrono::milliseconds(200));
  EXPECT_FALSE(watch.running());
  EXPECT_TRUE(seen.empty());
}

TEST_F(CompositorWatchTest, AnOwnerPresentAtTheStartIsRead) {
  FakeCompositor compositor;
  ASSERT_TRUE(compositor.take());
  XcbCompositorWatch watch(executor.core());
  // Neither start nor a turn of the executor comes before this, so the constructor itself must
  // have read the owner.
  EXPECT_TRUE(watch.running());
}

// Each way a compositing manager goes away: it gives the selection up, its window goes, it quits.
TEST_F(CompositorWatchTest, FollowsTheOwnerComingAndGoing) {
  struct Case {
    const char* name;
    void (*leave)(FakeCompositor&);
  };
  const Case cases[] = {
      {"released", [](FakeCompositor& c) { c.release(); }},
      {"window destroyed", [](FakeCompositor& c) { c.destroyWindow(); }},
      {"client gone", [](FakeCompositor& c) { c.quit(); }},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    XcbCompositorWatch watch(executor.core());
    std::vector<bool> seen;
    Connection c = watch.changed().connect([&](bool running) { seen.push_back(running); });
    watch.start();
    // Settles before the compositor appears, so the expected notices are just its coming and its
    // going.
    ASSERT_TRUE(settlesAt(watch, false));
    FakeCompositor compositor;
    ASSERT_TRUE(compositor.take());
    ASSERT_TRUE(settlesAt(watch, true));
    test.leave(compositor);
    ASSERT_TRUE(settlesAt(watch, false));
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
  }
}

TEST_F(CompositorWatchTest, GoneBeforeItsNewsArrivesIsNotCalled) {
  FakeCompositor compositor;
  bool called = false;
  {
    XcbCompositorWatch watch(executor.core());
    Connection c = watch.changed().connect([&](bool) { called = true; });
    watch.start();
    ASSERT_TRUE(settlesAt(watch, false));
    ASSERT_TRUE(compositor.take());
    // Waits up to 10 s without running the executor, so the notice is queued but not delivered.
    // Running it here would call the handler while the watch is still alive.
    for (int i = 0; i < 1000 && !executor.hasPostedWork(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(executor.hasPostedWork());
  }
  // The connection and the watch are gone now, and the queued work must run without reaching the
  // handler.
  executor.runUntilIdle();
  EXPECT_FALSE(called);
}

TEST(CompositorWatchWithoutDisplayTest, NoDisplayMeansNoneRunsAndNothingIsFollowed) {
  ManualExecutor executor;
  // Names a display explicitly, so the result does not depend on DISPLAY; the case stays outside
  // the fixture and runs without an X server too.
  XcbCompositorWatch watch(executor.core(), "unix:9999");
  EXPECT_FALSE(watch.connected());
  EXPECT_FALSE(watch.running());
  watch.start();
  executor.runUntilIdle();
  EXPECT_FALSE(watch.running());
}

}  // namespace
}  // namespace vorn::platform
