/*
 * Follows the install script from request to result, one layer at a time: merging waiting
 * requests, the runner's queue, the choice between bundled and legacy agents, the child process,
 * and finally the shipped script itself. The first three layers start no process; their fakes
 * record calls in order and hand back prepared results. The layers meet in RunResult: a script's
 * output becomes the failure text, and the install flow reads its "not loaded:" lines to decide
 * which agents to register again.
 */
#include "services/setup_runner.h"

#include <sys/stat.h>

#include <algorithm>
#include <deque>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/channel.h"
#include "runtime/log.h"
#include "runtime/testing/manual_clock.h"
#include "services_fixture.h"

namespace vorn::services {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::TempFolder;
using testing::writeText;
using Outcome = bundled_agents::Outcome;

constexpr const char* script = "bin/install-launchd.sh";

StringPairs forced(const char* value) { return {{"VORN_INSTALL_FORCE_RELOAD", value}}; }

TEST(RunRequestTest, MergeKeepsAWaitingForcedReload) {
  struct Case {
    std::optional<StringPairs> waiting;
    StringPairs fresh;
    std::optional<std::string> expected;
  };
  // A fresh "0" becomes "1" when the waiting request had anything but "0", so a reload already
  // asked for is not lost. A fresh request without the value stays without it, even if the waiting
  // one was forced. The first case has no waiting request at all, the third has one with no value.
  const Case cases[] = {
      {std::nullopt, forced("0"), "0"},
      {forced("1"), forced("0"), "1"},
      {StringPairs{}, forced("0"), "1"},  // a missing value counts as not "0"
      {forced("0"), forced("0"), "0"},
      {forced("1"), StringPairs{}, std::nullopt},
      {forced("0"), forced("1"), "1"},
  };
  for (const auto& c : cases) {
    std::optional<RunRequest> waiting;
    if (c.waiting) waiting = RunRequest{"old.sh", *c.waiting};
    RunRequest merged = RunRequest{script, c.fresh}.coalesced(waiting);
    // The script is taken from the fresh request; "old.sh" is dropped, and only its wish to reload
    // can survive.
    EXPECT_EQ(merged.relativeScript, script);
    auto it = merged.env.find("VORN_INSTALL_FORCE_RELOAD");
    EXPECT_EQ(it == merged.env.end() ? std::nullopt : std::optional<std::string>(it->second), c.expected);
  }
}

struct RunnerTest : ::testing::Test {
  ManualExecutor executor;
  // These vectors stand before the runner because its callbacks write to them; they are built
  // earlier and destroyed later.
  std::vector<RunRequest> started;
  std::vector<std::shared_ptr<Channel<RunResult>>> replies;
  std::vector<RunResult> ended;
  // The fake run records its arguments and then waits on its own channel, so a run stays in
  // progress until the test replies to it.
  SetupRunner runner{executor, [this](std::string s, StringPairs env) -> Task<RunResult> {
                       started.push_back({s, env});
                       // Shared between the waiting coroutine and `replies`, so neither depends on
                       // how long the other lives.
                       auto channel = std::make_shared<Channel<RunResult>>(makeChannel<RunResult>(BufferPolicy::unbounded()));
                       replies.push_back(channel);
                       std::optional<RunResult> result = co_await channel->receiver.next();
                       co_return *result;
                     }};
  Connection endedConnection = runner.runEnded.connect([this](const RunResult& r) { ended.push_back(r); });

