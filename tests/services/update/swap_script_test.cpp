// The swap script in a sandbox install root: a fake bin/vorn hands --probe-service to the real
// probe and otherwise records its start, the stand-in agent answers the proof, and systemctl is
// a shim on PATH.

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/install_layout.h"
#include "services/update/update_fixture.h"
#include "runtime/testing/manual_clock.h"
#include "runtime/testing/manual_executor.h"
#include "services/update/staged_checks.h"
#include "services/update/update_installer.h"
#include "support/loopback_ports.h"

// POSIX leaves it to the program to declare this variable; start() walks it to hand the test's own
// environment on to its children.
extern char** environ;

namespace vorn::services::update {
namespace {

using namespace testing;
using namespace std::chrono_literals;
using std::string;

// Spawns arguments[0], which must be a path because posix_spawn does not search PATH. The child
// gets the test's environment, minus the names that extraEnvironment sets itself. The caller owns
// the child and has to reap it, through waitFor() or by adding it to children.
pid_t start(const std::vector<string>& arguments, const std::vector<string>& extraEnvironment) {
  std::vector<string> entries = extraEnvironment;
  for (char** e = environ; *e != nullptr; ++e) {
    string entry(*e);
    string name = entry.substr(0, entry.find('='));
    bool overridden = false;
    // The "=" makes this a comparison of whole names. Without it an inherited VORN would be
    // dropped as soon as VORN_HTTP_PORT=8080 was among the extras.
    for (const auto& x : extraEnvironment) overridden |= x.starts_with(name + "=");
    if (!overridden) entries.push_back(entry);
  }
  // Both arrays hold bare pointers into entries and args, so neither vector may change between
  // here and the spawn. Each array needs its closing null pointer, which is how the child finds
  // the end.
  std::vector<char*> envp, argv;
  for (auto& e : entries) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<string> args = arguments;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  EXPECT_EQ(::posix_spawn(&pid, args[0].c_str(), nullptr, nullptr, argv.data(), envp.data()), 0) << args[0];
  return pid;
}

// The exit status, or -1 when it did not end in time.
int waitFor(pid_t pid, std::chrono::seconds limit = 60s) {
  auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    int status = 0;
    // With WNOHANG waitpid gives 0 while the child runs. A child ended by a signal is reported as
    // 128, whichever signal it was. This call also reaps the child, so a second waitFor() on the
    // same pid finds nothing and runs to its limit.
    if (::waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
    std::this_thread::sleep_for(20ms);
  }
  return -1;
}

// Running, not a zombie.
bool alive(pid_t pid) {
  string stat = readFile("/proc/" + std::to_string(pid) + "/stat");
  // The program name stands in parentheses and may itself hold spaces or brackets, so the search
  // is for the last ") ". In "812 (vorn-app) Z 1 ..." the letter after it is Z, and the process
  // counts as dead although its pid still exists.
  auto close = stat.rfind(") ");
  return close != string::npos && stat.substr(close + 2, 1) != "Z";
}

// The condition is called again and again, so it must bear repetition. It gets one more look after
// the time is up, so a change during the last pause still counts.
template <class F>
bool eventually(F condition, std::chrono::seconds limit = 30s) {
  auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (condition()) return true;
    std::this_thread::sleep_for(20ms);
  }
  return condition();
}

// pwd -P resolves the current link, so the recorded folder is the real build, such as 42. A probe
// call leaves no record. The final exec keeps the pid that "$$" has just written, which is why
// startedPids() can later find and kill the sleeping process. "none" is printed when the token
// variable is unset; an empty one would show as "token=".
constexpr const char* kFakeVorn = R"(#!/bin/bash
here=$(cd "$(dirname "$0")/.." && pwd -P)
if [ "$1" = "--probe-service" ]; then exec "$VORN_TEST_PROBE" "$@"; fi
printf '%s %s token=%s args=%s\n' "${here##*/}" "$$" "${VORN_HTTP_TOKEN-none}" "$*" >>"$VORN_TEST_STARTS"
exec "$here/bin/vorn-app" 300
)";

