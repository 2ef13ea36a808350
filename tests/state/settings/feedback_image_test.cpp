/*
 * Exercises the path a feedback report takes from screenshot bytes to the request body. The first
 * tests call the image helpers directly on generated pictures: base64 text, a size limit measured
 * on that text, shrinking, and stacking several pictures on one canvas. The fixture tests then
 * drive a store through drafts, attachments and sends, with a manual executor and clock and a
 * scripted client in place of real threads, time and network. Nothing runs until the executor is
 * pumped, so each check sees a settled state. Files given to the store live in a directory made
 * and removed around each test.
 */
#include "state/settings/feedback_image.h"

#include <gtest/gtest.h>
#include <leptonica/allheaders.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "api/record.h"
#include "runtime/channel.h"
#include "runtime/testing/manual_clock.h"
#include "runtime/testing/manual_executor.h"
#include "state/settings/settings_store.h"
#include "support/client_scripted_api.h"

namespace vorn::state {
namespace {

using client::VornClientError;
namespace FI = FeedbackImage;

// A generated picture: flat colour, or noise that does not compress.
std::string picture(int width, int height, bool noise, bool jpegFormat = false) {
  // The depth of 32 bits is what lets pixSetPixel store the composed RGB words directly.
  Pix* pix = pixCreate(width, height, 32);
  // The fixed seed makes the noise the same on each run, so the encoded sizes that the limit tests
  // depend on do not drift.
  std::mt19937 random(7);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      l_uint32 value = 0;
      if (noise) {
        composeRGBPixel(random() & 255, random() & 255, random() & 255, &value);
      } else {
        composeRGBPixel(40, 120, 200, &value);
      }
      pixSetPixel(pix, x, y, value);
    }
  }
  // Three samples per pixel means plain RGB: the fourth byte of each word is not written out as an
  // alpha channel.
  pixSetSpp(pix, 3);
  l_uint8* data = nullptr;
  size_t size = 0;
  if (jpegFormat) {
    pixWriteMemJpeg(&data, &size, pix, 90, 0);
  } else {
    pixWriteMemPng(&data, &size, pix, 0);
  }
  // The encoder allocated this buffer, so the bytes are copied into the string before lept_free
  // releases it.
  std::string bytes(reinterpret_cast<const char*>(data), size);
  lept_free(data);
  pixDestroy(&pix);
  return bytes;
}

// Decodes by collecting six bits per character and emitting a byte whenever eight are waiting. For
// "Zg==", Z is 25 and g is 32, so the buffer holds 25 * 64 + 32 = 1632 in 12 bits; shifting out
// the 4 spare bits leaves 102, which is "f". Input must hold only alphabet characters and padding,
// because the result of find is used unchecked.
std::string unbase64(const std::string& text) {
  static const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  int bits = 0;
  std::uint32_t buffer = 0;
  for (char c : text) {
    if (c == '=') break;
    // Old bits may run off the top of the unsigned buffer without harm, since fewer than eight
    // pending bits are still needed when a new character arrives.
    buffer = (buffer << 6) | static_cast<std::uint32_t>(alphabet.find(c));
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((buffer >> bits) & 255);
    }
  }
  return out;
}

TEST(FeedbackImage, Base64) {
  EXPECT_EQ(FI::base64(""), "");
  EXPECT_EQ(FI::base64("f"), "Zg==");
  EXPECT_EQ(FI::base64("fo"), "Zm8=");
  EXPECT_EQ(FI::base64("foo"), "Zm9v");
  // Bytes above 127 must be treated as unsigned. 0xff 0xfe splits into 111111, 111111 and 1110
  // padded to 111000, giving 63, 63 and 56, or "//4" and one padding sign.
  EXPECT_EQ(FI::base64("\xff\xfe"), "//4=");
}

