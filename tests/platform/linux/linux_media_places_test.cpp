// The Linux media places: the file manager's ShowItems on a private bus, and GIO's handlers
// from desktop files of the test's own (a stand-in browser and file manager that record what
// they were given). The XDG folders are set before GIO first reads them.
#include "platform/linux/linux_media_places.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <systemd/sd-bus.h>

#include <chrono>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "platform/linux/sd_bus_connection.h"
#include "support/dbus_test_bus.h"
#include "support/fake_media_places.h"

namespace vorn::platform {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// org.freedesktop.FileManager1 recording the items it was asked to show.
class FakeFileManager : public testing::FakeBusService {
 public:
  // The test takes this mutex to read `shown`, and the constructor hands the same one to serve().
  std::mutex mutex;
  std::vector<std::string> shown;

  explicit FakeFileManager(const std::string& address) : testing::FakeBusService(address) {
    if (!started()) return;
    // Static because sd-bus keeps pointing at the table instead of copying it.
    static const sd_bus_vtable table[] = {
        SD_BUS_VTABLE_START(0),
        SD_BUS_METHOD("ShowItems", "ass", "", &FakeFileManager::showItems, SD_BUS_VTABLE_UNPRIVILEGED),
        SD_BUS_VTABLE_END,
    };
    // The object goes on the bus before the name is served, so a caller that finds the name also
    // finds ShowItems. `this` comes back to showItems as its userdata.
    sd_bus_add_object_vtable(bus_, nullptr, "/org/freedesktop/FileManager1", "org.freedesktop.FileManager1", table, this);
    serve("org.freedesktop.FileManager1", mutex);
  }
  // Serving has to stop here: `mutex` and `shown` are destroyed before the base class destructor
  // runs, and a call handled in between would touch dead members.
  ~FakeFileManager() { stopServing(); }

 private:
  static int showItems(sd_bus_message* m, void* userdata, sd_bus_error*) {
    auto& self = *static_cast<FakeFileManager*>(userdata);
    char** uris = nullptr;
    // On success the caller owns the array and each string in it. If the read fails, `uris` stays
    // null and the loop below does nothing. The second argument, a string, is left unread.
    sd_bus_message_read_strv(m, &uris);
    for (char** u = uris; u != nullptr && *u != nullptr; ++u) {
      self.shown.emplace_back(*u);
      free(*u);
    }
    free(uris);
    return sd_bus_reply_method_return(m, "");
  }
};

// A small desktop in a scratch folder: one script acts as both the browser and the file manager,
// and the role given as its first argument tells the two apart in the record.
struct Desktop {
  testing::ScratchFolder scratch;
  // Built from `scratch`, so it must stay declared after it.
  fs::path record = scratch.path / "record";

  Desktop() {
    const fs::path apps = scratch.path / "data" / "applications";
    fs::create_directories(apps);
    fs::create_directories(scratch.path / "config");
    const fs::path script = scratch.path / "handler.sh";
    // Each launch appends one line, the role and the first item, such as "browser /…/report.pdf".
    // The temporary stream closes at the end of the statement, so the script is complete before it
    // can be run.
    std::ofstream(script) << "#!/bin/sh\necho \"$1 $2\" >> '" << record.string() << "'\n";
    ::chmod(script.c_str(), 0755);
    // GIO replaces %U with the items to open, so the script sees the role as $1 and the first item
    // as $2.
    auto entry = [&](const std::string& file, const std::string& role, const std::string& types) {
      std::ofstream(apps / file) << "[Desktop Entry]\nType=Application\nName=" << role << "\nExec=" << script.string() << " "
                                 << role << " %U\nMimeType=" << types << ";\n";
    };
    entry("fake-browser.desktop", "browser", "x-scheme-handler/https");
    entry("fake-files.desktop", "files", "inode/directory");
    // These defaults tie each type to one of the two entries. The search-path variables below name
    // a folder that is not created here, which keeps the handlers installed on the machine out of
    // the choice.
    std::ofstream(scratch.path / "config" / "mimeapps.list")
        << "[Default Applications]\nx-scheme-handler/https=fake-browser.desktop\ninode/directory=fake-files.desktop\n";
    ::setenv("XDG_DATA_HOME", (scratch.path / "data").c_str(), 1);
    ::setenv("XDG_DATA_DIRS", (scratch.path / "none").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (scratch.path / "config").c_str(), 1);
    ::setenv("XDG_CONFIG_DIRS", (scratch.path / "none").c_str(), 1);
    ::setenv("XDG_CURRENT_DESKTOP", "", 1);
  }

