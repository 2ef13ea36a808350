#include "services/self_installer.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/log.h"
#include "services_fixture.h"

namespace vorn::services {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using testing::TempFolder;
using testing::readText;
using testing::writeText;
using Plan = SelfInstaller::Plan;

TEST(SelfInstallerTest, VolumesAndPlans) {
  EXPECT_EQ(SelfInstaller::volume("/media/ann/VORN/bin/vorn"), fs::path("/media/ann/VORN"));
  EXPECT_EQ(SelfInstaller::volume("/run/media/ann/VORN 2/x"), fs::path("/run/media/ann/VORN 2"));
  // The `..` is resolved before the volume is picked out.
  EXPECT_EQ(SelfInstaller::volume("/media/ann/../ann/VORN/x"), fs::path("/media/ann/VORN"));
  // These are either outside the media folders, relative, or stop at the user's folder without
  // naming a volume.
  for (const char* place : {"/media/ann", "/opt/Vorn/40", "/usr/lib/vorn", "/run/media/ann", "media/ann/V/x"})
    EXPECT_EQ(SelfInstaller::volume(place), std::nullopt) << place;
  EXPECT_TRUE(SelfInstaller::mustInstall("/media/ann/V", "/media/ann/V"));
  EXPECT_FALSE(SelfInstaller::mustInstall("/usr", "/usr"));

  struct Case {
    std::optional<std::string> installed;
    const char* ours;
    Plan plan;
  };
  // Builds compare as numbers: "+7" equals "7" and opens the installed copy, "-1" is below "0" and
  // is replaced. The results fit text without a number counting as 0, so "beta" loses to "1" while
  // "" ties with "0".
  const Case cases[] = {{std::nullopt, "41", Plan::copy}, {"40", "41", Plan::replace},  {"40", "40", Plan::openExisting},
                        {"40", "39", Plan::openExisting}, {"beta", "1", Plan::replace}, {"+7", "7", Plan::openExisting},
                        {"-1", "0", Plan::replace},       {"", "0", Plan::openExisting}};
  for (const auto& c : cases) EXPECT_EQ(SelfInstaller::plan(c.installed, c.ours), c.plan) << c.ours;
}

struct InstallTest : ::testing::Test {
  TempFolder temp;
  fs::path media = temp.path / "media";
  fs::path root = temp.path / "opt" / "Vorn";
  std::vector<fs::path> trashed;
  std::vector<std::vector<std::string>> started;
  int alerts = 0;
  bool failTrash = false;

