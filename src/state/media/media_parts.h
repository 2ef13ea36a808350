#pragma once
// The media fetcher and the voice-note player behind the root model's media and voice slots.
//
//   mediaParts(parts, deps);                                            // in storeParts()
//   ChatMedia& media = model.stores().media();
//   VoicePlayer* voice = model.stores().voice();   // none without an audio output
//
// Live places are the downloads folder and the private opened folder of this computer; sample
// data uses "Vorn Demo Media" under the private root, with actions that do nothing. Without an
// audio output the voice slot stays empty.

#include <memory>

#include "state/media/chat_media.h"
#include "state/media/voice_player.h"
#include "state/root/native_vorn.h"
#include "state/root/store_parts.h"
#include "state/root/store_slots.h"

namespace vorn::state {

class ChatMediaSlot final : public MediaSlot {
 public:
  ChatMediaSlot(const StoreDeps& deps, platform::MediaPlaces places);
  void setToasts(ToastsSlot* toasts) override { media_.toasts = toasts; }
  ChatMedia& media() { return media_; }

 private:
  ChatMedia media_;
};

class VoicePlayerSlot final : public VoiceSlot {
 public:
  VoicePlayerSlot(const StoreDeps& deps, ChatMedia& media, platform::AudioOutput& audio);
  VoicePlayer& player() { return player_; }

 private:
  VoicePlayer player_;
};

// The media fetcher of a root model built from storeParts, and its voice player (none without an
// audio output).
ChatMedia& chatMediaOf(NativeVorn& model);
VoicePlayer* voicePlayerOf(NativeVorn& model);

// Fills the media and voice makers.
void mediaParts(NativeVornParts& parts, const StoreDeps& deps);

}  // namespace vorn::state
