/*
 * Runs the session tracker on a real file in a temporary folder and decodes that file again to see
 * what each call saved. Time and session ids come from the fixture, so `now` moves only when a
 * test moves it and ids simply count up. A test calls beginSession first, because the later
 * markers act on the record it opened. The remaining tests cover the JSON coding, the ISO time
 * format, the diagnostic summary and the build identity.
 */
#include "services/session_tracker.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <future>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/log.h"
#include "services/crash_loop.h"
#include "services/iso_time.h"
#include "services_fixture.h"

namespace vorn::services {
namespace {

using namespace std::chrono_literals;
using testing::TempFolder;
using testing::at;
using testing::readText;
using testing::writeText;

constexpr long long T0 = 1767603600;  // 2026-01-05T09:00:00Z

struct SessionTrackerTest : ::testing::Test {
  TempFolder folder;
  // The `Vorn` folder is not created here; on a first launch the tracker has to make it.
  std::filesystem::path file = folder.path / "Vorn" / "ui-session-state.json";
  WallTime now = at(T0);
  int ids = 0;
  std::shared_ptr<log::MemorySink> sink = std::make_shared<log::MemorySink>();
  log::ScopedLogSink scoped{sink};

  // Each call returns a tracker with no open session, which stands for a new launch although the
  // process id stays 4242. Its lambdas read the fixture's clock and id counter at call time.
  AppSessionTracker tracker(std::string build = "b1") {
    return AppSessionTracker(
        file, build, "1.0", 4242, [this] { return now; },
        [this] {
          char id[40];
          // Shaped like a UUID because decoding rejects other ids, as the "x" case further down
          // shows.
          std::snprintf(id, sizeof id, "00000000-0000-4000-8000-%012d", ++ids);
          return std::string(id);
        });
  }
  // Throws when the file is missing, since that reads as "" and empty text does not decode.
  SessionState state() { return decodeSessionState(readText(file)); }
  std::vector<std::string> lines() {
    std::vector<std::string> out;
    for (auto& entry : sink->entries()) out.push_back(entry.message);
    return out;
  }
  // Starts an hour before T0, so it is older than any session the tracker opens in these tests.
  static SessionRecord record(std::string id, InterfaceMode mode = InterfaceMode::normal) {
    SessionRecord r;
    r.id = std::move(id);
    r.build = "b1";
    r.version = "1.0";
    r.processID = 1;
    r.startedAt = at(T0 - 3600);
    r.interfaceMode = mode;
    return r;
  }
};

TEST_F(SessionTrackerTest, FirstLaunchOpensAPendingRecordAndCleanExitClosesIt) {
  auto t = tracker();
  LaunchAssessment assessment = t.beginSession();
  EXPECT_FALSE(assessment.previousExitWasUnclean);
  EXPECT_EQ(assessment.currentBuild, "b1");
  EXPECT_TRUE(assessment.completedSessions.empty());
  SessionState saved = state();
  ASSERT_TRUE(saved.current);
  EXPECT_EQ(saved.current->interfaceMode, InterfaceMode::pending);
  EXPECT_EQ(saved.current->startedAt, now);
  EXPECT_EQ(saved.current->processID, 4242);
  EXPECT_TRUE(saved.history.empty());

  // A second begin returns the first assessment and leaves the file alone.
  std::string before = readText(file);
  // Moves time on, so a record written again by mistake would differ from `before`.
  now += 5s;
  EXPECT_EQ(t.beginSession(), assessment);
  EXPECT_EQ(readText(file), before);

  t.markInterfaceStarted();
  EXPECT_EQ(state().current->interfaceStartedAt, now);
  EXPECT_EQ(state().current->interfaceStartupCompleted, false);
  t.markInterfaceStartupCompleted();
  EXPECT_EQ(state().current->interfaceStartupCompleted, true);

  now += 60s;
  t.markCleanExit();
  saved = state();
  // A clean exit moves the record out of `current` and into the history, with its end time.
  EXPECT_FALSE(saved.current);
  ASSERT_EQ(saved.history.size(), 1u);
  EXPECT_EQ(saved.history[0].exit, SessionOutcome::Exit::clean);
  EXPECT_EQ(saved.history[0].endedAt, now);
  EXPECT_FALSE(t.activeSessionID());
}

TEST_F(SessionTrackerTest, LeftoverRecordBecomesUncleanAndHistoryKeepsTwenty) {
  SessionState old;
  for (int i = 0; i < 20; ++i) {
    char id[40];
    std::snprintf(id, sizeof id, "AAAAAAAA-0000-4000-8000-%012d", i);
    old.history.push_back(SessionOutcome{record(id), at(T0 - 3000 + i), SessionOutcome::Exit::clean});
  }
  // Twenty finished sessions plus this leftover make 21. The oldest, ending in 000, is dropped, so
  // the history then starts at 001 and ends with the leftover.
  old.current = record("BBBBBBBB-0000-4000-8000-000000000001");
  writeText(file, encodeSessionState(old));

  auto assessment = tracker().beginSession();
  EXPECT_TRUE(assessment.previousExitWasUnclean);
  SessionState saved = state();
  ASSERT_EQ(saved.history.size(), 20u);
  EXPECT_EQ(saved.history.front().session.id, "AAAAAAAA-0000-4000-8000-000000000001");
  EXPECT_EQ(saved.history.back().session.id, "BBBBBBBB-0000-4000-8000-000000000001");
  EXPECT_EQ(saved.history.back().exit, SessionOutcome::Exit::unclean);
  // Nobody saw the old session end, so the start of the new one serves as its end time.
  EXPECT_EQ(saved.history.back().endedAt, saved.current->startedAt);
  EXPECT_EQ(assessment.completedSessions, saved.history);
}

TEST_F(SessionTrackerTest, UnreadableFilesArePreservedWithCountedNamesAndLaunchStartsFresh) {
  writeText(file, R"({"schemaVersion": 2, "history": []})");
  auto first = tracker();
  auto assessment = first.beginSession();
  EXPECT_FALSE(assessment.previousExitWasUnclean);
  std::string stem = "ui-session-state.corrupt-" + std::to_string(T0);
  EXPECT_EQ(readText(file.parent_path() / (stem + ".json")), R"({"schemaVersion": 2, "history": []})");
  // The unreadable file was moved aside and a new one written in the supported schema.
  EXPECT_EQ(state().schemaVersion, 1);
  EXPECT_THAT(lines(), ::testing::Contains("VornSession: unreadable session state preserved: Unsupported UI session schema 2"));

  writeText(file, "not json");
  // The clock has not moved, so the name for the kept file is already taken and the second one
  // gets the suffix `-1`.
  tracker().beginSession();
  EXPECT_EQ(readText(file.parent_path() / (stem + "-1.json")), "not json");
}

TEST_F(SessionTrackerTest, AFileThatIsNotARecordNeitherBlocksNorIsLost) {
  struct Case {
    const char* name;
    std::function<void()> make;
    bool replaced;  // a regular file is kept aside and a fresh record written; anything else stays
  };
  // Opening a FIFO for reading normally waits for a writer, so a tracker that opened it blindly
  // would hang. The folder cannot be read as a file at all. The last file is 104,857,600 bytes,
  // beyond the 32 MiB limit, and is extended by resizing rather than by writing the data.
  const Case cases[] = {
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, false},
      {"a folder", [&] { std::filesystem::create_directory(file); }, false},
      {"a file of 100 MB", [&] {
         writeText(file, R"({"schemaVersion": 1)");
         std::filesystem::resize_file(file, 100u << 20);
       }, true},
  };
  // Neither mkfifo nor create_directory makes missing parent folders.
  std::filesystem::create_directories(file.parent_path());
  const auto kept = file.parent_path() / ("ui-session-state.corrupt-" + std::to_string(T0) + ".json");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(file);
    // The cases share one timestamp, so a file kept by an earlier case would take the name this
    // one expects.
    std::filesystem::remove_all(kept);
    c.make();
    // Runs on another thread so that a blocked open becomes a test failure instead of a hang. The
    // main thread leaves the fixture's clock and ids alone until this has finished.
    auto begun = std::async(std::launch::async, [&] {
      auto t = tracker();
      auto assessment = t.beginSession();
      t.markInterfaceStarted();
      t.markCleanExit();
      return assessment;
    });
    // A future from std::async waits for its thread when destroyed, so returning on failure would
    // hang as well. Opening the FIFO for writing first releases a reader stuck in open.
    if (begun.wait_for(60s) != std::future_status::ready) {
      ::close(::open(file.c_str(), O_WRONLY | O_NONBLOCK));
      FAIL() << "the session record blocked the launch";
    }
    EXPECT_FALSE(begun.get().previousExitWasUnclean);
    if (c.replaced) {
      EXPECT_EQ(std::filesystem::file_size(kept), 100u << 20);
      // The one entry is the session this case opened and closed, so the fresh file was usable.
      EXPECT_EQ(state().history.size(), 1u);
    } else {
      EXPECT_NE(std::filesystem::symlink_status(file).type(), std::filesystem::file_type::regular);
      EXPECT_FALSE(std::filesystem::exists(kept));
    }
  }
  EXPECT_THAT(lines(), ::testing::Contains(::testing::HasSubstr("is not a regular file; not reading or writing it")));
  EXPECT_THAT(lines(), ::testing::Contains(
                           "VornSession: unreadable session state preserved: the file is larger than 32 MiB"));
}

