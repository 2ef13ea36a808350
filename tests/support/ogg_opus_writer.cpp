/*
 * Builds Ogg Opus data in memory. Sine samples go through libopus into packets, page() turns
 * packet lengths into lacing values, and rawPage() lays out the header, adds the checksum and
 * appends the page to out_. The page counter runs on from call to call, so pages must be written
 * in stream order: head packet, tags, then audio.
 */
#include "support/ogg_opus_writer.h"

#include <opus/opus.h>

#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <stdexcept>

namespace vorn::testing {

namespace {

// Each entry is the CRC remainder of one byte, taken from the top bit down. For 1, seven shifts
// move the bit up to 0x80000000, and the eighth drops it and leaves 0x04C11DB7.
std::array<std::uint32_t, 256> crcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t r = i << 24;
    for (int j = 0; j < 8; ++j) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
    table[i] = r;
  }
  return table;
}

// Writes the low byte first whatever the host's byte order: 312 in two bytes becomes 38 01 in hex.
void le(std::string& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

std::uint32_t oggCrc(const std::string& bytes) {
  static const auto table = crcTable();
  std::uint32_t crc = 0;
  for (unsigned char c : bytes) crc = (crc << 8) ^ table[((crc >> 24) ^ c) & 0xFF];
  return crc;
}

void OggWriter::rawPage(const std::vector<std::uint8_t>& lacing, const std::string& body, std::int64_t granule,
                        std::uint32_t serial) {
  std::string page = "OggS";
  page.push_back(0);
  // Flag 2 marks the beginning of a stream. The counter belongs to the writer, not to a serial, so
  // only its first page carries the flag.
  page.push_back(sequence_ == 0 ? 2 : 0);
  le(page, static_cast<std::uint64_t>(granule), 8);
  le(page, serial, 4);
  le(page, sequence_++, 4);
  // The checksum is taken with its own field at zero. These bytes hold its place at offset 22 (4 +
  // 1 + 1 + 8 + 4 + 4) until the whole page is known.
  le(page, 0, 4);
  // The count is a single byte, so a direct caller must pass at most 255 lacing values.
  page.push_back(static_cast<char>(lacing.size()));
  for (auto v : lacing) page.push_back(static_cast<char>(v));
  page += body;
  std::uint32_t crc = oggCrc(page);
  if (wrongCrc_) crc ^= 0xDEADBEEFu;
  for (int i = 0; i < 4; ++i) page[22 + i] = static_cast<char>((crc >> (8 * i)) & 0xFF);
  out_ += page;
}

void OggWriter::page(const std::vector<std::string>& packets, std::int64_t granule, std::uint32_t serial) {
  std::vector<std::uint8_t> lacing;
  std::string body;
  for (const auto& packet : packets) {
    std::size_t left = packet.size();
    // A value below 255 ends a packet: 600 bytes lace as 255, 255, 90, while 510 need a closing 0
    // after 255, 255. An empty packet is a lone 0.
    while (left >= 255) {
      lacing.push_back(255);
      left -= 255;
    }
    lacing.push_back(static_cast<std::uint8_t>(left));
    body += packet;
  }
  // Thrown before rawPage(), so the output and the page counter are still unchanged.
  if (lacing.size() > 255) throw std::logic_error("too many segments for one page");
  rawPage(lacing, body, granule, serial);
}

std::string opusHead(std::uint8_t channels, std::uint16_t preSkip, std::uint32_t inputRate, std::int16_t gain) {
  std::string head = "OpusHead";
  head.push_back(1);
  head.push_back(static_cast<char>(channels));
  le(head, preSkip, 2);
  le(head, inputRate, 4);
  le(head, static_cast<std::uint16_t>(gain), 2);
  head.push_back(0);
  return head;
}

std::string opusTags() {
  std::string tags = "OpusTags";
  // This length must match the vendor string that follows; the zero after it says there are no
  // comments.
  le(tags, 4, 4);
  tags += "test";
  le(tags, 0, 4);
  return tags;
}

TonePackets encodeTone(const ToneOptions& options) {
  int error = OPUS_OK;
  std::unique_ptr<OpusEncoder, void (*)(OpusEncoder*)> encoder(
      opus_encoder_create(48000, options.channels, OPUS_APPLICATION_AUDIO, &error), opus_encoder_destroy);
  if (error != OPUS_OK) throw std::runtime_error("opus encoder");
  opus_encoder_ctl(encoder.get(), OPUS_SET_BITRATE(32000));
  opus_int32 lookahead = 0;
  opus_encoder_ctl(encoder.get(), OPUS_GET_LOOKAHEAD(&lookahead));
  TonePackets tone;
  tone.preSkip = lookahead;
  const auto total = static_cast<std::int64_t>(std::llround(options.seconds * 48000));
  tone.samples = total;
  constexpr int frame = 960;
  std::vector<opus_int16> pcm(static_cast<std::size_t>(frame * options.channels));
  std::array<unsigned char, 4000> packet{};
  // The encoder's delay is made up with extra input, so every real sample comes out.
  for (std::int64_t start = 0; start < total + lookahead; start += frame) {
    for (int i = 0; i < frame; ++i) {
      const std::int64_t n = start + i;
      // Past the tone's end the input is silence, which only pushes the delayed samples out. With
      // one second and a lookahead of 312, the loop covers 48312 samples in 51 frames.
      const double value = n < total ? options.amplitude * std::sin(2 * std::numbers::pi * options.hz * static_cast<double>(n) / 48000.0) : 0.0;
      for (int c = 0; c < options.channels; ++c)
        pcm[static_cast<std::size_t>(i * options.channels + c)] = static_cast<opus_int16>(std::lround(value * 32767));
    }
    const int length = opus_encode(encoder.get(), pcm.data(), frame, packet.data(), static_cast<opus_int32>(packet.size()));
    if (length < 0) throw std::runtime_error("opus encode");
    tone.packets.emplace_back(reinterpret_cast<const char*>(packet.data()), static_cast<std::size_t>(length));
  }
  return tone;
}

std::string opusTone(const ToneOptions& options) {
  const TonePackets tone = encodeTone(options);
  OggWriter ogg;
  // Must come before the first page, because each checksum is fixed when its page is written.
  if (options.wrongCrcs) ogg.breakCrcs();
  ogg.page({opusHead(static_cast<std::uint8_t>(options.channels), static_cast<std::uint16_t>(tone.preSkip))}, 0);
  ogg.page({opusTags()}, 0);
  // Fifty packets (one second) a page; the last page's granule ends the stream exactly.
  std::int64_t granule = 0;
  for (std::size_t i = 0; i < tone.packets.size(); i += 50) {
    std::vector<std::string> packets;
    for (std::size_t j = i; j < std::min(i + 50, tone.packets.size()); ++j) {
      packets.push_back(tone.packets[j]);
      granule += 960;
    }
    const bool last = i + 50 >= tone.packets.size();
    // With 51 packets and a pre-skip of 312, the first audio page ends at 48000 and the last at
    // 48312 instead of 48960, so a decoder drops the padding.
    ogg.page(packets, last ? tone.samples + tone.preSkip : granule);
  }
  return ogg.bytes();
}

}  // namespace vorn::testing
