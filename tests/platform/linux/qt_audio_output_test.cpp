// The Qt audio player against a private PulseAudio server that has only a null sink: the test
// starts it in its own runtime folder, records the sink's monitor and checks that the tone
// came out.
#include "platform/linux/qt_audio_output.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QGuiApplication>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <thread>
#include <vector>

#include "platform/voice/voice_audio.h"
#include "runtime/task.h"
#include "support/fake_media_places.h"
#include "ui/bridge/qt_main_executor.h"

// posix_spawnp takes the child's environment from here, so what SoundServer sets with setenv
// reaches the server, pactl and parec alike.
extern char** environ;

namespace vorn::platform {
namespace {

namespace fs = std::filesystem;

// Starts a program found through PATH and returns its pid without waiting, or -1 when the spawn
// fails. The caller must reap a positive pid, which end() and succeeds() both do. With an empty
// output the child keeps the test's standard output; its standard error is discarded either way.
pid_t run(const std::vector<std::string>& args, const fs::path& output = {}) {
  // These pointers borrow the strings in args, which outlive the spawn call. The closing null is
  // how the child finds the end of its arguments.
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!output.empty()) posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  // posix_spawnp returns an error number and may leave pid unspecified on failure, so pid is set
  // back to the one value callers test for.
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

void end(pid_t pid) {
  // The guard matters because kill() reads 0 as the caller's own process group and -1 as every
  // process it may signal; -1 is also what a failed run() hands over.
  if (pid <= 0) return;
  ::kill(pid, SIGTERM);
  int status = 0;
  ::waitpid(pid, &status, 0);
}

// True only for a normal exit with status 0. A failed spawn, a death by signal and a nonzero
// status all count as no, so polling loops can simply ask again.
bool succeeds(const std::vector<std::string>& args) {
  const pid_t pid = run(args, "/dev/null");
  if (pid <= 0) return false;
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The private sound server, started before Qt connects to one.
struct SoundServer {
  // Declared first, so the folder is destroyed last, after the destructor body has ended the
  // server whose socket and state live in it.
  testing::ScratchFolder scratch;
  pid_t server = -1;
  bool up = false;

  SoundServer() {
    const fs::path dir = scratch.path;
    // The stream is a temporary that closes at the end of the statement, so the script is complete
    // on disk before the server is started to read it.
    std::ofstream(dir / "server.pa") << "load-module module-null-sink sink_name=vorn_null\n"
                                     << "load-module module-native-protocol-unix socket=" << (dir / "native").string()
                                     << " auth-anonymous=1\n"
                                     << "set-default-sink vorn_null\n";
    ::setenv("PULSE_RUNTIME_PATH", (dir / "run").c_str(), 1);
    ::setenv("PULSE_STATE_PATH", (dir / "state").c_str(), 1);
    ::setenv("PULSE_SERVER", ("unix:" + (dir / "native").string()).c_str(), 1);
    ::setenv("PULSE_CLIENTCONFIG", (dir / "client.conf").c_str(), 1);
    std::ofstream(dir / "client.conf") << "autospawn = no\n";
    server = run({"pulseaudio", "-n", "-F", (dir / "server.pa").string(), "--daemonize=no", "--exit-idle-time=-1",
                  "--disable-shm=true", "--use-pid-file=false", "--log-target=stderr"});
    if (server <= 0) return;
    // A started process does not yet accept clients, so pactl is asked until it gets an answer: up
    // to 100 tries with 100 ms between them, about ten seconds plus the time of the calls. If none
    // succeeds, up stays false and the playback tests skip.
    for (int i = 0; i < 100 && !up; ++i) {
      up = succeeds({"pactl", "info"});
      if (!up) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }
  ~SoundServer() { end(server); }
};

// Null until main() points it at its local server. The playback tests check the pointer first and
// then up.
SoundServer* sound = nullptr;

std::string toneWave(double seconds) {
  // Mono at 24000 samples a second: 0.6 s gives 14400 samples, or 28800 bytes of data. The peak of
  // 12000 leaves room below the 16-bit limit of 32767.
  std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * 24000));
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] = static_cast<std::int16_t>(std::lround(12000 * std::sin(2 * std::numbers::pi * 440 * static_cast<double>(i) / 24000)));
  }
  return VoiceAudio::wavFile(samples.data(), samples.size(), 24000);
}