  // `index` counts runs in the order they started; at() throws if that run has not started yet.
  void reply(std::size_t index, RunResult result) {
    replies.at(index)->sender.send(std::move(result));
    executor.runUntilIdle();
  }
};

TEST_F(RunnerTest, OneRunAtATimeAndOnlyTheLastWaitingRequestRuns) {
  runner.run(script, forced("1"));
  executor.runUntilIdle();
  EXPECT_TRUE(runner.running.get());
  runner.run(script, forced("1"));
  runner.run(script, forced("0"));
  // The waiting slot holds one request. It goes from the script with "1", to the script with "0"
  // raised to "1", to other.sh with "0" raised to "1", which is what starts next.
  runner.run("other.sh", forced("0"));
  executor.runUntilIdle();
  ASSERT_EQ(started.size(), 1u);

  // The first run's failure is dropped: a request was waiting.
  reply(0, RunResult::failed("first"));
  ASSERT_EQ(started.size(), 2u);
  EXPECT_EQ(started[1].relativeScript, "other.sh");
  EXPECT_EQ(started[1].env, forced("1"));
  EXPECT_EQ(runner.error.get(), std::nullopt);
  // The dropped run must not announce its end either; runEnded fires once the queue is empty.
  EXPECT_TRUE(ended.empty());

  reply(1, RunResult::failed("Script failed."));
  EXPECT_FALSE(runner.running.get());
  EXPECT_EQ(runner.error.get(), std::optional<std::string>("Script failed."));
  ASSERT_EQ(ended.size(), 1u);

  // A new run clears the error; success leaves none.
  runner.run(script, {});
  executor.runUntilIdle();
  EXPECT_EQ(runner.error.get(), std::nullopt);
  reply(2, RunResult::ok());
  EXPECT_EQ(runner.error.get(), std::nullopt);
  // A successful end is announced too, which makes two in all.
  EXPECT_EQ(ended.size(), 2u);
}

TEST_F(RunnerTest, ReloadOnlyWhenTheShippedStampDiffers) {
  TempFolder temp;
  InstallPlaces places{temp.path / "R", temp.path / "S", temp.path / "S" / "agents", temp.path / "units"};
  auto sink = std::make_shared<log::MemorySink>();
  log::ScopedLogSink scoped(sink);

  runner.reloadDaemonIfUpdated(places, {});  // no daemon folder
  writeText(temp.path / "R" / "daemon" / script, "exit 0\n");
  runner.reloadDaemonIfUpdated(places, {});  // no shipped stamp
  writeText(temp.path / "R" / "daemon" / ".vorn-build-id", " \n");
  runner.reloadDaemonIfUpdated(places, {});  // empty shipped stamp
  executor.runUntilIdle();
  // None of the three calls may start a run, since without a shipped stamp there is nothing to
  // compare.
  EXPECT_TRUE(started.empty());

  writeText(temp.path / "R" / "daemon" / ".vorn-build-id", "b42\n");
  runner.reloadDaemonIfUpdated(places, {{"X", "1"}});
  executor.runUntilIdle();
  ASSERT_EQ(started.size(), 1u);
  // The caller's values are kept and the forced reload is added to them.
  EXPECT_EQ(started[0].env, (StringPairs{{"VORN_INSTALL_FORCE_RELOAD", "1"}, {"X", "1"}}));
  // One line in total, so the three calls that did nothing logged nothing.
  ASSERT_EQ(sink->entries().size(), 1u);
  EXPECT_EQ(sink->entries()[0].message, "Vorn: bundled daemon b42 newer than loaded none; reloading");
  reply(0, RunResult::ok());

  // Equal to the shipped "b42\n" apart from the line end, which must not count as a difference.
  writeText(temp.path / "S" / ".daemon-build-id", "b42");
  runner.reloadDaemonIfUpdated(places, {});
  executor.runUntilIdle();
  EXPECT_EQ(started.size(), 1u);
  writeText(temp.path / "S" / ".daemon-build-id", "b43");  // older or newer: any difference reloads
  runner.reloadDaemonIfUpdated(places, {});
  executor.runUntilIdle();
  EXPECT_EQ(started.size(), 2u);
}

struct InstallFlowTest : ::testing::Test {
  ManualExecutor executor;
  // Outlives each install within a test, so a failed build noted by one install is seen by the
  // next.
  platform::MemoryUserDefaults defaults;
  std::vector<std::string> calls;
  // Handed out in order, one per run; once empty, every further run succeeds. `reregisterOutcomes`
  // works the same way.
  std::deque<RunResult> results;
  Outcome registerOutcome = Outcome::registered();
  std::deque<Outcome> reregisterOutcomes;
  std::vector<std::string> retired;
  std::vector<StringPairs> runEnvs;
  std::shared_ptr<log::MemorySink> sink = std::make_shared<log::MemorySink>();
  log::ScopedLogSink scoped{sink};

