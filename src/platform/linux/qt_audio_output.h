#pragma once
// The audio player over Qt Multimedia: a RIFF/WAVE file of PCM plays through QAudioSink on the
// desktop's sound server (PulseAudio or PipeWire); other bytes play through QMediaPlayer from
// memory when it can decode them, else opening fails. Without an output device play() refuses.
//
//   chooseAudioBackend();                      // at start-up, before any thread runs
//   QtAudioOutput audio;                       // after the QGuiApplication exists
//   auto clip = co_await audio.open(wavBytes);
//
// Main (Qt) thread; the awaiting task must run on the Qt main executor.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/audio_output.h"

namespace vorn::platform {

// The PCM layout of a RIFF/WAVE file and where its samples are.
struct WaveLayout {
  std::uint16_t channels = 0;
  std::uint32_t sampleRate = 0;
  std::uint16_t bitsPerSample = 0;
  std::size_t dataOffset = 0;
  std::size_t dataSize = 0;
};
// A PCM WAVE file of 8, 16 or 32-bit integer samples; none for anything else.
std::optional<WaveLayout> readWaveLayout(std::string_view bytes);

// Picks Qt Multimedia's FFmpeg backend unless the user chose one (QT_MEDIA_BACKEND). It sets the
// process's environment, so start-up calls it before any thread that reads it (GLib's, dconf's)
// runs; a QtAudioOutput calls it again, which then changes nothing.
void chooseAudioBackend();

class QtAudioOutput final : public AudioOutput {
 public:
  // How long QMediaPlayer may take to say whether it decodes the bytes.
  explicit QtAudioOutput(std::chrono::milliseconds decodeLimit = std::chrono::seconds(5));
  Task<std::unique_ptr<AudioClip>> open(std::string bytes) override;
  // Whether the sound server offers an output device now.
  static bool hasOutputDevice();

 private:
  std::chrono::milliseconds decodeLimit_;
};

}  // namespace vorn::platform
