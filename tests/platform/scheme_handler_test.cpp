/*
 * Tests how the program registers itself for vorn-auth links, first as a pure text edit of the
 * defaults list and then as a whole run in a scratch folder. The callback given to ensure says
 * whether the desktop already has a handler: on true nothing is written, on false the desktop
 * entry and the default line are.
 */
#include "platform/scheme_handler.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace vorn::platform {
namespace {

// The line joins the end of the section's entries, before the blank line that parts it from the
// next section. An older default for the same scheme is replaced where it stands, and text without
// a final newline gets one first, or the new header would run into the last entry.
TEST(SchemeHandler, TheDefaultLineJoinsTheSectionAndNothingElseChanges) {
  const std::string line = "x-scheme-handler/vorn-auth=com.vorn.Vorn.desktop\n";
  EXPECT_EQ(SchemeHandler::withDefault(""), "[Default Applications]\n" + line);
  EXPECT_EQ(SchemeHandler::withDefault("[Added Associations]\ntext/plain=a.desktop"),
            "[Added Associations]\ntext/plain=a.desktop\n[Default Applications]\n" + line);
  EXPECT_EQ(SchemeHandler::withDefault("[Default Applications]\ntext/html=b.desktop\n\n[Added Associations]\nx=y\n"),
            "[Default Applications]\ntext/html=b.desktop\n" + line + "\n[Added Associations]\nx=y\n");
  EXPECT_EQ(SchemeHandler::withDefault("# mine\n[Default Applications]\nx-scheme-handler/vorn-auth=old.desktop\nz=w\n"),
            "# mine\n[Default Applications]\n" + line + "z=w\n");
}

TEST(SchemeHandler, WritesTheEntryAndTheDefaultOnlyWhenTheDesktopHasNone) {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("vorn-scheme-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  std::filesystem::create_directories(dir / "config");
  std::ofstream(dir / "config" / "mimeapps.list") << "[Default Applications]\ntext/html=b.desktop\n";
  SchemeHandler handler(fixedEnvironment({{"XDG_DATA_HOME", (dir / "data").string()},
                                          {"XDG_CONFIG_HOME", (dir / "config").string()}}));
  // This call has to come first: after the writing call below, the entry would exist and the next
  // check would prove nothing.
  EXPECT_EQ(handler.ensure("/opt/vorn bin/vorn", [] { return true; }), SchemeHandler::Outcome::present);
  EXPECT_FALSE(std::filesystem::exists(handler.entryPath()));
  EXPECT_EQ(handler.ensure("/opt/vorn bin/vorn", [] { return false; }), SchemeHandler::Outcome::written);
  auto read = [](const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  };
  EXPECT_EQ(handler.entryPath(), dir / "data" / "applications" / "com.vorn.Vorn.desktop");
  const auto entry = read(handler.entryPath());
  // The program path holds a space, so Exec must quote it to keep it one argument, while %u stays
  // outside the quotes.
  EXPECT_NE(entry.find("Exec=\"/opt/vorn bin/vorn\" %u\n"), std::string::npos);
  EXPECT_NE(entry.find("MimeType=x-scheme-handler/vorn-auth;\n"), std::string::npos);
  EXPECT_EQ(read(handler.mimeAppsPath()),
            "[Default Applications]\ntext/html=b.desktop\nx-scheme-handler/vorn-auth=com.vorn.Vorn.desktop\n");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace vorn::platform
