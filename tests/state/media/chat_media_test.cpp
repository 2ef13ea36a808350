/*
 * Checks ChatMedia from its plain rules (file type, file name, failure sentence) up to whole opens
 * that write real files below a scratch folder. In the fixture tests a tap calls open, the
 * executor is drained, and the outcome is read back by message id, while the recorded places list
 * which paths were browsed, revealed or announced. PDF bytes in a document go to the private
 * folder and the browser; other media go to Downloads with a toast. The last tests call the
 * platform functions that choose those folders and write the files.
 */
#include "state/media/chat_media.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <fstream>

#include "runtime/testing/manual_clock.h"
#include "runtime/testing/manual_executor.h"
#include "support/client_scripted_api.h"
#include "support/fake_media_places.h"
#include "support/held_replies.h"

namespace vorn::state {
namespace {

using client::VornClientError;
using testing::ScriptedAPIClient;
namespace fs = std::filesystem;

constexpr std::int64_t kSentAt = 1709647629000;  // 2024-03-05 14:07:09 UTC
const std::string kPdf = "%PDF-1.7\n%binary\n1 0 obj\n";
const std::string kZip = std::string("PK\x03\x04", 4) + "zipped";

// The kind is built from plain text, so a test can pass one that has no rule of its own, such as
// "hologram".
api::LoopAttachment attachment(std::string_view kind, std::optional<std::string> name = std::nullopt) {
  api::LoopAttachment a;
  a.kind = api::LoopAttachment::Kind(kind);
  a.name = std::move(name);
  return a;
}

api::LoopMessage message(std::string id, std::int64_t at = kSentAt) {
  api::LoopMessage m;
  m.id = std::move(id);
  m.timestamp = at;
  return m;
}

// A missing file gives a marker text instead of an exception, so the comparison in the test fails
// with something readable.
std::string read(const fs::path& file) {
  std::error_code error;
  const auto size = fs::file_size(file, error);
  if (error) return "<unreadable>";
  std::string bytes(size, '\0');
  std::ifstream(file, std::ios::binary).read(bytes.data(), static_cast<std::streamsize>(size));
  return bytes;
}

design::Calendar utc() { return design::Calendar("UTC", "en_US_POSIX"); }

TEST(ChatMediaRules, FileTypesByMagicBytes) {
  // The RIFF and ftyp rows give their length because a plain literal would end at its first zero
  // byte. Neither marker decides alone: RIFF needs WEBP or WAVE at byte 8, so AVI has no type, and
  // the brand after ftyp tells m4a and mov from mp4.
  const std::vector<std::pair<std::string, std::optional<std::string>>> cases{
      {"%PDF-1.4", "pdf"},
      {"OggS\0\x02", "ogg"},
      {"\xFF\xD8\xFF\xE0", "jpg"},
      {"\x89PNG\r\n", "png"},
      {"GIF89a", "gif"},
      {std::string("RIFF\x10\0\0\0WEBPVP8", 15), "webp"},
      {std::string("RIFF\x10\0\0\0WAVEfmt", 15), "wav"},
      {std::string("\0\0\0\x20" "ftypM4A ", 12), "m4a"},
      {std::string("\0\0\0\x14" "ftypqt  ", 12), "mov"},
      {std::string("\0\0\0\x18" "ftypisom", 12), "mp4"},
      {"ID3\x03", "mp3"},
      {"\xFF\xFB\x90", "mp3"},
      {"\xFF\xF3", "mp3"},
      {"\xFF\xF2", "mp3"},
      {"BEGIN:VCARD\r\nVERSION", "vcf"},
      {kZip, "zip"},
      {std::string("RIFF\x10\0\0\0AVI ", 12), std::nullopt},
      {"hello", std::nullopt},
      {"", std::nullopt},
      {std::string(16, ' ') + "%PDF", std::nullopt},  // only the first 16 bytes count
  };
  for (const auto& [bytes, type] : cases) EXPECT_EQ(ChatMedia::fileType(bytes), type) << bytes;
}

TEST(ChatMediaRules, SanitizedNames) {
  const std::string base150(146, 'a');
  // Names longer than 120 are cut. Without an extension 120 characters stay; with one the stem is
  // cut to 110 and the extension kept, so 146 letters and ".pdf" (150) become 110 and ".pdf"
  // (114). Leading dots go after the outer blanks, and nothing is trimmed again: "  . x" keeps the
  // space before its x. A name of dots alone ends up empty.
  const std::vector<std::pair<std::string, std::string>> cases{
      {"a/b:c.pdf", "a-b-c.pdf"},
      {" \t\x01Report\x7F\u200B.txt\n", "Report.txt"},
      {"...", ""},
      {"..hidden", "hidden"},
      {"  . x", " x"},
      {base150 + ".pdf", std::string(110, 'a') + ".pdf"},
      {std::string(130, 'b'), std::string(120, 'b')},
      {std::string(120, 'c'), std::string(120, 'c')},
      {std::string(118, 'd') + "\u00e9\u00e9.txt", std::string(110, 'd') + ".txt"},
  };
  for (const auto& [name, expected] : cases) EXPECT_EQ(ChatMedia::sanitized(name), expected) << name;
}

TEST(ChatMediaRules, FileNamesByKindAndBytes) {
  const auto sent = ChatMedia::Time(std::chrono::milliseconds(kSentAt));
  struct Case {
    api::LoopAttachment attachment;
    std::string bytes;
    std::string name;
  };
  // A given name keeps its own extension, so "Plan.DOCX" stays although its bytes are a zip.
  // Without one the extension comes from the bytes, and unknown bytes add none. A missing name, or
  // one like "..." that cleans to nothing, is replaced by the kind and the time sent; there
  // unknown bytes fall back to an extension chosen by kind, such as webp for a sticker.
  const std::vector<Case> cases{
      {attachment("document"), kZip, "WhatsApp Document 2024-03-05 at 14.07.09.zip"},
      {attachment("document", "..."), "??", "WhatsApp Document 2024-03-05 at 14.07.09.bin"},
      {attachment("document", "report"), kPdf, "report.pdf"},
      {attachment("document", "report"), "??", "report"},
      {attachment("document", "Plan.DOCX"), kZip, "Plan.DOCX"},
      {attachment("sticker"), "??", "WhatsApp Sticker 2024-03-05 at 14.07.09.webp"},
      {attachment("photo"), "\x89PNG", "WhatsApp Image 2024-03-05 at 14.07.09.png"},
      {attachment("photo"), "??", "WhatsApp Image 2024-03-05 at 14.07.09.jpg"},
      {attachment("video"), "??", "WhatsApp Video 2024-03-05 at 14.07.09.mp4"},
      {attachment("voice"), "OggS", "WhatsApp Audio 2024-03-05 at 14.07.09.ogg"},
      {attachment("contact"), "BEGIN:VCARD", "Contact.vcf"},
      {attachment("contact", "Ana: work"), "BEGIN:VCARD", "Ana- work.vcf"},
      {attachment("hologram"), "??", "WhatsApp File 2024-03-05 at 14.07.09.bin"},
  };
  for (const auto& c : cases) EXPECT_EQ(ChatMedia::fileName(c.attachment, c.bytes, sent, utc()), c.name) << c.name;
  // The stamp is the user's wall time.
  EXPECT_EQ(ChatMedia::fileName(attachment("photo"), "??", sent, design::Calendar("Asia/Tokyo", "en_US_POSIX")),
            "WhatsApp Image 2024-03-05 at 23.07.09.jpg");
}

TEST(ChatMediaRules, OnlyPdfBytesGoToTheBrowser) {
  // Two things must hold: the kind is document and the bytes are a PDF. The name has no say, so
  // "page.html" passes with PDF bytes and "x.PDF" with HTML bytes does not.
  EXPECT_TRUE(ChatMedia::isPDF(attachment("document", "a.pdf"), kPdf));
  EXPECT_TRUE(ChatMedia::isPDF(attachment("document", "page.html"), kPdf));
  EXPECT_TRUE(ChatMedia::isPDF(attachment("document"), kPdf));
  EXPECT_FALSE(ChatMedia::isPDF(attachment("document", "x.PDF"), "<html><script>"));
  EXPECT_FALSE(ChatMedia::isPDF(attachment("photo"), kPdf));
}

TEST(ChatMediaRules, FailureSentences) {
  const auto sent = ChatMedia::Time(std::chrono::milliseconds(kSentAt));
  const auto week = std::chrono::seconds(604800);
  // Taking the error as auto by value keeps its concrete type in the exception pointer; a base
  // class parameter would slice it, and the status or kind would be lost.
  auto words = [&](auto error, ChatMedia::Time now) { return ChatMedia::words(std::make_exception_ptr(error), kSentAt, now); };
  using platform::MediaFileError;
  EXPECT_EQ(words(VornClientError::http(429), sent), "WhatsApp is busy. Try again in a minute.");
  EXPECT_EQ(words(VornClientError::http(413), sent), "Too large for Vorn. It's on your phone.");
  // The 410 sentence depends on the message's age. Exactly 604800 s already counts as older than a
  // week; one second less gives the shorter sentence.
  EXPECT_EQ(words(VornClientError::http(410), sent + week), "Older than a week. It's on your phone.");
  EXPECT_EQ(words(VornClientError::http(410), sent + week - std::chrono::seconds(1)), "It's on your phone.");
  EXPECT_EQ(words(VornClientError::http(500), sent), "Couldn't get it. Try again.");
  EXPECT_EQ(words(VornClientError::unreachable(), sent), "Couldn't get it. Try again.");
  EXPECT_EQ(words(std::runtime_error("x"), sent), "Couldn't get it. Try again.");
  EXPECT_EQ(words(MediaFileError(MediaFileError::Kind::noPermission, EACCES, "x"), sent),
            "Vorn can't save to Downloads. Check the folder's permissions.");
  // An I/O error gets the permissions sentence too. Only the kind "exists" falls through to the
  // general one.
  EXPECT_EQ(words(MediaFileError(MediaFileError::Kind::other, EIO, "x"), sent),
            "Vorn can't save to Downloads. Check the folder's permissions.");
  EXPECT_EQ(words(MediaFileError(MediaFileError::Kind::exists, EEXIST, "x"), sent), "Couldn't get it. Try again.");
}

class ChatMediaTest : public ::testing::Test {
 protected:
  // The queue is attached after construction because it is a plain pointer on ChatMedia, which a
  // test may set back to null.
  ChatMediaTest() { media.toasts = &toasts; }

