/*
 * Pins down the typed settings store, in memory and in its JSON file. One sample dictionary feeds
 * the accessor, format and persistence tests. The file tests work in a fresh folder each and open
 * a second store on the same path to see what reached the disk. A fixed clock makes the names of
 * set-aside files predictable, and a log sink catches the reports of refused, dropped and unsaved
 * values.
 */
#include "platform/user_defaults.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <sstream>

#include "runtime/log.h"

namespace vorn::platform {
namespace {

using namespace std::chrono_literals;

// One value of every kind, nested kinds included.
DefaultsDictionary everyKind() {
  // The values are picked to strain the file format. The number in vorn.big does not fit 32 bits,
  // and the blob begins with a zero byte, so its length of 6 is given or the string would end at
  // once. The keys $date and $data inside the last two dictionaries are ordinary entries that only
  // look like the format's own tags.
  return {
      {"vorn.flag", true},
      {"vorn.off", false},
      {"vorn.count", 3},
      {"vorn.ratio", 0.1},
      {"vorn.big", std::int64_t{1767603600123}},
      {"vorn.name", "Ada \"quoted\" \\ \n tab\t \x01 é"},
      {"vorn.empty", ""},
      {"vorn.when", DefaultsDate(std::chrono::sys_days(std::chrono::year(2026) / 1 / 5)) + 9h + 123456789ns},
      {"vorn.blob", DefaultsData{std::string("\0\xff\x10 ab", 6)}},
      {"vorn.list", DefaultsArray{1, "two", DefaultsArray{}, DefaultsData{"x"}}},
      {"vorn.map", DefaultsDictionary{{"a", 1}, {"b", DefaultsDictionary{}}}},
      {"vorn.tagged", DefaultsDictionary{{"$date", "not a date"}}},
      {"vorn.dataish", DefaultsDictionary{{"$data", 1}, {"other", 2}}},
  };
}

std::string readAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Gives each test its own folder and removes it afterwards. The folders config and Vorn are not
// made here: the store has to create them on its first write, and a test that plants a file must
// create them itself.
class FileUserDefaultsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X characters, so this has to be a writable array.
    char pattern[] = "/tmp/vorn-defaults-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    root = pattern;
    file = root / "config" / "Vorn" / "defaults.json";
  }
  void TearDown() override { std::filesystem::remove_all(root); }

  std::filesystem::path root;
  std::filesystem::path file;
};

TEST(UserDefaults, TypedAccessorsReadOnlyTheirOwnKind) {
  MemoryUserDefaults defaults;
  for (auto& [key, value] : everyKind()) ASSERT_TRUE(defaults.set(key, value));

  EXPECT_EQ(defaults.boolean("vorn.flag"), true);
  EXPECT_EQ(defaults.boolean("vorn.off"), false);
  EXPECT_FALSE(defaults.boolean("vorn.count"));  // a number is not a Boolean
  EXPECT_FALSE(defaults.boolean("vorn.name"));
  EXPECT_FALSE(defaults.string("vorn.flag"));
  EXPECT_FALSE(defaults.number("vorn.flag"));
  EXPECT_FALSE(defaults.number("vorn.when"));  // a date is not a number
  EXPECT_FALSE(defaults.string("vorn.blob"));  // data is not a text
  EXPECT_EQ(defaults.number("vorn.count"), 3.0);
  // An empty text is still a stored value and must not read like a missing key.
  EXPECT_EQ(defaults.string("vorn.empty"), "");
  EXPECT_TRUE(defaults.date("vorn.when"));
  EXPECT_TRUE(defaults.array("vorn.list"));
  EXPECT_TRUE(defaults.dictionary("vorn.map"));
  EXPECT_FALSE(defaults.boolean("vorn.missing"));
  EXPECT_FALSE(defaults.contains("vorn.missing"));

  defaults.remove("vorn.flag");
  EXPECT_FALSE(defaults.contains("vorn.flag"));
  // Thirteen keys went in and one was removed, so twelve must be left.
  EXPECT_EQ(defaults.keys().size(), everyKind().size() - 1);
}

// JSON has no way to write NaN or infinity, so such a number is refused when it is set instead of
// failing at the next save.
TEST(UserDefaults, RefusesNumbersThatAreNotFinite) {
  auto sink = std::make_shared<log::MemorySink>();
  log::ScopedLogSink scoped(sink);
  MemoryUserDefaults defaults;
  EXPECT_FALSE(defaults.set("vorn.nan", std::nan("")));
  // The check goes into containers: one infinite element refuses the whole list, and the 1 before
  // it is not kept either.
  EXPECT_FALSE(defaults.set("vorn.list", DefaultsArray{1, HUGE_VAL}));
  EXPECT_FALSE(defaults.contains("vorn.nan"));
  EXPECT_FALSE(defaults.contains("vorn.list"));
  EXPECT_EQ(sink->entries().size(), 2u);
}

