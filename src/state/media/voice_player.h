#pragma once
// VoicePlayer: the application's one voice-note player. It fetches a clip through ChatMedia,
// turns Ogg Opus into WAVE off the main thread, plays it with the platform audio player and
// publishes the clip in hand, its phase, position and duration; the playable bytes of the last
// six clips stay in memory.
//
//   VoicePlayer voice(media, audio, executor, clock, &pool);
//   voice.toggle(messageID, sentAtMs);          // play, pause, resume or start another clip
//   voice.phaseOf(id); voice.progressOf(id);    // what a bubble draws
//   voice.seek(id, 0.5); voice.stop();
//
// Main thread. The position ticks every 0.25 s on the injected clock while playing.

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/audio_output.h"
#include "runtime/clock.h"
#include "runtime/executor.h"
#include "runtime/observable.h"
#include "runtime/owner_guard.h"
#include "runtime/task.h"
#include "runtime/thread_pool.h"
#include "state/media/chat_media.h"

namespace vorn::state {

class VoicePlayer {
 public:
  struct Phase {
    enum class Kind { idle, loading, playing, paused, failed };
    Kind kind = Kind::idle;
    std::string text;  // failed
    static Phase idle() { return {}; }
    static Phase loading() { return {Kind::loading, {}}; }
    static Phase playing() { return {Kind::playing, {}}; }
    static Phase paused() { return {Kind::paused, {}}; }
    static Phase failed(std::string text) { return {Kind::failed, std::move(text)}; }
    bool operator==(const Phase&) const = default;
  };

  static constexpr std::size_t cacheLimit = 6;
  static constexpr double tickSeconds = 0.25;
  static constexpr std::string_view cannotPlay = "Vorn can't play this one. It's on your phone.";

  // pool: where conversions run; none: on the main executor.
  VoicePlayer(ChatMedia& media, platform::AudioOutput& audio, Executor& executor, VornClock& clock,
              ThreadPool* pool = nullptr);
  ~VoicePlayer();
  VoicePlayer(const VoicePlayer&) = delete;
  VoicePlayer& operator=(const VoicePlayer&) = delete;

  Observable<std::optional<std::string>> current;
  Observable<Phase> phase;
  Observable<double> position{0.0};
  Observable<double> duration{0.0};

  Phase phaseOf(const std::string& id) const;
  double progressOf(const std::string& id) const;
  // Starts the toggle on the main executor, bound to this player; sentAt in epoch milliseconds.
  TaskHandle<void> toggle(std::string id, std::int64_t sentAt);
  // The same as a task, for callers that wait.
  Task<void> toggling(std::string id, std::int64_t sentAt);
  void seek(const std::string& id, double fraction);
  void stop();

  // The prepared clips' ids, oldest first (tests).
  const std::deque<std::string>& cachedIDs() const { return order_; }

 private:
  Task<std::string> playable(std::string id);
  Task<void> ticking();
  void startTicking();
  void stopTicking();
  void finished(platform::AudioClip* clip);
  void fail(const std::string& id, std::exception_ptr error, std::int64_t sentAt);

  ChatMedia& media_;
  platform::AudioOutput& audio_;
  Executor& executor_;
  VornClock& clock_;
  ThreadPool* pool_;
  std::unique_ptr<platform::AudioClip> player_;
  std::optional<TaskHandle<void>> ticker_;
  std::map<std::string, std::string> ready_;
  std::deque<std::string> order_;
  OwnerGuard guard_;
};

}  // namespace vorn::state
