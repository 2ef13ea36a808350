#pragma once
// What only the shown panel needs (the scene graph, textures, glyph caches, cached effect
// layers), given back once the panel has been hidden a while and made again when it shows.
// The release waits for the clock's shared beat that the hidden polls wake on, so it adds no
// wake-up of its own: it runs on the first beat at least `after` past the hide.
//
//   HiddenRelease release(clock, {.release = [&] { window.releaseResources(); }, .restore = [&] { ... }});
//   release.hidden();   // the panel went off screen
//   release.shown();    // before its next frame: restores what was released

#include <chrono>

#include "runtime/clock.h"
#include "runtime/wiring.h"

namespace vorn::surfaces {

class HiddenRelease {
 public:
  static constexpr std::chrono::seconds after{30};
  struct Hooks {
    Hook<void()> release;
    Hook<void()> restore;
  };

  HiddenRelease(VornClock& clock, Hooks hooks) : clock_(clock), hooks_(std::move(hooks)) {}
  ~HiddenRelease() { timer_.cancel(); }
  HiddenRelease(const HiddenRelease&) = delete;
  HiddenRelease& operator=(const HiddenRelease&) = delete;

  void hidden();
  void shown();
  bool released() const { return released_; }

 private:
  VornClock& clock_;
  Hooks hooks_;
  TimerHandle timer_;
  bool hidden_ = false;
  bool released_ = false;
};

}  // namespace vorn::surfaces