  // Writes a minimal build. Its unit file names the tree's own path, so a test can see the
  // installer rewrite it, and the relative link shows whether links are copied as links. Call it
  // once per folder: create_symlink throws if the link exists.
  void tree(const fs::path& at, const std::string& build) {
    writeText(at / "share" / "vorn" / "config.json", R"({"CFBundleVersion":")" + build + R"("})");
    writeText(at / "bin" / "vorn", "#!/bin/sh\n");
    ::chmod((at / "bin" / "vorn").c_str(), 0755);
    writeText(at / "lib" / "vorn" / "systemd" / "com.vorn.Vorn.backend.service",
              "ExecStart=" + (at / "lib" / "vorn" / "agent-launcher").string() + " backend\n");
    fs::create_symlink("agent-launcher", at / "lib" / "vorn" / "launcher-link");
  }
  SelfInstaller installer(fs::path running, std::string build) {
    SelfInstaller::Deps d;
    d.running = std::move(running);
    d.layout = platform::InstallLayout(root);
    d.ownBuild = std::move(build);
    d.runtimeFolder = temp.path;
    d.trash = [this](const fs::path& p) {
      if (failTrash) throw std::runtime_error("trash refused");
      trashed.push_back(p);
      // Really deletes, so later checks on disk see what a working trash would leave.
      fs::remove_all(p);
    };
    d.startDetached = [this](const std::vector<std::string>& args) { started.push_back(args); };
    d.alert = [this] { ++alerts; };
    // Fixed, so the staging folder's name and the relaunch script's first argument are known in
    // advance.
    d.pid = 4242;
    return SelfInstaller(std::move(d));
  }
};

TEST_F(InstallTest, CopiesIntoItsBuildFolderAndSwitchesCurrent) {
  fs::path source = media / "41";
  tree(source, "41");
  SelfInstaller s = installer(source, "41");
  s.install(source, "41", false);
  // The link holds the bare folder name, relative to the root, not an absolute path.
  EXPECT_EQ(fs::read_symlink(root / "current"), fs::path("41"));
  EXPECT_EQ(platform::InstallLayout::buildOf(root / "current"), std::optional<std::string>("41"));
  EXPECT_EQ(fs::status(root / "41" / "bin" / "vorn").permissions() & fs::perms::owner_exec, fs::perms::owner_exec);
  EXPECT_TRUE(fs::is_symlink(root / "41" / "lib" / "vorn" / "launcher-link"));
  // The unit goes through `current` rather than `41`, so it stays valid when a later build is
  // switched in.
  EXPECT_EQ(readText(root / "41" / "lib" / "vorn" / "systemd" / "com.vorn.Vorn.backend.service"),
            "ExecStart=" + (root / "current" / "lib" / "vorn" / "agent-launcher").string() + " backend\n");
  EXPECT_FALSE(fs::exists(root / ".Vorn.installing.4242"));
  // A process of that build names its files through `current`; another tree stays itself.
  EXPECT_EQ(platform::InstallLayout::lastingTree(root / "41"), root / "current");
  EXPECT_EQ(platform::InstallLayout::lastingTree(source), source);
}

TEST_F(InstallTest, ReplaceTrashesTheOldBuildOnlyOnceTheNewOneIsInPlace) {
  tree(root / "40", "40");
  // Makes 40 the installed build, giving the replacement below something to trash.
  platform::InstallLayout(root).setCurrent("40");
  fs::path source = media / "41";
  tree(source, "41");
  installer(source, "41").install(source, "41", true);
  EXPECT_EQ(fs::read_symlink(root / "current"), fs::path("41"));
  ASSERT_EQ(trashed.size(), 1u);
  EXPECT_EQ(trashed[0], root / "40");

  // When `current` cannot be switched, the new build goes and the installed one stays.
  trashed.clear();
  fs::remove(root / "current");
  // A folder with content cannot be replaced by renaming a link over it, so the switch fails after
  // 42 has been copied.
  fs::create_directories(root / "current" / "keep");
  fs::path next = media / "42";
  tree(next, "42");
  EXPECT_THROW(installer(next, "42").install(next, "42", true), std::exception);
  EXPECT_TRUE(trashed.empty());
  EXPECT_FALSE(fs::exists(root / "42"));
  EXPECT_TRUE(fs::exists(root / "41" / "bin" / "vorn"));
  EXPECT_FALSE(fs::exists(root / ".Vorn.installing.4242"));
}

TEST_F(InstallTest, TheWholeStepFromRemovableMedia) {
  auto sink = std::make_shared<log::MemorySink>();
  log::ScopedLogSink scoped(sink);
  // Not on removable media: false, nothing touched.
  EXPECT_FALSE(installer("/usr", "41").installIfOpenedFromImage());
  EXPECT_FALSE(fs::exists(root));

  // The real step needs a /media path; the pieces it runs are covered above, so drive it with
  // an openExisting plan through the layout's current build.
  tree(root / "50", "50");
  platform::InstallLayout(root).setCurrent("50");
  // Build 50 is installed and 41 is running, so the plan is openExisting and the media path, which
  // need not exist, is never copied from.
  SelfInstaller s = installer("/media/ann/VORN", "41");
  EXPECT_TRUE(s.installIfOpenedFromImage());
  ASSERT_EQ(started.size(), 1u);
  // The script's arguments are the process to wait for, the program to start and the volume.
  EXPECT_EQ(started[0][1], "4242");
  EXPECT_EQ(started[0][2], (root / "current" / "bin" / "vorn").string());
  EXPECT_EQ(started[0][3], "/media/ann/VORN");
  fs::path script = started[0][0];
  EXPECT_EQ(readText(script), SelfInstaller::relaunchScript());
  // Mode 0700 keeps other users from swapping the script before it runs.
  EXPECT_EQ(fs::status(script.parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_EQ(alerts, 0);
  ASSERT_FALSE(sink->entries().empty());
  EXPECT_EQ(sink->entries().back().message, "self-install: installed into " + root.string() + " (openExisting)");

  // A failing copy logs, alerts and still ends the launch.
  fs::remove_all(root);
  // A regular file where the root folder belongs makes any write beneath it fail.
  writeText(root, "not a folder");
  SelfInstaller failing = installer("/media/ann/VORN", "41");
  EXPECT_TRUE(failing.installIfOpenedFromImage());
  EXPECT_EQ(alerts, 1);
  EXPECT_THAT(sink->entries().back().message, HasSubstr("self-install failed: "));
}

TEST_F(InstallTest, RelaunchScriptWaitsThenStartsAndRemovesItself) {
  fs::path app = temp.path / "app.sh";
  writeText(app, "#!/bin/bash\necho started > \"" + (temp.path / "ran").string() + "\"\n");
  ::chmod(app.c_str(), 0755);
  fs::path folder = temp.path / "relaunch";
  fs::create_directories(folder);
  writeText(folder / "relaunch.sh", SelfInstaller::relaunchScript());
  // An ended process id (a reaped child) and no volume.
  pid_t child = ::fork();
  // `_exit` skips the exit handlers and buffers inherited from the test process. The waitpid below
  // then reaps the child; as a zombie its id would still count as existing.
  if (child == 0) ::_exit(0);
  int status = 0;
  ::waitpid(child, &status, 0);
  std::string command = "/bin/bash '" + (folder / "relaunch.sh").string() + "' " + std::to_string(child) + " '" +
                        app.string() + "' ''";
  ASSERT_EQ(std::system(command.c_str()), 0);
  // The program may start after the script has returned, so this polls for up to 200 × 20 ms, or 4
  // s.
  for (int i = 0; i < 200 && !fs::exists(temp.path / "ran"); ++i) ::usleep(20000);
  EXPECT_EQ(readText(temp.path / "ran"), "started\n");
  // The whole folder goes, not just the script in it.
  EXPECT_FALSE(fs::exists(folder));
}

}  // namespace
}  // namespace vorn::services
