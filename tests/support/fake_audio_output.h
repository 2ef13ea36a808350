#pragma once
// An audio output whose clips the test drives: it records what was opened and can refuse to
// open or to play; a clip's time moves only when the test sets it.
//
//   FakeAudioOutput audio;
//   audio.refuseOpen = true;                  // the next opens throw
//   FakeAudioOutput::Clip* clip = audio.last();
//   clip->time = 1.5;  clip->finish();        // plays to its end

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/audio_output.h"

namespace vorn::testing {

class FakeAudioOutput final : public platform::AudioOutput {
 public:
  class Clip final : public platform::AudioClip {
   public:
    Clip(FakeAudioOutput& output, std::string bytes, double length) : output_(&output), bytes(std::move(bytes)), length(length) {}
    ~Clip() override {
      if (output_ != nullptr) output_->forget(this);
    }
    bool isPlaying() const override { return playing; }
    bool play() override {
      ++plays;
      if (refusePlay) return false;
      playing = true;
      return true;
    }
    void pause() override { playing = false; }
    void stop() override {
      playing = false;
      stopped = true;
      if (output_ != nullptr) ++output_->stops;
    }
    double currentTime() const override { return time; }
    void setCurrentTime(double seconds) override { time = std::min(std::max(seconds, 0.0), length); }
    double duration() const override { return length; }
    void finish() {
      playing = false;
      time = length;
      if (onFinished) onFinished();
    }
    void detach() { output_ = nullptr; }

    FakeAudioOutput* output_;
    std::string bytes;
    double length;
    double time = 0;
    bool playing = false;
    bool stopped = false;
    bool refusePlay = false;
    int plays = 0;
  };

  ~FakeAudioOutput() override {
    for (Clip* clip : live) clip->detach();
  }

  Task<std::unique_ptr<platform::AudioClip>> open(std::string bytes) override {
    opened.push_back(bytes);
    if (refuseOpen) throw std::runtime_error("cannot play these bytes");
    auto clip = std::make_unique<Clip>(*this, std::move(bytes), clipLength);
    clip->refusePlay = refusePlay;
    live.push_back(clip.get());
    co_return std::unique_ptr<platform::AudioClip>(std::move(clip));
  }

  // The newest clip still alive.
  Clip& last() const {
    if (live.empty()) throw std::logic_error("no clip");
    return *live.back();
  }
  void forget(Clip* clip) { std::erase(live, clip); }

  std::vector<std::string> opened;
  std::vector<Clip*> live;
  int stops = 0;  // of every clip
  bool refuseOpen = false;
  bool refusePlay = false;
  double clipLength = 4.0;
};

}  // namespace vorn::testing