  void answer(const std::string& id, std::string bytes) { client.on("GET /media/" + id, std::move(bytes)); }
  ChatMedia::State open(const api::LoopMessage& m, const api::LoopAttachment& a) {
    media.open(m, a);
    executor.runUntilIdle();
    return media.state(m.id).value_or(ChatMedia::State::failed("no state"));
  }

  // ChatMedia is built from the members above it, so it has to be declared last; the recorded
  // places likewise need the scratch path first.
  ManualExecutor executor;
  ManualClock clock{executor};
  ScriptedAPIClient client;
  testing::ScratchFolder scratch;
  testing::RecordingMediaPlaces recorded{scratch.path};
  state::ToastQueue toasts{executor, clock};
  ChatMedia media{client, recorded.places(), executor, clock, utc()};
};

TEST_F(ChatMediaTest, FetchAsksTheMediaRouteOnce) {
  // The slash in the id has to be escaped as %2F, or "a/b" would become two path segments and ask
  // another route.
  answer("a%2Fb", "bytes");
  std::string got;
  spawn(executor, [&]() -> Task<void> { got = co_await media.fetch("a/b"); });
  executor.runUntilIdle();
  EXPECT_EQ(got, "bytes");
  ASSERT_EQ(client.sent().size(), 1u);
  const auto request = client.sent()[0];
  EXPECT_EQ(request.path, "/media/a%2Fb");
  EXPECT_EQ(request.timeout, std::chrono::seconds(45));
  EXPECT_FALSE(request.idempotent);
  EXPECT_EQ(request.accept, "*/*");
  EXPECT_TRUE(request.joinsIdentical);
}

TEST_F(ChatMediaTest, AnIdThatCannotNameASegmentAsksNothing) {
  // An empty id fails before any request is made, yet the failure is still recorded under that id
  // for the row to show.
  EXPECT_EQ(open(message(""), attachment("photo")), ChatMedia::State::failed("Couldn't get it. Try again."));
  EXPECT_TRUE(client.sent().empty());
}

TEST_F(ChatMediaTest, PdfBytesOpenInThePrivatePlace) {
  answer("m1", kPdf);
  const auto state = open(message("m1"), attachment("document", "a/b:c.pdf"));
  const fs::path file = recorded.opened / "a-b-c.pdf";
  EXPECT_EQ(state, ChatMedia::State::opened(file));
  EXPECT_EQ(read(file), kPdf);
  EXPECT_EQ(recorded.browsed, std::vector<fs::path>{file});
  // A PDF is only opened for reading, so unlike a save it announces no new download and raises no
  // toast.
  EXPECT_TRUE(recorded.announced.empty());
  EXPECT_FALSE(toasts.current.get().has_value());
  struct stat st {};
  // lstat looks at the entry itself, so a link would not pass with its target's mode. The mask
  // 07777 also covers the setuid, setgid and sticky bits, so the mode must be exactly 0700, for
  // the folder and for its parent.
  ASSERT_EQ(::lstat(recorded.opened.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0700u);
  ASSERT_EQ(::lstat(recorded.opened.parent_path().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0700u);

  // A second tap opens the same file again, without asking.
  media.open(message("m1"), attachment("document", "a/b:c.pdf"));
  executor.runUntilIdle();
  // The browser was asked twice but the client only once: the second tap works from the recorded
  // state and the file on disk.
  EXPECT_EQ(recorded.browsed.size(), 2u);
  EXPECT_EQ(client.sent().size(), 1u);
}

TEST_F(ChatMediaTest, TheBytesDecideWhatTheBrowserGets) {
  answer("html", kPdf);
  answer("fake", "<html><script>alert(1)</script>");
  // PDF bytes under an HTML name are opened as "x.pdf", so the browser sees the extension that
  // fits the bytes. The reverse case keeps its name but goes to Downloads and never reaches the
  // browser.
  EXPECT_EQ(open(message("html"), attachment("document", "x.html")), ChatMedia::State::opened(recorded.opened / "x.pdf"));
  EXPECT_EQ(open(message("fake"), attachment("document", "x.pdf")), ChatMedia::State::saved(recorded.downloads / "x.pdf"));
  EXPECT_EQ(recorded.browsed, std::vector<fs::path>{recorded.opened / "x.pdf"});
}

TEST_F(ChatMediaTest, SavesNumberedQuarantinedAndReusesIdenticalBytes) {
  // All three contacts want the name Contact.vcf. The first and third have the same bytes, the
  // second does not.
  answer("c1", "BEGIN:VCARD\nFN:Ana\n");
  answer("c2", "BEGIN:VCARD\nFN:Ben\n");
  answer("c3", "BEGIN:VCARD\nFN:Ana\n");
  const fs::path first = recorded.downloads / "Contact.vcf";
  const fs::path second = recorded.downloads / "Contact 2.vcf";
  EXPECT_EQ(open(message("c1"), attachment("contact")), ChatMedia::State::saved(first));
  ASSERT_TRUE(toasts.current.get().has_value());
  // A copy, because the id and the expiry are still needed after the queue's current toast may
  // have changed.
  const auto toast = *toasts.current.get();
  EXPECT_EQ(toast.tone, state::ToastQueue::Tone::done);
  EXPECT_EQ(toast.title, "Saved to Downloads");
  EXPECT_EQ(toast.detail, "Contact.vcf");
  ASSERT_EQ(toast.choices.size(), 1u);
  EXPECT_EQ(toast.choices[0].label, "Show in file manager");
  EXPECT_FALSE(toast.prompt.has_value());
  // The manual clock has not moved since the save, so the expiry can be compared exactly.
  EXPECT_EQ(toast.expiresAt, clock.wallNow() + std::chrono::seconds(6));
  spawn(executor, toasts.choose(toast.id, 0));
  executor.runUntilIdle();
  EXPECT_EQ(recorded.revealed, std::vector<fs::path>{first});

  // Contact.vcf is taken by other bytes, so this one gets number 2. The third matches the first
  // file byte for byte and reuses it, but it is still announced, which is why the first path
  // appears twice below.
  EXPECT_EQ(open(message("c2"), attachment("contact")), ChatMedia::State::saved(second));
  EXPECT_EQ(open(message("c3"), attachment("contact")), ChatMedia::State::saved(first));
  EXPECT_EQ(read(first), "BEGIN:VCARD\nFN:Ana\n");
  EXPECT_EQ(read(second), "BEGIN:VCARD\nFN:Ben\n");
  EXPECT_EQ(recorded.announced, (std::vector<fs::path>{first, second, first}));

  struct stat st {};
  ASSERT_EQ(::stat(first.c_str(), &st), 0);
  // 0111 covers the execute bits of owner, group and others: a saved file must have none of them.
  EXPECT_EQ(st.st_mode & 0111, 0u);
  char value[64] = {};
  const ssize_t size = ::getxattr(first.c_str(), "user.vorn.quarantine", value, sizeof value);
  // Not every file system stores user attributes, so a failed read is accepted, but only as
  // ENOTSUP. An attribute that was simply not set gives ENODATA and fails the test.
  if (size >= 0) {
    EXPECT_EQ(std::string(value, static_cast<std::size_t>(size)), "Vorn;other-download");
  } else {
    EXPECT_EQ(errno, ENOTSUP);
  }
}

TEST_F(ChatMediaTest, APlantedLinkIsNeverWrittenThrough) {
  answer("c1", "BEGIN:VCARD\nFN:Ana\n");
  fs::create_directories(recorded.downloads);
  const fs::path target = scratch.path / "target";
  std::ofstream(target) << "keep";
  // The link already holds the wanted name, so the save has to move on to number 2. Opening the
  // link for writing would have replaced "keep" in its target.
  fs::create_symlink(target, recorded.downloads / "Contact.vcf");
  EXPECT_EQ(open(message("c1"), attachment("contact")), ChatMedia::State::saved(recorded.downloads / "Contact 2.vcf"));
  EXPECT_EQ(read(target), "keep");
}

TEST_F(ChatMediaTest, AnOpenedPlaceThatIsALinkIsRefused) {
  answer("m1", kPdf);
  const fs::path elsewhere = scratch.path / "elsewhere";
  fs::create_directories(elsewhere);
  fs::create_directories(recorded.opened.parent_path().parent_path());
  // The link replaces the parent of the opened folder, not the folder itself, so a check of the
  // last component alone would miss it. The level above is made first because a link needs a real
  // folder to sit in.
  fs::create_directory_symlink(elsewhere, recorded.opened.parent_path());
  EXPECT_EQ(open(message("m1"), attachment("document", "a.pdf")), ChatMedia::State::failed("Couldn't get it. Try again."));
  EXPECT_TRUE(fs::is_empty(elsewhere));
  EXPECT_TRUE(recorded.browsed.empty());
}

TEST_F(ChatMediaTest, TapsDuringAFetchDoNothingAndAGoneFileIsFetchedAgain) {
  // Replies now wait until the test gives them by index, in the order of the requests.
  testing::HeldReplies held(client);
  media.open(message("v1"), attachment("video"));
  executor.runUntilIdle();
  EXPECT_EQ(media.state("v1"), ChatMedia::State::working());
  media.open(message("v1"), attachment("video"));
  executor.runUntilIdle();
  // Still one request: the second tap found the state working and did not start another fetch.
  ASSERT_EQ(held.size(), 1u);
  held.reply(0, "movie");
  executor.runUntilIdle();
  const fs::path file = recorded.downloads / "WhatsApp Video 2024-03-05 at 14.07.09.mp4";
  EXPECT_EQ(media.state("v1"), ChatMedia::State::saved(file));

  media.open(message("v1"), attachment("video"));  // shown, not fetched
  executor.runUntilIdle();
  EXPECT_EQ(recorded.revealed, std::vector<fs::path>{file});
  EXPECT_EQ(held.size(), 1u);

  // A saved state is not enough for a later tap, because the file may be gone from the disk. The
  // tap then fetches again as request 1 and writes the same name, which is free once more.
  fs::remove(file);
  media.open(message("v1"), attachment("video"));
  executor.runUntilIdle();
  ASSERT_EQ(held.size(), 2u);
  held.reply(1, "movie");
  executor.runUntilIdle();
  EXPECT_EQ(read(file), "movie");
}

TEST_F(ChatMediaTest, FailuresAreWordedAndTriedAgain) {
  int calls = 0;
  client.onSend = [&](client::APIRequest) -> Task<std::string> {
    if (++calls == 1) return ScriptedAPIClient::failWith(VornClientError::http(410));
    return ScriptedAPIClient::answer("photo");
  };
  // Eight days before the wall time set below, so the message is over the one-week limit when the
  // 410 arrives.
  const auto old = kSentAt - 8LL * 86400 * 1000;
  clock.setWall(ChatMedia::Time(std::chrono::milliseconds(kSentAt)));
  EXPECT_EQ(open(message("p1", old), attachment("photo")), ChatMedia::State::failed("Older than a week. It's on your phone."));
  // A failure is not final: the same tap asks again, and the second reply is saved.
  EXPECT_EQ(open(message("p1", old), attachment("photo")).kind, ChatMedia::State::Kind::saved);
  EXPECT_EQ(calls, 2);
}

TEST_F(ChatMediaTest, WithoutAToastQueueASaveStillSucceeds) {
  // The toast only reports a save, so without a queue the file is still written and the state
  // still becomes saved.
  media.toasts = nullptr;
  answer("d1", kZip);
  EXPECT_EQ(open(message("d1"), attachment("document")).kind, ChatMedia::State::Kind::saved);
  EXPECT_FALSE(toasts.current.get().has_value());
}

TEST_F(ChatMediaTest, AWriteFailureIsWorded) {
  answer("d1", kZip);
  // A regular file now has the folder's path, so the folder cannot be made or written into. The
  // write fails after the bytes have arrived, and the general sentence is shown.
  std::ofstream(recorded.downloads) << "a file where the folder should be";
  EXPECT_EQ(open(message("d1"), attachment("document")), ChatMedia::State::failed("Couldn't get it. Try again."));
}

TEST_F(ChatMediaTest, TheSweepRemovesOnlyOldRegularFiles) {
  // The folder has to exist before the helper below can create files in it.
  platform::ensurePrivateFolder(recorded.opened);
  auto file = [&](const std::string& name, std::chrono::seconds age) {
    const fs::path path = recorded.opened / name;
    std::ofstream(path) << name;
    // The age is taken from the manual clock, not the real one, because the sweep is expected to
    // judge by the same clock. The nanoseconds are then split into whole seconds and a remainder,
    // as timespec wants them, for both access and modification time.
    const auto when = std::chrono::duration_cast<std::chrono::nanoseconds>((clock.wallNow() - age).time_since_epoch()).count();
    const timespec times[2] = {{when / 1000000000, when % 1000000000}, {when / 1000000000, when % 1000000000}};
    ::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
    return path;
  };
  // The limit is a day, 86400 s: one file is a second over it and the other a second under.
  const auto old = file("old.pdf", std::chrono::seconds(86401));
  const auto young = file("young.pdf", std::chrono::seconds(86399));
  const fs::path outside = scratch.path / "outside.pdf";
  std::ofstream(outside) << "outside";
  // The link has to stay, and so does the file it points to; a sweep that followed links could
  // remove the wrong one.
  fs::create_symlink(outside, recorded.opened / "link.pdf");
  fs::create_directory(recorded.opened / "folder");
  media.sweepOpened();
  EXPECT_FALSE(fs::exists(old));
  EXPECT_TRUE(fs::exists(young));
  EXPECT_TRUE(fs::is_symlink(recorded.opened / "link.pdf"));
  EXPECT_TRUE(fs::exists(outside));
  EXPECT_TRUE(fs::is_directory(recorded.opened / "folder"));
}

TEST(MediaPlacesFolders, DownloadsAndThePrivateRoot) {
  testing::ScratchFolder scratch;
  const std::string home = scratch.path.string();
  fs::create_directories(scratch.path / "cfg");
  // The file holds the text $HOME as it stands, and the reader fills in HOME from the given
  // environment. The comment and the desktop entry must be passed over.
  std::ofstream(scratch.path / "cfg" / "user-dirs.dirs") << "# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOWNLOAD_DIR=\"$HOME/Fetched\"\n";
  using platform::fixedEnvironment;
  // With nothing but HOME, the folder is Downloads below it. The next two take it from the
  // user-dirs file and from the environment variable.
  EXPECT_EQ(platform::downloadsFolder(fixedEnvironment({{"HOME", home}})), scratch.path / "Downloads");
  EXPECT_EQ(platform::downloadsFolder(fixedEnvironment({{"HOME", home}, {"XDG_CONFIG_HOME", home + "/cfg"}})),
            scratch.path / "Fetched");
  EXPECT_EQ(platform::downloadsFolder(fixedEnvironment({{"HOME", home}, {"XDG_DOWNLOAD_DIR", "/srv/dl"}})), "/srv/dl");
  // The runtime folder is used when there is one, otherwise .cache below HOME.
  EXPECT_EQ(platform::privateMediaRoot(fixedEnvironment({{"HOME", home}, {"XDG_RUNTIME_DIR", "/run/user/7"}})), "/run/user/7/Vorn");
  EXPECT_EQ(platform::privateMediaRoot(fixedEnvironment({{"HOME", home}})), scratch.path / ".cache" / "Vorn");
  // Both demo folders lie below the private root, so a demo save does not land in the user's own
  // Downloads.
  const auto demo = platform::demoMediaPlaces(fixedEnvironment({{"HOME", home}, {"XDG_RUNTIME_DIR", "/run/user/7"}}));
  EXPECT_EQ(demo.downloads, "/run/user/7/Vorn/Vorn Demo Media/Downloads");
  EXPECT_EQ(demo.opened, "/run/user/7/Vorn/Vorn Demo Media/Opened");
}

TEST(MediaPlacesFolders, LongNamesStayWithin255Bytes) {
  testing::ScratchFolder scratch;
  // 250 letters and ".pdf" make 254 bytes, which fits. Adding " 2" would make 256, so the stem
  // gives up one letter: 249 + 2 + 4 = 255.
  const std::string name = std::string(250, 'x') + ".pdf";
  const auto first = platform::writeMediaFile("one", name, scratch.path);
  const auto second = platform::writeMediaFile("two", name, scratch.path);
  EXPECT_LE(first.filename().string().size(), 255u);
  EXPECT_EQ(second.filename().string().size(), 255u);
  EXPECT_TRUE(second.filename().string().ends_with(" 2.pdf"));
  EXPECT_EQ(read(second), "two");
}

}  // namespace
}  // namespace vorn::state

namespace vorn::state {
namespace {

TEST(MediaPlacesFolders, AllNineHundredNinetyNineNamesTaken) {
  testing::ScratchFolder scratch;
  std::ofstream(scratch.path / "a.txt") << "1";
  // With "a.txt" these take all 999 names. Each file holds its own number, so none of them matches
  // the bytes "new".
  for (int n = 2; n <= 999; ++n) std::ofstream(scratch.path / ("a " + std::to_string(n) + ".txt")) << n;
  try {
    platform::writeMediaFile("new", "a.txt", scratch.path);
    // Reached only if the write returns instead of throwing, which would mean that it found a
    // further name or replaced a file.
    ADD_FAILURE() << "written";
  } catch (const platform::MediaFileError& error) {
    EXPECT_EQ(error.kind(), platform::MediaFileError::Kind::exists);
  }
  // Identical bytes are looked for under the numbered names too, so "500" finds "a 500.txt" and
  // succeeds although no name is free.
  EXPECT_EQ(platform::writeMediaFile("500", "a.txt", scratch.path), scratch.path / "a 500.txt");
}

}  // namespace
}  // namespace vorn::state
