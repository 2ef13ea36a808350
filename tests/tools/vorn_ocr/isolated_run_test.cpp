/*
 * Checks that work run in another process comes back as an answer, an error, a crash or a timeout,
 * and that the byte messages for lines, codes and pictures survive a round trip. The runner tests
 * go from the one-call form to two workers at once, then to late collection and early disposal.
 * Time is judged with wide margins: a 30 s sleep must be cut short well inside 10 s. The encoding
 * tests need no worker; they encode, decode and compare, and a cut message must throw.
 */
#include "isolated_run.h"

#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <leptonica/allheaders.h>

namespace vorn::ocr {
namespace {

using namespace std::chrono_literals;
using S = IsolatedResult::Status;

TEST(RunIsolated, BringsBackTheAnswerOrTheError) {
  // The explicit length 14 keeps the NUL inside the string; the bare literal would end after
  // "lines".
  const auto done = runIsolated([] { return std::string("lines\0and more", 14); }, 10s);
  EXPECT_EQ(done.status, S::done);
  EXPECT_EQ(done.data, std::string("lines\0and more", 14));
  const auto failed = runIsolated([]() -> std::string { throw std::runtime_error("no language data"); }, 10s);
  EXPECT_EQ(failed.status, S::failed);
  EXPECT_EQ(failed.data, "no language data");
}

TEST(RunIsolated, SurvivesAnAbortAndAHang) {
  const auto aborted = runIsolated([]() -> std::string { std::abort(); }, 10s);
  EXPECT_EQ(aborted.status, S::crashed);
  EXPECT_EQ(aborted.signal, SIGABRT);
  const auto start = std::chrono::steady_clock::now();
  const auto hung = runIsolated(
      []() -> std::string {
        std::this_thread::sleep_for(30s);
        return "late";
      },
      300ms);
  EXPECT_EQ(hung.status, S::timedOut);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
}

// The first worker answers only once the second has run: collected one after the other, they
// would wait out the first one's limit.
TEST(IsolatedWorker, WorkersRunAtTheSameTime) {
  int channel[2];
  ASSERT_EQ(::pipe(channel), 0);
  IsolatedWorker waiting(
      [&] {
        char byte = 0;
        return ::read(channel[0], &byte, 1) == 1 ? std::string(1, byte) : std::string();
      },
      10s);
  // Both workers start before the parent closes its pipe ends, because they use the descriptors
  // they inherit.
  IsolatedWorker signalling([&] { return ::write(channel[1], "x", 1) == 1 ? std::string("sent") : std::string(); }, 10s);
  ::close(channel[0]);
  ::close(channel[1]);
  const auto first = waiting.finish();
  EXPECT_EQ(first.status, S::done);
  EXPECT_EQ(first.data, "x");
  EXPECT_EQ(signalling.finish().data, "sent");
}

// An answer already written counts even when it is collected after the limit.
TEST(IsolatedWorker, AnAnswerWaitingPastTheLimitIsKeptAndADroppedWorkerIsStopped) {
  IsolatedWorker quick([] { return std::string("ready"); }, 50ms);
  // About wall time: collected only once the worker's 50 ms limit has passed.
  std::this_thread::sleep_for(200ms);
  const auto late = quick.finish();
  EXPECT_EQ(late.status, S::done);
  EXPECT_EQ(late.data, "ready");

  const auto start = std::chrono::steady_clock::now();
  {
    IsolatedWorker hung(
        []() -> std::string {
          std::this_thread::sleep_for(30s);
          return "late";
        },
        60s);
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
}

TEST(IsolatedEncoding, RoundTrips) {
  const std::vector<Observed> lines = {{"caf\xC3\xA9 \"x\"\n", {0.125, 0.5, 0.25, 0.0625}}, {"", {}}};
  EXPECT_EQ(decodeLines(encodeLines(lines)), lines);
  const std::vector<DetectedCode> codes = {{"QR", std::string("a\0b", 3), {0.1, 0.2, 0.3, 0.4}}};
  const auto back = decodeCodes(encodeCodes(codes));
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0].symbology, "QR");
  EXPECT_EQ(back[0].payload, std::string("a\0b", 3));
  // 0.1 and 0.3 have no exact binary form, so equality here needs the full double to survive, not
  // a rounded print of it.
  EXPECT_EQ(back[0].box, codes[0].box);
  std::string cut = encodeLines(lines);
  cut.resize(cut.size() - 3);
  EXPECT_THROW(decodeLines(cut), std::runtime_error);
}

TEST(IsolatedEncoding, PictureRoundTripsWithItsDeclaredSize) {
  PixPtr grey(pixCreate(7, 3, 8));  // a width that is not a multiple of the word size
  for (int i = 0; i < 21; ++i) {
    // Pixel i sits at column i % 7, row i / 7: i = 9 gives (2, 1) with value 108. The largest
    // value, 20 * 12 = 240, still fits 8 bits.
    pixSetPixel(grey.get(), i % 7, i / 7, static_cast<l_uint32>(i * 12));
  }
  // The declared size 3 x 7 is the stored 7 x 3 swapped, so a decoder that mixed up the two would
  // be noticed.
  const std::string message = encodePicture(3, 7, grey.get());
  const UprightPicture back = decodePictureMessage(message);
  EXPECT_EQ(back.width, 3);
  EXPECT_EQ(back.height, 7);
  ASSERT_TRUE(back.image);
  l_int32 same = 0;
  pixEqual(back.image.get(), grey.get(), &same);
  EXPECT_TRUE(same);
  EXPECT_THROW(decodePictureMessage(message.substr(0, message.size() - 1)), std::runtime_error);
}

}  // namespace
}  // namespace vorn::ocr