TEST_F(SessionTrackerTest, MarkersTouchOnlyTheRecordThisProcessOpened) {
  auto t = tracker();
  t.beginSession();
  SessionState replaced = state();
  // Another id in the file stands for a record that a different process has written since.
  replaced.current->id = "CCCCCCCC-0000-4000-8000-000000000009";
  writeText(file, encodeSessionState(replaced));
  std::string before = readText(file);

  t.markInterfaceStarted();
  t.markCleanExit();
  // Compared as text, so even rewriting the same state in another form would be noticed.
  EXPECT_EQ(readText(file), before);
  EXPECT_THAT(lines(), ::testing::ElementsAre("VornSession: cannot update interface mode for another process",
                                              "VornSession: current record belongs to another process; leaving it untouched"));
}

TEST_F(SessionTrackerTest, SafeModeRecordNeverCompletesStartupAndRetryMakesItNormal) {
  auto t = tracker();
  t.beginSession();
  t.markInterfaceSuppressedForSafeMode();
  // Must have no effect: in safe mode the interface never started, so it cannot have finished
  // starting.
  t.markInterfaceStartupCompleted();
  EXPECT_EQ(state().current->interfaceMode, InterfaceMode::safeMode);
  EXPECT_FALSE(state().current->interfaceStartupCompleted);
  EXPECT_FALSE(state().current->interfaceStartedAt);
  t.markInterfaceStarted();
  EXPECT_EQ(state().current->interfaceMode, InterfaceMode::normal);
}

