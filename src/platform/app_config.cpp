/*
 * Loads two flat JSON objects, one installed with the program and one of the user's, and answers
 * typed lookups over them. load picks the file contents, parse turns them into tables through
 * parseTable, and the getters read those tables without changing them. The tables are kept apart,
 * not merged, which lets origin, userString and shippedString tell where a key came from. Missing,
 * unreadable or malformed input ends as absent keys, not as an error to the caller.
 */
#include "platform/app_config.h"
#include "platform/file_read.h"

#include <simdjson.h>

#include <fstream>
#include <sstream>

#include "platform/paths.h"
#include "runtime/log.h"

namespace vorn::platform {
namespace {

const log::Logger& configLog() {
  static const log::Logger logger("com.vorn.app", "config");
  return logger;
}

// A missing file is normal and stays silent, while a folder, an oversized file or a failed read is
// logged. The caller gets nothing in both cases.
std::optional<std::string> readFile(const std::filesystem::path& path) {
  auto file = readRegularFile(path);
  switch (file.status) {
    case FileRead::read: return std::move(file.bytes);
    case FileRead::missing: return std::nullopt;
    default:
      configLog().error(path.string() + " is " + describeFileRead(file) + "; not read");
      return std::nullopt;
  }
}

// Resolves the kernel's link to the running binary. On failure the empty path makes
// shippedLocations return no candidates, so load goes on without installed values.
std::filesystem::path executableFolder() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  return exe.parent_path();
}

}  // namespace

AppConfig::Table AppConfig::parseTable(std::string_view json, std::string_view what) {
  Table table;
  // load passes a missing file on as empty text, so this returns before the parser could report it
  // as unreadable.
  if (json.empty()) return table;
  simdjson::dom::parser parser;
  // simdjson may read past the end of its input and so needs this padded copy.
  simdjson::padded_string padded(json);
  simdjson::dom::element root;
  simdjson::dom::object object;
  if (parser.parse(padded).get(root) != simdjson::SUCCESS || root.get_object().get(object) != simdjson::SUCCESS) {
    configLog().error(std::string("ignored an unreadable ") + std::string(what) + " configuration file");
    return table;
  }
  for (auto field : object) {
    // Keys and texts are copied because the parser owns the memory they point into and dies with
    // this call. A repeated key keeps its last stored value.
    std::string key(field.key);
    switch (field.value.type()) {
      case simdjson::dom::element_type::STRING:
        table[key] = std::string(std::string_view(field.value));
        break;
      case simdjson::dom::element_type::BOOL:
        table[key] = bool(field.value);
        break;
      case simdjson::dom::element_type::INT64:
      case simdjson::dom::element_type::UINT64:
      case simdjson::dom::element_type::DOUBLE: {
        // Integers become doubles too, so beyond 2^53 they may be rounded: 9007199254740993 is
        // stored as 9007199254740992.
        double number = 0;
        if (field.value.get_double().get(number) == simdjson::SUCCESS) table[key] = number;
        break;
      }
      default:
        break;  // nested values and null are not configuration values
    }
  }
  return table;
}

AppConfig AppConfig::parse(std::string_view shippedJSON, std::string_view userJSON) {
  AppConfig config;
  config.shipped_ = parseTable(shippedJSON, "installed");
  config.user_ = parseTable(userJSON, "user");
  return config;
}

// For /opt/vorn/bin/vorn this gives /opt/vorn/share/vorn/config.json, then
// /opt/vorn/bin/config.json. A bare file name has no parent folder and gives no locations.
std::vector<std::filesystem::path> AppConfig::shippedLocations(const std::filesystem::path& executable) {
  auto folder = executable.empty() ? executableFolder() : executable.parent_path();
  if (folder.empty()) return {};
  return {folder.parent_path() / "share" / "vorn" / "config.json", folder / "config.json"};
}

std::filesystem::path AppConfig::userLocation(const EnvironmentLookup& env) {
  return configFolder(env) / "config.json";
}

AppConfig AppConfig::load(const EnvironmentLookup& env, const std::filesystem::path& executable) {
  std::string shipped;
  // The first location that can be read wins, even when its contents then turn out empty or
  // malformed.
  for (const auto& path : shippedLocations(executable)) {
    if (auto contents = readFile(path)) {
      shipped = std::move(*contents);
      break;
    }
  }
  std::string user = readFile(userLocation(env)).value_or(std::string());
  return parse(shipped, user);
}

const AppConfig& AppConfig::shared() {
  static const AppConfig config = load(processEnvironment());
  return config;
}

std::optional<AppConfig::Value> AppConfig::value(std::string_view key) const {
  // A user value hides the shipped one whatever its kind: with the user's 5 over a shipped text,
  // string finds a number and returns nothing.
  if (auto it = user_.find(key); it != user_.end()) return it->second;
  if (auto it = shipped_.find(key); it != shipped_.end()) return it->second;
  return std::nullopt;
}

std::optional<AppConfig::Origin> AppConfig::origin(std::string_view key) const {
  if (user_.contains(key)) return Origin::user;
  if (shipped_.contains(key)) return Origin::shipped;
  return std::nullopt;
}

std::optional<std::string> AppConfig::string(std::string_view key) const {
  auto v = value(key);
  if (!v) return std::nullopt;
  if (auto* s = std::get_if<std::string>(&*v)) return *s;
  return std::nullopt;
}

std::optional<std::string> AppConfig::userString(std::string_view key) const {
  auto it = user_.find(key);
  if (it == user_.end()) return std::nullopt;
  if (auto* s = std::get_if<std::string>(&it->second)) return *s;
  return std::nullopt;
}

std::optional<std::string> AppConfig::shippedString(std::string_view key) const {
  if (user_.contains(key)) configLog().notice("ignoring the user's " + std::string(key) + "; only the installed value counts");
  auto it = shipped_.find(key);
  if (it == shipped_.end()) return std::nullopt;
  if (auto* s = std::get_if<std::string>(&it->second)) return *s;
  return std::nullopt;
}

std::optional<bool> AppConfig::boolean(std::string_view key) const {
  auto v = value(key);
  if (!v) return std::nullopt;
  if (auto* b = std::get_if<bool>(&*v)) return *b;
  return std::nullopt;
}

std::optional<double> AppConfig::number(std::string_view key) const {
  auto v = value(key);
  if (!v) return std::nullopt;
  if (auto* d = std::get_if<double>(&*v)) return *d;
  return std::nullopt;
}

}  // namespace vorn::platform
