#pragma once
// The platform audio player: one clip made from bytes, played on the desktop's sound server.
//
//   std::unique_ptr<AudioClip> clip = co_await output.open(wavBytes);   // throws when unplayable
//   clip->onFinished = [&] { ... };                                      // once, main thread
//   if (!clip->play()) { /* no output device: refused */ }
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "runtime/task.h"

namespace vorn::platform {

class AudioClip {
 public:
  virtual ~AudioClip() = default;
  virtual bool isPlaying() const = 0;
  // True when playback started.
  virtual bool play() = 0;
  virtual void pause() = 0;
  virtual void stop() = 0;
  // Seconds.
  virtual double currentTime() const = 0;
  virtual void setCurrentTime(double seconds) = 0;
  virtual double duration() const = 0;
  // Called once when playback reached the end, on the main thread.
  std::function<void()> onFinished;
};

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // A clip of the bytes; throws when they cannot be played.
  virtual Task<std::unique_ptr<AudioClip>> open(std::string bytes) = 0;
};

}  // namespace vorn::platform
