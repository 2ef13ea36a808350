/*
 * Turns a notification record into JSON and back, and keeps it in one file guarded by a lock file
 * beside it. load() reads and decodes the file; content that does not decode is renamed aside, so
 * the next save cannot overwrite it. save() encodes into kept_ and calls write(), which either
 * stores that text or, when the lock is taken, leaves it in kept_ for a later flush() or the
 * destructor. load() also finds out whether the path may be written at all, so it belongs before
 * the first save().
 */
#include "platform/notification_record.h"

#include "platform/file_read.h"
#include "platform/file_write.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>
#include <simdjson.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "runtime/log.h"

namespace vorn::platform {
namespace {

const log::Logger& recordLog() {
  static const log::Logger logger("com.vorn.app", "notifications");
  return logger;
}

void quote(std::string& out, std::string_view text) {
  out += '"';
  for (unsigned char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20)
          out += fmt::format("\\u{:04x}", c);
        else
          out += static_cast<char>(c);
    }
  }
  out += '"';
}

// Cuts off anything finer than a millisecond, so a postedAt that went through the file can differ
// slightly from the one in memory.
std::int64_t millis(std::chrono::system_clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}

// Writes the keys that decodeEntry() requires, so a key renamed or dropped here makes written
// records undecodable. Units differ: postedAt is in milliseconds, at in seconds.
void encodeEntry(std::string& out, const NotificationEntry& entry) {
  const NotificationRequest& r = entry.request;
  out += "{\"identifier\":";
  quote(out, r.identifier);
  out += fmt::format(",\"serverId\":{},\"postedAt\":{}", entry.serverId, millis(entry.postedAt));
  out += ",\"title\":";
  quote(out, r.title);
  out += ",\"body\":";
  quote(out, r.body);
  // An interruption other than active is written as false and comes back as passive.
  out += fmt::format(",\"sound\":{},\"active\":{}", r.sound ? "true" : "false",
                     r.interruption == NotificationInterruption::active ? "true" : "false");
  out += ",\"category\":";
  quote(out, r.category);
  out += ",\"thread\":";
  quote(out, r.thread);
  // Left out when unset; decodeEntry() takes a missing key as no time.
  if (r.at) out += fmt::format(",\"at\":{}", r.at->time_since_epoch().count());
  out += ",\"userInfo\":{";
  bool first = true;
  for (const auto& [key, value] : r.userInfo) {
    if (!first) out += ',';
    first = false;
    quote(out, key);
    out += ':';
    // The three forms a value can take map to three JSON types (string, integer, array of
    // strings), which is how decodeEntry() tells them apart without a type tag.
    if (const auto* text = std::get_if<std::string>(&value)) {
      quote(out, *text);
    } else if (const auto* number = std::get_if<std::int64_t>(&value)) {
      out += std::to_string(*number);
    } else {
      out += '[';
      const auto& list = std::get<std::vector<std::string>>(value);
      for (std::size_t i = 0; i < list.size(); ++i) {
        if (i) out += ',';
        quote(out, list[i]);
      }
      out += ']';
    }
  }
  out += "}}";
}

// A missing key and a value of another type both end in false, since simdjson carries the lookup
// error through to get(). The view points into the parser's memory, so the text is copied out.
bool text(simdjson::dom::object object, const char* key, std::string& out) {
  std::string_view value;
  if (object[key].get_string().get(value) != simdjson::SUCCESS) return false;
  out = std::string(value);
  return true;
}

// Accepts an entry whole or not at all: a missing or mistyped field gives nullopt, except for at,
// which is optional here and checked per group by the caller.
std::optional<NotificationEntry> decodeEntry(simdjson::dom::element element) {
  simdjson::dom::object object;
  if (element.get_object().get(object) != simdjson::SUCCESS) return std::nullopt;
  NotificationEntry entry;
  NotificationRequest& r = entry.request;
  // Read at 64 bits and then compared with UINT32_MAX, so that 4294967296 is refused instead of
  // being cut to 0 by the cast.
  std::uint64_t serverId = 0;
  std::int64_t postedAt = 0;
  bool sound = false, active = true;
  if (!text(object, "identifier", r.identifier) || !text(object, "title", r.title) || !text(object, "body", r.body) ||
      !text(object, "category", r.category) || !text(object, "thread", r.thread) ||
      object["serverId"].get_uint64().get(serverId) != simdjson::SUCCESS || serverId > UINT32_MAX ||
      object["postedAt"].get_int64().get(postedAt) != simdjson::SUCCESS ||
      object["sound"].get_bool().get(sound) != simdjson::SUCCESS ||
      object["active"].get_bool().get(active) != simdjson::SUCCESS)
    return std::nullopt;
  entry.serverId = static_cast<std::uint32_t>(serverId);
  entry.postedAt = std::chrono::system_clock::time_point(std::chrono::milliseconds(postedAt));
  r.sound = sound;
  r.interruption = active ? NotificationInterruption::active : NotificationInterruption::passive;
  std::int64_t at = 0;
  if (object["at"].get_int64().get(at) == simdjson::SUCCESS) r.at = std::chrono::sys_seconds(std::chrono::seconds(at));
  simdjson::dom::object info;
  if (object["userInfo"].get_object().get(info) != simdjson::SUCCESS) return std::nullopt;
  // The JSON type picks the stored type. A boolean, null, fraction such as 1.5, nested object or
  // list holding a non-string refuses the whole entry. If a key appears twice, the later value
  // stays.
  for (auto field : info) {
    std::string key(field.key);
    std::string_view value;
    std::int64_t number = 0;
    simdjson::dom::array list;
    if (field.value.get_string().get(value) == simdjson::SUCCESS) {
      r.userInfo[key] = std::string(value);
    } else if (field.value.get_int64().get(number) == simdjson::SUCCESS) {
      r.userInfo[key] = number;
    } else if (field.value.get_array().get(list) == simdjson::SUCCESS) {
      std::vector<std::string> texts;
      for (auto item : list) {
        if (item.get_string().get(value) != simdjson::SUCCESS) return std::nullopt;
        texts.emplace_back(value);
      }
      r.userInfo[key] = std::move(texts);
    } else {
      return std::nullopt;
    }
  }
  return entry;
}

