#pragma once
// The history's seams over the panel's real media fetcher and voice player.
//
//   ChatMediaHistory media(*state::chatMediaOf(model));     // HistoryEntry::Deps::media
//   VoicePlayerHistory voice(*state::voicePlayerOf(model)); // HistoryEntry::Deps::voice
//
// Main thread; each adapter must not outlive what it wraps.

#include <string>

#include "runtime/signal.h"
#include "state/media/chat_media.h"
#include "state/media/voice_player.h"
#include "surfaces/history/media_rules.h"

namespace vorn::surfaces {

class ChatMediaHistory final : public HistoryMedia {
 public:
  explicit ChatMediaHistory(state::ChatMedia& media);
  MediaStatus status(const std::string& messageID) const override;
  void open(const api::LoopMessage& message, const api::LoopAttachment& attachment) override;

 private:
  state::ChatMedia& media_;
  Connection states_;
};

class VoicePlayerHistory final : public HistoryVoice {
 public:
  explicit VoicePlayerHistory(state::VoicePlayer& player);
  VoiceStatus status(const std::string& messageID) const override;
  void toggle(const std::string& messageID, long long sentAtMs) override;
  void seek(const std::string& messageID, double fraction) override;
  void stop() override;

 private:
  state::VoicePlayer& player_;
  Connection current_, phase_, position_, duration_;
};

}  // namespace vorn::surfaces
