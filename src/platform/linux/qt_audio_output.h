#pragma once
// The audio player over Qt Multimedia: a RIFF/WAVE file of PCM plays through QAudioSink on the
// desktop's sound server (PulseAudio or PipeWire); other bytes play through QMediaPlayer from
// memory when it can decode them, else opening fails. Without an output device play() refuses.
//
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

class QtAudioOutput final : public AudioOutput {
 public:
  // How long QMediaPlayer may take to say whether it decodes the bytes.
  // Made before anything else of Qt Multimedia is used: it picks the FFmpeg backend.
  explicit QtAudioOutput(std::chrono::milliseconds decodeLimit = std::chrono::seconds(5));
  Task<std::unique_ptr<AudioClip>> open(std::string bytes) override;
  // Whether the sound server offers an output device now.
  static bool hasOutputDevice();

 private:
  std::chrono::milliseconds decodeLimit_;
};

}  // namespace vorn::platform