  // The handler lines recorded so far, after waiting up to a few seconds for `count` of them.
  std::vector<std::string> lines(std::size_t count) const {
    // The handler runs as a separate process, so the whole record is read again every 10 ms, up to
    // 500 times. If the lines don't come, the last reading is returned as it is, and callers must
    // check the size. A count of 0 returns after the first reading, and a record that doesn't
    // exist yet reads as empty.
    std::vector<std::string> out;
    for (int i = 0; i < 500; ++i) {
      out.clear();
      std::ifstream in(record);
      for (std::string line; std::getline(in, line);) out.push_back(line);
      if (out.size() >= count) break;
      std::this_thread::sleep_for(10ms);
    }
    return out;
  }
};

// Built on first use and shared by the tests in this process, so the environment is set once and
// the record keeps the lines of earlier tests.
Desktop& desktop() {
  static Desktop instance;
  return instance;
}

TEST(LinuxMediaPlaces, PdfsGoToTheHttpsHandler) {
  auto& d = desktop();
  const fs::path file = d.scratch.path / "report.pdf";
  std::ofstream(file) << "%PDF-1.7";
  ASSERT_TRUE(openInBrowser(file));
  const auto lines = d.lines(1);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "browser " + file.string());  // GIO hands local files over as paths
}

TEST(LinuxMediaPlaces, RevealAsksTheFileManagerElseOpensTheFolder) {
  testing::DbusTestBus daemon;
  if (daemon.address().empty()) GTEST_SKIP() << "no private bus";
  auto& d = desktop();
  const fs::path folder = d.scratch.path / "Downloads";
  fs::create_directories(folder);
  const fs::path file = folder / "Contact 2.vcf";
  std::ofstream(file) << "BEGIN:VCARD";
  {
    // Lives only in this block, so that its destructor has taken the fake off the bus before the
    // second half of the test.
    FakeFileManager manager(daemon.address());
    ASSERT_TRUE(manager.ready());
    auto session = SdBusConnection::openAddress(daemon.address());
    ASSERT_NE(session, nullptr);
    reveal(session, file);
    for (int i = 0; i < 500; ++i) {
      {
        // Held just for the look at `shown` and released before the sleep, so the fake gets a
        // chance to record the call.
        std::lock_guard lock(manager.mutex);
        if (!manager.shown.empty()) break;
      }
      std::this_thread::sleep_for(10ms);
    }
    // Declared after `manager`, so it is released before the manager's destructor runs.
    std::lock_guard lock(manager.mutex);
    EXPECT_EQ(manager.shown, std::vector<std::string>{fileURI(file)});
    // The space in "Contact 2.vcf" must travel percent-encoded.
    EXPECT_NE(manager.shown.front().find("Contact%202.vcf"), std::string::npos);
  }
  // The record may already hold lines from another test, so the fallback is recognised by one line
  // more than before.
  const std::size_t before = d.lines(0).size();
  auto session = SdBusConnection::openAddress(daemon.address());
  reveal(session, file);  // nobody owns the file manager's name now
  const auto lines = d.lines(before + 1);
  ASSERT_EQ(lines.size(), before + 1);
  // rfind with position 0 matches at the start only, which makes this a prefix test: the folder
  // itself is opened, and whatever follows its path, such as a slash, is accepted.
  EXPECT_EQ(lines.back().rfind("files " + folder.string(), 0), 0u) << lines.back();
}

TEST(LinuxMediaPlaces, PlacesOfThisComputer) {
  testing::ScratchFolder home;
  // There is no bus here, and the lookups see these two variables only: downloads land under HOME,
  // opened documents under the runtime directory.
  const auto places = linuxMediaPlaces(nullptr, fixedEnvironment({{"HOME", home.path.string()}, {"XDG_RUNTIME_DIR", "/run/user/9"}}));
  EXPECT_EQ(places.downloads, home.path / "Downloads");
  EXPECT_EQ(places.opened, "/run/user/9/Vorn/Documents");
  // Checks that the three actions are set, without running them.
  EXPECT_TRUE(places.openInBrowser && places.reveal && places.announce);
}

}  // namespace
}  // namespace vorn::platform
