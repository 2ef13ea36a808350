#include "platform/user_defaults.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>

#include "runtime/log.h"

namespace vorn::platform {
namespace {

using namespace std::chrono_literals;

// One value of every kind, nested kinds included.
DefaultsDictionary everyKind() {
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

class FileUserDefaultsTest : public ::testing::Test {
 protected:
  void SetUp() override {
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
  EXPECT_EQ(defaults.string("vorn.empty"), "");
  EXPECT_TRUE(defaults.date("vorn.when"));
  EXPECT_TRUE(defaults.array("vorn.list"));
  EXPECT_TRUE(defaults.dictionary("vorn.map"));
  EXPECT_FALSE(defaults.boolean("vorn.missing"));
  EXPECT_FALSE(defaults.contains("vorn.missing"));

  defaults.remove("vorn.flag");
  EXPECT_FALSE(defaults.contains("vorn.flag"));
  EXPECT_EQ(defaults.keys().size(), everyKind().size() - 1);
}

TEST(UserDefaults, RefusesNumbersThatAreNotFinite) {
  auto sink = std::make_shared<log::MemorySink>();
  log::ScopedLogSink scoped(sink);
  MemoryUserDefaults defaults;
  EXPECT_FALSE(defaults.set("vorn.nan", std::nan("")));
  EXPECT_FALSE(defaults.set("vorn.list", DefaultsArray{1, HUGE_VAL}));
  EXPECT_FALSE(defaults.contains("vorn.nan"));
  EXPECT_FALSE(defaults.contains("vorn.list"));
  EXPECT_EQ(sink->entries().size(), 2u);
}

TEST(UserDefaults, TheFileFormatRoundTripsEveryKindDistinctly) {
  auto values = everyKind();
  auto text = FileUserDefaults::encode(values);
  auto decoded = FileUserDefaults::decode(text);
  ASSERT_TRUE(decoded) << text;
  EXPECT_EQ(*decoded, values) << text;

  // Dates and data are tagged; a dictionary that looks like a tag is wrapped.
  EXPECT_NE(text.find(R"("vorn.when": {"$date": 1767603600123456789})"), std::string::npos) << text;
  EXPECT_NE(text.find(R"("$data": "AP8QIGFi")"), std::string::npos) << text;
  EXPECT_NE(text.find(R"("vorn.tagged": {"$dict": {)"), std::string::npos) << text;
}

TEST(UserDefaults, DecodingRejectsWhatTheStoreNeverWrites) {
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
  auto when = DefaultsDate(std::chrono::sys_days(std::chrono::year(2026) / 3 / 4)) + 5h + 6min + 7s;

  FileUserDefaults defaults(file, [when] { return when; });
  EXPECT_TRUE(defaults.keys().empty());
  auto aside = file.parent_path() / "defaults.json.corrupt-20260304T050607Z";
  ASSERT_TRUE(std::filesystem::exists(aside));
  EXPECT_EQ(readAll(aside), R"({"vorn.a": tru)");
  ASSERT_EQ(sink->entries().size(), 1u);
  EXPECT_EQ(sink->entries()[0].level, log::Level::error);

  EXPECT_TRUE(defaults.set("vorn.b", true));
  EXPECT_EQ(FileUserDefaults(file).boolean("vorn.b"), true);
  EXPECT_EQ(readAll(aside), R"({"vorn.a": tru)");
}

TEST_F(FileUserDefaultsTest, AFailedWriteKeepsTheValueAndReportsIt) {
  // The folder's place is taken by a file: nothing can be written there.
  std::filesystem::create_directories(file.parent_path().parent_path());
  { std::ofstream(file.parent_path()) << "in the way"; }
  auto sink = std::make_shared<log::MemorySink>();
  log::ScopedLogSink scoped(sink);

  FileUserDefaults defaults(file);
  EXPECT_FALSE(defaults.set("vorn.a", 1));
  EXPECT_EQ(defaults.number("vorn.a"), 1.0);
  EXPECT_FALSE(sink->entries().empty());
}

TEST(UserDefaults, TheDefaultFileLivesInTheConfigFolder) {
  auto env = fixedEnvironment({{"HOME", "/home/ada"}, {"XDG_CONFIG_HOME", "/cfg"}});
  EXPECT_EQ(FileUserDefaults::defaultLocation(env), "/cfg/Vorn/defaults.json");
}

}  // namespace
}  // namespace vorn::platform