// Runs the Qt event loop until done() or the limit.
bool pumpUntil(const std::function<bool()>& done, std::chrono::seconds limit) {
  // Waiting this way keeps Qt events flowing on the test's own thread, where a plain sleep would
  // hold them up. The condition is asked once more at the end, so a result that arrives with the
  // last events still counts.
  const auto until = std::chrono::steady_clock::now() + limit;
  while (!done() && std::chrono::steady_clock::now() < until) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return done();
}

TEST(WaveLayout, ReadsPcmHeaders) {
  const std::int16_t samples[3] = {1, 2, 3};
  const auto layout = readWaveLayout(VoiceAudio::wavFile(samples, 3, 24000));
  ASSERT_TRUE(layout.has_value());
  EXPECT_EQ(layout->channels, 1);
  EXPECT_EQ(layout->sampleRate, 24000u);
  EXPECT_EQ(layout->bitsPerSample, 16);
  // The samples start after 12 bytes of RIFF header, 24 of format chunk and 8 of data chunk
  // header: 12 + 24 + 8 = 44. Three 16-bit samples then make 6 bytes.
  EXPECT_EQ(layout->dataOffset, 44u);
  EXPECT_EQ(layout->dataSize, 6u);
  EXPECT_FALSE(readWaveLayout("RIFF....WAVEjunk").has_value());
  EXPECT_FALSE(readWaveLayout("OggS").has_value());
  std::string float32 = VoiceAudio::wavFile(samples, 3, 24000);
  float32[20] = 3;  // IEEE float, not PCM
  EXPECT_FALSE(readWaveLayout(float32).has_value());
}

TEST(QtAudioOutput, PlaysAWaveThroughTheSoundServer) {
  if (sound == nullptr || !sound->up) GTEST_SKIP() << "no private PulseAudio server";
  ASSERT_TRUE(QtAudioOutput::hasOutputDevice());
  const fs::path recording = sound->scratch.path / "monitor.raw";
  // The raw output has no header and uses the same rate, width and channel count as the tone, so
  // the file can be read directly as samples.
  const pid_t recorder = run({"parec", "-d", "vorn_null.monitor", "--format=s16le", "--rate=24000", "--channels=1"}, recording);
  ASSERT_GT(recorder, 0);
  // The recorder's stream is connected before anything plays.
  const auto connectBy = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!succeeds({"sh", "-c", "pactl list short source-outputs | grep -q ."}) &&
         std::chrono::steady_clock::now() < connectBy) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }

  // Locals are destroyed in reverse order: the clip goes before its output, and the output before
  // the executor.
  ui::QtMainExecutor executor;
  QtAudioOutput output;
  std::unique_ptr<AudioClip> clip;
  auto opening = spawn(executor, [&]() -> Task<void> { clip = co_await output.open(toneWave(0.6)); });
  ASSERT_TRUE(pumpUntil([&] { return opening.isDone(); }, std::chrono::seconds(5)));
  ASSERT_NE(clip, nullptr);
  EXPECT_NEAR(clip->duration(), 0.6, 0.001);
  bool finished = false;
  // Set before play(), so the end of the clip cannot come before there is a callback to report it.
  clip->onFinished = [&] { finished = true; };
  ASSERT_TRUE(clip->play());
  EXPECT_TRUE(clip->isPlaying());
  ASSERT_TRUE(pumpUntil([&] { return finished; }, std::chrono::seconds(10)));
  EXPECT_FALSE(clip->isPlaying());
  pumpUntil([] { return false; }, std::chrono::seconds(0));

  // The recorder writes what it read in blocks: read its file until the tone is there.
  std::size_t recorded = 0;
  auto loudestRecorded = [&] {
    std::ifstream in(recording, std::ios::binary);
    std::vector<char> raw((std::istreambuf_iterator<char>(in)), {});
    recorded = raw.size();
    int loudest = 0;
    // The file may be read while the recorder is still writing, so an odd last byte is left out
    // instead of being paired with nothing.
    for (std::size_t i = 0; i + 1 < raw.size(); i += 2) {
      // The bytes are little-endian and must be widened unsigned: 0x20 and 0xD1 join to 0xD120,
      // which is -12000 as a signed sample. A sign-extended low byte would overwrite the high one.
      const auto sample = static_cast<std::int16_t>(static_cast<unsigned char>(raw[i]) | static_cast<unsigned char>(raw[i + 1]) << 8);
      loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
    }
    return loudest;
  };
  const auto recordBy = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  int loudest = loudestRecorded();
  // Silence from the null sink reads as 0 and the tone peaks at 12000, so 4000 tells them apart
  // while allowing for some loss of level.
  while (loudest <= 4000 && std::chrono::steady_clock::now() < recordBy) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    loudest = loudestRecorded();
  }
  end(recorder);
  EXPECT_GT(loudest, 4000) << recorded << " bytes recorded";

  // Seeking while paused keeps the place; playing again starts there.
  clip->setCurrentTime(0.3);
  EXPECT_NEAR(clip->currentTime(), 0.3, 0.01);
}