  // Every collaborator that acts adds a line to `calls`, so one ElementsAre checks both what ran
  // and in which order. Tests alter the returned copy to vary a single input.
  InstallCollaborators collaborators() {
    InstallCollaborators c;
    c.defaults = &defaults;
    c.build = "212";
    c.stamp = "b7";
    c.carried = true;
    c.retire = [this]() -> Task<std::vector<std::string>> {
      calls.push_back("retire");
      co_return retired;
    };
    c.registerAll = [this]() -> Task<Outcome> {
      calls.push_back("register");
      co_return registerOutcome;
    };
    c.reregister = [this](std::vector<std::string> labels) -> Task<Outcome> {
      std::string line = "reregister";
      for (auto& l : labels) line += " " + l;
      calls.push_back(line);
      Outcome next = Outcome::registered();
      if (!reregisterOutcomes.empty()) {
        next = reregisterOutcomes.front();
        reregisterOutcomes.pop_front();
      }
      co_return next;
    };
    c.unregister = [this]() -> Task<void> {
      calls.push_back("unregister");
      co_return;
    };
    c.pause = [this]() -> Task<void> {
      calls.push_back("pause");
      co_return;
    };
    c.run = [this](std::string s, StringPairs env) -> Task<RunResult> {
      auto mode = env.find("VORN_AGENT_MODE");
      // Shows the agent mode in the line, or "-" when none was passed, so the tests can tell
      // bundled, legacy and plain runs apart.
      calls.push_back("run " + s + " " + (mode == env.end() ? std::string("-") : mode->second) +
                      (env.count("VORN_AGENT_SETTINGS_ONLY") ? " settings-only" : ""));
      runEnvs.push_back(env);
      RunResult next = RunResult::ok();
      if (!results.empty()) {
        next = results.front();
        results.pop_front();
      }
      co_return next;
    };
    return c;
  }
  RunResult install(InstallCollaborators c, std::string s = script) {
    // Passes a pair of its own, so a test can check that the caller's environment reaches the
    // script.
    auto handle = spawn(executor, installAgents(std::move(c), std::move(s), {{"K", "v"}}));
    executor.runUntilIdle();
    return handle.result();
  }
  std::vector<std::string> messages() const {
    std::vector<std::string> out;
    for (auto& e : sink->entries()) out.push_back(e.message);
    return out;
  }
};

TEST_F(InstallFlowTest, OtherScriptsAndMissingUnitsRunWithoutAMode) {
  EXPECT_EQ(install(collaborators(), "bin/other.sh"), RunResult::ok());
  auto c = collaborators();
  // Without carried units there is nothing to register, so the script runs as any other would: no
  // retiring, no registering and no mode.
  c.carried = false;
  EXPECT_EQ(install(std::move(c)), RunResult::ok());
  EXPECT_THAT(calls, ElementsAre("run bin/other.sh -", "run bin/install-launchd.sh -"));
  // Compares the whole environment, so a variable slipped in by the flow would fail here.
  EXPECT_EQ(runEnvs[1], (StringPairs{{"K", "v"}}));
}

TEST_F(InstallFlowTest, BundledModeRetiresRegistersAndRuns) {
  retired = {"com.vorn.backend", "com.vorn.whatsapp"};
  EXPECT_EQ(install(collaborators()), RunResult::ok());
  EXPECT_THAT(calls, ElementsAre("retire", "register", "run bin/install-launchd.sh bundled"));
  EXPECT_THAT(messages(), ElementsAre("Vorn: retired the agents an older build installed: com.vorn.backend, com.vorn.whatsapp"));
}

TEST_F(InstallFlowTest, ApprovalOutstandingRunsSettingsOnly) {
  registerOutcome = Outcome::requiresApproval();
  // The failure must come back as it is: while approval is outstanding there is no second run and
  // no fall back to legacy.
  results = {RunResult::failed("x")};
  EXPECT_EQ(install(collaborators()), RunResult::failed("x"));
  EXPECT_THAT(calls, ElementsAre("retire", "register", "run bin/install-launchd.sh bundled settings-only"));
}

TEST_F(InstallFlowTest, FailedRegistrationFallsBackForThisBuildOnly) {
  registerOutcome = Outcome::failed("com.vorn.Vorn.backend: Access denied");
  EXPECT_EQ(install(collaborators()), RunResult::ok());
  // The bundled agents are unregistered before the legacy script runs, so that both kinds are not
  // installed side by side.
  EXPECT_THAT(calls, ElementsAre("retire", "register", "unregister", "run bin/install-launchd.sh legacy"));
  // The stamp "b7" is what gets stored, not the build "212", because a stamp was given.
  EXPECT_EQ(defaults.string(failedBuildKey), std::optional<std::string>("b7"));
  EXPECT_THAT(messages(), ElementsAre("Vorn: bundled agents unavailable (com.vorn.Vorn.backend: Access denied); installing the older kind"));

  // The same marker goes straight to legacy, without retiring or registering.
  calls.clear();
  EXPECT_EQ(install(collaborators()), RunResult::ok());
  EXPECT_THAT(calls, ElementsAre("run bin/install-launchd.sh legacy"));
  EXPECT_FALSE(bundledAgentsInUse(defaults, true, "212", "b7"));
  // A new build tries again; without a stamp the build is the marker; nothing shipped: legacy off.
  EXPECT_TRUE(bundledAgentsInUse(defaults, true, "212", "b8"));
  EXPECT_TRUE(bundledAgentsInUse(defaults, true, "212", std::nullopt));
  EXPECT_TRUE(bundledAgentsInUse(defaults, true, std::nullopt, ""));
  EXPECT_FALSE(bundledAgentsInUse(defaults, false, "212", "b8"));
}

TEST_F(InstallFlowTest, LostAgentsAreRegisteredAgainInLineOrder) {
  // Only two of these lines name agents to register again: spaces around a line are ignored, and
  // com.other is passed over as not one of the known labels. WhatsApp stays ahead of the backend
  // because the output had it first.
  results = {RunResult::failed("x\nnot loaded: com.vorn.Vorn.whatsapp\n  not loaded: com.vorn.Vorn.backend \n"
                               "not loaded: com.other\n"),
             RunResult::ok()};
  EXPECT_EQ(install(collaborators()), RunResult::ok());
  EXPECT_THAT(calls, ElementsAre("retire", "register", "run bin/install-launchd.sh bundled",
                                 "reregister com.vorn.Vorn.whatsapp com.vorn.Vorn.backend", "pause",
                                 "run bin/install-launchd.sh bundled"));
}

TEST_F(InstallFlowTest, FourLostRunsEndWithTheLastFailure) {
  // Every run loses the same agent. After each of the first three failures the flow registers it
  // again, pauses and reruns; the fourth failure is returned, hence three pauses and the text "run
  // 4".
  for (int i = 1; i <= 4; ++i) results.push_back(RunResult::failed("run " + std::to_string(i) + "\nnot loaded: com.vorn.Vorn.backend"));
  RunResult result = install(collaborators());
  EXPECT_THAT(result.failure, HasSubstr("run 4"));
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "pause"), 3);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "reregister com.vorn.Vorn.backend"), 3);

  // No lost agent in the output: returned at once.
  calls.clear();
  results = {RunResult::failed("boom")};
  EXPECT_EQ(install(collaborators()), RunResult::failed("boom"));
  EXPECT_THAT(calls, ElementsAre("retire", "register", "run bin/install-launchd.sh bundled"));
}

