/*
 * Turns typed values into JSON text and back, and builds two key-value stores on a map guarded by
 * one mutex per store. The file-backed store parses its file once, in the constructor, and from
 * then on answers lookups from memory; each change updates the map first and then rewrites the
 * whole file from it. The writing and reading halves mirror each other, so a change to the form of
 * a date, data or wrapped dictionary has to be made in both. Loading also decides whether the
 * store may write at all: when the existing file could neither be read nor kept under another
 * name, later changes stay in memory only.
 */
#include "platform/user_defaults.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>
#include <simdjson.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <ctime>

#include "platform/file_read.h"
#include "platform/file_write.h"
#include "platform/paths.h"
#include "runtime/log.h"

namespace vorn::platform {
namespace {

// The logger is built at the first call and then shared; initialisation of a function-local static
// is thread-safe, so no start-up order between files matters.
const log::Logger& defaultsLog() {
  static const log::Logger logger("com.vorn.app", "defaults");
  return logger;
}

// Walks arrays and dictionaries recursively, so one NaN or infinity deep inside a nested value is
// enough to refuse all of it. Kinds that hold no double fall through to true, as do empty
// containers.
bool allFinite(const DefaultsValue& value) {
  if (const double* number = value.get<double>()) return std::isfinite(*number);
  if (const auto* array = value.get<DefaultsArray>()) {
    for (const auto& element : *array) {
      if (!allFinite(element)) return false;
    }
  }
  if (const auto* dictionary = value.get<DefaultsDictionary>()) {
    for (const auto& [key, element] : *dictionary) {
      if (!allFinite(element)) return false;
    }
  }
  return true;
}

// Both stores call this before they take their lock or touch the map, so a refused value leaves
// the earlier one in place. JSON has no spelling for NaN or infinity: writing one would make the
// whole file fail to parse at the next load, not just this key.
bool acceptable(std::string_view key, const DefaultsValue& value) {
  if (allFinite(value)) return true;
  defaultsLog().error(fmt::format("refused a value for {} that holds a number that is not finite", key));
  return false;
}

// ---- Base64 (standard alphabet, padded) ----

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string base64Encode(std::string_view bytes) {
  std::string out;
  // Each started group of three bytes takes four characters: 4 bytes give (4 + 2) / 3 * 4 = 8.
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    // The casts through unsigned char matter where char is signed: a byte of 0x80 or more would
    // otherwise sign-extend and overwrite the other bytes' bits in n.
    auto n = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16 |
             static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8 |
             static_cast<unsigned char>(bytes[i + 2]);
    out += kBase64[n >> 18];
    out += kBase64[(n >> 12) & 63];
    out += kBase64[(n >> 6) & 63];
    out += kBase64[n & 63];
  }
  // One or two bytes remain. They are placed at the top of the 24 bits as if zeros followed, and
  // padding replaces the characters that carry no data: "Ma" gives "TWE=", "M" gives "TQ==".
  if (std::size_t rest = bytes.size() - i; rest > 0) {
    std::uint32_t n = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
    if (rest == 2) n |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
    out += kBase64[n >> 18];
    out += kBase64[(n >> 12) & 63];
    out += rest == 2 ? kBase64[(n >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

// Accepts only whole groups of four, with no line breaks or spaces. Empty text decodes to empty
// bytes, which is a value and differs from the nullopt given for malformed text.
std::optional<std::string> base64Decode(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  auto digit = [](char c) -> int {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
  };
  std::string out;
  out.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    bool last = i + 4 == text.size();
    int pad = 0;
    // Padding counts only in the last group and only at its end; an '=' anywhere else reaches
    // digit(), gets -1 and fails the decode. The padded places count as 0, so "TWE=" has pad 1,
    // yields n = 0x4D6100 and puts out the two bytes 0x4D and 0x61.
    if (last && text[i + 3] == '=') pad = text[i + 2] == '=' ? 2 : 1;
    std::uint32_t n = 0;
    for (int j = 0; j < 4; ++j) {
      char c = text[i + static_cast<std::size_t>(j)];
      int d = j >= 4 - pad ? 0 : digit(c);
      if (d < 0) return std::nullopt;
      n = n << 6 | static_cast<std::uint32_t>(d);
    }
    out += static_cast<char>(n >> 16);
    if (pad < 2) out += static_cast<char>((n >> 8) & 0xFF);
    if (pad < 1) out += static_cast<char>(n & 0xFF);
  }
  return out;
}

// ---- Writing ----

void writeString(std::string& out, std::string_view text) {
  out += '"';
  for (char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        // JSON forbids raw control characters inside a string. The cast keeps bytes of 0x80 and
        // above, which are negative where char is signed, out of this branch, so UTF-8 text passes
        // through unchanged.
        if (static_cast<unsigned char>(c) < 0x20) {
          out += fmt::format("\\u{:04x}", static_cast<unsigned>(static_cast<unsigned char>(c)));
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

void writeValue(std::string& out, const DefaultsValue& value, int depth);

// Writes plain braces with no "$dict" wrapping; that is left to writeValue, which knows the
// dictionary is nested. The map iterates in key order, so equal contents give equal text. Depth
// only sets the indentation, two spaces a level.
void writeObject(std::string& out, const DefaultsDictionary& dictionary, int depth) {
  if (dictionary.empty()) {
    out += "{}";
    return;
  }
  std::string indent(static_cast<std::size_t>(depth + 1) * 2, ' ');
  out += "{\n";
  bool first = true;
  for (const auto& [key, element] : dictionary) {
    if (!first) out += ",\n";
    first = false;
    out += indent;
    writeString(out, key);
    out += ": ";
    writeValue(out, element, depth + 1);
  }
  out += '\n';
  out.append(static_cast<std::size_t>(depth) * 2, ' ');
  out += '}';
}

void writeValue(std::string& out, const DefaultsValue& value, int depth) {
  std::visit(
      [&](const auto& held) {
        using T = std::decay_t<decltype(held)>;
        if constexpr (std::is_same_v<T, bool>) {
          out += held ? "true" : "false";
        } else if constexpr (std::is_same_v<T, double>) {
          out += fmt::format("{}", held);
        } else if constexpr (std::is_same_v<T, std::string>) {
          writeString(out, held);
        } else if constexpr (std::is_same_v<T, DefaultsDate>) {
          // Written as an integer count and never as a double, because a present-day nanosecond
          // count is beyond the 53 bits a double holds exactly. The reader asks for an int64 in
          // turn.
          auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(held.time_since_epoch()).count();
          out += fmt::format("{{\"$date\": {}}}", ns);
        } else if constexpr (std::is_same_v<T, DefaultsData>) {
          out += "{\"$data\": ";
          writeString(out, base64Encode(held.bytes));
          out += '}';
        } else if constexpr (std::is_same_v<T, DefaultsArray>) {
          out += '[';
          for (std::size_t i = 0; i < held.size(); ++i) {
            if (i > 0) out += ", ";
            writeValue(out, held[i], depth + 1);
          }
          out += ']';
        } else {
          // Without the wrapper, a user's dictionary {"$date": 5} would read back as a date. It is
          // written as {"$dict": {"$date": 5}} instead. With two or more keys no confusion is
          // possible, since the reader looks for a tag only in one-key objects.
          bool wrap = held.size() == 1 && held.begin()->first.starts_with('$');
          if (wrap) out += "{\"$dict\": ";
          writeObject(out, held, depth);
          if (wrap) out += '}';
        }
      },
      value.storage());
}

// ---- Reading ----

// The key paths of the entries a lenient read left out, in file order.
using Dropped = std::vector<std::string>;

// Strict (dropped null): any entry that does not read fails the object. Lenient: such an entry
// of a dictionary is left out alone and its key path noted; an array still reads whole or not at
// all, since its elements' places may matter.
std::optional<DefaultsDictionary> readObject(simdjson::dom::object object, Dropped* dropped = nullptr,
                                             const std::string& path = {});

std::optional<DefaultsValue> readValue(simdjson::dom::element element, Dropped* dropped, const std::string& path);

std::optional<DefaultsDictionary> readObject(simdjson::dom::object object, Dropped* dropped,
                                             const std::string& path) {
  DefaultsDictionary dictionary;
  for (auto field : object) {
    std::string key(field.key);
    // The path is used for reporting only: key "b" inside "a" becomes "a / b". The dictionary
    // itself is filled under the bare key.
    std::string at = path.empty() ? key : path + " / " + key;
    auto value = readValue(field.value, dropped, at);
    if (!value) {
      if (!dropped) return std::nullopt;
      dropped->push_back(std::move(at));
      continue;
    }
    // If the text repeats a key, the last readable value wins.
    dictionary.insert_or_assign(std::move(key), std::move(*value));
  }
  return dictionary;
}

// Returns nullopt for a value that cannot be represented, and leaves it to the enclosing object to
// drop the entry or fail. A null always counts as unreadable, as the store has no kind for it.
std::optional<DefaultsValue> readValue(simdjson::dom::element element, Dropped* dropped, const std::string& path) {
  switch (element.type()) {
    case simdjson::dom::element_type::BOOL: return DefaultsValue(bool(element));
    case simdjson::dom::element_type::INT64:
    case simdjson::dom::element_type::UINT64:
    case simdjson::dom::element_type::DOUBLE: {
      // The parser reports 3 and 3.5 as different types, but the store has a single number kind,
      // so all three cases end as a double.
      double number = 0;
      if (element.get_double().get(number) != simdjson::SUCCESS) return std::nullopt;
      return DefaultsValue(number);
    }
    case simdjson::dom::element_type::STRING: return DefaultsValue(std::string(std::string_view(element)));
    case simdjson::dom::element_type::ARRAY: {
      DefaultsArray array;
      for (auto item : simdjson::dom::array(element)) {
        // Passing null makes everything below the array strict, even in a lenient read. In {"a":
        // [1, null]} the whole of "a" is dropped and reported, rather than shortened to [1].
        auto value = readValue(item, nullptr, path);
        if (!value) return std::nullopt;
        array.push_back(std::move(*value));
      }
      return DefaultsValue(std::move(array));
    }
    case simdjson::dom::element_type::OBJECT: {
      simdjson::dom::object object(element);
      // Only a one-key object can be a tag, matching the writer's rule; {"$date": 1, "x": 2} reads
      // as an ordinary dictionary.
      if (object.size() == 1) {
        auto field = *object.begin();
        std::string_view tag = field.key;
        if (tag == "$date") {
          std::int64_t ns = 0;
          if (field.value.get_int64().get(ns) != simdjson::SUCCESS) return std::nullopt;
          return DefaultsValue(DefaultsDate(
              std::chrono::duration_cast<DefaultsDate::duration>(std::chrono::nanoseconds(ns))));
        }
        if (tag == "$data") {
          std::string_view text;
          if (field.value.get_string().get(text) != simdjson::SUCCESS) return std::nullopt;
          auto bytes = base64Decode(text);
          if (!bytes) return std::nullopt;
          return DefaultsValue(DefaultsData{std::move(*bytes)});
        }
        if (tag == "$dict") {
          simdjson::dom::object inner;
          if (field.value.get_object().get(inner) != simdjson::SUCCESS) return std::nullopt;
          // Calls readObject directly, so the inner object is not tested for a tag again and its
          // "$" key survives as a plain key. The path is passed on unchanged, which keeps the
          // wrapper out of reported key paths.
          auto dictionary = readObject(inner, dropped, path);
          if (!dictionary) return std::nullopt;
          return DefaultsValue(std::move(*dictionary));
        }
        if (tag.starts_with('$')) return std::nullopt;  // a tag this store never writes
      }
      auto dictionary = readObject(object, dropped, path);
      if (!dictionary) return std::nullopt;
      return DefaultsValue(std::move(*dictionary));
    }
    default: return std::nullopt;  // null
  }
}

// The file's top-level object (see readObject for `dropped`).
std::optional<DefaultsDictionary> readFile(std::string_view json, Dropped* dropped) {
  // The parsed elements point into memory the parser owns, and simdjson needs spare bytes after
  // the text, hence the padded copy. readObject copies keys and texts into the result, which may
  // therefore outlive both.
  simdjson::dom::parser parser;
  simdjson::padded_string padded(json);
  simdjson::dom::element root;
  simdjson::dom::object object;
  if (parser.parse(padded).get(root) != simdjson::SUCCESS) return std::nullopt;
  if (root.get_object().get(object) != simdjson::SUCCESS) return std::nullopt;
  // The top level goes straight to readObject, just as encode uses writeObject, so a store whose
  // single key starts with "$" is not mistaken for a tagged value.
  return readObject(object, dropped);
}

// Whole seconds in UTC without colons or spaces, fit for a file name; the epoch gives
// 19700101T000000Z. Two calls in the same second give the same stamp, which is why setAside adds
// numbers.
std::string utcStamp(std::chrono::system_clock::time_point when) {
  std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  std::tm parts{};
  gmtime_r(&seconds, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
  return text;
}

// mkdir -p with mode 0700 for the folders it creates.
bool makeFolders(const std::filesystem::path& folder) {
  std::error_code ec;
  if (std::filesystem::is_directory(folder, ec)) return true;
  // Parents are made first. The comparison with the folder itself ends the recursion at the root,
  // whose parent is the root.
  if (folder.has_parent_path() && folder.parent_path() != folder && !makeFolders(folder.parent_path())) return false;
  // EEXIST can mean that another process made the folder in the meantime, or that something other
  // than a folder has the name; the second is_directory tells them apart.
  if (::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST) return std::filesystem::is_directory(folder, ec);
  return false;
}

// Keeps the file (or, given its bytes, a copy of them) as <file>.corrupt-<stamp>, or the first of
// "-2", "-3", ... that does not exist yet: an earlier set-aside file is never replaced.
std::optional<std::filesystem::path> setAside(const std::filesystem::path& file, const std::string& stamp,
                                              const std::optional<std::string>& copyOf) {
  return platform::setAside(
      file,
      [&](int n) {
        // Appending with += extends the file name rather than adding a path component, so the kept
        // file stays in the same folder. The first name has no number; n = 2 ends in "-2".
        auto aside = file;
        aside += ".corrupt-" + stamp + (n > 1 ? "-" + std::to_string(n) : std::string());
        return aside;
      },
      copyOf);
}

}  // namespace

// ---- MemoryUserDefaults ----

std::optional<DefaultsValue> MemoryUserDefaults::value(std::string_view key) const {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  // The value is copied while the lock is held, so the caller never holds a reference into the map
  // that a later set or remove could invalidate.
  return it->second;
}

bool MemoryUserDefaults::set(std::string_view key, DefaultsValue value) {
  if (!acceptable(key, value)) return false;
  std::lock_guard lock(mutex_);
  values_.insert_or_assign(std::string(key), std::move(value));
  return true;
}

void MemoryUserDefaults::remove(std::string_view key) {
  std::lock_guard lock(mutex_);
  if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
}

std::vector<std::string> MemoryUserDefaults::keys() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  for (const auto& entry : values_) out.push_back(entry.first);
  return out;
}

// ---- FileUserDefaults ----

std::filesystem::path FileUserDefaults::defaultLocation(const EnvironmentLookup& env) {
  return configFolder(env) / "defaults.json";
}

std::string FileUserDefaults::encode(const DefaultsDictionary& values) {
  std::string out;
  writeObject(out, values, 0);
  out += '\n';
  return out;
}

// The null list selects the strict read: one bad value fails the whole text.
std::optional<DefaultsDictionary> FileUserDefaults::decode(std::string_view json) { return readFile(json, nullptr); }

std::optional<FileUserDefaults::DecodedDefaults> FileUserDefaults::decodeLeniently(std::string_view json) {
  DecodedDefaults decoded;
  auto values = readFile(json, &decoded.dropped);
  if (!values) return std::nullopt;
  decoded.values = std::move(*values);
  return decoded;
}

FileUserDefaults::FileUserDefaults(std::filesystem::path file, WallNow wallNow)
    : file_(std::move(file)), wallNow_(std::move(wallNow)) {
  // An empty function would throw when called, so the system clock takes its place. This has to
  // come before load(), which may need a stamp.
  if (!wallNow_) wallNow_ = [] { return std::chrono::system_clock::now(); };
  load();
}

// Runs only from the constructor, before the object can be shared, and so takes no lock. A missing
// file leaves the store empty and writable; the first successful change creates it.
void FileUserDefaults::load() {
  auto file = readRegularFile(file_);
  std::optional<std::string> text;
  switch (file.status) {
    case FileRead::missing: return;
    case FileRead::notRegular:
      defaultsLog().error("the user defaults file is not a regular file; not reading or writing it");
      writable_ = false;
      return;
    case FileRead::failed:
      defaultsLog().error("could not read the user defaults; keeping the file and not writing it");
      writable_ = false;
      return;
    // Leaves text empty, so a file that is too large takes the same route as one that does not
    // parse: it is set aside and the store starts empty.
    case FileRead::tooLarge: break;
    case FileRead::read: text = std::move(file.bytes); break;
  }
  std::optional<DecodedDefaults> decoded;
  if (text) decoded = decodeLeniently(*text);
  if (!decoded) {
    // No bytes are passed, so the file itself is moved away and the next save can create a fresh
    // one. If that fails, writing is turned off, since a save would replace the only copy.
    auto aside = setAside(file_, utcStamp(wallNow_()), std::nullopt);
    if (!aside) {
      defaultsLog().fault("the user defaults file is unreadable and could not be set aside; not writing it");
      writable_ = false;
      return;
    }
    defaultsLog().error(fmt::format("the user defaults file was unreadable; kept it as {} and started empty",
                                    aside->filename().string()));
    return;
  }
  values_ = std::move(decoded->values);
  if (decoded->dropped.empty()) return;
  // The next write leaves the dropped values out: the file as it was is kept beside it.
  for (const auto& key : decoded->dropped) {
    defaultsLog().error(fmt::format("dropped the unreadable value of {} from the user defaults", key));
  }
  // Here the bytes are passed, so a copy is made and the original stays in place. When the copy
  // fails, the values that did read remain usable in memory, but the file is no longer written.
  if (auto copy = setAside(file_, utcStamp(wallNow_()), *text)) {
    defaultsLog().error(fmt::format("kept the user defaults file as it was as {}", copy->filename().string()));
  } else {
    defaultsLog().fault("could not keep a copy of the user defaults file; not writing it");
    writable_ = false;
  }
}

// Expects the caller to hold the mutex, as set and remove do; locking here again would deadlock,
// because std::mutex is not recursive. On failure the map keeps the change, and the next
// successful save writes it along with the rest.
bool FileUserDefaults::save() {
  if (!writable_) return false;
  auto folder = file_.parent_path();
  if (!makeFolders(folder)) {
    defaultsLog().error("could not create the folder of the user defaults");
    return false;
  }
  const auto written = writeWholeFile(file_, encode(values_), 0600);
  if (!written.ok()) {
    defaultsLog().error(fmt::format("could not write the user defaults: {}", describeFileWrite(written)));
    return false;
  }
  // Syncing the folder makes the new directory entry durable, not just the file's contents. It is
  // best effort: if the folder cannot be opened, the save still counts as done.
  if (int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

std::optional<DefaultsValue> FileUserDefaults::value(std::string_view key) const {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

// The lock covers both the map change and the write, so saves within one store cannot interleave.
// A false result means either a refused value, with nothing changed, or a failed write, with the
// new value already visible to value().
bool FileUserDefaults::set(std::string_view key, DefaultsValue value) {
  if (!acceptable(key, value)) return false;
  std::lock_guard lock(mutex_);
  values_.insert_or_assign(std::string(key), std::move(value));
  return save();
}

void FileUserDefaults::remove(std::string_view key) {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  // Removing an absent key returns early and does not rewrite the file.
  if (it == values_.end()) return;
  values_.erase(it);
  save();
}

std::vector<std::string> FileUserDefaults::keys() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  // Names come out in the map's sorted order, as a snapshot that later changes do not affect.
  for (const auto& entry : values_) out.push_back(entry.first);
  return out;
}

}  // namespace vorn::platform
