/*
 * Makes the media slot and the voice slot of the root model. The media maker picks the folders and
 * builds the fetcher; the voice maker takes the finished media slot and gives its fetcher to the
 * player by reference. The media slot therefore has to exist first and outlive the voice slot.
 */
#include "state/media/media_parts.h"

#include "platform/linux/linux_media_places.h"
#include "state/root/root_stores.h"

namespace vorn::state {

namespace {

design::Calendar stampCalendar(const StoreDeps& deps) { return design::Calendar(deps.calendar.timeZone(), "en_US_POSIX"); }

}  // namespace

ChatMediaSlot::ChatMediaSlot(const StoreDeps& deps, platform::MediaPlaces places)
    : media_(deps.client, std::move(places), deps.executor, deps.clock, stampCalendar(deps)) {}

VoicePlayerSlot::VoicePlayerSlot(const StoreDeps& deps, ChatMedia& media, platform::AudioOutput& audio)
    : player_(media, audio, deps.executor, deps.clock, deps.pool) {}

ChatMedia& chatMediaOf(NativeVorn& model) { return model.stores().media(); }

VoicePlayer* voicePlayerOf(NativeVorn& model) { return model.stores().voice(); }

void mediaParts(NativeVornParts& parts, const StoreDeps& deps) {
  parts.media = [deps](bool isDemo) -> std::unique_ptr<MediaSlot> {
    platform::MediaPlaces places;
    // The demo check comes first, so places given in deps do not count for sample data.
    if (isDemo) {
      places = platform::demoMediaPlaces(platform::processEnvironment());
    } else if (deps.mediaPlaces != nullptr) {
      places = *deps.mediaPlaces;
    } else {
      places = platform::linuxMediaPlaces(nullptr);
    }
    return std::make_unique<ChatMediaSlot>(deps, std::move(places));
  };
  if (deps.audio == nullptr) return;
  parts.voice = [deps](MediaSlot* media) -> std::unique_ptr<VoiceSlot> {
    // A null slot or another kind of MediaSlot gives null here, and then no player is made.
    auto* slot = dynamic_cast<ChatMediaSlot*>(media);
    if (slot == nullptr) return nullptr;
    return std::make_unique<VoicePlayerSlot>(deps, slot->media(), *deps.audio);
  };
}

}  // namespace vorn::state