// A date is written as whole nanoseconds since 1970, which keeps its full precision: 5 January
// 2026 at 09:00 is 1767603600 seconds, and the fraction 123456789 follows directly as the last
// nine digits.
TEST(UserDefaults, TheFileFormatRoundTripsEveryKindDistinctly) {
  auto values = everyKind();
  auto text = FileUserDefaults::encode(values);
  auto decoded = FileUserDefaults::decode(text);
  ASSERT_TRUE(decoded) << text;
  EXPECT_EQ(*decoded, values) << text;

  // Dates and data are tagged; a dictionary that looks like a tag is wrapped.
  EXPECT_NE(text.find(R"("vorn.when": {"$date": 1767603600123456789})"), std::string::npos) << text;
  // The six bytes 00 FF 10 20 61 62 form two groups of three, which give AP8Q and IGFi, so no
  // padding appears.
  EXPECT_NE(text.find(R"("$data": "AP8QIGFi")"), std::string::npos) << text;
  // Without the wrapper the decoder would take this dictionary for a date and reject it, because
  // its $date holds a text and not a whole number.
  EXPECT_NE(text.find(R"("vorn.tagged": {"$dict": {)"), std::string::npos) << text;
}

TEST(UserDefaults, DecodingRejectsWhatTheStoreNeverWrites) {
  // The strict decoder is all or nothing: a single null deep in an array voids the whole text.
  // Among the tagged values, 1.5 is no whole count of nanoseconds, and abc is one character short
  // of a full Base64 group.
  const char* cases[] = {
      "",
      "not json",
      "[1, 2]",
      R"({"a": null})",
      R"({"a": {"$date": "2026-01-05"}})",
      R"({"a": {"$date": 1.5}})",
      R"({"a": {"$data": "not base64!"}})",
      R"({"a": {"$data": "abc"}})",
      R"({"a": {"$dict": 3}})",
      R"({"a": {"$unknown": 1}})",
      R"({"a": [1, null]})",
  };
  for (const char* text : cases) EXPECT_FALSE(FileUserDefaults::decode(text)) << text;
  EXPECT_TRUE(FileUserDefaults::decode("{}"));
}

TEST_F(FileUserDefaultsTest, ChangesPersistAtomicallyWithPrivateModes) {
  {
    // This store ends with the inner scope, so the one opened after it can get its values only
    // from the disk.
    FileUserDefaults defaults(file);
    EXPECT_TRUE(defaults.keys().empty());
    for (auto& [key, value] : everyKind()) ASSERT_TRUE(defaults.set(key, value));
    defaults.remove("vorn.off");
  }
  FileUserDefaults reread(file);
  auto expected = everyKind();
  expected.erase("vorn.off");
  for (auto& [key, value] : expected) EXPECT_EQ(reread.value(key), value) << key;
  EXPECT_FALSE(reread.contains("vorn.off"));

  struct stat info{};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  // The mask removes the file type bits and leaves the permissions. Other users may neither read
  // the settings nor, by the check on the folder, list what lies beside them.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  ASSERT_EQ(::stat(file.parent_path().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  // Nothing but the file itself is left in the folder (no temporary files).
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(file.parent_path())) ++entries;
  EXPECT_EQ(entries, 1u);
}

TEST_F(FileUserDefaultsTest, ACorruptFileIsKeptAsideAndTheStoreStartsEmpty) {
  std::filesystem::create_directories(file.parent_path());
  {
    std::ofstream out(file);
    out << R"({"vorn.a": tru)";
  }
  auto sink = std::make_shared<log::MemorySink>();
  log::ScopedLogSink scoped(sink);
  // Passed in as the clock, this moment becomes the suffix 20260304T050607Z, so the test knows the
  // set-aside name beforehand.
  auto when = DefaultsDate(std::chrono::sys_days(std::chrono::year(2026) / 3 / 4)) + 5h + 6min + 7s;

  FileUserDefaults defaults(file, [when] { return when; });
  EXPECT_TRUE(defaults.keys().empty());
  auto aside = file.parent_path() / "defaults.json.corrupt-20260304T050607Z";
  ASSERT_TRUE(std::filesystem::exists(aside));
  EXPECT_EQ(readAll(aside), R"({"vorn.a": tru)");
  ASSERT_EQ(sink->entries().size(), 1u);
  EXPECT_EQ(sink->entries()[0].level, log::Level::error);

  EXPECT_TRUE(defaults.set("vorn.b", true));
  // Starting empty must not stop the store from saving: the new file takes the old path, and the
  // set-aside one keeps its bytes.
  EXPECT_EQ(FileUserDefaults(file).boolean("vorn.b"), true);
  EXPECT_EQ(readAll(aside), R"({"vorn.a": tru)");
}