TEST_F(InstallFlowTest, FailedReregistrationFallsBack) {
  results = {RunResult::failed("not loaded: com.vorn.Vorn.backend"), RunResult::ok()};
  // Registering again fails, which takes the same way out as a failed first registration:
  // unregister, run legacy and store the marker.
  reregisterOutcomes = {Outcome::failed("com.vorn.Vorn.backend: gone")};
  EXPECT_EQ(install(collaborators()), RunResult::ok());
  EXPECT_THAT(calls, ElementsAre("retire", "register", "run bin/install-launchd.sh bundled",
                                 "reregister com.vorn.Vorn.backend", "unregister", "run bin/install-launchd.sh legacy"));
  EXPECT_EQ(defaults.string(failedBuildKey), std::optional<std::string>("b7"));
}

struct RunProcessTest : ::testing::Test {
  TempFolder temp;
  std::filesystem::path daemon = temp.path / "daemon";
  // Sets the modes explicitly, since runProcess refuses what others can write and a umask such as
  // 002 would leave folders at 0775. The script gets 0644, without an execute bit, so it works
  // only when handed to a shell.
  void writeScript(const std::string& body) {
    writeText(daemon / "bin" / "install-launchd.sh", body);
    ::chmod(temp.path.c_str(), 0700);
    ::chmod(daemon.c_str(), 0755);
    ::chmod((daemon / "bin").c_str(), 0755);
    ::chmod((daemon / "bin" / "install-launchd.sh").c_str(), 0644);
  }
};