// Each test gets its own install root with build 41 as current and build 42 lying unpacked in mnt.
// The script and the fake apps run as separate processes, so they report back through files:
// starts, systemctl and the update log. A test starts the agent first, then the script, waits for
// its exit status and reads the files.
class SwapScriptTest : public ::testing::Test {
 protected:
  SwapScriptTest() {
    fs::create_directories(root);
    fs::permissions(root, fs::perms::owner_all);
    makeBuild(root / "41");
    platform::InstallLayout(root).setCurrent("41");
    fs::create_directories(mnt);
    makeBuild(mnt / "tree" / "Vorn");
    writeFile(mnt / "Vorn-update.tar.zst", "archive");
    writeFile(mnt / "swap.sh", UpdateInstaller::swapScript());
    // Taking the place of the real systemctl on PATH, this writes down its arguments and succeeds,
    // so no service of the machine running the tests is touched.
    writeFile(shims / "systemctl", "#!/bin/bash\necho \"$*\" >>\"$VORN_TEST_SYSTEMCTL\"\n", fs::perms::owner_all);
    fs::create_directories(support / "pycache.noindex");
  }

  static void makeBuild(const fs::path& tree) {
    writeFile(tree / "bin" / "vorn", kFakeVorn, fs::perms::owner_all);
    // A real executable inside the tree: after the script's exec the running image is
    // <build>/bin/vorn-app and not bash.
    fs::copy_file("/bin/sleep", tree / "bin" / "vorn-app");
  }

  // The version given here is the build the service reports, and so decides whether the health
  // gate can pass. It may differ from the build being installed.
  void startAgent(const string& version) {
    children.push_back(start({VORN_STAND_IN_AGENT, "backend"},
                             {"VORN_HTTP_PORT=" + std::to_string(port), "VORN_HTTP_TOKEN=" + token,
                              "VORN_BUILD_VERSION=" + version}));
    ASSERT_TRUE(eventually([&] {
      // Without -f curl succeeds on any HTTP answer, so this waits for the port to be served and
      // not for a healthy reply.
      return std::system(("curl -s -o /dev/null http://127.0.0.1:" + std::to_string(port) + "/health").c_str()) == 0;
    }));
  }

  // Starts the script and returns at once. Its pid is not added to children, so the test has to
  // call waitFor() on it.
  pid_t runScript(pid_t oldPid, const string& pidStart, const std::vector<string>& extra = {}) {
    std::vector<string> environment = {"PATH=" + shims.string() + ":" + getenv("PATH"),
                                       "VORN_HTTP_TOKEN=" + token,
                                       "VORN_UPDATE_PID_START=" + pidStart,
                                       "VORN_UPDATE_GATE_TRIES=40",
                                       "VORN_UPDATE_GATE_PAUSE=0.1",
                                       "VORN_TEST_PROBE=" + string(VORN_UPDATE_PROBE),
                                       "VORN_TEST_STARTS=" + (t / "starts").string(),
                                       "VORN_TEST_SYSTEMCTL=" + (t / "systemctl").string()};
    // The extras go last, so a name that is also set above, such as VORN_UPDATE_GATE_TRIES, is
    // passed twice with the extra entry second.
    environment.insert(environment.end(), extra.begin(), extra.end());
    pid_t pid = start({"/bin/bash", (mnt / "swap.sh").string(), std::to_string(oldPid), (mnt / "tree" / "Vorn").string(),
                       (root / "current").string(), mnt.string(), (mnt / "Vorn-update.tar.zst").string(),
                       support.string(), std::to_string(::getuid()), "42", std::to_string(port)},
                      environment);
    return pid;
  }

  // Build folder names of the recorded starts, in order.
  std::vector<string> starts() const {
    std::vector<string> out;
    std::istringstream in(readFile(t / "starts"));
    for (string line; std::getline(in, line);) out.push_back(line.substr(0, line.find(' ')));
    return out;
  }
  // The pids come in the order of starts(), so index 0 of both belongs to the same launch.
  std::vector<pid_t> startedPids() const {
    std::vector<pid_t> out;
    std::istringstream in(readFile(t / "starts"));
    for (string line; std::getline(in, line);) {
      std::istringstream words(line);
      string build;
      pid_t pid = 0;
      words >> build >> pid;
      // A line without a readable pid leaves 0 here. It must not get into the list: kill() with 0
      // signals the test's whole process group.
      if (pid > 0) out.push_back(pid);
    }
    return out;
  }
  string log() const { return readFile(support / "logs" / "update.log"); }
  std::optional<fs::path> current() const { return platform::InstallLayout(root).currentTarget(); }

