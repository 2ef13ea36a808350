/*
 * These fakes record what the shell asks of them and answer from public fields that a test sets
 * beforehand. Nothing happens by itself: key presses, alert answers, the user closing a window and
 * the end of a fade come when the test calls for them. Callbacks handed in are kept until then, so
 * a test can look at the state in between.
 */
#pragma once
// Fakes of the platform layers and surfaces the shell drives.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/global_hot_key.h"
#include "platform/login_session.h"
#include "platform/single_instance.h"
#include "surfaces/shell/panel_controller.h"
#include "surfaces/shell/shell_surfaces.h"

namespace vorn::testing {

class FakeGlobalHotKey final : public platform::GlobalHotKey {
 public:
  // With {false} the first attempt fails and every later one succeeds; an empty list means the key
  // registers at once.
  std::vector<bool> answers;  // one per attempt; true after the list ends
  int attempts = 0;
  Capability capabilityValue{true, ""};
  Capability capability() const override { return capabilityValue; }
  Registration registerKey() override {
    // Looked up before the counter moves, so attempt number n reads entry n - 1.
    const bool ok = static_cast<std::size_t>(attempts) >= answers.size() || answers[static_cast<std::size_t>(attempts)];
    ++attempts;
    return {ok, ok ? 0 : 10};
  }
  void press(std::uint32_t time = 0) {
    if (onPress) onPress(time);
  }
};

class FakeSingleInstance final : public platform::SingleInstance {
 public:
  Claim answer = Claim::primary;
  std::vector<std::pair<Method, std::string>> calls;
  // Returned by every call until the test changes it; the call is recorded even when it is
  // answered with a failure.
  std::optional<std::string> failure;
  Claim claim() override { return answer; }
  std::optional<std::string> call(Method method, const std::string& token) override {
    calls.emplace_back(method, token);
    return failure;
  }
  std::string unavailableReason() const override { return "no session bus"; }
};

class FakeLoginSession final : public platform::LoginSession {
 public:
  platform::LoginSessionState value;
  // Takes and releases are counted apart, so an unmatched or repeated one shows up in a test.
  int delaysTaken = 0;
  int delaysReleased = 0;
  bool available() const override { return true; }
  platform::LoginSessionState state() const override { return value; }
  void takeShutdownDelay() override { ++delaysTaken; }
  void releaseShutdownDelay() override { ++delaysReleased; }
};

class FakeAlerts final : public surfaces::AlertPresenter {
 public:
  std::vector<surfaces::Alert> shown;
  std::function<void(int)> answer;
  void show(const surfaces::Alert& alert, std::function<void(int)> answered) override {
    shown.push_back(alert);
    // Only the latest alert can be answered: a second show() replaces the earlier callback without
    // running it. Before the first show() this is empty and must not be called.
    answer = std::move(answered);
  }
};

class FakeOnboarding final : public surfaces::OnboardingSurface {
 public:
  // Not owned. The test's vector must outlive this object, and sharing it with other fakes gives
  // one order of events across them.
  std::vector<std::string>* log;
  bool visible = false;
  bool takesKey = true;
  explicit FakeOnboarding(std::vector<std::string>* l) : log(l) {}
  void show() override {
    visible = true;
    log->push_back("onboarding.show");
  }
  void bringForwardIfOpen() override { log->push_back("onboarding.bringForward"); }
  bool windowVisible() const override { return visible; }
  void closeWindow() override {
    visible = false;
    log->push_back("onboarding.close");
    // Runs after the flag and the log entry are set, so a handler that asks windowVisible()
    // already gets false.
    if (onClosed) onClosed();
  }
  // The user closes the window with its close mark.
  void userCloses() {
    // Leaves the log alone, so "onboarding.close" there always means that closeWindow() was
    // called.
    visible = false;
    if (onClosed) onClosed();
  }
  bool shortcutPressed() override {
    log->push_back("onboarding.key");
    return takesKey;
  }
};

// The panel window: records what the controller asks; fades end when the test says.
class FakePanelWindow final : public surfaces::PanelWindow {
 public:
  std::vector<surfaces::Screen> screenList{{{0, 0, 1920, 1080}, {0, 32, 1920, 1048}}};
  std::pair<int, int> pointerAt{10, 10};
  std::vector<std::string> log;
  bool visible = false;
  bool overlay = true;
  double alphaValue = 1;
  surfaces::Rect frame;
  std::vector<std::function<void()>> pendingFades;

  std::vector<surfaces::Screen> screens() const override { return screenList; }
  // Index 0 whatever screenList holds, so a test with several screens puts the primary one first.
  std::optional<std::size_t> primaryScreen() const override { return 0; }
  std::pair<int, int> pointer() const override { return pointerAt; }
  std::optional<surfaces::Screen> windowScreen() const override {
    for (const auto& s : screenList) {
      // Only the frame's origin decides, and the first match wins. A window whose origin lies off
      // every screen has none, even if part of it is visible.
      if (s.frame.contains(frame.x, frame.y)) return s;
    }
    return std::nullopt;
  }
  void setFrame(const surfaces::Rect& f) override { frame = f; }
  void setOverlay(bool o) override {
    overlay = o;
    log.push_back(o ? "overlay" : "normal");
  }
  void setAlpha(double a) override { alphaValue = a; }
  double alpha() const override { return alphaValue; }
  void animateAlpha(double a, double seconds, std::function<void()> done) override {
    // Both numbers are cut, not rounded: a fade to 0 over 0.15 seconds logs "fade(0.0,0.15)", and
    // 0.199 seconds would log 0.19.
    log.push_back("fade(" + std::to_string(a).substr(0, 3) + "," + std::to_string(seconds).substr(0, 4) + ")");
    // The alpha jumps to its target at once; only the completion waits for finishFades().
    alphaValue = a;
    pendingFades.push_back(std::move(done));
  }
  void orderFrontAndActivate(std::uint32_t) override {
    visible = true;
    log.push_back("front");
  }
  void orderOut() override {
    visible = false;
    log.push_back("out");
  }
  void orderBack() override { log.push_back("back"); }
  bool isVisible() const override { return visible; }
  bool reduceMotion() const override { return false; }
  void finishFades() {
    // The list is emptied first, so a fade started by one of these callbacks waits for the next
    // finishFades() and does not disturb the loop.
    auto fades = std::exchange(pendingFades, {});
    for (auto& f : fades) f();
  }
};

}  // namespace vorn::testing
