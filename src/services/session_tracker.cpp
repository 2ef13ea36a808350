#include "services/session_tracker.h"

#include <algorithm>
#include <cmath>
#include <cctype>
#include <random>
#include <system_error>

#include "api/json_value.h"
#include "api/record.h"
#include "platform/file_read.h"
#include "platform/paths.h"
#include "runtime/log.h"
#include "services/file_io.h"
#include "services/iso_time.h"
#include "text/ascii.h"

namespace vorn::services {

namespace {

using api::JSONValue;

constexpr std::string_view stateFileName = "ui-session-state.json";

std::string_view exitValue(SessionOutcome::Exit exit) {
  return exit == SessionOutcome::Exit::clean ? "clean" : "unclean";
}

[[noreturn]] void unreadable(std::string_view why) { throw SessionStateError(std::string(why)); }

const JSONValue& member(const JSONValue& object, std::string_view key) {
  const JSONValue* found = object.find(key);
  if (!found) unreadable("missing key \"" + std::string(key) + "\"");
  return *found;
}

std::string text(const JSONValue& object, std::string_view key) {
  const std::string* value = member(object, key).asString();
  if (!value) unreadable("\"" + std::string(key) + "\" is not a string");
  return *value;
}

std::int64_t integer(const JSONValue& value, std::string_view key) {
  const double* number = value.asNumber();
  if (!number || std::trunc(*number) != *number || std::fabs(*number) > 9.0e15)
    unreadable("\"" + std::string(key) + "\" is not an integer");
  return static_cast<std::int64_t>(*number);
}

WallTime date(const JSONValue& value, std::string_view key) {
  const std::string* raw = value.asString();
  std::optional<WallTime> parsed = raw ? parseIsoUTC(*raw) : std::nullopt;
  if (!parsed) unreadable("\"" + std::string(key) + "\" is not a date");
  return *parsed;
}

bool isUUID(std::string_view id) {
  if (id.size() != 36) return false;
  for (std::size_t i = 0; i < id.size(); ++i) {
    bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    char c = id[i];
    if (dash != (c == '-')) return false;
    if (!dash && !std::isxdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

SessionRecord decodeRecord(const JSONValue& object) {
  if (!object.isObject()) unreadable("a session record is not an object");
  SessionRecord record;
  record.id = text(object, "id");
  if (!isUUID(record.id)) unreadable("\"id\" is not a UUID");
  std::transform(record.id.begin(), record.id.end(), record.id.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  record.build = text(object, "build");
  record.version = text(object, "version");
  record.processID = integer(member(object, "processID"), "processID");
  record.startedAt = date(member(object, "startedAt"), "startedAt");
  if (const JSONValue* mode = object.find("interfaceMode")) {
    const std::string* raw = mode->asString();
    if (raw && *raw == "pending") record.interfaceMode = InterfaceMode::pending;
    else if (raw && *raw == "normal") record.interfaceMode = InterfaceMode::normal;
    else if (raw && *raw == "safe_mode") record.interfaceMode = InterfaceMode::safeMode;
    else unreadable("unknown \"interfaceMode\"");
  } else {
    record.interfaceMode = InterfaceMode::normal;
  }
  if (const JSONValue* started = object.find("interfaceStartedAt")) {
    record.interfaceStartedAt = date(*started, "interfaceStartedAt");
  } else if (record.interfaceMode == InterfaceMode::normal) {
    record.interfaceStartedAt = record.startedAt;
  }
  if (const JSONValue* completed = object.find("interfaceStartupCompleted")) {
    const bool* flag = completed->asBool();
    if (!flag) unreadable("\"interfaceStartupCompleted\" is not a Boolean");
    record.interfaceStartupCompleted = *flag;
  }
  return record;
}

// Pretty-printed writer: two blanks per level, keys in the order given (sorted by the caller).
class PrettyWriter {
 public:
  void open(char bracket) {
    out_ += bracket;
    ++depth_;
    first_ = true;
  }
  void close(char bracket) {
    --depth_;
    if (!first_) newline();
    out_ += bracket;
    first_ = false;
  }
  void key(std::string_view name) {
    item();
    out_ += api::jsonText(JSONValue(name));
    out_ += " : ";
  }
  void item() {
    if (!first_) out_ += ',';
    newline();
    first_ = true;
  }
  void value(const JSONValue& value) {
    out_ += api::jsonText(value);
    first_ = false;
  }
  void endMember() { first_ = false; }
  std::string take() { return std::move(out_); }

 private:
  void newline() {
    out_ += '\n';
    out_.append(static_cast<std::size_t>(depth_) * 2, ' ');
  }
  std::string out_;
  int depth_ = 0;
  bool first_ = true;
};

void writeRecord(PrettyWriter& w, const SessionRecord& record) {
  w.open('{');
  w.key("build"), w.value(JSONValue(record.build));
  w.key("id"), w.value(JSONValue(record.id));
  w.key("interfaceMode"), w.value(JSONValue(interfaceModeValue(record.interfaceMode)));
  if (record.interfaceStartedAt) w.key("interfaceStartedAt"), w.value(JSONValue(isoUTC(*record.interfaceStartedAt)));
  if (record.interfaceStartupCompleted)
    w.key("interfaceStartupCompleted"), w.value(JSONValue(*record.interfaceStartupCompleted));
  w.key("processID"), w.value(JSONValue(record.processID));
  w.key("startedAt"), w.value(JSONValue(isoUTC(record.startedAt)));
  w.key("version"), w.value(JSONValue(record.version));
  w.close('}');
}

}  // namespace

std::string_view interfaceModeValue(InterfaceMode mode) {
  switch (mode) {
    case InterfaceMode::pending: return "pending";
    case InterfaceMode::normal: return "normal";
    case InterfaceMode::safeMode: return "safe_mode";
  }
  return "pending";
}

SessionStateError SessionStateError::unsupportedSchema(long long schema) {
  return SessionStateError("Unsupported UI session schema " + std::to_string(schema));
}

std::string encodeSessionState(const SessionState& state) {
  PrettyWriter w;
  w.open('{');
  if (state.current) {
    w.key("current");
    writeRecord(w, *state.current);
  }
  w.key("history");
  w.open('[');
  for (const SessionOutcome& outcome : state.history) {
    w.item();
    w.open('{');
    w.key("endedAt"), w.value(JSONValue(isoUTC(outcome.endedAt)));
    w.key("exit"), w.value(JSONValue(exitValue(outcome.exit)));
    w.key("session");
    writeRecord(w, outcome.session);
    w.close('}');
  }
  w.close(']');
  w.key("schemaVersion"), w.value(JSONValue(state.schemaVersion));
  w.close('}');
  return w.take();
}

SessionState decodeSessionState(std::string_view json) {
  JSONValue root;
  try {
    root = api::decode<JSONValue>(json);
  } catch (const std::exception& error) {
    unreadable(std::string("malformed JSON: ") + error.what());
  }
  if (!root.isObject()) unreadable("the state is not an object");
  SessionState state;
  std::int64_t schema = integer(member(root, "schemaVersion"), "schemaVersion");
  if (const JSONValue* current = root.find("current"); current && !current->isNull())
    state.current = decodeRecord(*current);
  const JSONValue::Array* history = member(root, "history").asArray();
  if (!history) unreadable("\"history\" is not an array");
  for (const JSONValue& item : *history) {
    if (!item.isObject()) unreadable("an outcome is not an object");
    SessionOutcome outcome;
    outcome.session = decodeRecord(member(item, "session"));
    outcome.endedAt = date(member(item, "endedAt"), "endedAt");
    std::string exit = text(item, "exit");
    if (exit == "clean") outcome.exit = SessionOutcome::Exit::clean;
    else if (exit == "unclean") outcome.exit = SessionOutcome::Exit::unclean;
    else unreadable("unknown \"exit\"");
    state.history.push_back(std::move(outcome));
  }
  if (schema != 1) throw SessionStateError::unsupportedSchema(schema);
  state.schemaVersion = 1;
  return state;
}

std::string makeUUID() {
  static thread_local std::mt19937_64 generator{std::random_device{}()};
  unsigned char bytes[16];
  for (int i = 0; i < 16; i += 8) {
    std::uint64_t word = generator();
    for (int j = 0; j < 8; ++j) bytes[i + j] = static_cast<unsigned char>(word >> (8 * j));
  }
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string out;
  for (int i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
    out += hex[bytes[i] >> 4];
    out += hex[bytes[i] & 0x0F];
  }
  return out;
}

std::filesystem::path AppSessionTracker::defaultStateFile(const platform::EnvironmentLookup& env) {
  return platform::supportFolder(env) / stateFileName;
}

std::string AppSessionTracker::liveBuildIdentity(const std::filesystem::path& resourcesFolder,
                                                 std::string_view version, std::string_view bundleVersion) {
  if (auto raw = readWholeFile(resourcesFolder / "daemon" / ".vorn-build-id")) {
    const std::string_view id = text::trimASCIIWhitespace(*raw);
    if (!id.empty()) return std::string(id);
  }
  return std::string(version.empty() ? "unknown" : version) + "-" +
         std::string(bundleVersion.empty() ? "unknown" : bundleVersion);
}

AppSessionTracker::AppSessionTracker(std::filesystem::path stateFile, std::string build, std::string version,
                                     std::int64_t processID, Now now, MakeID makeID, int retainedHistoryLimit)
    : stateFile_(std::move(stateFile)),
      build_(std::move(build)),
      version_(std::move(version)),
      processID_(processID),
      now_(std::move(now)),
      makeID_(std::move(makeID)),
      retainedHistoryLimit_(std::max(0, retainedHistoryLimit)) {}

SessionState AppSessionTracker::loadState(WallTime detectedAt) const {
  auto file = platform::readRegularFile(stateFile_);
  notRegular_ = file.status == platform::FileRead::notRegular;
  switch (file.status) {
    case platform::FileRead::missing: return SessionState{};
    case platform::FileRead::notRegular:
      if (!reportedNotRegular_)
        log::systemLog("VornSession: " + stateFile_.string() + " is not a regular file; not reading or writing it");
      reportedNotRegular_ = true;
      return SessionState{};
    case platform::FileRead::tooLarge:
    case platform::FileRead::failed:
      preserveCorruptState(detectedAt, std::nullopt);
      log::systemLog("VornSession: unreadable session state preserved: the file is " +
                     platform::describeFileRead(file));
      return SessionState{};
    case platform::FileRead::read: break;
  }
  try {
    return decodeSessionState(file.bytes);
  } catch (const SessionStateError& error) {
    preserveCorruptState(detectedAt, file.bytes);
    log::systemLog(std::string("VornSession: unreadable session state preserved: ") + error.what());
    return SessionState{};
  }
}

void AppSessionTracker::save(const SessionState& state) const {
  // A FIFO, folder or device in the file's place stays as it is.
  if (notRegular_) return;
  std::filesystem::create_directories(stateFile_.parent_path());
  writeFileAtomically(stateFile_, encodeSessionState(state));
}

// A file that read is copied from its bytes, one that did not (too large, unreadable) is moved:
// either way what was there is kept, and the next save writes a fresh file.
void AppSessionTracker::preserveCorruptState(WallTime detectedAt, const std::optional<std::string>& bytes) const {
  auto seconds = std::chrono::duration_cast<std::chrono::seconds>(detectedAt.time_since_epoch()).count();
  std::string stem = "ui-session-state.corrupt-" + std::to_string(seconds);
  auto folder = stateFile_.parent_path();
  platform::setAside(
      stateFile_,
      [&](int n) { return folder / (stem + (n > 1 ? "-" + std::to_string(n - 1) : std::string()) + ".json"); },
      bytes);
}

void AppSessionTracker::trim(SessionState& state) const {
  auto limit = static_cast<std::size_t>(retainedHistoryLimit_);
  if (state.history.size() > limit)
    state.history.erase(state.history.begin(),
                        state.history.begin() + static_cast<std::ptrdiff_t>(state.history.size() - limit));
}

LaunchAssessment AppSessionTracker::beginSession() {
  if (activeSessionID_) return launchAssessment_;
  WallTime now = now_();
  SessionState state = loadState(now);
  bool unclean = false;
  if (state.current) {
    state.history.push_back(SessionOutcome{*state.current, now, SessionOutcome::Exit::unclean});
    unclean = true;
  }
  trim(state);
  SessionRecord record;
  record.id = makeID_();
  record.build = build_;
  record.version = version_;
  record.processID = processID_;
  record.startedAt = now;
  record.interfaceMode = InterfaceMode::pending;
  state.current = record;
  LaunchAssessment assessment{unclean, build_, state.history};
  launchAssessment_ = assessment;
  try {
    save(state);
    activeSessionID_ = record.id;
  } catch (const std::exception& error) {
    log::systemLog(std::string("VornSession: could not record launch: ") + error.what());
  }
  return assessment;
}

void AppSessionTracker::updateCurrentSession(const std::function<void(SessionRecord&)>& change) {
  if (!activeSessionID_) return;
  SessionState state = loadState(now_());
  if (!state.current || state.current->id != *activeSessionID_) {
    log::systemLog("VornSession: cannot update interface mode for another process");
    return;
  }
  change(*state.current);
  try {
    save(state);
  } catch (const std::exception& error) {
    log::systemLog(std::string("VornSession: could not update interface mode: ") + error.what());
  }
}

void AppSessionTracker::markInterfaceStarted() {
  WallTime now = now_();
  updateCurrentSession([now](SessionRecord& record) {
    record.interfaceMode = InterfaceMode::normal;
    record.interfaceStartedAt = now;
    record.interfaceStartupCompleted = false;
  });
}

void AppSessionTracker::markInterfaceStartupCompleted() {
  updateCurrentSession([](SessionRecord& record) {
    if (record.interfaceMode == InterfaceMode::normal && record.interfaceStartedAt)
      record.interfaceStartupCompleted = true;
  });
}

void AppSessionTracker::markInterfaceSuppressedForSafeMode() {
  updateCurrentSession([](SessionRecord& record) {
    record.interfaceMode = InterfaceMode::safeMode;
    record.interfaceStartedAt.reset();
    record.interfaceStartupCompleted.reset();
  });
}

void AppSessionTracker::markCleanExit() {
  if (!activeSessionID_) return;
  WallTime now = now_();
  SessionState state = loadState(now);
  if (!state.current || state.current->id != *activeSessionID_) {
    log::systemLog("VornSession: current record belongs to another process; leaving it untouched");
    return;
  }
  state.history.push_back(SessionOutcome{*state.current, now, SessionOutcome::Exit::clean});
  state.current.reset();
  trim(state);
  try {
    save(state);
    activeSessionID_.reset();
  } catch (const std::exception& error) {
    log::systemLog(std::string("VornSession: could not record clean exit: ") + error.what());
  }
}

std::string AppSessionTracker::diagnosticSummary(const std::filesystem::path& stateFile) {
  SessionState state;
  try {
    auto bytes = readWholeFile(stateFile);
    if (!bytes) return "ui session history: unavailable";
    state = decodeSessionState(*bytes);
  } catch (const std::exception&) {
    return "ui session history: unavailable";
  }
  std::string out = "ui session active: ";
  out += state.current ? "yes (" + std::string(interfaceModeValue(state.current->interfaceMode)) + ")" : "no";
  if (state.history.empty()) return out + "\nui session history: none";
  out += "\nui session history (newest first):";
  int shown = 0;
  for (auto it = state.history.rbegin(); it != state.history.rend() && shown < 5; ++it, ++shown) {
    double seconds = std::chrono::duration<double>(it->endedAt - it->session.startedAt).count();
    std::string duration = seconds < 0 ? "unknown" : std::to_string(static_cast<long long>(std::round(seconds))) + "s";
    out += "\n- " + std::string(exitValue(it->exit)) + ", duration " + duration + ", mode " +
           std::string(interfaceModeValue(it->session.interfaceMode)) + ", build " + it->session.build;
  }
  return out;
}

}  // namespace vorn::services