  // Members are initialized from top to bottom and the paths below build on t and root, so their
  // order has to stay. The random name keeps parallel runs apart.
  fs::path t = fs::temp_directory_path() / ("vorn-swap-test-" + platform::crypto::randomUUID());
  fs::path root = t / "root";
  fs::path mnt = root / ".update-TEST";
  fs::path support = t / "support";
  fs::path shims = t / "shims";
  string token = "script-test-token";
  // The agent, the script and the installer are all given this one port.
  int port = vorn::testing::freePort();
  std::vector<pid_t> children;

 public:
  // Everything is killed before anything is waited for, because a blocking waitpid on a process
  // sleeping 300 s would hold up the run. The recorded apps are not children of the test and can
  // only be killed; children that waitFor() has already reaped make waitpid return at once.
  void TearDown() override {
    for (pid_t pid : children)
      if (pid > 0) ::kill(pid, SIGKILL);
    for (pid_t pid : startedPids()) ::kill(pid, SIGKILL);
    for (pid_t pid : children) ::waitpid(pid, nullptr, 0);
    std::error_code ec;
    fs::permissions(root, fs::perms::owner_all, ec);
    fs::remove_all(t, ec);
  }
};

// The process has ended and been reaped, so the pid names nothing the script should wait for.
// Tests pair it with the start time "1", which keeps this true even if the system hands the number
// out again.
pid_t goneProcess() {
  pid_t pid = start({"/bin/true"}, {});
  waitFor(pid);
  return pid;
}

TEST_F(SwapScriptTest, SuccessMovesCurrentAndRemovesTheOldBuildOnlyAfterTheGate) {
  startAgent("42");
  pid_t script = runScript(goneProcess(), "1");
  ASSERT_EQ(waitFor(script), 0) << log();
  EXPECT_EQ(current(), root / "42");
  EXPECT_FALSE(fs::exists(root / "41"));
  EXPECT_FALSE(fs::exists(mnt));
  EXPECT_FALSE(fs::exists(support / "pycache.noindex"));
  EXPECT_EQ(starts(), std::vector<string>{"42"});
  EXPECT_NE(readFile(t / "starts").find("token=none"), string::npos);  // never handed to the app
  // The whole file is compared, so a second systemctl call would fail the test as well.
  EXPECT_EQ(readFile(t / "systemctl"),
            "--user stop com.vorn.Vorn.backend.service com.vorn.Vorn.whatsapp.service com.vorn.backend.service "
            "com.vorn.whatsapp.service\n");
  string text = log();
  EXPECT_NE(text.find("update starting (pid "), string::npos);
  EXPECT_NE(text.find(", want build 42)"), string::npos);
  EXPECT_NE(text.find("Z update OK -> build 42"), string::npos);
  EXPECT_EQ(text.find(token), string::npos);
}

TEST_F(SwapScriptTest, GateFailureRollsBackAndKillsOnlyTheNewBuild) {
  startAgent("41");  // the service keeps reporting the old build
  fs::create_directories(t / "decoy");
  fs::copy_file("/bin/sleep", t / "decoy" / "vorn");
  // This process is also called vorn but lives outside the install root. A rollback that killed by
  // program name would take it down.
  pid_t decoy = start({(t / "decoy" / "vorn").string(), "300"}, {});
  children.push_back(decoy);
  pid_t script = runScript(goneProcess(), "1", {"VORN_UPDATE_GATE_TRIES=3"});
  ASSERT_EQ(waitFor(script), 1) << log();
  EXPECT_EQ(current(), root / "41");
  EXPECT_TRUE(fs::exists(root / "41" / "bin" / "vorn"));
  EXPECT_FALSE(fs::exists(root / "42"));
  EXPECT_FALSE(fs::exists(mnt));
  // The relaunched app writes its own line and may do so after the script has exited, hence the
  // wait.
  EXPECT_TRUE(eventually([&] { return starts() == std::vector<string>{"42", "41"}; })) << readFile(t / "starts");
  auto pids = startedPids();
  ASSERT_EQ(pids.size(), 2u);
  EXPECT_TRUE(eventually([&] { return !alive(pids[0]); }));
  EXPECT_TRUE(alive(decoy));
  EXPECT_NE(log().find("ROLLBACK: health gate failed (wanted build 42)"), string::npos);
}

