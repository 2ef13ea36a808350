/*
 * Checks the desktop entry that starts Vorn at login: when it is written, when a file already
 * there is left alone, and when one is moved aside. ensure returns the outcome, and registration
 * returns the line to log, or nothing. Both work on the entry's path and on a mark in the user
 * defaults that an entry was written before. The mark tells an entry the user deleted from one
 * that never existed, so results depend on the calls made earlier in the same test.
 */
#include "platform/autostart.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>

namespace vorn::platform {
namespace {

// Each test gets its own folder, defaults and entry. Members are initialised in the order they are
// declared, so entry must come after the path and the defaults it is built from.
struct AutostartFixture : ::testing::Test {
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("vorn-autostart-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
  // Neither the file nor its folder exists at first, so ensure has to create both.
  std::filesystem::path path = dir / "autostart" / "com.vorn.Vorn.desktop";
  MemoryUserDefaults defaults;
  AutostartEntry entry{path, defaults};
  ~AutostartFixture() override { std::filesystem::remove_all(dir); }
  void write(const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }
  // Returns an empty string when the file cannot be opened.
  std::string read() {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

TEST_F(AutostartFixture, WrittenOnceAndLeftAsTheUserLeftIt) {
  EXPECT_EQ(entry.ensure("/opt/vorn/bin/vorn"), AutostartEntry::Outcome::written);
  EXPECT_NE(read().find("Exec=\"/opt/vorn/bin/vorn\"\n"), std::string::npos);
  EXPECT_EQ(entry.ensure("/opt/vorn/bin/vorn"), AutostartEntry::Outcome::alreadyEnabled);
  std::filesystem::remove(path);
  // The mark from the first write is still in the defaults, so the absent file is taken as the
  // user's deletion and is not written again.
  EXPECT_EQ(entry.ensure("/opt/vorn/bin/vorn"), AutostartEntry::Outcome::removedByUser);
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(AutostartFixture, DisabledEntriesAndUnreadableOnesStay) {
  struct Case {
    std::string text;
    AutostartEntry::Outcome outcome;
  };
  // Only keys under [Desktop Entry] turn the entry off: the third text has Hidden=true in another
  // group and still counts as enabled. The second has spaces around the equals sign, which must
  // not hide the key.
  for (const auto& c : {Case{"[Desktop Entry]\nHidden=true\n", AutostartEntry::Outcome::disabledByUser},
                        Case{"[Desktop Entry]\nX-GNOME-Autostart-enabled = false\n", AutostartEntry::Outcome::disabledByUser},
                        Case{"[Other]\nHidden=true\n[Desktop Entry]\nExec=/usr/bin/vorn\n", AutostartEntry::Outcome::alreadyEnabled}}) {
    write(c.text);
    EXPECT_EQ(entry.ensure("/usr/bin/vorn"), c.outcome) << c.text;
    EXPECT_EQ(read(), c.text);
  }
  std::filesystem::remove(path);
  std::filesystem::create_directories(path);  // a folder where the entry should be
  std::string reason;
  EXPECT_EQ(entry.ensure("/usr/bin/vorn", &reason), AutostartEntry::Outcome::unreadable);
  EXPECT_FALSE(reason.empty());
}

// What registration finds at the entry's name, and the line it logs: a regular file that is no
// entry of Vorn's is kept beside and Vorn's entry written; Vorn's own entries, on or off, and what
// is no regular file stay as they are.
TEST_F(AutostartFixture, AFileAtTheNameThatIsNotVornsEntryIsSetAsideAndTheEntryWritten) {
  const std::string program = "/opt/Vorn/current/bin/vorn";
  const std::string registered = "Vorn main-app login item registered";
  const std::string unreadable = "Vorn login-item registration failed: the autostart entry could not be read: not a regular file";
  enum class Then { kept, replaced };
  struct Case {
    const char* what;
    std::string content;
    // Empty where registration has nothing to log.
    std::optional<std::string> line;
    Then then;
  };
  // Whose entry it is depends on the program in Exec. The path may be quoted or followed by
  // arguments, but vorn-old must not pass for vorn, so comparing the beginning of the text is not
  // enough. Being turned off does not make an entry foreign.
  const Case cases[] = {
      {"NUL bytes", std::string(64, '\0'), registered, Then::replaced},
      {"invalid UTF-8", "[Desktop Entry]\nExec=/opt/Vorn/current/bin/vorn\nName=\xff\xfe\n", registered, Then::replaced},
      {"an empty file", "", registered, Then::replaced},
      {"no [Desktop Entry] group", "[Desktop Action x]\nExec=/opt/Vorn/current/bin/vorn\n", registered, Then::replaced},
      {"no Exec", "[Desktop Entry]\nType=Application\nName=Vorn\n", registered, Then::replaced},
      {"another program", "[Desktop Entry]\nExec=/usr/bin/other\n", registered, Then::replaced},
      {"a program named like it", "[Desktop Entry]\nExec=/opt/Vorn/current/bin/vorn-old\n", registered, Then::replaced},
      {"a quote left open", "[Desktop Entry]\nExec=\"/opt/Vorn/current/bin/vorn\n", registered, Then::replaced},
      {"Vorn's, quoted", "[Desktop Entry]\nExec=\"/opt/Vorn/current/bin/vorn\"\n", std::nullopt, Then::kept},
      {"Vorn's, with arguments", "[Desktop Entry]\nExec=/opt/Vorn/current/bin/vorn --hidden\n", std::nullopt, Then::kept},
      {"Vorn's, turned off", "[Desktop Entry]\nExec=/opt/Vorn/current/bin/vorn\nHidden=true\n", std::nullopt, Then::kept},
      {"Vorn's, turned off in GNOME", "[Desktop Entry]\nExec=/opt/Vorn/current/bin/vorn\nX-GNOME-Autostart-enabled=false\n",
       std::nullopt, Then::kept},
  };
  for (const auto& c : cases) {
    // Clears what the previous case set aside. The mark in the defaults stays, so the later cases
    // also show that a foreign file is replaced even after Vorn has written its entry once.
    std::filesystem::remove_all(dir);
    write(c.content);
    EXPECT_EQ(entry.registration(program), c.line) << c.what;
    const auto aside = std::filesystem::path(path.string() + ".not-vorn");
    if (c.then == Then::kept) {
      EXPECT_EQ(read(), c.content) << c.what;
      EXPECT_FALSE(std::filesystem::exists(aside)) << c.what;
      continue;
    }
    EXPECT_NE(read().find("Exec=\"/opt/Vorn/current/bin/vorn\"\n"), std::string::npos) << c.what;
    // Opened as binary and compared whole, since the contents include NUL bytes and invalid UTF-8.
    std::ifstream kept(aside, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), c.content) << c.what << ": not kept beside";
    // Written now, judged Vorn's from then on.
    EXPECT_EQ(entry.registration(program), std::nullopt) << c.what;
  }

  // A second file set aside does not replace the first.
  std::filesystem::remove_all(dir);
  write("first");
  entry.registration(program);
  // Overwrites the entry Vorn has just written, so there is a foreign file again while the name
  // ending in .not-vorn is already taken by the first.
  write("second");
  EXPECT_EQ(entry.registration(program), registered);
  EXPECT_TRUE(std::filesystem::exists(path.string() + ".not-vorn-2"));

  // What is no regular file stays, with its line; an entry removed after Vorn wrote it stays gone.
  struct Left {
    const char* what;
    std::function<void()> make;
  };
  const Left left[] = {
      {"a folder", [&] { std::filesystem::create_directories(path); }},
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
      {"a device", [&] { std::filesystem::create_symlink("/dev/null", path); }},
  };
  for (const auto& l : left) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(path.parent_path());
    l.make();
    // status follows links, so the link to /dev/null reports a character device here and must do
    // so again after the call.
    const auto type = std::filesystem::status(path).type();
    EXPECT_EQ(entry.registration(program), unreadable) << l.what;
    EXPECT_EQ(std::filesystem::status(path).type(), type) << l.what;
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".not-vorn")) << l.what;
  }
  std::filesystem::remove_all(dir);
  // The mark from the earlier writes is still set, so the missing entry counts as removed by the
  // user and there is nothing to log.
  EXPECT_EQ(entry.registration(program), std::nullopt);
  EXPECT_FALSE(std::filesystem::exists(path));
}

// The entry Vorn writes for a program whose path needs quoting is its own when read again.
TEST_F(AutostartFixture, TheWrittenEntryOfAnyProgramPathIsVorns) {
  // The last two paths contain a space, a dollar sign, a quote, backslashes and backticks, so
  // writing and reading must undo each other's escaping exactly.
  for (const std::string program : {"/opt/vorn/bin/vorn", "/home/a b/$x\"/vorn", "/a\\b/`v`/vorn"}) {
    std::filesystem::remove_all(dir);
    // The file is gone but the mark of the previous program would remain, and ensure would answer
    // removedByUser instead of writing.
    defaults.remove(AutostartEntry::writtenKey);
    EXPECT_EQ(entry.ensure(program), AutostartEntry::Outcome::written) << program;
    EXPECT_EQ(entry.ensure(program), AutostartEntry::Outcome::alreadyEnabled) << program;
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".not-vorn")) << program;
  }
}

