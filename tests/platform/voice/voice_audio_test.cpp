/*
 * Tests the two steps that turn spoken Ogg Opus into a wave: repacking the packets into a CAF
 * file, then decoding that file to 24 kHz mono samples. Small helpers build numbers, packets and
 * Ogg streams, so whole expected files can be spelled out by hand. Bad Ogg input must fail as
 * malformed and bad CAF input as undecodable. The last test sends a real tone through both steps
 * and measures what comes out.
 */
#include "platform/voice/voice_audio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "support/ogg_opus_writer.h"

namespace vorn::platform {
namespace {

using testing::OggWriter;
using testing::opusHead;
using testing::opusTags;

using Kind = VoiceFailure::Kind;

std::string bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out.push_back(static_cast<char>(v));
  return out;
}

// Puts the most significant byte first, the order CAF uses: be(312, 4) gives 00 00 01 38.
std::string be(std::uint64_t value, int width) {
  std::string out;
  for (int i = width - 1; i >= 0; --i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  return out;
}

// The first byte tells how many samples the packet holds, 960 for 0x48; the rest is filler, as
// repacking does not decode it. The length must be at least 1, because that first byte is always
// written.
std::string packet(std::size_t length, unsigned char toc) {
  std::string p(length, '\x11');
  p[0] = static_cast<char>(toc);
  return p;
}

// Header pages, then each page's packets with its granule.
std::string stream(std::uint8_t channels, std::uint16_t preSkip, const std::vector<std::pair<std::vector<std::string>, std::int64_t>>& pages) {
  OggWriter ogg;
  ogg.page({opusHead(channels, preSkip)}, 0);
  ogg.page({opusTags()}, 0);
  for (const auto& [packets, granule] : pages) ogg.page(packets, granule);
  return ogg.bytes();
}

// Running through without a failure is recorded as a test failure first, so the value returned
// afterwards cannot pass for a real result even where undecodable is expected. Exceptions of other
// types are not caught.
Kind failureOf(const std::function<void()>& run) {
  try {
    run();
  } catch (const VoiceFailure& failure) {
    return failure.kind();
  }
  ADD_FAILURE() << "no failure";
  return Kind::undecodable;
}

TEST(OggOpusCaf, ThreeSilkPacketsGiveTheWholeFileByteForByte) {
  const auto a = packet(70, 0x48), b = packet(150, 0x48), c = packet(200, 0x48);
  const std::string caf = OggOpus::caf(stream(1, 312, {{{a, b}, -1}, {{c}, 2880}}));

  std::string expected = "caff" + be(1, 2) + be(0, 2);
  // The bytes 40 E7 70 and five zeros are 48000.0 as a big-endian double. Bytes per packet is 0
  // because the sizes differ, which makes the packet table necessary; frames per packet can be 960
  // because all three packets last equally long.
  expected += "desc" + be(32, 8) + bytes({0x40, 0xE7, 0x70, 0, 0, 0, 0, 0}) + "opus" + be(0, 4) + be(0, 4) +
              be(960, 4) + be(1, 4) + be(0, 4);
  // The chunk has 24 bytes of fixed fields and 5 bytes of sizes, 29 in all. Of 3 x 960 = 2880
  // samples, 312 are priming, which leaves 2568 valid. The sizes 70, 150 and 200 become 46, 81 16
  // and 81 48.
  expected += "pakt" + be(29, 8) + be(3, 8) + be(2568, 8) + be(312, 4) + be(0, 4) + bytes({0x46, 0x81, 0x16, 0x81, 0x48});
  // 8 bytes of file header, 12 + 32 for the description and 12 + 29 for the packet table make 93.
  ASSERT_EQ(expected.size(), 93u);  // the data chunk's type starts here
  // The size 424 counts the 4-byte edit count as well as the 70 + 150 + 200 packet bytes.
  expected += "data" + be(424, 8) + be(0, 4) + a + b + c;
  EXPECT_EQ(caf, expected);
}

TEST(OggOpusCaf, ValidAndRemainderFramesFollowTheLastGranule) {
  struct Case {
    std::int64_t granule;
    std::int64_t valid;
    std::int64_t remainder;
  };
  const auto p = packet(70, 0x48);
  // Three packets hold 2880 samples. A last granule of 2500 gives 2500 - 312 = 2188 valid frames
  // and 2880 - 2500 = 380 left over. A granule of -1, or one not above the pre-skip, falls back to
  // the packets' own total, 2880 - 312 = 2568. One beyond the total is taken as it is, and the
  // remainder stays at 0 instead of going negative.
  for (const Case& c : {Case{2500, 2188, 380}, Case{2880, 2568, 0}, Case{-1, 2568, 0}, Case{0, 2568, 0},
                        Case{312, 2568, 0}, Case{9000, 8688, 0}}) {
    const std::string caf = OggOpus::caf(stream(1, 312, {{{p, p, p}, c.granule}}));
    const auto audio = VoiceAudio::readCaf(caf);
    EXPECT_EQ(audio.validFrames, c.valid) << c.granule;
    EXPECT_EQ(audio.remainderFrames, c.remainder) << c.granule;
    EXPECT_EQ(audio.primingFrames, 312);
  }
  // No granule, and fewer samples than the pre-skip: nothing to play.
  EXPECT_EQ(failureOf([&] { OggOpus::caf(stream(1, 2000, {{{p}, -1}})); }), Kind::malformed);
}

TEST(OggOpusCaf, MixedPacketLengthsListEachPacketsSamples) {
  const auto p960 = packet(10, 0x48);   // SILK 20 ms
  const auto p1920 = packet(12, 0x50);  // SILK 40 ms
  const std::string caf = OggOpus::caf(stream(1, 0, {{{p960, p1920}, 2880}}));
  const auto audio = VoiceAudio::readCaf(caf);
  // Zero says that the packets differ in length, so each table entry needs a second number: size
  // 10 with 960 samples (87 40), then size 12 with 1920 samples (8F 00).
  EXPECT_EQ(audio.framesPerPacket, 0u);
  // Skips the chunk's type and size, 4 + 8 bytes, and then the 24 bytes of fixed fields, to reach
  // the first entry.
  const auto table = caf.find("pakt") + 12 + 24;
  EXPECT_EQ(caf.substr(table, 6), bytes({10, 0x87, 0x40, 12, 0x8F, 0x00}));
  ASSERT_EQ(audio.packets.size(), 2u);
  EXPECT_EQ(audio.packets[1], p1920);
}

TEST(OggOpusCaf, VariableIntegersAndSampleCounts) {
  // Each byte carries seven bits, highest group first, and all but the last have the top bit set.
  // For example 300 = 2 x 128 + 44 gives 82 2C.
  const std::vector<std::pair<std::uint64_t, std::string>> varints{
      {0, bytes({0})}, {70, bytes({0x46})}, {127, bytes({0x7F})}, {128, bytes({0x81, 0})}, {300, bytes({0x82, 0x2C})},
      {960, bytes({0x87, 0x40})}, {1920, bytes({0x8F, 0})}, {16384, bytes({0x81, 0x80, 0})}};
  for (const auto& [value, expected] : varints) {
    std::string out;
    OggOpus::appendVarInt(out, value);
    EXPECT_EQ(out, expected) << value;
  }
  struct Case {
    std::string packet;
    std::int64_t samples;
  };
  // The low two bits of the first byte give the frame count: 0 means one, 1 and 2 mean two, and 3
  // takes it from the low six bits of the second byte. So 4B 03 is 3 x 960 = 2880, while 4B alone
  // and 4B C0 have no frames and give 0.
  for (const Case& c : {Case{"", 0}, Case{bytes({0x00}), 480}, Case{bytes({0x18}), 2880}, Case{bytes({0x48}), 960},
                        Case{bytes({0x49}), 1920}, Case{bytes({0x4A}), 1920}, Case{bytes({0x4B}), 0},
                        Case{bytes({0x4B, 0x03}), 2880}, Case{bytes({0x4B, 0xC0}), 0}, Case{bytes({0x60}), 480},
                        Case{bytes({0x68}), 960}, Case{bytes({0x80}), 120}, Case{bytes({0x98}), 960},
                        Case{bytes({0xFB, 0x3F}), 960 * 63}}) {
    EXPECT_EQ(OggOpus::samples(c.packet), c.samples) << static_cast<int>(c.packet.empty() ? -1 : static_cast<unsigned char>(c.packet[0]));
  }
}

TEST(OggOpusParse, StreamsPagesAndTails) {
  const auto p = packet(40, 0x48);
  {  // A second logical stream interleaved with the first is skipped.
    OggWriter ogg(7);
    ogg.page({opusHead(2, 100, 16000, -300)}, 0);
    ogg.page({"other stream"}, 0, 9);
    ogg.page({opusTags()}, 0);
    ogg.page({p}, 960, 7);
    ogg.page({packet(30, 0x80), packet(30, 0x80)}, 5000, 9);
    ogg.page({p}, 1920, 7);
    const auto s = OggOpus::parse(ogg.bytes());
    EXPECT_EQ(s.channels, 2);
    EXPECT_EQ(s.preSkip, 100);
    // The page of stream 9 carries 5000; taking it over would spoil the valid length, so the
    // granule too must come from stream 7 alone.
    EXPECT_EQ(s.granule, 1920);
    EXPECT_EQ(s.packets, (std::vector<std::string>{p, p}));
    // Input rate 16000 and a gain change nothing of the description.
    const auto audio = VoiceAudio::readCaf(OggOpus::caf(ogg.bytes()));
    EXPECT_EQ(audio.sampleRate, 48000.0);
  }
  {  // A packet continued over a page; the last page's unfinished packet is dropped; a short tail is ignored.
    OggWriter ogg;
    ogg.page({opusHead(1, 0)}, 0);
    ogg.page({opusTags()}, 0);
    const std::string big = packet(300, 0x48);
    // A segment of 255 bytes means that the packet goes on, here into the 45 bytes that open the
    // next page: 255 + 45 = 300. The second 255 on that page starts a packet that is never
    // finished.
    ogg.rawPage({255}, big.substr(0, 255), -1, 1);
    ogg.rawPage({45, 255}, big.substr(255) + std::string(255, 'x'), 960, 1);
    // A page header alone takes 27 bytes, so 26 cannot hold one and are passed over. The single
    // byte added further down makes the tail long enough to be judged as a page.
    ogg.append(std::string(26, 'z'));
    const auto s = OggOpus::parse(ogg.bytes());
    EXPECT_EQ(s.packets, (std::vector<std::string>{big}));
    EXPECT_EQ(s.granule, 960);
    // 27 bytes of garbage are a page that is not one.
    EXPECT_EQ(failureOf([&] { OggOpus::parse(ogg.bytes() + "z"); }), Kind::malformed);
  }
  {  // Wrong CRCs are accepted.
    OggWriter ogg;
    ogg.breakCrcs();
    ogg.page({opusHead(1, 0)}, 0);
    ogg.page({opusTags(), p}, 960);
    EXPECT_EQ(OggOpus::parse(ogg.bytes()).packets.size(), 1u);
  }
  {  // Zero lacing after a finished packet is an empty packet.
    OggWriter ogg;
    ogg.page({opusHead(1, 0), opusTags(), p, ""}, 960);
    // Parsing keeps the empty packet and leaves the refusal to the CAF step, where a packet
    // without samples has no place.
    EXPECT_EQ(OggOpus::parse(ogg.bytes()).packets, (std::vector<std::string>{p, ""}));
    EXPECT_EQ(failureOf([&] { OggOpus::caf(ogg.bytes()); }), Kind::malformed);  // an empty audio packet
  }
}

TEST(OggOpusParse, MalformedInput) {
  const auto p = packet(40, 0x48);
  // Most cases below start from this good stream or its parts and spoil one thing, so that one
  // thing has to be the cause of the failure.
  const std::string good = stream(1, 0, {{{p}, 960}});
  std::vector<std::pair<std::string, std::string>> cases;
  auto add = [&cases](std::string name, std::string file) { cases.push_back({std::move(name), std::move(file)}); };
  add("empty", std::string());
  add("only headers", stream(1, 0, {}));
  std::string version = good;
  version[4] = 1;
  add("version", version);
  std::string capture = good;
  capture[0] = 'X';
  add("capture", capture);
  add("cut segment", good.substr(0, good.size() - 1));
  // Byte 26 of the header is the number of segments. It promises five sizes, but just two bytes
  // follow.
  std::string table = good.substr(0, 27);  // a header promising segments that are not there
  table[26] = 5;
  add("cut table", table + "ab");
  {
    OggWriter ogg;
    ogg.page({"NotOpus!xxxxxxxxxxxxxxx"}, 0);
    ogg.page({opusTags(), p}, 960);
    add("not opus", ogg.bytes());
  }
  {
    OggWriter ogg;
    // Cuts the last byte from the identification header, which needs 19.
    ogg.page({opusHead(1, 0).substr(0, 18)}, 0);
    ogg.page({opusTags(), p}, 960);
    add("short head", ogg.bytes());
  }
  {
    OggWriter ogg;
    ogg.page({opusHead(1, 0), "OpusTag", p}, 960);
    add("no tags", ogg.bytes());
  }
  add("no channels", stream(0, 0, {{{p}, 960}}));
  // With 0x4B the frame count stands in the second byte. A count of 0 and a missing count byte
  // both give no samples, so the packet cannot be timed.
  add("count 0", stream(1, 0, {{{bytes({0x4B, 0x00})}, 960}}));
  add("no count byte", stream(1, 0, {{{bytes({0x4B})}, 960}}));
  for (const auto& [name, file] : cases) EXPECT_EQ(failureOf([&] { OggOpus::caf(file); }), Kind::malformed) << name;
}

TEST(VoiceAudioWav, HeaderIsCanonical) {
  const std::int16_t samples[3] = {1, -2, 0x1234};
  const std::string wav = VoiceAudio::wavFile(samples, 3, 24000);
  // WAV numbers are little-endian. 42 is the file size of 50 without the first 8 bytes, C0 5D is
  // the rate 24000, 80 BB is 48000 bytes per second at 2 bytes per frame, and -2 is stored as FE
  // FF.
  std::string expected = "RIFF" + bytes({42, 0, 0, 0}) + "WAVE" + "fmt " + bytes({16, 0, 0, 0, 1, 0, 1, 0}) +
                         bytes({0xC0, 0x5D, 0, 0, 0x80, 0xBB, 0, 0, 2, 0, 16, 0}) + "data" + bytes({6, 0, 0, 0}) +
                         bytes({1, 0, 0xFE, 0xFF, 0x34, 0x12});
  EXPECT_EQ(wav, expected);
  EXPECT_EQ(wav.size(), 50u);
}

TEST(VoiceAudioWav, BadCafFilesAreUndecodable) {
  const std::string caf = OggOpus::caf(testing::opusTone({.seconds = 0.2}));
  std::vector<std::pair<std::string, std::string>> cases;
  auto add = [&cases](std::string name, std::string file) { cases.push_back({std::move(name), std::move(file)}); };
  add("empty", std::string());
  add("not caf", "RIFF0000WAVE");
  add("cut", caf.substr(0, caf.size() / 2));
  add("no data", caf.substr(0, caf.find("data")));
  // Overwrites bytes in place, so the file keeps its length and later offsets still hold. The
  // description's fields begin at 20, with the channels at 44. The packet table chunk has its size
  // at 56, the packet count at 64, the valid frames at 72, the priming at 80 and the first entry
  // at 88.
  auto patched = [&](std::string name, std::size_t at, const std::string& value) {
    std::string copy = caf;
    copy.replace(at, value.size(), value);
    add(std::move(name), copy);
  };
  patched("three channels", 44, be(3, 4));
  patched("no channels", 44, be(0, 4));
  patched("other rate", 20, bytes({0x40, 0xD7, 0x70, 0, 0, 0, 0, 0}));
  patched("huge desc", 12, be(0x7FFFFFFFFFFFFFFF, 8));
  patched("negative pakt", 56, be(0xFFFFFFFFFFFFFFFF, 8));
  patched("huge packet count", 64, be(0x0FFFFFFFFFFFFFFF, 8));
  patched("huge valid frames", 72, be(0x0FFFFFFFFFFFFFFF, 8));
  patched("no valid frames", 72, be(0, 8));
  patched("negative priming", 80, be(0xFFFFFFFF, 4));
  // As a variable integer these bytes make 2^28 - 1, far more than the data chunk holds.
  patched("packet past the data", 88, bytes({0xFF, 0xFF, 0xFF, 0x7F}));
  // 4 bytes of type, 8 of size and 4 of edit count come before the first packet. The tables stay
  // right, so the fault lies in the Opus bytes alone.
  patched("not opus bytes", caf.find("data") + 16, std::string(64, '\xFF'));
  for (const auto& [name, file] : cases) EXPECT_EQ(failureOf([&] { VoiceAudio::wav(file); }), Kind::undecodable) << name;
}

struct ToneRead {
  std::size_t samples = 0;
  double rms = 0;
  double hz = 0;
};

// Expects the canonical 44-byte header, with the channels at 22 and the rate at 24. The fields are
// copied out with memcpy because text data need not be aligned for them.
ToneRead readTone(const std::string& wav) {
  EXPECT_EQ(wav.substr(0, 4), "RIFF");
  std::uint32_t rate = 0;
  std::memcpy(&rate, wav.data() + 24, 4);
  EXPECT_EQ(rate, 24000u);
  std::uint16_t channels = 0;
  std::memcpy(&channels, wav.data() + 22, 2);
  EXPECT_EQ(channels, 1);
  ToneRead read;
  read.samples = (wav.size() - 44) / 2;
  std::vector<std::int16_t> s(read.samples);
  std::memcpy(s.data(), wav.data() + 44, read.samples * 2);
  // The middle part, away from the codec's start and end.
  const std::size_t from = read.samples / 10, to = read.samples - read.samples / 10;
  double sum = 0;
  int crossings = 0;
  for (std::size_t i = from; i < to; ++i) {
    sum += static_cast<double>(s[i]) * s[i];
    if (i > from && (s[i - 1] < 0) != (s[i] < 0)) ++crossings;
  }
  read.rms = std::sqrt(sum / static_cast<double>(to - from)) / 32767.0;
  // A tone crosses zero twice in each period. One second leaves 19200 middle samples, or 0.8 s, so
  // 440 Hz should give about 704 crossings: 704 / 2 / 0.8 = 440.
  read.hz = crossings / 2.0 / (static_cast<double>(to - from) / 24000.0);
  return read;
}

TEST(VoiceAudioWav, OpusToneBecomesA24kMonoWaveOfTheSameTone) {
  struct Case {
    int channels;
    bool wrongCrcs;
  };
  for (const Case& c : {Case{1, false}, Case{1, true}, Case{2, false}}) {
    const std::string ogg = testing::opusTone({.hz = 440, .seconds = 1.0, .channels = c.channels, .amplitude = 0.5, .wrongCrcs = c.wrongCrcs});
    const std::string wav = VoiceAudio::wav(OggOpus::caf(ogg));
    const ToneRead tone = readTone(wav);
    // The stereo case must give 24000 too and not twice that, since its two channels are mixed
    // into one.
    EXPECT_EQ(tone.samples, 24000u) << c.channels;  // one second, the pre-skip dropped
    EXPECT_NEAR(tone.hz, 440, 5) << c.channels;
    // A sine's effective level is its peak divided by the square root of two, here about 0.354.
    // Mono and stereo must both come near it, so mixing down may not change the loudness.
    EXPECT_NEAR(tone.rms, 0.5 / std::sqrt(2.0), 0.05) << c.channels;
  }
}

}  // namespace
}  // namespace vorn::platform