// Dropped entries are named by their path. In the fourth case y inside m is reported as "m / y"
// while x stays, and the list goes as a whole under "l". The $dict wrapper is no step of the path,
// so the fifth case reports "t / $x".
TEST(UserDefaults, ALenientReadDropsOnlyTheValuesThatDoNotRead) {
  struct Case {
    const char* text;
    DefaultsDictionary values;
    std::vector<std::string> dropped;
  };
  const Case cases[] = {
      {R"({"a": null, "b": 1})", {{"b", 1}}, {"a"}},
      {R"({"a": {"$date": "2026-01-05"}, "b": "x", "c": {"$data": "abc"}})", {{"b", "x"}}, {"a", "c"}},
      {R"({"a": {"$unknown": 1}, "b": true})", {{"b", true}}, {"a"}},
      // Inside a dictionary an entry goes alone; an array reads whole or not at all.
      {R"({"m": {"x": 1, "y": null}, "l": [1, null], "k": 2})",
       {{"m", DefaultsDictionary{{"x", 1}}}, {"k", 2}},
       {"m / y", "l"}},
      {R"({"t": {"$dict": {"$x": null, "$y": 1}}})", {{"t", DefaultsDictionary{{"$y", 1}}}}, {"t / $x"}},
      {R"({"a": 1})", {{"a", 1}}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto decoded = FileUserDefaults::decodeLeniently(c.text);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->values, c.values);
    EXPECT_EQ(decoded->dropped, c.dropped);
  }
  // When the text as a whole is no JSON object there is nothing to salvage, so the result is
  // missing altogether. That differs from an object whose values were all dropped, which still
  // gives an empty dictionary.
  for (const char* whole : {"", "not json", "[1, 2]", "null", R"({"a": tru)"}) {
    EXPECT_FALSE(FileUserDefaults::decodeLeniently(whole)) << whole;
  }
}

TEST_F(FileUserDefaultsTest, AValueThatDoesNotReadIsDroppedAloneAndTheFileKeptBeside) {
  std::filesystem::create_directories(file.parent_path());
  // Two values fail for different reasons: the data text has a character outside the Base64
  // alphabet, and null is no kind the store knows. The two around them must survive.
  const std::string original = R"({"vorn.a": true, "vorn.secret": {"$data": "s3cret!"}, "vorn.b": null, "vorn.c": "x"})";
  { std::ofstream(file) << original; }
  auto sink = std::make_shared<log::MemorySink>();
  log::ScopedLogSink scoped(sink);
  auto when = DefaultsDate(std::chrono::sys_days(std::chrono::year(2026) / 3 / 4)) + 5h + 6min + 7s;

  FileUserDefaults defaults(file, [when] { return when; });
  EXPECT_EQ(defaults.keys(), (std::vector<std::string>{"vorn.a", "vorn.c"}));
  EXPECT_EQ(defaults.boolean("vorn.a"), true);
  EXPECT_EQ(defaults.string("vorn.c"), "x");
  std::string logged;
  for (const auto& entry : sink->entries()) logged += entry.message + "\n";
  EXPECT_NE(logged.find("vorn.secret"), std::string::npos) << logged;
  EXPECT_NE(logged.find("vorn.b"), std::string::npos) << logged;
  EXPECT_EQ(logged.find("s3cret"), std::string::npos) << logged;  // keys, never values

  auto copy = file.parent_path() / "defaults.json.corrupt-20260304T050607Z";
  EXPECT_EQ(readAll(copy), original);
  struct stat info{};
  ASSERT_EQ(::stat(copy.c_str(), &info), 0);
  // The copy holds all the original text, the unreadable values included, so it must be as private
  // as the settings file, whatever mode the umask gave the file written above.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  // This save rewrites the file without the two dropped values. From here on the copy is the one
  // place that still has them.
  EXPECT_TRUE(defaults.set("vorn.d", 4));
  FileUserDefaults reread(file);
  EXPECT_EQ(reread.keys(), (std::vector<std::string>{"vorn.a", "vorn.c", "vorn.d"}));
  EXPECT_EQ(readAll(copy), original);
}

