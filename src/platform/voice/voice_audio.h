#pragma once
// Voice notes: an Ogg Opus file becomes a Core Audio Format file carrying the same packets,
// and that file becomes a 16-bit mono 24000 Hz RIFF/WAVE file through libopus.
//
//   std::string caf = OggOpus::caf(oggBytes);      // VoiceFailure::malformed
//   std::string wav = VoiceAudio::wav(caf);        // VoiceFailure::undecodable
//
// Pure functions of their bytes: reentrant, any thread.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vorn::platform {

class VoiceFailure : public std::runtime_error {
 public:
  enum class Kind { malformed, undecodable };
  explicit VoiceFailure(Kind kind) : std::runtime_error(kind == Kind::malformed ? "malformed" : "undecodable"), kind_(kind) {}
  Kind kind() const { return kind_; }
  bool operator==(const VoiceFailure& other) const { return kind_ == other.kind_; }

 private:
  Kind kind_;
};

namespace OggOpus {

struct Stream {
  std::uint8_t channels = 0;
  std::uint16_t preSkip = 0;  // samples at 48 kHz
  std::vector<std::string> packets;  // audio packets, without the two headers
  std::int64_t granule = 0;          // the last non-negative granule position, 0 when none
};

// The first logical stream of an Ogg file. Pages' CRCs are not checked.
Stream parse(std::string_view bytes);
// Samples at 48 kHz that one Opus packet codes (0 when it cannot be told).
std::int64_t samples(std::string_view packet);
// The CAF file ("desc", "pakt", "data") carrying the stream's packets unchanged.
std::string caf(std::string_view ogg);
// A value read little-endian at the offset (the caller checked the bytes are there).
template <class T>
T read(std::string_view bytes, std::size_t at);
// The variable-length integer of a CAF packet table.
void appendVarInt(std::string& out, std::uint64_t value);

}  // namespace OggOpus

namespace VoiceAudio {

// The packets of a CAF file written by OggOpus::caf.
struct CafAudio {
  double sampleRate = 0;
  std::uint32_t channels = 0;
  std::uint32_t framesPerPacket = 0;
  std::int64_t validFrames = 0;
  std::int32_t primingFrames = 0;
  std::int32_t remainderFrames = 0;
  std::vector<std::string_view> packets;  // views into the file's bytes
};

// Reads a CAF file of Opus packets; VoiceFailure::undecodable when it cannot.
CafAudio readCaf(std::string_view caf);
// Decodes the CAF file's Opus packets at 24000 Hz, drops the priming, keeps the valid frames and
// mixes two channels to one; the WAVE file of the result.
std::string wav(std::string_view caf);
// A canonical 44-byte-header RIFF/WAVE file of 16-bit mono samples.
std::string wavFile(const std::int16_t* samples, std::size_t count, std::uint32_t sampleRate);

}  // namespace VoiceAudio

}  // namespace vorn::platform
