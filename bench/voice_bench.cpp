// A ten-minute voice note converted for playing (Ogg pages to CAF, CAF decoded by libopus at
// 24000 Hz into a WAVE file) beside the floor: plain libopus decoding of the same packets into
// one buffer of samples. Counters: peak heap bytes allocated during one run, and the input size.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <opus/opus.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/voice/voice_audio.h"
#include "support/ogg_opus_writer.h"

namespace {

// Bytes now held through the replaced operator new below, and the highest that sum has been since
// the last resetPeak(). Memory taken straight from malloc is not counted.
std::atomic<std::size_t> live{0};
std::atomic<std::size_t> peak{0};

void note(std::size_t size) {
  const std::size_t now = live.fetch_add(size) + size;
  std::size_t seen = peak.load();
  // A failed exchange loads the current peak into `seen`, so the loop ends either when this thread
  // stores its value or when another has stored one at least as high.
  while (now > seen && !peak.compare_exchange_weak(seen, now)) {
  }
}

// Starts from what is live, not from zero: the peak is then at least the `before` read next, and
// the unsigned subtraction in the benchmarks cannot wrap.
void resetPeak() { peak.store(live.load()); }

}  // namespace

void* operator new(std::size_t size) {
  // malloc(0) may return null, which the next line would take for a lack of memory.
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) throw std::bad_alloc();
  // Counts the block's usable size, not the size asked for, because operator delete can find only
  // that number again; adding one and subtracting the other would make `live` drift.
  note(malloc_usable_size(p));
  return p;
}
void operator delete(void* p) noexcept {
  if (p == nullptr) return;
  // The size has to be read while the block is still allocated, so this comes before the free.
  live.fetch_sub(malloc_usable_size(p));
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace {

using namespace vorn;

constexpr double kSeconds = 600;

const testing::TonePackets& tone() {
  static const testing::TonePackets packets = testing::encodeTone({.hz = 220, .seconds = kSeconds});
  return packets;
}

const std::string& oggFile() {
  static const std::string file = [] {
    const auto& t = tone();
    testing::OggWriter ogg;
    ogg.page({testing::opusHead(1, static_cast<std::uint16_t>(t.preSkip))}, 0);
    ogg.page({testing::opusTags()}, 0);
    std::int64_t granule = 0;
    // Fifty packets to a page. A packet adds 960 to the granule position, which Ogg Opus counts at
    // 48000 Hz: 20 ms a packet, 48000 units or one second a full page.
    for (std::size_t i = 0; i < t.packets.size(); i += 50) {
      std::vector<std::string> page;
      for (std::size_t j = i; j < std::min(i + 50, t.packets.size()); ++j) {
        page.push_back(t.packets[j]);
        granule += 960;
      }
      // The last page carries the tone's true length plus the pre-skip instead of the packets'
      // sum, which tells a reader where the sound ends inside the last packet.
      ogg.page(page, i + 50 >= t.packets.size() ? t.samples + t.preSkip : granule);
    }
    return ogg.bytes();
  }();
  return file;
}

void ConvertVoiceNote(benchmark::State& state) {
  // Builds the input before resetPeak(), so that its bytes lie in `before` and stay out of the
  // difference.
  const std::string& ogg = oggFile();
  std::size_t peakBytes = 0;
  for (auto _ : state) {
    resetPeak();
    const std::size_t before = live.load();
    std::string wav = platform::VoiceAudio::wav(platform::OggOpus::caf(ogg));
    benchmark::DoNotOptimize(wav.data());
    peakBytes = std::max(peakBytes, peak.load() - before);
  }
  state.counters["peak_MB"] = static_cast<double>(peakBytes) / 1e6;
  state.counters["ogg_MB"] = static_cast<double>(ogg.size()) / 1e6;
}
BENCHMARK(ConvertVoiceNote)->Unit(benchmark::kMillisecond);

void PlainOpusDecoding(benchmark::State& state) {
  const auto& t = tone();
  std::size_t peakBytes = 0;
  for (auto _ : state) {
    resetPeak();
    const std::size_t before = live.load();
    int error = 0;
    OpusDecoder* decoder = opus_decoder_create(24000, 1, &error);
    // 480 samples are 20 ms at 24000 Hz. Ten minutes in 30000 packets come to 14.4 million
    // samples, or 28.8 MB.
    std::vector<opus_int16> samples(static_cast<std::size_t>(t.packets.size()) * 480);
    std::size_t at = 0;
    for (const auto& packet : t.packets) {
      // 2880 samples are 120 ms at 24000 Hz, the longest an Opus packet can last.
      const int n = opus_decode(decoder, reinterpret_cast<const unsigned char*>(packet.data()),
                                static_cast<opus_int32>(packet.size()), samples.data() + at, 2880, 0);
      // A negative result is an error code; adding it would move the write position back.
      if (n > 0) at += static_cast<std::size_t>(n);
    }
    opus_decoder_destroy(decoder);
    benchmark::DoNotOptimize(samples.data());
    peakBytes = std::max(peakBytes, peak.load() - before);
  }
  state.counters["peak_MB"] = static_cast<double>(peakBytes) / 1e6;
}
BENCHMARK(PlainOpusDecoding)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