TEST_F(FileUserDefaultsTest, ASetAsideFileIsNeverReplaced) {
  std::filesystem::create_directories(file.parent_path());
  auto when = DefaultsDate(std::chrono::sys_days(std::chrono::year(2026) / 3 / 4)) + 5h + 6min + 7s;
  const auto aside = file.parent_path() / "defaults.json.corrupt-20260304T050607Z";
  const std::string texts[] = {"first", "second", R"({"third": null})"};
  // The clock stands still, so all three rounds want the same name and the later ones must move on
  // to -2 and -3. The first two texts are no JSON at all, while the third is an object with one
  // unreadable value, so both ways of keeping a file have to avoid names already taken.
  for (const auto& text : texts) {
    { std::ofstream(file) << text; }
    FileUserDefaults defaults(file, [when] { return when; });
  }
  EXPECT_EQ(readAll(aside), "first");
  EXPECT_EQ(readAll(aside.string() + "-2"), "second");
  EXPECT_EQ(readAll(aside.string() + "-3"), R"({"third": null})");
}

TEST_F(FileUserDefaultsTest, OnlyARegularFileIsOpenedAndNothingBlocks) {
  std::filesystem::create_directories(file.parent_path());
  const auto fifo = root / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const auto regular = root / "regular.json";
  { std::ofstream(regular) << R"({"vorn.a": 1})"; }
  struct Case {
    const char* name;
    std::function<void()> make;
    bool reads;
  };
  const Case cases[] = {
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, false},
      {"a link to a FIFO", [&] { std::filesystem::create_symlink(fifo, file); }, false},
      {"a link to a device", [&] { std::filesystem::create_symlink("/dev/zero", file); }, false},
      {"a folder", [&] { std::filesystem::create_directory(file); }, false},
      {"a link to a regular file", [&] { std::filesystem::create_symlink(regular, file); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // For a link this removes the link and not its target, so the FIFO and the regular file
    // outside the folder remain for the later cases.
    std::filesystem::remove_all(file);
    c.make();
    // Opening a FIFO for reading waits for a writer, and /dev/zero has no end, so the store is
    // built on another thread where a hang can be noticed.
    auto made = std::async(std::launch::async, [&] { return std::make_unique<FileUserDefaults>(file); });
    // A future from std::async waits for its thread when it is destroyed. Leaving the test with
    // the open still blocked would hang right there, hence the release before the failure.
    if (made.wait_for(60s) != std::future_status::ready) {
      // Let the blocked open go so that the test ends.
      ::close(::open(file.c_str(), O_WRONLY | O_NONBLOCK));
      ::close(::open(fifo.c_str(), O_WRONLY | O_NONBLOCK));
      FAIL() << "opening the settings file blocked";
    }
    auto defaults = made.get();
    EXPECT_EQ(defaults->number("vorn.a"), c.reads ? std::optional<double>(1) : std::nullopt);
    // A store that could not take its file must not save over it either, so set reports false for
    // the four cases that do not read.
    EXPECT_EQ(defaults->set("vorn.b", true), c.reads);
    // The link itself is looked at, not its target, so a link that a save had replaced with a
    // regular file would show here.
    const auto kind = std::filesystem::symlink_status(file).type();
    if (c.reads) {
      EXPECT_EQ(FileUserDefaults(file).boolean("vorn.b"), true);
    } else {
      EXPECT_NE(kind, std::filesystem::file_type::regular);  // left as it was
    }
  }
}

TEST_F(FileUserDefaultsTest, AFailedWriteKeepsTheValueAndReportsIt) {
  // The folder's place is taken by a file: nothing can be written there.
  std::filesystem::create_directories(file.parent_path().parent_path());
  { std::ofstream(file.parent_path()) << "in the way"; }
  auto sink = std::make_shared<log::MemorySink>();
  log::ScopedLogSink scoped(sink);

  FileUserDefaults defaults(file);
  EXPECT_FALSE(defaults.set("vorn.a", 1));
  // The failed save is told by the false result and the log, yet the value stays readable in
  // memory as long as this store lives.
  EXPECT_EQ(defaults.number("vorn.a"), 1.0);
  EXPECT_FALSE(sink->entries().empty());
}

TEST(UserDefaults, TheDefaultFileLivesInTheConfigFolder) {
  // Both variables are set to show that XDG_CONFIG_HOME goes before HOME here too.
  auto env = fixedEnvironment({{"HOME", "/home/ada"}, {"XDG_CONFIG_HOME", "/cfg"}});
  EXPECT_EQ(FileUserDefaults::defaultLocation(env), "/cfg/Vorn/defaults.json");
}

}  // namespace
}  // namespace vorn::platform
