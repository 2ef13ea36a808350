/*
 * Repackages Opus packets from Ogg to CAF and decodes such a CAF file to WAVE. Going in, caf() has
 * parse() rebuild the packets from Ogg pages, counts each one's samples, and writes the packet
 * table and then the packets. Going out, wav() has readCaf() check the chunks and slice the
 * packets, runs them through one libopus decoder in order, and fills in the header last. The
 * functions share no state; bad input leaves as a VoiceFailure, malformed on the Ogg side and
 * undecodable on the CAF side.
 */
#include "platform/voice/voice_audio.h"

#include <opus/opus.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <memory>
#include <utility>

namespace vorn::platform {

namespace {

[[noreturn]] void malformed() { throw VoiceFailure(VoiceFailure::Kind::malformed); }
[[noreturn]] void undecodable() { throw VoiceFailure(VoiceFailure::Kind::undecodable); }

// The size is compared with the offset first, because the unsigned subtraction would wrap for an
// offset past the end.
bool startsWith(std::string_view bytes, std::size_t at, std::string_view tag) {
  return bytes.size() >= at && bytes.size() - at >= tag.size() && bytes.substr(at, tag.size()) == tag;
}

void put64(std::string& out, std::uint64_t value) {
  for (int shift = 56; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}
void put32(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}
void put16(std::string& out, std::uint16_t value) {
  out.push_back(static_cast<char>(value >> 8));
  out.push_back(static_cast<char>(value & 0xFF));
}

// The size field counts the body alone, not the 12 bytes of type and size before it; readCaf()
// steps by the same rule.
void chunk(std::string& out, std::string_view type, std::string_view body) {
  out.append(type);
  put64(out, static_cast<std::uint64_t>(static_cast<std::int64_t>(body.size())));
  out.append(body);
}

// Big-endian, as CAF stores its numbers. The caller has checked that the bytes exist, and width is
// at most 8.
std::uint64_t readBig(std::string_view bytes, std::size_t at, std::size_t width) {
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < width; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

}  // namespace

namespace OggOpus {

template <class T>
T read(std::string_view bytes, std::size_t at) {
  using U = std::make_unsigned_t<T>;
  U value = 0;
  for (std::size_t i = 0; i < sizeof(T); ++i) value |= static_cast<U>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
  return static_cast<T>(value);
}
// The template's body lives in this file, so other files can link only against the types
// instantiated here.
template std::uint32_t read<std::uint32_t>(std::string_view, std::size_t);
template std::int64_t read<std::int64_t>(std::string_view, std::size_t);
template std::uint16_t read<std::uint16_t>(std::string_view, std::size_t);

// Walks the pages and joins their segments into packets. Pages of other streams are still
// bounds-checked, but their bytes are skipped.
Stream parse(std::string_view bytes) {
  const std::size_t length = bytes.size();
  std::string assembling;
  std::vector<std::string> packets;
  bool firstPage = true;
  std::uint32_t serial = 0;
  std::int64_t granule = 0;
  std::size_t p = 0;
  // The length test comes first because length - 27 would wrap on a shorter input. A tail of fewer
  // than 27 bytes ends the walk without an error.
  while (length >= 27 && p <= length - 27) {
    if (!startsWith(bytes, p, "OggS") || bytes[p + 4] != 0) malformed();
    const auto pageSerial = read<std::uint32_t>(bytes, p + 14);
    const auto pageGranule = read<std::int64_t>(bytes, p + 6);
    const std::size_t segments = static_cast<unsigned char>(bytes[p + 26]);
    // The segment table follows the 27-byte page header, so with 2 segments the page's data starts
    // at p + 29.
    std::size_t at = p + 27 + segments;
    if (at > length) malformed();
    if (firstPage) serial = pageSerial;
    const bool ours = firstPage || pageSerial == serial;
    for (std::size_t i = 0; i < segments; ++i) {
      const std::size_t lacing = static_cast<unsigned char>(bytes[p + 27 + i]);
      // at never exceeds length here, so the subtraction cannot wrap.
      if (lacing > length - at) malformed();
      if (ours) {
        assembling.append(bytes.substr(at, lacing));
        // A lacing value of 255 means the packet goes on: 600 bytes are laced 255, 255, 90, and
        // 510 bytes need a closing 0. Because assembling outlives the page, a packet may continue
        // on the next one; one still open at the end of the input is dropped.
        if (lacing != 255) packets.push_back(std::exchange(assembling, {}));
      }
      at += lacing;
    }
    firstPage = false;
    // A page on which no packet ends carries granule -1, which must not replace the last real
    // position.
    if (ours && pageGranule >= 0) granule = pageGranule;
    p = at;
  }
  // Two header packets and at least one audio packet. The 19-byte minimum checked next covers the
  // reads at offsets 9 to 11.
  if (packets.size() < 3) malformed();
  if (!startsWith(packets[0], 0, "OpusHead") || packets[0].size() < 19) malformed();
  if (!startsWith(packets[1], 0, "OpusTags")) malformed();
  Stream stream;
  stream.channels = static_cast<std::uint8_t>(packets[0][9]);
  stream.preSkip = read<std::uint16_t>(packets[0], 10);
  stream.granule = granule;
  packets.erase(packets.begin(), packets.begin() + 2);
  stream.packets = std::move(packets);
  return stream;
}

// Reads only the packet's first byte or two. The top five bits select mode and frame length, the
// low two how many frames: 0x78 gives config 15, a 960-sample hybrid frame, and code 0, so 960
// samples.
std::int64_t samples(std::string_view packet) {
  if (packet.empty()) return 0;
  const auto toc = static_cast<unsigned char>(packet[0]);
  const unsigned config = toc >> 3;
  std::int64_t frame = 0;
  if (toc < 0x60) {
    static constexpr std::array<std::int64_t, 4> silk{480, 960, 1920, 2880};
    frame = silk[config & 3];
  } else if (toc < 0x80) {
    static constexpr std::array<std::int64_t, 2> hybrid{480, 960};
    frame = hybrid[config & 1];
  } else {
    static constexpr std::array<std::int64_t, 4> celt{120, 240, 480, 960};
    frame = celt[config & 3];
  }
  switch (toc & 3) {
    case 0:
      return frame;
    case 1:
    case 2:
      return 2 * frame;
    default:
      // Code 3 keeps its frame count in the low six bits of the second byte. A count of zero
      // yields 0 samples, which caf() rejects.
      if (packet.size() < 2) return 0;
      return frame * (static_cast<unsigned char>(packet[1]) & 0x3F);
  }
}

// Seven bits per byte, highest group first, with the top bit set on all but the last byte. 300
// splits into 0x2C and 0x02 and is written 0x82 0x2C; zero still takes one byte.
void appendVarInt(std::string& out, std::uint64_t value) {
  std::array<unsigned char, 10> groups{};
  std::size_t count = 0;
  do {
    groups[count++] = static_cast<unsigned char>(value & 0x7F);
    value >>= 7;
  } while (value != 0);
  while (count > 1) out.push_back(static_cast<char>(groups[--count] | 0x80));
  out.push_back(static_cast<char>(groups[0]));
}

std::string caf(std::string_view ogg) {
  const Stream stream = parse(ogg);
  if (stream.channels == 0) malformed();
  std::vector<std::int64_t> counts;
  counts.reserve(stream.packets.size());
  std::int64_t total = 0;
  std::size_t dataBytes = 0;
  for (const auto& packet : stream.packets) {
    const std::int64_t n = samples(packet);
    if (n == 0) malformed();
    counts.push_back(n);
    total += n;
    dataBytes += packet.size();
  }
  const std::int64_t preSkip = stream.preSkip;
  // The last granule position includes the pre-skip. With granule 48312, pre-skip 312 and 51
  // packets of 960 (48960 samples), valid is 48000 and the remainder below is 648. Without a
  // usable granule all samples after the pre-skip count as valid.
  const std::int64_t valid = stream.granule > preSkip ? stream.granule - preSkip : total - preSkip;
  if (valid < 1) malformed();
  std::int64_t remainder = total - preSkip - valid;
  // The granule may claim more samples than the packets hold; the trailing padding is then zero,
  // not negative.
  if (remainder < 0) remainder = 0;
  if (remainder > std::numeric_limits<std::int32_t>::max()) malformed();
  const bool fixed = std::all_of(counts.begin(), counts.end(), [&](std::int64_t n) { return n == counts.front(); });
  // Zero tells the reader that packet durations vary, and each table entry then carries its own
  // frame count after the byte size.
  const std::uint32_t framesPerPacket = fixed ? static_cast<std::uint32_t>(counts.front()) : 0;

  std::string table;
  for (std::size_t i = 0; i < stream.packets.size(); ++i) {
    appendVarInt(table, stream.packets[i].size());
    if (framesPerPacket == 0) appendVarInt(table, static_cast<std::uint64_t>(counts[i]));
  }

  std::string out;
  // 104 is the fixed part: 8 for the file header, 44 for desc, 36 for pakt up to its table, 16 for
  // data up to the first packet.
  out.reserve(104 + table.size() + dataBytes);
  out.append("caff");
  put16(out, 1);
  put16(out, 0);

  std::string desc;
  std::uint64_t rate = 0;
  const double sampleRate = 48000.0;
  // The double's bits are copied into an integer so that put64() can write them big-endian on any
  // host.
  std::memcpy(&rate, &sampleRate, sizeof rate);
  put64(desc, rate);
  desc.append("opus");
  put32(desc, 0);
  // Bytes per packet: zero because packet sizes vary, which is why the pakt table is needed.
  put32(desc, 0);
  put32(desc, framesPerPacket);
  put32(desc, stream.channels);
  put32(desc, 0);
  chunk(out, "desc", desc);

  std::string pakt;
  pakt.reserve(24 + table.size());
  put64(pakt, stream.packets.size());
  put64(pakt, static_cast<std::uint64_t>(valid));
  put32(pakt, static_cast<std::uint32_t>(static_cast<std::int32_t>(preSkip)));
  put32(pakt, static_cast<std::uint32_t>(static_cast<std::int32_t>(remainder)));
  pakt.append(table);
  chunk(out, "pakt", pakt);

  // The data chunk is written in place: its body is the edit count and the packets.
  out.append("data");
  put64(out, 4 + dataBytes);
  put32(out, 0);
  for (const auto& packet : stream.packets) out.append(packet);
  return out;
}

}  // namespace OggOpus

namespace VoiceAudio {

namespace {

// A CAF variable-length integer at `at`, advancing it; undecodable past `end` or beyond 64 bits.
std::uint64_t readVarInt(std::string_view bytes, std::size_t& at, std::size_t end) {
  std::uint64_t value = 0;
  for (int i = 0; i < 10; ++i) {
    if (at >= end) undecodable();
    const auto byte = static_cast<unsigned char>(bytes[at++]);
    // Tested before the shift, which would otherwise push set bits out of the top.
    if (value > (std::numeric_limits<std::uint64_t>::max() >> 7)) undecodable();
    value = (value << 7) | (byte & 0x7F);
    if ((byte & 0x80) == 0) return value;
  }
  undecodable();
}

constexpr int kOutputRate = 24000;

// 16-bit samples appended little-endian.
void appendLittleEndian(std::string& out, const opus_int16* samples, std::size_t count) {
  if constexpr (std::endian::native == std::endian::little) {
    out.append(reinterpret_cast<const char*>(samples), 2 * count);
  } else {
    for (std::size_t i = 0; i < count; ++i) {
      const auto value = static_cast<std::uint16_t>(samples[i]);
      out.push_back(static_cast<char>(value & 0xFF));
      out.push_back(static_cast<char>(value >> 8));
    }
  }
}
constexpr int kMaxFrames = 2880;  // 120 ms at 24000 Hz

}  // namespace

// Chunks are accepted in any order, so the fields are only gathered in the loop and checked
// together after it. Unknown chunk types are stepped over. The returned packets point into caf,
// which must outlive them.
CafAudio readCaf(std::string_view caf) {
  if (caf.size() < 8 || !startsWith(caf, 0, "caff") || readBig(caf, 4, 2) != 1) undecodable();
  CafAudio audio;
  bool haveDesc = false;
  bool havePakt = false;
  std::size_t tableAt = 0;
  std::size_t tableEnd = 0;
  std::uint64_t packetCount = 0;
  std::size_t dataAt = 0;
  std::size_t dataEnd = 0;
  bool haveData = false;
  std::size_t at = 8;
  while (at < caf.size()) {
    if (caf.size() - at < 12) undecodable();
    const std::string_view type = caf.substr(at, 4);
    const auto size = static_cast<std::int64_t>(readBig(caf, at + 4, 8));
    const std::size_t body = at + 12;
    std::size_t end = 0;
    // Size -1 means the chunk runs to the end of the file, and only the data chunk may use it.
    if (size == -1 && type == "data") {
      end = caf.size();
    } else {
      // The sign is tested first, since a negative size would turn into a huge unsigned one.
      if (size < 0 || static_cast<std::uint64_t>(size) > caf.size() - body) undecodable();
      end = body + static_cast<std::size_t>(size);
    }
    if (type == "desc") {
      if (end - body < 32) undecodable();
      std::uint64_t bits = readBig(caf, body, 8);
      std::memcpy(&audio.sampleRate, &bits, sizeof bits);
      if (caf.substr(body + 8, 4) != "opus") undecodable();
      audio.framesPerPacket = static_cast<std::uint32_t>(readBig(caf, body + 20, 4));
      audio.channels = static_cast<std::uint32_t>(readBig(caf, body + 24, 4));
      haveDesc = true;
    } else if (type == "pakt") {
      if (end - body < 24) undecodable();
      packetCount = readBig(caf, body, 8);
      audio.validFrames = static_cast<std::int64_t>(readBig(caf, body + 8, 8));
      audio.primingFrames = static_cast<std::int32_t>(readBig(caf, body + 16, 4));
      audio.remainderFrames = static_cast<std::int32_t>(readBig(caf, body + 20, 4));
      tableAt = body + 24;
      tableEnd = end;
      havePakt = true;
    } else if (type == "data") {
      if (end - body < 4) undecodable();
      dataAt = body + 4;
      dataEnd = end;
      haveData = true;
    }
    at = end;
  }
  if (!haveDesc || !havePakt || !haveData) undecodable();
  if (audio.sampleRate != 48000.0 || audio.channels < 1 || audio.channels > 2) undecodable();
  if (audio.validFrames < 1 || audio.primingFrames < 0 || audio.remainderFrames < 0) undecodable();
  // Every packet takes at least one table byte.
  if (packetCount == 0 || packetCount > tableEnd - tableAt) undecodable();
  // The check above also keeps this reservation within the file's own size, whatever count the
  // header claims.
  audio.packets.reserve(static_cast<std::size_t>(packetCount));
  std::size_t cursor = dataAt;
  for (std::uint64_t i = 0; i < packetCount; ++i) {
    const std::uint64_t length = readVarInt(caf, tableAt, tableEnd);
    // Read only to step past it to the next entry; wav() takes frame counts from the decoder.
    if (audio.framesPerPacket == 0) readVarInt(caf, tableAt, tableEnd);
    if (length > dataEnd - cursor) undecodable();
    audio.packets.push_back(caf.substr(cursor, static_cast<std::size_t>(length)));
    cursor += static_cast<std::size_t>(length);
  }
  return audio;
}

std::string wav(std::string_view caf) {
  const CafAudio audio = readCaf(caf);
  const int channels = static_cast<int>(audio.channels);
  int error = OPUS_OK;
  std::unique_ptr<OpusDecoder, void (*)(OpusDecoder*)> decoder(opus_decoder_create(kOutputRate, channels, &error),
                                                              opus_decoder_destroy);
  if (error != OPUS_OK || !decoder) undecodable();

  // Frame counts of the file are at 48 kHz: half of them at 24000 Hz.
  std::uint64_t skip = static_cast<std::uint64_t>(audio.primingFrames) / 2;
  const std::uint64_t keep = static_cast<std::uint64_t>(audio.validFrames) / 2;
  constexpr std::uint64_t kMaxSamples = (std::numeric_limits<std::uint32_t>::max() - 44) / 2;
  // One valid frame halves to zero and is refused; the upper limit keeps the sizes in the WAVE
  // header within 32 bits.
  if (keep == 0 || keep > kMaxSamples) undecodable();

  // The samples go straight into the WAVE file; its header is written once their count is known.
  std::string out;
  // Capped by what the packets could decode to, so a large claimed frame count alone does not
  // reserve memory.
  const std::uint64_t bound = std::min<std::uint64_t>(keep, audio.packets.size() * std::uint64_t{kMaxFrames});
  out.reserve(static_cast<std::size_t>(44 + 2 * bound));
  out.resize(44);
  std::uint64_t kept = 0;
  std::vector<opus_int16> pcm(static_cast<std::size_t>(kMaxFrames * channels));
  std::vector<opus_int16> mono(static_cast<std::size_t>(kMaxFrames));
  for (const auto packet : audio.packets) {
    if (kept >= keep) break;
    const int frames = opus_decode(decoder.get(), reinterpret_cast<const unsigned char*>(packet.data()),
                                   static_cast<opus_int32>(packet.size()), pcm.data(), kMaxFrames, 0);
    if (frames < 0) undecodable();
    // Priming is used up across packets: with 156 frames to skip and a 480-frame packet, 324 are
    // kept and the next packet loses none. Skipped packets are still decoded, because the
    // decoder's state carries over.
    const std::uint64_t from = std::min<std::uint64_t>(skip, static_cast<std::uint64_t>(frames));
    skip -= from;
    const std::uint64_t count = std::min<std::uint64_t>(static_cast<std::uint64_t>(frames) - from, keep - kept);
    // This offset suits mono only; stereo is interleaved, so the branch below indexes pairs and
    // points samples at the mix.
    const opus_int16* samples = pcm.data() + from;
    if (channels == 2) {
      for (std::uint64_t i = 0; i < count; ++i) {
        const std::size_t at = static_cast<std::size_t>(2 * (from + i));
        // The sum is computed as int, so two samples of 32767 average to 32767 without overflow.
        mono[static_cast<std::size_t>(i)] = static_cast<opus_int16>((pcm[at] + pcm[at + 1]) / 2);
      }
      samples = mono.data();
    }
    appendLittleEndian(out, samples, static_cast<std::size_t>(count));
    kept += count;
  }
  if (kept == 0) undecodable();
  // With a count of 0 the null pointer is never read and the result is exactly the 44 header bytes
  // reserved above.
  const std::string header = wavFile(nullptr, 0, kOutputRate);
  out.replace(0, 44, header);
  const auto data = static_cast<std::uint32_t>(2 * kept);
  for (int i = 0; i < 4; ++i) {
    // Only the two sizes depend on the sample count: for 24000 samples, 48036 goes to offset 4 and
    // 48000 to offset 40.
    out[4 + static_cast<std::size_t>(i)] = static_cast<char>(((36 + data) >> (8 * i)) & 0xFF);
    out[40 + static_cast<std::size_t>(i)] = static_cast<char>((data >> (8 * i)) & 0xFF);
  }
  return out;
}

std::string wavFile(const std::int16_t* samples, std::size_t count, std::uint32_t sampleRate) {
  constexpr std::uint64_t kMaxSamples = (std::numeric_limits<std::uint32_t>::max() - 44) / 2;
  // The rate is limited too, because the byte rate written below is twice the rate and must fit 32
  // bits.
  if (count > kMaxSamples || sampleRate > std::numeric_limits<std::uint32_t>::max() / 2) undecodable();
  std::string out;
  out.reserve(44 + 2 * count);
  auto le32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  auto le16 = [&](std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
  };
  const auto data = static_cast<std::uint32_t>(2 * count);
  out.append("RIFF");
  le32(36 + data);
  out.append("WAVE");
  out.append("fmt ");
  // The format body is 16 bytes: PCM, one channel, the rate, bytes per second, 2 bytes per frame
  // and 16 bits per sample.
  le32(16);
  le16(1);
  le16(1);
  le32(sampleRate);
  le32(2 * sampleRate);
  le16(2);
  le16(16);
  out.append("data");
  le32(data);
  for (std::size_t i = 0; i < count; ++i) le16(static_cast<std::uint16_t>(samples[i]));
  return out;
}

}  // namespace VoiceAudio

}  // namespace vorn::platform