TEST_F(SwapScriptTest, CopyFailureLeavesTheOldBuildUntouched) {
  startAgent("42");
  // With no tree to copy the script fails before the flip. The agent does report 42, so the health
  // gate cannot be the cause of exit status 1.
  fs::remove_all(mnt / "tree");
  pid_t script = runScript(goneProcess(), "1");
  ASSERT_EQ(waitFor(script), 1) << log();
  EXPECT_EQ(current(), root / "41");
  EXPECT_TRUE(fs::exists(root / "41" / "bin" / "vorn"));
  EXPECT_TRUE(eventually([&] { return starts() == std::vector<string>{"41"}; })) << readFile(t / "starts");
  EXPECT_NE(log().find("copy failed, old app untouched"), string::npos);
  EXPECT_FALSE(fs::exists(mnt));
}

TEST_F(SwapScriptTest, FailedFlipBackKeepsTheNewTreeAndSaysSo) {
  startAgent("41");
  pid_t script = runScript(goneProcess(), "1", {"VORN_UPDATE_GATE_TRIES=30"});
  // Once the new build runs, current becomes a folder that no link can be renamed over.
  ASSERT_TRUE(eventually([&] { return starts() == std::vector<string>{"42"}; }));
  // The link has to go first, since writing below it would land in build 42. A folder with a file
  // in it cannot be replaced by renaming a link onto it, so the flip back must fail.
  fs::remove(root / "current");
  writeFile(root / "current" / "blocker", "x");
  ASSERT_EQ(waitFor(script), 1) << log();
  EXPECT_NE(log().find("FATAL: could not restore " + (fs::canonical(root) / "41").string()), string::npos) << log();
  EXPECT_TRUE(fs::exists(root / "42" / "bin" / "vorn"));
  EXPECT_TRUE(fs::exists(root / "41" / "bin" / "vorn"));
}

TEST_F(SwapScriptTest, WaitsForTheOldProcessButNotForAReusedPid) {
  startAgent("42");
  pid_t old = start({"/bin/sleep", "300"}, {});
  children.push_back(old);
  string startTime;
  ASSERT_TRUE(eventually([&] {
    string s = readFile("/proc/" + std::to_string(old) + "/stat");
    auto close = s.rfind(") ");
    if (close == string::npos) return false;
    std::istringstream fields(s.substr(close + 2));
    // The first word after ") " is field 3 of the stat line, so twenty reads end on field 22, the
    // start time.
    for (int i = 3; i <= 22; ++i) fields >> startTime;
    return !startTime.empty();
  }));
  // The same process: the script waits.
  pid_t script = runScript(old, startTime);
  // A chance for what must not happen (a swap while the old process lives): load can only make
  // this check less sensitive, never fail a correct script.
  std::this_thread::sleep_for(700ms);
  EXPECT_EQ(current(), root / "41");
  EXPECT_TRUE(starts().empty());
  ::kill(old, SIGKILL);
  ::waitpid(old, nullptr, 0);
  ASSERT_EQ(waitFor(script), 0) << log();
  EXPECT_EQ(current(), root / "42");
}

TEST_F(SwapScriptTest, AReusedPidIsNotWaitedOn) {
  startAgent("42");
  pid_t other = start({"/bin/sleep", "300"}, {});
  children.push_back(other);
  pid_t script = runScript(other, "1");  // another start time: the old process is gone
  ASSERT_EQ(waitFor(script), 0) << log();
  // Still alive shows that the script went ahead without waiting for this process and without
  // killing it.
  EXPECT_TRUE(alive(other));
  EXPECT_EQ(current(), root / "42");
}