TEST(FeedbackImage, AFittingPictureGoesByteForByteAndTheLimitIsInclusive) {
  const std::string png = picture(300, 200, true);
  const std::string b64 = FI::base64(png);
  EXPECT_EQ(FI::encode(png), b64);
  EXPECT_EQ(FI::encode(png, b64.size()), b64);
  std::vector<int> sides;
  // One character less than the text needs forces a shrink. The callback reports the longer side
  // of each attempt, here 300 / 2 = 150, and the recorded list proves that one attempt was enough.
  auto smaller = FI::encode(png, b64.size() - 1, [&](int side) { sides.push_back(side); });
  ASSERT_TRUE(smaller);
  EXPECT_EQ(sides, std::vector<int>{150});
  EXPECT_EQ(unbase64(*smaller).substr(0, 2), "\xff\xd8");  // a JPEG now
  EXPECT_EQ(FI::encode("not a picture"), std::nullopt);
  // One undecodable picture fails the whole combination; the good one is not sent alone.
  EXPECT_EQ(FI::combine({png, "not a picture"}), std::nullopt);
  EXPECT_EQ(FI::combine({}), std::nullopt);
}

TEST(FeedbackImage, ATooLargePictureShrinksByHalvesFourTimes) {
  const std::string big = picture(2880, 1800, false);
  std::vector<int> sides;
  // No picture fits in 10 characters, so each permitted size gets tried and the recorded list
  // shows the whole sequence. A fifth halving would give 90, still above the 65 floor tested
  // below, so here it is the count of four that ends the attempts.
  EXPECT_EQ(FI::encode(big, 10, [&](int side) { sides.push_back(side); }), std::nullopt);
  EXPECT_EQ(sides, (std::vector<int>{1440, 720, 360, 180}));
  sides.clear();
  EXPECT_EQ(FI::encode(picture(129, 60, false), 10, [&](int side) { sides.push_back(side); }), std::nullopt);
  EXPECT_TRUE(sides.empty());  // half of 129 is below 65

  // Noise above the real limit comes back as a JPEG within it.
  const std::string noisy = picture(700, 600, true);
  // Checks the premise: if the noise already fitted, encode would return the PNG untouched and the
  // checks below would test nothing.
  ASSERT_GT(FI::base64(noisy).size(), FI::sizeLimit);
  auto shrunk = FI::encode(noisy);
  ASSERT_TRUE(shrunk);
  EXPECT_LE(shrunk->size(), FI::sizeLimit);
  auto size = FI::readableSize(unbase64(*shrunk));
  ASSERT_TRUE(size);
  // 700 / 2 = 350, so a single halving brought the noise under the limit.
  EXPECT_EQ(std::max(size->width, size->height), 350);
}

TEST(FeedbackImage, TwoScreenshotsStackOnOneCanvas) {
  // Each picture is scaled to the canvas width: 1800 * 1600 / 2880 = 1000. The canvas is 24 pixels
  // taller than the two heights together, 1000 + 1000 + 24 = 2024.
  auto layout = FI::stackLayout({{2880, 1800}, {2880, 1800}}, 1600);
  EXPECT_EQ(layout.heights, (std::vector<int>{1000, 1000}));
  EXPECT_EQ(layout.canvasHeight, 2024);
  // Degenerate sizes must still give usable heights. A width of 0 counts as 1, so 5 * 100 / 1 =
  // 500, while 1 * 100 / 4000 would round down to 0 and is raised to 1.
  EXPECT_EQ(FI::stackLayout({{0, 5}, {4000, 1}}, 100).heights, (std::vector<int>{500, 1}));

  const std::string shot = picture(2880, 1800, false, true);
  std::vector<int> widths;
  auto combined = FI::combine({shot, shot}, FI::sizeLimit, [&](int width) { widths.push_back(width); });
  ASSERT_TRUE(combined);
  // Flat colour compresses so well that the first width already fits, and the decoded size below
  // then equals the layout computed above.
  EXPECT_EQ(widths, std::vector<int>{1600});
  EXPECT_EQ(FI::readableSize(unbase64(*combined)), (FI::Size{1600, 2024}));
  widths.clear();
  EXPECT_EQ(FI::combine({shot, shot}, 10, [&](int width) { widths.push_back(width); }), std::nullopt);
  // Combining steps down by a quarter instead of a half: 1600, 1200, 900, 675, then 506.25 cut to
  // 506. After these five widths it gives up.
  EXPECT_EQ(widths, (std::vector<int>{1600, 1200, 900, 675, 506}));
}