TEST_F(SessionTrackerTest, FailedFirstSaveLeavesTheProcessWithoutASession) {
  // A regular file at the folder's name makes creating the folder fail, and the first save with
  // it.
  writeText(folder.path / "Vorn", "a file where the folder should be");
  auto t = tracker();
  t.beginSession();
  EXPECT_FALSE(t.activeSessionID());
  // With no session open this must stay silent; the check below allows only the one line from the
  // failed launch.
  t.markCleanExit();
  ASSERT_FALSE(lines().empty());
  EXPECT_THAT(lines().front(), ::testing::StartsWith("VornSession: could not record launch: "));
  EXPECT_EQ(lines().size(), 1u);
}

TEST(SessionStateCodingTest, LenientForOldRecordsStrictForEverythingElse) {
  // The required fields of a record, without any interface field, as an old record would have
  // them. The id is lower case to show that decoding changes it to upper case.
  const std::string base = R"("id":"aaaaaaaa-0000-4000-8000-000000000001","build":"b","version":"v","processID":7,"startedAt":"2026-01-05T09:00:00Z")";
  auto decodeCurrent = [&](const std::string& extra) {
    return decodeSessionState(R"({"schemaVersion":1,"history":[],"current":{)" + base + extra + "}}").current.value();
  };
  SessionRecord old = decodeCurrent("");
  // A record without a mode counts as normal, and its interface is taken to have started with the
  // session. An explicit "pending" gets no such start time.
  EXPECT_EQ(old.interfaceMode, InterfaceMode::normal);
  EXPECT_EQ(old.interfaceStartedAt, old.startedAt);
  EXPECT_EQ(old.id, "AAAAAAAA-0000-4000-8000-000000000001");
  EXPECT_FALSE(old.interfaceStartupCompleted);
  SessionRecord pending = decodeCurrent(R"(,"interfaceMode":"pending")");
  EXPECT_FALSE(pending.interfaceStartedAt);

  // Each text has one defect: an unknown mode, no history, an unknown exit, an id that is not a
  // UUID, fractional seconds, no schema version, an array at the top, or nothing at all. All must
  // throw rather than fall back to a default.
  const std::string bad[] = {
      R"({"schemaVersion":1,"history":[],"current":{)" + base + R"(,"interfaceMode":"odd"}})",
      R"({"schemaVersion":1,"current":{)" + base + "}}",
      R"({"schemaVersion":1,"history":[{"session":{)" + base + R"(},"endedAt":"2026-01-05T09:00:00Z","exit":"crashed"}]})",
      R"({"schemaVersion":1,"history":[],"current":{"id":"x","build":"b","version":"v","processID":7,"startedAt":"2026-01-05T09:00:00Z"}})",
      R"({"schemaVersion":1,"history":[],"current":{"id":"aaaaaaaa-0000-4000-8000-000000000001","build":"b","version":"v","processID":7,"startedAt":"2026-01-05T09:00:00.5Z"}})",
      R"({"history":[]})",
      "[1,2]",
      "",
  };
  for (const auto& text : bad) EXPECT_THROW(decodeSessionState(text), SessionStateError) << text;

  SessionState full;
  full.current = decodeCurrent(R"(,"interfaceStartupCompleted":false)");
  full.history.push_back(SessionOutcome{pending, at(T0 + 9), SessionOutcome::Exit::unclean});
  // The round trip covers both a current record and a history entry, so a field lost on either
  // side of the coding shows up here.
  EXPECT_EQ(decodeSessionState(encodeSessionState(full)), full);
  EXPECT_NE(encodeSessionState(full).find("\"endedAt\" : \"2026-01-05T09:00:09Z\""), std::string::npos);
}