// The installer with the live process starter and the real script: a signed newer release
// installs and current moves; one whose service never reports the new build rolls back.
class EndToEndTest : public SwapScriptTest {
 protected:
  // Runs the installer's two steps on a signed archive, then waits for the detached script and
  // returns its log. The script is not started through start() here, so its outcome is read from
  // the log and not from an exit status.
  string install(const string& reportedBuild) {
    startAgent(reportedBuild);
    auto entries = releaseTree("1.3.0", "42", 62, string(ownArchitecture()));
    // The index matters: this entry must be the program the script launches, since the fake app's
    // records are what starts() reads.
    entries[2].content = readFile(VORN_UPDATE_FAKE_APP);
    fs::path folder = root / ".update-E2E";
    fs::create_directories(folder);
    fs::path archive = folder / "Vorn-update.tar.zst";
    writeTar(archive, entries);
    // Digest and size are taken from the finished file, so the archive has to be written before it
    // is signed.
    ReleaseStatement s{string(ownArchitecture()), "42", key.keyId(), UpdateInstaller::sha256(archive),
                       static_cast<std::int64_t>(fs::file_size(archive)), "1.3.0"};
    writeFile(archive.string() + ".sig", signatureFile(key, s));

    ManualExecutor executor;
    ManualClock clock{executor};
    ThreadPool pool{1};
    UpdateInstaller::Deps d = installerDeps(clock, pool, root, key);
    d.supportFolder = support;
    d.token = [this] { return token; };
    d.servicePort = port;
    d.pid = goneProcess();
    d.pidStartTime = "1";
    auto live = UpdateInstaller::liveProcessStarter();
    d.startDetached = [&, live](const std::vector<string>& arguments, const std::map<string, string>& environment) {
      // The installer's own environment is kept in a copy and the sandbox variables are laid over
      // it before the real starter runs.
      auto all = environment;
      all["PATH"] = shims.string() + ":" + getenv("PATH");
      all["VORN_UPDATE_GATE_TRIES"] = "20";
      all["VORN_UPDATE_GATE_PAUSE"] = "0.1";
      all["VORN_TEST_PROBE"] = VORN_UPDATE_PROBE;
      all["VORN_TEST_STARTS"] = (t / "starts").string();
      all["VORN_TEST_SYSTEMCTL"] = (t / "systemctl").string();
      live(arguments, all);
    };
    UpdateInstaller installer(d);
    string failure;
    auto handle = spawn(executor, [&]() -> Task<void> {
      try {
        co_await installer.verifyIntegrity(archive, std::nullopt, std::nullopt);
        co_await installer.swapAndRelaunch(archive);
      } catch (const UpdateError& e) {
        failure = e.what();
      }
    });
    EXPECT_TRUE(executor.runUntil([&] { return handle.isDone(); }));
    EXPECT_EQ(failure, "");
    EXPECT_TRUE(eventually([&] {
      // A rollback counts as finished only after two starts, the new build and the old one again;
      // the log line alone could come before the relaunch.
      return log().find("update OK") != string::npos ||
             (log().find("ROLLBACK") != string::npos && starts().size() >= 2);
    }, std::chrono::seconds(60))) << log();
    return log();
  }
  ReleaseKey key;
};

TEST_F(EndToEndTest, ASignedNewerReleaseInstallsAndCurrentMoves) {
  string text = install("42");
  EXPECT_NE(text.find("update OK -> build 42"), string::npos) << text;
  // The success line may be logged before the old tree has been deleted.
  EXPECT_TRUE(eventually([&] { return !fs::exists(root / "41"); }));
  EXPECT_EQ(current(), root / "42");
  EXPECT_EQ(starts(), std::vector<string>{"42"});
}

TEST_F(EndToEndTest, AReleaseWhoseServiceNeverReportsItRollsBack) {
  string text = install("41");
  EXPECT_NE(text.find("ROLLBACK: health gate failed (wanted build 42)"), string::npos) << text;
  EXPECT_TRUE(eventually([&] { return !fs::exists(root / "42"); }));
  EXPECT_EQ(current(), root / "41");
  EXPECT_EQ(starts(), (std::vector<string>{"42", "41"}));
}

}  // namespace
}  // namespace vorn::services::update