// Members are built top to bottom and destroyed in reverse. The store is constructed from the
// client, clock, executor, log and services, so it must stay declared after them.
struct FeedbackDraftTest : ::testing::Test {
  ManualExecutor executor;
  ManualClock clock{executor};
  testing::ScriptedAPIClient client;
  FeedbackLog feedback{clock};
  InertMachineServices services;
  SettingsStore store{client, clock, executor, feedback, services, 2.0, 2.5};
  // The process id and the test name keep tests that run in parallel out of each other's
  // directories, which matters because TearDown deletes the whole tree.
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("vorn-feedback-" + std::to_string(::getpid()) + "-" +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name());

  void SetUp() override { std::filesystem::create_directories(dir); }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::string file(const std::string& name, const std::string& bytes) {
    auto path = dir / name;
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before its path is handed out. Binary mode keeps the picture bytes unchanged.
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }
  // Runs a task to its end and returns its result, or rethrows what it threw. It suits only tasks
  // that finish without the clock moving or the test stepping in. The check is an EXPECT because
  // ASSERT cannot be used in a function that returns a value.
  template <class T>
  T run(Task<T> task) {
    auto handle = spawn(executor, std::move(task));
    executor.runUntilIdle();
    EXPECT_TRUE(handle.isDone());
    return handle.result();
  }
};

TEST_F(FeedbackDraftTest, StartingTextsJoin) {
  store.startFeedback("   ");
  EXPECT_EQ(store.feedback->text, "");
  store.startFeedback(" A ");
  // The trimmed text is already in the draft, so starting again with it adds nothing; a different
  // text is appended after a blank line.
  store.startFeedback("A");
  EXPECT_EQ(store.feedback->text, "A");
  store.startFeedback("B");
  EXPECT_EQ(store.feedback->text, "A\n\nB");
}

TEST_F(FeedbackDraftTest, AttachingSkipsWhatIsNoPictureAndStopsAtFour) {
  const std::string png = file("a.png", picture(600, 300, false));
  const std::string text = file("notes.txt", "hello");
  // The unreadable middle entry sets the error but does not end the loop, so the picture after it
  // is still attached. The same path given twice makes two shots, told apart by their ids.
  store.attachScreenshots({png, text, png});
  ASSERT_EQ(store.feedback->shots.size(), 2u);
  EXPECT_EQ(store.feedback->imageError, "That image couldn't be attached. Try another screenshot.");
  EXPECT_EQ(store.feedback->shots[0].name, "a.png");
  EXPECT_EQ(store.feedback->shots[0].thumbnail->width, 240);
  // Point sizes are half the thumbnail's pixels: 600 x 300 scales to 240 x 120, which is shown as
  // 120 x 60.
  EXPECT_EQ(store.feedback->shots[0].pointWidth, 120);
  EXPECT_EQ(store.feedback->shots[0].pointHeight, 60);
  EXPECT_NE(store.feedback->shots[0].id, store.feedback->shots[1].id);
  // Two shots are held already, so two of these four fit and the message about the limit replaces
  // the earlier one.
  store.attachScreenshots({png, png, png, png});
  EXPECT_EQ(store.feedback->shots.size(), 4u);
  EXPECT_EQ(store.feedback->imageError, "A report holds 4 screenshots.");
  // An unknown id removes no shot, yet the call still clears the error. The count of 3 after the
  // next removal confirms that four were left here.
  store.removeScreenshot("none");
  EXPECT_EQ(store.feedback->imageError, std::nullopt);
  store.removeScreenshot(store.feedback->shots[0].id);
  EXPECT_EQ(store.feedback->shots.size(), 3u);
  EXPECT_EQ(store.feedback->phase, FeedbackDraft::Phase::writing);
}