// A WAVE of float samples is not PCM for the sink: QMediaPlayer decodes it from memory.
std::string floatWave(double seconds) {
  const auto count = static_cast<std::uint32_t>(seconds * 24000);
  std::string out = "RIFF";
  // Appends the low n bytes of v, least significant first, as RIFF requires: 24000 is 0x5DC0 and
  // goes out in four bytes as C0 5D 00 00.
  auto le = [&](std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  // The RIFF size leaves out its own 8 leading bytes: 4 for WAVE, 24 for the format chunk, 8 for
  // the data header, then the samples. Half a second is 12000 samples, so 36 + 48000 = 48036.
  le(36 + 4 * count, 4);
  out += "WAVEfmt ";
  le(16, 4);
  // Format tag 3 is IEEE float, the value readWaveLayout turns down in the layout test. The byte
  // rate below follows from 24000 samples of 4 bytes, 96000.
  le(3, 2);
  le(1, 2);
  le(24000, 4);
  le(96000, 4);
  le(4, 2);
  le(32, 2);
  out += "data";
  le(4 * count, 4);
  for (std::uint32_t i = 0; i < count; ++i) {
    const float v = 0.4f * static_cast<float>(std::sin(2 * std::numbers::pi * 440 * i / 24000.0));
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, 4);
    le(bits, 4);
  }
  return out;
}

TEST(QtAudioOutput, OtherBytesPlayThroughTheMediaPlayer) {
  if (sound == nullptr || !sound->up) GTEST_SKIP() << "no private PulseAudio server";
  ui::QtMainExecutor executor;
  QtAudioOutput output;
  std::unique_ptr<AudioClip> clip;
  auto opening = spawn(executor, [&]() -> Task<void> { clip = co_await output.open(floatWave(0.5)); });
  ASSERT_TRUE(pumpUntil([&] { return opening.isDone(); }, std::chrono::seconds(8)));
  ASSERT_NE(clip, nullptr);
  bool finished = false;
  clip->onFinished = [&] { finished = true; };
  ASSERT_TRUE(clip->play());
  EXPECT_TRUE(pumpUntil([&] { return finished; }, std::chrono::seconds(10)));
  EXPECT_NEAR(clip->duration(), 0.5, 0.05);
}

TEST(QtAudioOutput, BytesNoDecoderTakesFailToOpen) {
  if (sound == nullptr || !sound->up) GTEST_SKIP() << "no private PulseAudio server";
  ui::QtMainExecutor executor;
  QtAudioOutput output(std::chrono::seconds(3));
  bool failed = false;
  auto opening = spawn(executor, [&]() -> Task<void> {
    try {
      // The exception is caught inside the coroutine, so the task finishes normally and the pump
      // can see it done. Should open() return a clip instead, failed stays false and the last
      // check reports it.
      auto clip = co_await output.open(std::string(4000, '\x5A'));
    } catch (const std::exception&) {
      failed = true;
    }
  });
  ASSERT_TRUE(pumpUntil([&] { return opening.isDone(); }, std::chrono::seconds(8)));
  EXPECT_TRUE(failed);
}

}  // namespace
}  // namespace vorn::platform

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // The order counts: the backend choice and the server's environment variables come before
  // QGuiApplication, so Qt finds them when it starts. The server is also declared before the
  // application and therefore ends after it.
  vorn::platform::chooseAudioBackend();
  vorn::platform::SoundServer server;
  vorn::platform::sound = &server;
  QGuiApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