TEST(AutostartTest, ExecIsQuotedAndEscaped) {
  EXPECT_EQ(AutostartEntry::quotedExec("/usr/bin/vorn"), "\"/usr/bin/vorn\"");
  // Escaping happens in two layers. Quoting puts one backslash before the dollar sign and the
  // inner quote, then the rule for string values in the file doubles each backslash, so both end
  // up with two in front.
  EXPECT_EQ(AutostartEntry::quotedExec("/home/a b/$x\"/vorn"), "\"/home/a b/\\\\$x\\\\\"/vorn\"");
  // One backslash becomes two by quoting and four by the second layer.
  EXPECT_EQ(AutostartEntry::quotedExec("/a\\b"), "\"/a\\\\\\\\b\"");
  EXPECT_EQ(AutostartEntry::defaultPath(fixedEnvironment({{"XDG_CONFIG_HOME", "/c"}})), "/c/autostart/com.vorn.Vorn.desktop");
  // A relative XDG_CONFIG_HOME is ignored, and the path falls back to .config under HOME.
  EXPECT_EQ(AutostartEntry::defaultPath(fixedEnvironment({{"XDG_CONFIG_HOME", "relative"}, {"HOME", "/h"}})),
            "/h/.config/autostart/com.vorn.Vorn.desktop");
}

}  // namespace
}  // namespace vorn::platform
