// Any bytes as a voice note: the Ogg reader and the CAF writer either give a CAF file or say
// malformed; a written CAF file reads back with the same packets; the decoder either gives a
// WAVE file or says undecodable. The same bytes are also read as a CAF file directly.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/voice/voice_audio.h"
#include "fuzz_require.h"

namespace {

using vorn::platform::VoiceFailure;
namespace OggOpus = vorn::platform::OggOpus;
namespace VoiceAudio = vorn::platform::VoiceAudio;

void decode(std::string_view caf) {
  try {
    const std::string wav = VoiceAudio::wav(caf);
    require(wav.size() > 44 && wav.compare(0, 4, "RIFF") == 0 && (wav.size() - 44) % 2 == 0);
  } catch (const VoiceFailure& failure) {
    require(failure.kind() == VoiceFailure::Kind::undecodable);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string caf;
  std::size_t packets = 0;
  std::uint8_t channels = 0;
  try {
    const auto stream = OggOpus::parse(bytes);
    caf = OggOpus::caf(bytes);
    require(caf.compare(0, 4, "caff") == 0);
    packets = stream.packets.size();
    channels = stream.channels;
  } catch (const VoiceFailure& failure) {
    require(failure.kind() == VoiceFailure::Kind::malformed);
  }
  if (!caf.empty()) {
    try {
      const auto audio = VoiceAudio::readCaf(caf);
      require(audio.packets.size() == packets);
      require(audio.channels == channels);
    } catch (const VoiceFailure& failure) {
      // Written files read back, except those with more channels than a voice note may have.
      require(failure.kind() == VoiceFailure::Kind::undecodable && channels > 2);
    }
    decode(caf);
  }
  decode(bytes);
  return 0;
}
