#pragma once
// The UI session record: every launch of the interface is one record in
// <support>/ui-session-state.json, so the next launch can tell whether the previous process
// ended cleanly and whether its interface start had completed.
//
//   AppSessionTracker tracker(AppSessionTracker::defaultStateFile(env), build, version, ::getpid(), now);
//   auto assessment = tracker.beginSession();            // once at launch
//   if (shouldEnterSafeMode(assessment, now(), env)) tracker.markInterfaceSuppressedForSafeMode();
//   else tracker.markInterfaceStarted();                 // and markInterfaceStartupCompleted() 90 s later
//   tracker.markCleanExit();                             // at termination
//
// The file is the only store: every operation reads it, changes it and writes it back; the
// tracker remembers only the id of the record it opened, and touches no other record. No
// failure stops the caller: each is one "VornSession: " line in the system log.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/environment.h"

namespace vorn::services {

using WallTime = std::chrono::system_clock::time_point;

enum class InterfaceMode { pending, normal, safeMode };
std::string_view interfaceModeValue(InterfaceMode mode);  // "pending", "normal", "safe_mode"

struct SessionRecord {
  std::string id;  // upper-case 36-character UUID
  std::string build;
  std::string version;
  std::int64_t processID = 0;
  WallTime startedAt;
  InterfaceMode interfaceMode = InterfaceMode::pending;
  std::optional<WallTime> interfaceStartedAt;
  std::optional<bool> interfaceStartupCompleted;
  bool operator==(const SessionRecord&) const = default;
};

struct SessionOutcome {
  enum class Exit { clean, unclean };
  SessionRecord session;
  WallTime endedAt;  // for an unclean outcome: when the next launch found the record open
  Exit exit = Exit::clean;
  bool operator==(const SessionOutcome&) const = default;
};

struct SessionState {
  int schemaVersion = 1;
  std::optional<SessionRecord> current;
  std::vector<SessionOutcome> history;  // oldest first, at most 20
  bool operator==(const SessionState&) const = default;
};

struct LaunchAssessment {
  bool previousExitWasUnclean = false;
  std::string currentBuild = "unknown";
  std::vector<SessionOutcome> completedSessions;  // oldest first
  bool operator==(const LaunchAssessment&) const = default;
};

// Why a state file does not read; what() is the description the log lines carry.
class SessionStateError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  static SessionStateError unsupportedSchema(long long schema);
};

// Pretty-printed JSON with keys sorted, dates at whole seconds in UTC.
std::string encodeSessionState(const SessionState& state);
// Throws SessionStateError for malformed JSON, a missing key, an unknown value or another schema.
SessionState decodeSessionState(std::string_view json);

// A fresh random UUID in upper-case text form.
std::string makeUUID();

class AppSessionTracker {
 public:
  using Now = std::function<WallTime()>;
  using MakeID = std::function<std::string()>;

  static constexpr int defaultHistoryLimit = 20;

  // <support>/ui-session-state.json
  static std::filesystem::path defaultStateFile(const platform::EnvironmentLookup& env);
  // The trimmed text of <resources>/daemon/.vorn-build-id when it reads and is not empty, else
  // "<version>-<bundleVersion>".
  static std::string liveBuildIdentity(const std::filesystem::path& resourcesFolder, std::string_view version,
                                       std::string_view bundleVersion);

  AppSessionTracker(std::filesystem::path stateFile, std::string build, std::string version, std::int64_t processID,
                    Now now, MakeID makeID = makeUUID, int retainedHistoryLimit = defaultHistoryLimit);

  // Opens this process's session; a second call returns the first assessment and changes nothing.
  LaunchAssessment beginSession();
  void markInterfaceStarted();
  void markInterfaceStartupCompleted();
  void markInterfaceSuppressedForSafeMode();
  void markCleanExit();

  const std::optional<std::string>& activeSessionID() const { return activeSessionID_; }
  const LaunchAssessment& launchAssessment() const { return launchAssessment_; }
  const std::filesystem::path& stateFile() const { return stateFile_; }

  // The text summary of a state file, for the diagnostics.
  static std::string diagnosticSummary(const std::filesystem::path& stateFile);

 private:
  SessionState loadState(WallTime detectedAt) const;
  void save(const SessionState& state) const;
  void preserveCorruptState(WallTime detectedAt, const std::optional<std::string>& bytes) const;
  void updateCurrentSession(const std::function<void(SessionRecord&)>& change);
  void trim(SessionState& state) const;

  std::filesystem::path stateFile_;
  std::string build_;
  std::string version_;
  std::int64_t processID_;
  Now now_;
  MakeID makeID_;
  int retainedHistoryLimit_;
  std::optional<std::string> activeSessionID_;
  LaunchAssessment launchAssessment_;
  mutable bool notRegular_ = false;
  mutable bool reportedNotRegular_ = false;
};

}  // namespace vorn::services