// Gives a UTC time such as 19700101T000000Z for the epoch, without colons, for use in a file name.
// Those 16 characters and the terminator fit the buffer.
std::string utcStamp(std::chrono::system_clock::time_point t) {
  std::time_t seconds = std::chrono::system_clock::to_time_t(t);
  std::tm parts{};
  ::gmtime_r(&seconds, &parts);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%SZ", &parts);
  return buffer;
}

// Held while the file is read or replaced, so two processes never interleave. Taken without
// waiting: `busy` tells that another process holds it.
class FileLock {
 public:
  // Ends in one of three states: locked, busy, or neither when the lock file could not be opened
  // or flock failed for another reason. Callers ask only for busy(), so in the last state they go
  // on without a lock.
  explicit FileLock(const std::filesystem::path& file) {
    std::string lock = file.string() + ".lock";
    // A regular file only: a FIFO or folder in the lock's place is left alone, unlocked.
    fd_ = openRegularForWriting(lock, InPlace::append, 0600).fd;
    if (fd_ < 0) return;
    int taken = -1;
    // A signal can interrupt the call, so EINTR tries again; LOCK_NB makes a lock held elsewhere
    // return at once with EWOULDBLOCK.
    do taken = ::flock(fd_, LOCK_EX | LOCK_NB);
    while (taken != 0 && errno == EINTR);
    busy_ = taken != 0 && errno == EWOULDBLOCK;
  }
  // Closing the descriptor also releases the flock. The lock file itself stays on disk.
  ~FileLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  // A copy would close the same descriptor twice.
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  bool busy() const { return busy_; }

 private:
  int fd_ = -1;
  bool busy_ = false;
};

// The lock's name for log lines; it must stay the same as the one FileLock builds for itself.
std::string lockOf(const std::filesystem::path& file) { return file.string() + ".lock"; }

}  // namespace

// An empty record gives {"version":1,"busId":"","server":"","shown":[],"scheduled":[]} and a
// newline. Both groups are written even when empty, because decoding refuses a record that lacks
// one.
std::string encodeNotificationRecord(const NotificationRecord& record) {
  std::string out = "{\"version\":1,\"busId\":";
  quote(out, record.busId);
  out += ",\"server\":";
  quote(out, record.server);
  for (const char* group : {"shown", "scheduled"}) {
    const auto& entries = std::string_view(group) == "shown" ? record.shown : record.scheduled;
    out += fmt::format(",\"{}\":[", group);
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (i) out += ',';
      encodeEntry(out, entries[i]);
    }
    out += ']';
  }
  out += "}\n";
  return out;
}

// One bad entry or a version other than 1 refuses the whole record, and load() then sets the file
// aside. A change to the format therefore has to keep older files in mind.
std::optional<NotificationRecord> decodeNotificationRecord(std::string_view json) {
  // The elements below refer to memory owned by the parser, so it must outlive them. simdjson
  // reads a little past the end of its input, hence the padded copy.
  simdjson::dom::parser parser;
  simdjson::padded_string padded(json);
  simdjson::dom::element root;
  if (parser.parse(padded).get(root) != simdjson::SUCCESS) return std::nullopt;
  simdjson::dom::object object;
  std::int64_t version = 0;
  NotificationRecord record;
  if (root.get_object().get(object) != simdjson::SUCCESS ||
      object["version"].get_int64().get(version) != simdjson::SUCCESS || version != 1 ||
      !text(object, "busId", record.busId) || !text(object, "server", record.server))
    return std::nullopt;
  for (const char* group : {"shown", "scheduled"}) {
    simdjson::dom::array list;
    if (object[group].get_array().get(list) != simdjson::SUCCESS) return std::nullopt;
    for (auto item : list) {
      auto entry = decodeEntry(item);
      if (!entry) return std::nullopt;
      // Each group has its own condition: a shown entry needs a nonzero serverId, a scheduled one
      // needs a time.
      if (std::string_view(group) == "shown" ? entry->serverId == 0 : !entry->request.at) return std::nullopt;
      (std::string_view(group) == "shown" ? record.shown : record.scheduled).push_back(std::move(*entry));
    }
  }
  return record;
}

