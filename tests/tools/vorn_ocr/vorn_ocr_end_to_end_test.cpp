// Runs the real vorn-ocr binary on pictures made by the test.

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <leptonica/allheaders.h>

#include "picture_factory.h"
#include "self_test.h"

// POSIX leaves this declaration to the program. It has to stand outside the namespaces, or it
// would name a different variable that does not exist.
extern char** environ;

namespace vorn::ocr {
namespace {

using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using testing::Format;

// The status stays -1 when the tool could not be started, which no test expects.
struct ToolRun {
  std::string out;
  int status = -1;
};

// `directory`, when given, is the working directory of the run.
ToolRun runTool(const std::vector<std::string>& arguments, const std::string& extraEnvironment = {},
                const std::string& directory = {}) {
  // The extra entry goes in front of the inherited ones because getenv returns the first match: a
  // TESSDATA_PREFIX given by a test wins over one already set.
  std::vector<std::string> environment;
  if (!extraEnvironment.empty()) {
    environment.push_back(extraEnvironment);
  }
  for (char** e = environ; *e; ++e) {
    environment.emplace_back(*e);
  }
  // The pointers are collected only once the vector is complete. Another push_back could move the
  // strings and leave earlier pointers dangling; argv below is built in the same two steps.
  std::vector<char*> envp;
  for (auto& e : environment) {
    envp.push_back(e.data());
  }
  // posix_spawn finds the end of both arrays by their null pointer.
  envp.push_back(nullptr);
  int fds[2];
  if (pipe(fds) != 0) {
    return {};
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The actions run in the child in the order they are added, so the write end is copied to
  // standard output before the original is closed. Standard error is not captured.
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addclose(&actions, fds[1]);
  if (!directory.empty()) {
    // Changes the folder of the child alone. It happens before the binary is executed, so
    // VORN_OCR_BINARY has to be an absolute path for runs that give a directory.
    posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
  }
  std::vector<std::string> argv = {VORN_OCR_BINARY};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  std::vector<char*> raw;
  for (auto& a : argv) {
    raw.push_back(a.data());
  }
  raw.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, VORN_OCR_BINARY, &actions, nullptr, raw.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // The test's own copy of the write end must go before the loop: while a writer is left, read
  // would wait for more instead of reporting the end. After a failed spawn this also makes the
  // loop finish at once.
  close(fds[1]);
  ToolRun run;
  char buffer[4096];
  // The output is drained before waitpid. A tool that writes more than the pipe holds would block,
  // and a test already waiting for its exit would never read the rest.
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) {
    run.out.append(buffer, static_cast<std::size_t>(n));
  }
  close(fds[0]);
  if (spawned != 0) {
    return run;
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // A signal is reported as a shell does it, for example 128 + 11 = 139 for a segmentation fault,
  // so a crash cannot be mistaken for the exit codes 0, 1 or 2.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

class VornOcrTest : public ::testing::Test {
 protected:
  // The name may lead into a subfolder such as "tessdata/eng.traineddata"; the tests create that
  // folder first. The returned path can be passed straight to the tool.
  std::string save(std::string_view name, const testing::Bytes& bytes) {
    const std::string path = folder_.file(name);
    testing::writeFile(path, bytes);
    return path;
  }
  testing::TempFolder folder_;
};

constexpr const char* usageLine = R"({"error":"usage: vorn-ocr <image path> | vorn-ocr --self-test"})"
                                  "\n";

TEST_F(VornOcrTest, WrongArgumentsGiveTheUsage) {
  // An unknown argument that begins with two hyphens is refused rather than taken as a path, and
  // "--" alone still lacks its path. A single "-" is a path, as the next test shows.
  const std::vector<std::vector<std::string>> cases = {
      {}, {"--verbose"}, {"--"}, {"a.png", "b.png"}, {"--self-test", "x"}, {"--", "a.png", "b.png"}};
  for (const auto& arguments : cases) {
    const ToolRun run = runTool(arguments);
    EXPECT_EQ(run.out, usageLine) << ::testing::PrintToString(arguments);
    EXPECT_EQ(run.status, 2);
  }
}

struct LineCase {
  std::string name;
  std::vector<std::string> arguments;
  std::string out;
  int status;
};

// Nothing is escaped here, so the message must not hold quotes or backslashes. The closing part is
// an ordinary literal because a raw string would keep the line feed as two characters.
std::string errorLine(std::string_view message) { return R"({"error":")" + std::string(message) + "\"}\n"; }

TEST_F(VornOcrTest, FileProblemsGiveTheirErrors) {
  std::filesystem::create_directory(folder_.file("folder.png"));
  std::filesystem::create_directory_symlink(folder_.file("folder.png"), folder_.file("folder-link.png"));
  std::filesystem::create_symlink(folder_.file("nowhere.png"), folder_.file("dangling.png"));
  // The link points to itself, so resolving it never reaches a file.
  std::filesystem::create_symlink(folder_.file("loop.png"), folder_.file("loop.png"));
  // Opening a pipe for reading waits for a writer, and there is none: a tool that opened it before
  // checking its type would hang this test.
  ASSERT_EQ(mkfifo(folder_.file("pipe.png").c_str(), 0600), 0);
  const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socketPath = folder_.file("socket.png");
  // Strictly smaller, so that a zero byte from the initialisation is left to end the path.
  ASSERT_LT(socketPath.size(), sizeof address.sun_path);
  std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
  ASSERT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  const std::string notes = save("notes.png", {'s', 'h', 'o', 'p', 'p', 'i', 'n', 'g', ' ', 'l', 'i', 's', 't', '\n'});
  auto png = testing::encode(testing::textPicture({"Half a picture"}, 400, 80), Format::png);
  // The first half still holds the signature and the header, so the size is known and the failure
  // comes from the missing pixel data.
  png.resize(png.size() / 2);
  // 10000 x 10001 is 100,010,000 pixels, one row more than the 100,000,000 that pass in the last
  // case. The file is named in the cases by its relative path, after "--".
  save("--huge.png", testing::pngHeaderOnly(10000, 10001));
  // Files larger than any picture, refused before a byte is read (sparse: no disk is used).
  for (const char* name : {"forty-gigabytes.png", "one-and-a-half-gigabytes.png"}) {
    // The header declares a small picture, so the refusal can only come from the size of the file.
    save(name, testing::pngHeaderOnly(100, 100));
    // 40 GiB is ten times 4 GiB, so a size cut to 32 bits would read as 0 and slip through. 1.5
    // GiB is 1,610,612,736 bytes, which still fits a signed 32-bit number, so overflow alone
    // cannot explain its refusal.
    const auto size = std::string_view(name).starts_with("forty") ? std::uint64_t{40} << 30 : std::uint64_t{3} << 29;
    ASSERT_EQ(::truncate(folder_.file(name).c_str(), static_cast<off_t>(size)), 0);
  }
  // Each case runs in the folder, so relative paths name its files.
  const std::vector<LineCase> cases = {
      {"missing", {folder_.file("missing.png")}, errorLine("no such file"), 2},
      {"empty path", {""}, errorLine("no such file"), 2},
      {"one hyphen is a path", {"-"}, errorLine("no such file"), 2},
      {"-- then --self-test describes that path", {"--", "--self-test"}, errorLine("no such file"), 2},
      {"through a file", {notes + "/inner.png"}, errorLine("no such file"), 2},
      {"dangling link", {folder_.file("dangling.png")}, errorLine("no such file"), 2},
      {"link loop", {folder_.file("loop.png")}, errorLine("no such file"), 2},
      {"folder", {folder_.file("folder.png")}, errorLine("not a regular file"), 2},
      {"link to a folder", {folder_.file("folder-link.png")}, errorLine("not a regular file"), 2},
      {"device", {"/dev/null"}, errorLine("not a regular file"), 2},
      {"named pipe", {folder_.file("pipe.png")}, errorLine("not a regular file"), 2},
      {"socket", {socketPath}, errorLine("not a regular file"), 2},
      {"text", {notes}, errorLine("not a readable image"), 2},
      {"empty", {save("empty.jpg", {})}, errorLine("not a readable image"), 2},
      {"truncated", {save("truncated.png", png)}, errorLine("not a readable image"), 2},
      {"over the limit", {save("huge.png", testing::pngHeaderOnly(10001, 10000))}, errorLine("image too large"), 2},
      {"-- then a path beginning with --", {"--", "--huge.png"}, errorLine("image too large"), 2},
      {"relative path", {"notes.png"}, errorLine("not a readable image"), 2},
      {"a file of 40 GiB", {folder_.file("forty-gigabytes.png")}, errorLine("image too large"), 2},
      {"a file of 1.5 GiB", {folder_.file("one-and-a-half-gigabytes.png")}, errorLine("image too large"), 2},
      {"a bitmap declaring too much",
       {save("huge.bmp", testing::bitmap({20000, 20000, 24, 0, {}, {}, testing::Bytes(16, 0)}))},
       errorLine("image too large"), 2},
      // Exactly at the limit the header passes and only the missing pixels fail.
      {"at the limit", {save("limit.png", testing::pngHeaderOnly(10000, 10000))}, errorLine("not a readable image"), 2},
  };
  for (const auto& c : cases) {
    const ToolRun run = runTool(c.arguments, {}, folder_.path());
    EXPECT_EQ(run.out, c.out) << c.name;
    EXPECT_EQ(run.status, c.status) << c.name;
  }
  close(listener);
}

// The text worker starts before the picture is decoded; its failure still ends the run.
TEST_F(VornOcrTest, ARecogniserThatCannotLoadItsModelsFailsTheRun) {
  std::filesystem::create_directory(folder_.file("tessdata"));
  // The folder holds just this broken model, and the variable below points Tesseract at it. The
  // picture itself is readable, so the error has to come from the recogniser.
  save("tessdata/eng.traineddata", {'n', 'o', 't', ' ', 'a', ' ', 'm', 'o', 'd', 'e', 'l'});
  const std::string path = save("note.png", testing::encode(testing::textPicture({"Meet Anna"}, 400, 120), Format::png));
  const ToolRun run = runTool({path}, "TESSDATA_PREFIX=" + folder_.file("tessdata"));
  EXPECT_THAT(run.out, ::testing::StartsWith(R"({"error":"recognition failed: )"));
  EXPECT_EQ(run.status, 2);
  // An unreadable file is refused as before, whatever the text worker is doing.
  EXPECT_EQ(runTool({save("notes.png", {'x'})}, "TESSDATA_PREFIX=" + folder_.file("tessdata")).out,
            errorLine("not a readable image"));
}

TEST_F(VornOcrTest, DescribesTextInReadingOrder) {
  const std::string path =
      save("note.png", testing::encode(testing::textPicture({"Meet Anna at noon", "Bring the tickets"}, 700, 220),
                                       Format::png));
  const ToolRun run = runTool({path});
  EXPECT_EQ(run.status, 0);
  // The pattern must match the whole output, so an extra or reordered field fails. The confidence
  // is left open within two decimals below 1, and the doubled backslash stands for the escaped
  // line feed in the JSON.
  EXPECT_THAT(run.out, MatchesRegex(R"(\{"text":"Meet Anna at noon\\nBring the tickets","lines":\["Meet Anna at noon",)"
                                    R"("Bring the tickets"\],"width":700,"height":220,"kind":"screenshot",)"
                                    R"("labels":\[\{"label":"screenshot","confidence":0\.[0-9][0-9]\}\],"codes":\[\]\})"
                                    "\n"));
}

TEST_F(VornOcrTest, ReadsTextFromACompressedBitmap) {
  const std::string path =
      save("note.bmp", testing::rle8Bitmap(testing::textPicture({"Meet Anna at noon"}, 600, 120)));
  const ToolRun run = runTool({path});
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_THAT(run.out, HasSubstr(R"("lines":["Meet Anna at noon"],"width":600,"height":120,)"));
}

TEST_F(VornOcrTest, ReadsAQrCodeAndABarCode) {
  PixPtr canvas = blankPicture(1000, 700);
  // pasted takes the canvas over and hands it back, so it has to be assigned again before the next
  // use. JPEG then adds its losses, which both codes must survive.
  canvas = testing::pasted(std::move(canvas), drawQrCode("https://example.com/ticket?id=42"), 20, 20);
  canvas = testing::pasted(std::move(canvas), testing::barcodePicture("VORN-2048", 500, 120), 20, 540);
  const ToolRun run = runTool({save("codes.jpg", testing::encode(canvas, Format::jpeg))});
  EXPECT_EQ(run.status, 0);
  EXPECT_THAT(run.out, HasSubstr(R"("codes":[{"kind":"qr","payload":"https://example.com/ticket?id=42"},)"
                                 R"({"kind":"code128","payload":"VORN-2048"}]})"));
}

TEST_F(VornOcrTest, TurnsASidewaysPhotoUpright) {
  // Stored turned a quarter to the left; orientation 6 asks for a quarter turn to the right.
  const PixPtr upright = testing::textPicture({"Platform 9"}, 420, 120, 56);
  // Three quarter turns to the right equal one to the left, so the stored picture is 120 wide and
  // 420 high. The expected 420 by 120 shows that the size is reported after turning.
  const PixPtr stored(pixRotateOrth(upright.get(), 3));
  const ToolRun run = runTool({save("photo.jpg", testing::jpegWithOrientation(stored, 6))});
  EXPECT_EQ(run.status, 0);
  EXPECT_THAT(run.out, HasSubstr(R"("lines":["Platform 9"],"width":420,"height":120,)"));
}

TEST_F(VornOcrTest, PathsThroughDoubleDashAndSymbolicLinks) {
  const std::string plain = save("--plain.png", testing::encode(blankPicture(30, 20), Format::png));
  std::filesystem::create_symlink(plain, folder_.file("link.png"));
  const std::string expected =
      R"({"text":"","lines":[],"width":30,"height":20,"kind":"photo","labels":[],"codes":[]})"
      "\n";
  // The path must begin with the hyphens themselves to test this, so it is given relative to the
  // folder; an absolute path would begin with a slash.
  const ToolRun dashed = runTool({"--", "--plain.png"}, {}, folder_.path());
  const ToolRun linked = runTool({folder_.file("link.png")});
  EXPECT_EQ(dashed.out, expected);
  EXPECT_EQ(dashed.status, 0);
  EXPECT_EQ(linked.out, expected);
  EXPECT_EQ(linked.status, 0);
}

TEST_F(VornOcrTest, DescribesAPictureOfExactlyTheLargestSize) {
  // At one bit a pixel the page takes 12.5 million bytes in memory instead of 100 million at
  // eight. A new picture is zeroed, which is white at this depth, so no text is expected.
  const PixPtr page(pixCreate(10000, 10000, 1));  // one bit a pixel keeps the file small
  l_uint8* data = nullptr;
  size_t size = 0;
  ASSERT_EQ(pixWriteMemPng(&data, &size, page.get(), 0), 0);
  const testing::Bytes png(data, data + size);
  // Leptonica allocated the buffer, so it is released with Leptonica's own function, after the
  // bytes have been copied.
  lept_free(data);
  const ToolRun run = runTool({save("page.png", png)});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, R"({"text":"","lines":[],"width":10000,"height":10000,"kind":"photo","labels":[],"codes":[]})"
                     "\n");
}

TEST_F(VornOcrTest, ReadsAScreenshotLongerThanTesseractTakes) {
  // Tesseract refuses sides over 32767 pixels; the picture is recognised scaled down instead.
  PixPtr tall = blankPicture(700, 33000);
  // A height of 33000 needs a factor of about 0.993 to fit. The reported size must still be the
  // original one, and the text at the top must survive the scaling.
  tall = testing::pasted(std::move(tall), testing::textPicture({"Top of the chat"}, 700, 120, 60), 0, 0);
  const ToolRun run = runTool({save("long.png", testing::encode(tall, Format::png))});
  EXPECT_EQ(run.status, 0);
  EXPECT_THAT(run.out, HasSubstr(R"("lines":["Top of the chat"],"width":700,"height":33000,"kind":"screenshot")"));
}

TEST_F(VornOcrTest, RecognitionFailureIsReported) {
  // A language folder whose only model is damaged.
  std::filesystem::create_directory(folder_.file("tessdata"));
  testing::writeFile(folder_.file("tessdata/eng.traineddata"), testing::Bytes(4096, 0x5A));
  const std::string broken = "TESSDATA_PREFIX=" + folder_.file("tessdata");
  const std::string reason = "Tesseract could not load the languages eng from " + folder_.file("tessdata");
  const ToolRun selfTest = runTool({"--self-test"}, broken);
  EXPECT_EQ(selfTest.out, R"({"selfTest":"failed","error":"recognition failed: )" + reason + R"(","text":"","code":""})"
                          "\n");
  // A failed self-test ends with 1, whereas a failed description ends with 2. The self-test also
  // keeps its text and code fields, both empty here.
  EXPECT_EQ(selfTest.status, 1);
  // The picture is blank, yet the run fails: a missing model is not hidden by there being nothing
  // to read.
  const ToolRun describe = runTool({save("plain.png", testing::encode(blankPicture(20, 20), Format::png))}, broken);
  EXPECT_EQ(describe.out, R"({"error":"recognition failed: )" + reason + "\"}\n");
  EXPECT_EQ(describe.status, 2);
}

TEST_F(VornOcrTest, SelfTestPasses) {
  const ToolRun run = runTool({"--self-test"});
  EXPECT_EQ(run.status, 0);
  // Real recognition has to give the text exactly here, without the tolerance for case and spacing
  // that the fakes rely on.
  EXPECT_EQ(run.out, R"({"selfTest":"ok","text":"Paid INR 42.50 at Oro\nReference 204817","code":")" +
                         std::string(selfTestPayload) + "\"}\n");
}

}  // namespace
}  // namespace vorn::ocr
