/*
 * Plays one voice note at a time and publishes its state. A toggle on the opened clip pauses or
 * resumes it; on another clip it stops the old one, then fetches, converts, opens and plays the
 * new one. Another toggle or a stop can step in at each wait, so the code compares current with
 * its own id afterwards. A ticker task copies the play position while a clip plays, and a callback
 * rewinds the clip at its end.
 */
#include "state/media/voice_player.h"

#include <algorithm>
#include <cmath>

#include "platform/voice/voice_audio.h"
#include "runtime/cancellation.h"

namespace vorn::state {

namespace {

std::string playableBytes(std::string bytes) {
  // rfind at position 0 tests only the start, so bytes with the marker further in, or none at all,
  // pass through unchanged.
  if (bytes.rfind("OggS", 0) != 0) return bytes;
  return platform::VoiceAudio::wav(platform::OggOpus::caf(bytes));
}

double clamped(double fraction) {
  // NaN needs its own case because std::clamp would hand it back.
  if (std::isnan(fraction)) return 0;
  return std::clamp(fraction, 0.0, 1.0);
}

}  // namespace

VoicePlayer::VoicePlayer(ChatMedia& media, platform::AudioOutput& audio, Executor& executor, VornClock& clock,
                         ThreadPool* pool)
    : media_(media), audio_(audio), executor_(executor), clock_(clock), pool_(pool) {}

VoicePlayer::~VoicePlayer() {
  // The guard goes first, so that a callback raised by stop() no longer reaches this object.
  guard_.reset();
  if (player_) player_->stop();
}

VoicePlayer::Phase VoicePlayer::phaseOf(const std::string& id) const {
  if (current.get() != id) return Phase::idle();
  return phase.get();
}

double VoicePlayer::progressOf(const std::string& id) const {
  // The negated test catches a zero and a NaN duration before the division; 3 s of 12 s gives
  // 0.25.
  if (current.get() != id || !(duration.get() > 0)) return 0;
  return clamped(position.get() / duration.get());
}

TaskHandle<void> VoicePlayer::toggle(std::string id, std::int64_t sentAt) {
  return guard_.spawn(executor_, toggling(std::move(id), sentAt));
}

Task<void> VoicePlayer::toggling(std::string id, std::int64_t sentAt) {
  // Without an opened clip, as after a failure, the same id falls through and loads again.
  if (current.get() == id && player_) {
    if (player_->isPlaying()) {
      player_->pause();
      phase = Phase::paused();
      stopTicking();
    } else {
      player_->play();
      phase = Phase::playing();
      startTicking();
    }
    co_return;
  }
  stop();
  current = id;
  phase = Phase::loading();

  std::string bytes;
  std::exception_ptr failure;
  try {
    bytes = co_await playable(id);
  } catch (const CancelledError&) {
    // Cancellation goes on to whoever awaits the task and is not shown as a failed clip.
    throw;
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    fail(id, failure, sentAt);
    co_return;
  }
  if (current.get() != id) co_return;

  std::unique_ptr<platform::AudioClip> clip;
  try {
    clip = co_await audio_.open(std::move(bytes));
  } catch (const CancelledError&) {
    throw;
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    fail(id, failure, sentAt);
    co_return;
  }
  // Opening may wait for the platform: the clip may have changed meanwhile.
  if (current.get() != id) co_return;
  // Set before play(), so that the end of a very short clip is not missed. The raw pointer serves
  // only for comparison in finished().
  clip->onFinished = guard_.bind([this, raw = clip.get()] { finished(raw); });
  if (!clip->play()) {
    fail(id, std::make_exception_ptr(platform::VoiceFailure(platform::VoiceFailure::Kind::undecodable)), sentAt);
    co_return;
  }
  // Two toggles of one id during loading can both get here; the later one replaces the clip of the
  // earlier one.
  if (player_) player_->stop();
  player_ = std::move(clip);
  duration = player_->duration();
  phase = Phase::playing();
  startTicking();
}

Task<std::string> VoicePlayer::playable(std::string id) {
  // A hit skips both fetch and conversion but does not renew the id's place, so eviction follows
  // the order of preparation.
  if (const auto found = ready_.find(id); found != ready_.end()) co_return found->second;
  std::string bytes = co_await media_.fetch(id);
  std::string result;
  if (pool_ != nullptr) {
    auto convert = [fetched = std::move(bytes)]() mutable { return playableBytes(std::move(fetched)); };
    result = co_await pool_->run(std::move(convert));
  } else {
    result = playableBytes(std::move(bytes));
  }
  ready_[id] = result;
  // Two loads of one id may both end here. Removing the old entry keeps each id in order_ once, so
  // a later eviction cannot drop bytes that a second entry still names.
  order_.erase(std::remove(order_.begin(), order_.end(), id), order_.end());
  order_.push_back(id);
  while (order_.size() > cacheLimit) {
    ready_.erase(order_.front());
    order_.pop_front();
  }
  co_return result;
}

Task<void> VoicePlayer::ticking() {
  for (;;) {
    const bool full = co_await clock_.sleepQuietly(fromSeconds(tickSeconds));
    if (!full) co_return;
    if (player_) position = player_->currentTime();
  }
}

void VoicePlayer::startTicking() {
  stopTicking();
  ticker_ = guard_.spawn(executor_, ticking());
}

void VoicePlayer::stopTicking() {
  if (ticker_) ticker_->cancel();
  ticker_.reset();
}

void VoicePlayer::seek(const std::string& id, double fraction) {
  if (current.get() != id || !player_ || !(duration.get() > 0)) return;
  player_->setCurrentTime(clamped(fraction) * duration.get());
  position = player_->currentTime();
}

void VoicePlayer::stop() {
  if (player_) {
    player_->stop();
    player_.reset();
  }
  stopTicking();
  current = std::nullopt;
  phase = Phase::idle();
  position = 0.0;
  duration = 0.0;
}

void VoicePlayer::finished(platform::AudioClip* clip) {
  // A clip that was stopped or replaced may still report its end; that must not touch the present
  // one.
  if (clip != player_.get()) return;
  stopTicking();
  // The clip stays open at its start, so the next toggle plays it again without a fetch.
  player_->setCurrentTime(0);
  position = 0.0;
  phase = Phase::paused();
}

void VoicePlayer::fail(const std::string& id, std::exception_ptr error, std::int64_t sentAt) {
  if (current.get() != id) return;
  try {
    std::rethrow_exception(error);
  } catch (const platform::VoiceFailure&) {
    phase = Phase::failed(std::string(cannotPlay));
    return;
  } catch (...) {
  }
  phase = Phase::failed(ChatMedia::words(error, sentAt, clock_.wallNow()));
}

}  // namespace vorn::state