NotificationRecordFile::NotificationRecordFile(std::filesystem::path file, Clock now)
    : file_(std::move(file)), now_(std::move(now)) {
  // Calling an empty std::function throws, so a missing clock is replaced here. The clock is used
  // for the stamp in a set-aside file's name.
  if (!now_) now_ = [] { return std::chrono::system_clock::now(); };
}

// After flush(), kept_ still holds text only if the lock was busy, because write() clears it once
// it has tried to write.
NotificationRecordFile::~NotificationRecordFile() {
  flush();
  if (!kept_) return;
  recordLog().error(fmt::format("the notification record's last change was not written to {}: {} is still held by "
                                "another process",
                                file_.string(), lockOf(file_)));
}

// The lock lives until the function returns, so when it was obtained it also covers the renaming
// of an unreadable file. A missing folder ends the call early, before a lock file is attempted.
NotificationRecord NotificationRecordFile::load() {
  std::error_code ec;
  if (file_.empty() || !std::filesystem::exists(file_.parent_path(), ec)) return {};
  // The record is only ever replaced whole, by a rename: read without the lock, it is still one
  // whole version.
  FileLock lock(file_);
  if (lock.busy()) {
    recordLog().notice(fmt::format("{} is held by another process; reading the notification record without it",
                                   lockOf(file_)));
  }
  auto file = readRegularFile(file_);
  // Set anew whenever the path is read, so a later load() that finds a regular file allows saving
  // again.
  notRegular_ = file.status == FileRead::notRegular;
  switch (file.status) {
    case FileRead::missing: return {};
    case FileRead::notRegular:
      recordLog().error(fmt::format("{} is not a regular file; not reading or writing it", file_.string()));
      return {};
    case FileRead::read:
      // Content that does not decode leaves the switch like a file that is too large or failed to
      // read, and is set aside below.
      if (auto record = decodeNotificationRecord(file.bytes)) return std::move(*record);
      break;
    case FileRead::tooLarge:
    case FileRead::failed: break;
  }
  const std::string stamp = utcStamp(now_());
  // Builds the candidate names: the file's name plus .unreadable- and the stamp, with -2 appended
  // for n = 2, so that two files set aside within one second can both be kept.
  auto aside = setAside(file_, [&](int n) {
    auto name = file_;
    name += ".unreadable-" + stamp + (n > 1 ? "-" + std::to_string(n) : std::string());
    return name;
  });
  if (!aside) {
    // Kept where it is: writing over it would lose it.
    notRegular_ = true;
    recordLog().error("the notification record is unreadable and could not be set aside; not writing it");
    return {};
  }
  // notRegular_ is still false here, so the next save() creates a new file at the old path.
  recordLog().error(fmt::format("the notification record was unreadable; kept it as {} and started empty",
                                aside->filename().string()));
  return {};
}

// The new text replaces kept_ before the lock is tried, so what waits is the newest record and not
// a queue of changes.
bool NotificationRecordFile::save(const NotificationRecord& record) {
  if (file_.empty() || notRegular_) return false;
  kept_ = encodeNotificationRecord(record);
  return write();
}

// The check for kept_ also protects write(), which dereferences it.
bool NotificationRecordFile::flush() { return !kept_ || write(); }

// Needs kept_ to be set. The folder is created first because the lock file lives in it too.
bool NotificationRecordFile::write() {
  auto folder = file_.parent_path();
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  FileLock lock(file_);
  if (lock.busy()) {
    // One notice per busy spell: three saves in a row under a held lock log once, and the next
    // attempt that is not busy resets the flag.
    if (!std::exchange(toldBusy_, true)) {
      recordLog().notice(fmt::format("{} is held by another process; keeping the notification record's change to "
                                     "write once it is free",
                                     lockOf(file_)));
    }
    return false;
  }
  toldBusy_ = false;
  const auto written = writeWholeFile(file_, *kept_, 0600);
  // Cleared whether or not the write succeeded: keeping is for a busy lock, while a failed write
  // is logged and reported as false.
  kept_.reset();
  const bool ok = written.ok();
  if (!ok) recordLog().error(fmt::format("could not write the notification record: {}", describeFileWrite(written)));
  return ok;
}

}  // namespace vorn::platform