TEST_F(RunProcessTest, StatusOutputAndEnvironment) {
  EXPECT_EQ(runProcess(std::nullopt, script, {}), RunResult::failed("Could not find Vorn's daemon files."));
  // Prints to both streams and exits with 3: the failure text must hold both outputs, and the
  // working folder must be the daemon folder.
  writeScript("echo \"$VORN_AGENT_MODE in $(pwd)\"; echo err >&2; exit 3\n");
  RunResult result = runProcess(daemon, script, {{"VORN_AGENT_MODE", "bundled"}});
  EXPECT_EQ(result, RunResult::failed("bundled in " + daemon.string() + "\nerr\n"));
  // With no output to show, a general message takes its place.
  writeScript("exit 1\n");
  EXPECT_EQ(runProcess(daemon, script, {}), RunResult::failed("Script failed."));
  writeScript("printf '\\xff\\xfe'; exit 1\n");  // undecodable output counts as empty
  EXPECT_EQ(runProcess(daemon, script, {}), RunResult::failed("Script failed."));
  // HOME is not in the pairs passed in, so it can only come from the parent process. The second
  // test checks that the script gets no arguments.
  writeScript("[ -n \"$HOME\" ] && [ \"$1\" = \"\" ] && exit 0; exit 1\n");  // inherits the environment
  EXPECT_EQ(runProcess(daemon, script, {}), RunResult::ok());
}

TEST_F(RunProcessTest, RefusesScriptsOthersCanChange) {
  writeScript("exit 0\n");
  ::chmod((daemon / "bin" / "install-launchd.sh").c_str(), 0666);
  RunResult result = runProcess(daemon, script, {});
  EXPECT_FALSE(result.success);
  // The refusal names the item at fault, here the script and further down its folder.
  EXPECT_THAT(result.failure, HasSubstr("install-launchd.sh is writable by others"));
  ::chmod((daemon / "bin" / "install-launchd.sh").c_str(), 0644);
  ::chmod((daemon / "bin").c_str(), 0775);
  // The script's own mode is fine again, but whoever can write to the folder could replace the
  // file, so the folder is refused too.
  EXPECT_THAT(runProcess(daemon, script, {}).failure, HasSubstr("bin is writable by others"));
  ::chmod((daemon / "bin").c_str(), 0755);
  // With both modes restored the same script runs, so the modes alone caused the refusals.
  EXPECT_EQ(runProcess(daemon, script, {}), RunResult::ok());
}

}  // namespace
}  // namespace vorn::services