// A picked picture is read whole whatever its size: only the decoder refuses. A FIFO or a folder
// picked in its place is refused at once, without waiting for a writer.
TEST_F(FeedbackDraftTest, AnyRegularFileTheDecoderTakesIsAttached) {
  const int side = 3400;  // 3400 x 3400 x 3 bytes: past 32 MiB
  // A binary PPM is a short text header followed by raw samples, so a large valid picture can be
  // built without an encoder. Its size is 3400 * 3400 * 3 = 34,680,000 bytes plus the header,
  // against 33,554,432 for 32 MiB.
  std::string large = "P6\n" + std::to_string(side) + " " + std::to_string(side) + "\n255\n";
  const std::size_t header = large.size();
  large.resize(header + std::size_t{side} * side * 3);
  for (std::size_t i = header; i < large.size(); ++i) large[i] = static_cast<char>((i * 7) & 0xff);
  ASSERT_GT(large.size(), std::size_t{32} << 20);
  const std::string big = file("large.ppm", large);
  // The picture extension makes sure that the kind of file, not its name, is what gets it refused.
  // Opening a FIFO for reading normally blocks until a writer appears, which would hang this test.
  const auto fifo = dir / "pipe.png";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  store.attachScreenshots({big, fifo.string(), dir.string()});
  ASSERT_EQ(store.feedback->shots.size(), 1u);
  EXPECT_EQ(store.feedback->shots[0].name, "large.ppm");
  // The shot keeps the file's original bytes; only the thumbnail is scaled.
  EXPECT_EQ(store.feedback->shots[0].data.size(), large.size());
  EXPECT_EQ(store.feedback->shots[0].thumbnail->width, 240);
  EXPECT_EQ(store.feedback->imageError, "That image couldn't be attached. Try another screenshot.");
}

TEST_F(FeedbackDraftTest, SendingFeedback) {
  store.startFeedback(" \n ");
  EXPECT_FALSE(store.feedback->canSend());
  EXPECT_FALSE(run(store.sendFeedback()));
  EXPECT_TRUE(client.sent().empty());

  // Gives the log one line, which must then appear in the report's frontend_logs field.
  feedback.record("profile", VornClientError::unreachable());
  store.startFeedback("It froze");
  client.on("POST /feedback", "{}");
  EXPECT_TRUE(run(store.sendFeedback()));
  // The exact comparison also proves that no image field is present when the draft has no
  // screenshots.
  EXPECT_EQ(*client.sent().back().body,
            R"({"frontend_logs":")" + feedback.lines()[0] + R"(","include_context":true,"message":"It froze"})");
  // A successful send resets the draft to its default value, so the next report starts empty.
  EXPECT_EQ(store.feedback.get(), FeedbackDraft{});

  // Each row gives an error, the phase the draft must end in and the text shown. The two 503 rows
  // differ only in their body, so the status alone cannot select the message. A timeout leaves
  // open whether the report arrived, so it ends as maybeSent without a failure text. The timeout
  // must stay the last row, because the log check after the loop reads the newest line.
  struct Case {
    VornClientError error;
    FeedbackDraft::Phase phase;
    std::optional<std::string> text;
  };
  for (const Case& c : std::vector<Case>{
           {VornClientError::http(429), FeedbackDraft::Phase::failed,
            "Vorn has sent a lot of feedback just now. Try again in a little while."},
           {VornClientError::http(503, "sign-in required"), FeedbackDraft::Phase::failed,
            "Feedback goes through your Vorn account. Sign in with Google, then try again."},
           {VornClientError::http(503, "busy"), FeedbackDraft::Phase::failed, "That didn't go through. Try again."},
           {VornClientError::http(413), FeedbackDraft::Phase::failed,
            "The screenshot is too large. Remove it, or try a smaller one."},
           {VornClientError::unreachable(), FeedbackDraft::Phase::failed,
            "Vorn's service isn't answering, so that didn't go. Try again in a moment."},
           {VornClientError::timedOut(), FeedbackDraft::Phase::maybeSent, std::nullopt}}) {
    client.onSend = [error = c.error](client::APIRequest) -> Task<std::string> { throw error; };
    // The draft still holds "Again" from the previous row, and starting with the same text does
    // not double it, so the check on the text holds for each row.
    store.startFeedback("Again");
    EXPECT_FALSE(run(store.sendFeedback()));
    EXPECT_EQ(store.feedback->phase, c.phase);
    EXPECT_EQ(store.feedback->failure, c.text);
    EXPECT_EQ(store.feedback->text, "Again");
    EXPECT_TRUE(store.feedback->canSend());
  }
  EXPECT_NE(feedback.lines().back().find(" native feedback: timed out"), std::string::npos);
}

