#pragma once
// A small Ogg writer and a libopus-encoded tone, for the voice-note tests.
//
//   OggWriter ogg;                                   // serial 1
//   ogg.page({opusHead(1, 312), }, 0);               // one page per call: packets, granule
//   std::string file = ogg.bytes();
//   std::string tone = opusTone({.hz = 440, .seconds = 1.0});

#include <cstdint>
#include <string>
#include <vector>

namespace vorn::testing {

// The Ogg CRC-32 (polynomial 0x04C11DB7, no reflection) of the bytes.
std::uint32_t oggCrc(const std::string& bytes);

class OggWriter {
 public:
  explicit OggWriter(std::uint32_t serial = 1) : serial_(serial) {}
  // One page holding the packets (each laced whole); `open` leaves the last packet unfinished
  // (its lacing ends with 255 when its length is a multiple of 255).
  void page(const std::vector<std::string>& packets, std::int64_t granule, std::uint32_t serial);
  void page(const std::vector<std::string>& packets, std::int64_t granule) { page(packets, granule, serial_); }
  // A page of raw lacing values and body (for packets split across pages).
  void rawPage(const std::vector<std::uint8_t>& lacing, const std::string& body, std::int64_t granule,
               std::uint32_t serial);
  void append(const std::string& bytes) { out_ += bytes; }
  // Every page gets a wrong CRC.
  void breakCrcs() { wrongCrc_ = true; }
  const std::string& bytes() const { return out_; }

 private:
  std::uint32_t serial_;
  std::uint32_t sequence_ = 0;
  bool wrongCrc_ = false;
  std::string out_;
};

// The two header packets.
std::string opusHead(std::uint8_t channels, std::uint16_t preSkip, std::uint32_t inputRate = 48000,
                     std::int16_t gain = 0);
std::string opusTags();

struct ToneOptions {
  double hz = 440;
  double seconds = 1.0;
  int channels = 1;
  double amplitude = 0.5;  // of full scale
  bool wrongCrcs = false;
};

// An Ogg Opus file of a sine tone, 20 ms packets, encoded by libopus at 48 kHz.
std::string opusTone(const ToneOptions& options);
// The tone's Opus packets and pre-skip alone (for the plain decoding floor).
struct TonePackets {
  std::vector<std::string> packets;
  int preSkip = 0;
  std::int64_t samples = 0;  // at 48 kHz
};
TonePackets encodeTone(const ToneOptions& options);

}  // namespace vorn::testing