TEST(IsoTimeTest, WholeSecondsInUTC) {
  // The 700 ms are cut off, not rounded up to :10.
  EXPECT_EQ(isoUTC(at(1741107909) + 700ms), "2025-03-04T17:05:09Z");
  EXPECT_EQ(parseIsoUTC("2025-03-04T17:05:09Z"), at(1741107909));
  // 18:05:09 at an offset of one hour is 17:05:09 UTC, the same instant as above.
  EXPECT_EQ(parseIsoUTC("2025-03-04T18:05:09+01:00"), at(1741107909));
  // Refused in turn for a fraction, a space instead of T, a day that does not exist and a missing
  // zone.
  for (auto text : {"2025-03-04T17:05:09.1Z", "2025-03-04 17:05:09Z", "2025-02-30T17:05:09Z", "2025-03-04T17:05:09"})
    EXPECT_FALSE(parseIsoUTC(text)) << text;
}

TEST_F(SessionTrackerTest, SummaryListsTheNewestFiveOutcomes) {
  EXPECT_EQ(AppSessionTracker::diagnosticSummary(file), "ui session history: unavailable");
  SessionState s;
  s.current = record("DDDDDDDD-0000-4000-8000-000000000001", InterfaceMode::safeMode);
  // Seven sessions lasting 0 to 60 s. History runs oldest first and the summary newest first, so
  // b6 leads and b1 and b0 fall outside the five.
  for (int i = 0; i < 7; ++i) {
    SessionRecord r = record("DDDDDDDD-0000-4000-8000-00000000001" + std::to_string(i));
    r.build = "b" + std::to_string(i);
    s.history.push_back(SessionOutcome{r, r.startedAt + std::chrono::seconds(10 * i), SessionOutcome::Exit::clean});
  }
  s.history.back().exit = SessionOutcome::Exit::unclean;
  // Ends a second before it starts, as after a clock change; the summary must say "unknown" and
  // not -1s.
  s.history[5].endedAt = s.history[5].session.startedAt - 1s;
  writeText(file, encodeSessionState(s));
  EXPECT_EQ(AppSessionTracker::diagnosticSummary(file),
            "ui session active: yes (safe_mode)\n"
            "ui session history (newest first):\n"
            "- unclean, duration 60s, mode normal, build b6\n"
            "- clean, duration unknown, mode normal, build b5\n"
            "- clean, duration 40s, mode normal, build b4\n"
            "- clean, duration 30s, mode normal, build b3\n"
            "- clean, duration 20s, mode normal, build b2");
  writeText(file, encodeSessionState(SessionState{}));
  EXPECT_EQ(AppSessionTracker::diagnosticSummary(file), "ui session active: no\nui session history: none");
}

TEST(BuildIdentityTest, BuildFileElseVersions) {
  TempFolder folder;
  EXPECT_EQ(AppSessionTracker::liveBuildIdentity(folder.path, "1.2", "34"), "1.2-34");
  EXPECT_EQ(AppSessionTracker::liveBuildIdentity(folder.path, "", ""), "unknown-unknown");
  // A file holding only white space counts as no file, so the versions are used. The next text is
  // trimmed to "abc123".
  writeText(folder.path / "daemon" / ".vorn-build-id", "  \n");
  EXPECT_EQ(AppSessionTracker::liveBuildIdentity(folder.path, "1.2", "34"), "1.2-34");
  writeText(folder.path / "daemon" / ".vorn-build-id", " abc123\n");
  EXPECT_EQ(AppSessionTracker::liveBuildIdentity(folder.path, "1.2", "34"), "abc123");
}

}  // namespace
}  // namespace vorn::services