namespace vorn::services {
namespace {

// The shipped install script itself, in a daemon folder of its own.
struct InstallScriptTest : ::testing::Test {
  TempFolder temp;
  std::filesystem::path daemon = temp.path / "R" / "daemon";
  StringPairs env;
  void SetUp() override {
    std::filesystem::create_directories(daemon / "bin");
    // VORN_AGENT_FILES has to be defined by the build as the path of the agent files. The script
    // is copied so that the test can place its own build stamp beside it.
    std::filesystem::copy_file(std::filesystem::path(VORN_AGENT_FILES) / "daemon" / "bin" / "install-launchd.sh",
                               daemon / "bin" / "install-launchd.sh");
    ::chmod(temp.path.c_str(), 0700);
    writeText(daemon / ".vorn-build-id", "b9\n");
    // Points all of the script's folders into the temporary one, and the runtime folder and bus at
    // paths that do not exist, so it cannot reach the tester's own settings or service manager.
    // The key's `&`, `<` and `>` are special in XML and show whether values are escaped.
    env = {{"XDG_DATA_HOME", (temp.path / "data").string()},
           {"XDG_CONFIG_HOME", (temp.path / "config").string()},
           {"XDG_RUNTIME_DIR", (temp.path / "no-runtime").string()},
           {"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + (temp.path / "no-bus").string()},
           {"VORN_AGENT_MODE", "bundled"},
           {"VORN_INSTALL_FORCE_RELOAD", "1"},
           {"VORN_HTTP_TOKEN", "secret-token-value"},
           {"COMPOSIO_API_KEY", "k&<y>"}};
  }
};

TEST_F(InstallScriptTest, WritesEachAgentsSettingsWithoutPrintingThem) {
  // In this mode the script must succeed although no service manager can be reached.
  env["VORN_AGENT_SETTINGS_ONLY"] = "1";
  RunResult result = runProcess(daemon, script, env);
  ASSERT_TRUE(result.success) << result.failure;
  const auto agents = temp.path / "data" / "Vorn" / "agents";
  for (const char* label : {"com.vorn.Vorn.backend", "com.vorn.Vorn.whatsapp"}) {
    auto file = agents / (std::string(label) + ".environment.plist");
    auto pairs = readStringPropertyList(file);
    ASSERT_TRUE(pairs) << label;
    EXPECT_EQ((*pairs)["VORN_HTTP_TOKEN"], "secret-token-value");
    EXPECT_EQ((*pairs)["COMPOSIO_API_KEY"], "k&<y>");
    // Variables that steer the script itself, and inherited ones such as HOME, must not end up in
    // the agents' settings.
    EXPECT_FALSE(pairs->count("VORN_AGENT_MODE"));
    EXPECT_FALSE(pairs->count("VORN_INSTALL_FORCE_RELOAD"));
    EXPECT_FALSE(pairs->count("HOME"));
    struct stat info {};
    ::stat(file.c_str(), &info);
    // The file holds tokens, so only its owner may read it. The mask removes the file type bits
    // before the comparison.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
  }
  struct stat folder {};
  ::stat(agents.c_str(), &folder);
  EXPECT_EQ(folder.st_mode & 0777, 0700u);
  // Settings only: nothing was loaded, so no loaded stamp.
  EXPECT_FALSE(std::filesystem::exists(temp.path / "data" / "Vorn" / ".daemon-build-id"));
}

// A folder at a settings file's name is left as it is, never written into: that agent's settings
// are reported unwritten, the other's are written.
TEST_F(InstallScriptTest, AFolderAtTheSettingsFileIsLeftAsItIs) {
  env["VORN_AGENT_SETTINGS_ONLY"] = "1";
  const auto agents = temp.path / "data" / "Vorn" / "agents";
  const auto taken = agents / "com.vorn.Vorn.backend.environment.plist";
  // Moving a finished file onto a folder's name would put it inside that folder, which is why the
  // folder must still be empty afterwards.
  std::filesystem::create_directories(taken);
  RunResult result = runProcess(daemon, script, env);
  EXPECT_FALSE(result.success);
  EXPECT_THAT(result.failure, HasSubstr("cannot write the settings of com.vorn.Vorn.backend"));
  EXPECT_TRUE(std::filesystem::is_directory(taken));
  EXPECT_TRUE(std::filesystem::is_empty(taken));
  EXPECT_TRUE(readStringPropertyList(agents / "com.vorn.Vorn.whatsapp.environment.plist"));
  // Names starting with a dot are taken as temporary files; the failed write must not leave one
  // behind.
  for (const auto& entry : std::filesystem::directory_iterator(agents))
    EXPECT_NE(entry.path().filename().string().front(), '.') << "a temporary file was left: " << entry.path();
}

TEST_F(InstallScriptTest, UnitsTheManagerLacksAreReportedAndNoValueIsPrinted) {
  // Without the settings-only flag the script goes on to load the units, which fails here for want
  // of a manager. notLoaded has to find both labels in the real output, the same format the flow
  // tests above write by hand.
  RunResult result = runProcess(daemon, script, env);
  EXPECT_FALSE(result.success);
  EXPECT_EQ(bundled_agents::notLoaded(result.failure),
            (std::vector<std::string>{"com.vorn.Vorn.backend", "com.vorn.Vorn.whatsapp"}));
  EXPECT_EQ(result.failure.find("secret-token-value"), std::string::npos);
  // No stamp may be written for a daemon that was not loaded; otherwise it would match the shipped
  // one and reloadDaemonIfUpdated would see nothing to do.
  EXPECT_FALSE(std::filesystem::exists(temp.path / "data" / "Vorn" / ".daemon-build-id"));
}

}  // namespace
}  // namespace vorn::services