TEST_F(FeedbackDraftTest, ScreenshotsGoAsOneImageOrNothingIsSent) {
  client.on("POST /feedback", "{}");
  const std::string png = picture(400, 300, false);
  store.startFeedback("Look");
  store.attachScreenshots({file("one.png", png)});
  EXPECT_TRUE(run(store.sendFeedback()));
  // A single screenshot that fits travels as its original bytes, not as a re-encoded JPEG.
  EXPECT_NE(client.sent().back().body->find(R"("image_b64":")" + FI::base64(png) + "\""), std::string::npos);

  // Pictures that cannot be decoded fail the send before anything goes.
  store.startFeedback("Look");
  FeedbackShot shot;
  shot.id = "x";
  shot.data = "no picture";
  // attachScreenshots would refuse these bytes, so the draft is copied, given two bad shots and
  // assigned back to reach the failure inside the send.
  auto draft = store.feedback.get();
  draft.shots = {shot, shot};
  store.feedback = draft;
  const auto before = client.sent().size();
  EXPECT_FALSE(run(store.sendFeedback()));
  EXPECT_EQ(client.sent().size(), before);
  EXPECT_EQ(store.feedback->failure, "The screenshots couldn't be attached. Remove one and try again.");
}

TEST_F(FeedbackDraftTest, LoopReports) {
  // A blank message is refused before any request is made, and the reason comes back in the
  // outcome, not in the feedback draft.
  EXPECT_EQ(run(store.sendLoopReport("l1", "  ", true)),
            (ReportOutcome{ReportOutcome::Kind::failed, "Say what was wrong first."}));
  EXPECT_TRUE(client.sent().empty());
  client.on("POST /feedback", "{}");
  // A default ReportOutcome stands for success. The body below shows the message trimmed and the
  // false flag passed on as include_messages.
  EXPECT_EQ(run(store.sendLoopReport("l1", " Wrong person ", false)), ReportOutcome{});
  EXPECT_EQ(*client.sent().back().body,
            R"({"frontend_logs":"","include_context":true,"include_messages":false,"loop_id":"l1","message":"Wrong person"})");
  // The onSend handler takes precedence over the route scripted above, so the same call now times
  // out.
  client.onSend = [](client::APIRequest) -> Task<std::string> { throw VornClientError::timedOut(); };
  EXPECT_EQ(run(store.sendLoopReport("l1", "x", true)).kind, ReportOutcome::Kind::maybeSent);
  client.onSend = [](client::APIRequest) -> Task<std::string> { throw VornClientError::http(500); };
  EXPECT_EQ(run(store.sendLoopReport("l1", "x", true)),
            (ReportOutcome{ReportOutcome::Kind::failed, "That didn't go through. Try again."}));
  // Loop reports are logged under "report", apart from the "feedback" tag used when a draft is
  // sent.
  EXPECT_NE(feedback.lines().back().find(" native report: http 500"), std::string::npos);
}

}  // namespace
}  // namespace vorn::state
