#pragma once
// The application's installed configuration (what the other desktop system keeps in the
// bundle's property list): a JSON object of keys to texts, numbers or booleans.
//
//   shipped: <prefix>/share/vorn/config.json (the executable in <prefix>/bin), else
//            config.json beside the executable
//   user:    <configFolder>/config.json, whose keys override the shipped ones
//
//   const AppConfig& config = AppConfig::shared();
//   auto proxy = config.string("VornProxyBaseURL");
//   auto token = config.userString("VornHTTPToken");   // only what the user configured
//
// A missing file is empty; an unreadable or malformed one is ignored with a log line.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/environment.h"

namespace vorn::platform {

class AppConfig {
 public:
  enum class Origin { shipped, user };
  using Value = std::variant<std::string, double, bool>;

  AppConfig() = default;

  // From the two files' contents (either may be empty).
  static AppConfig parse(std::string_view shippedJSON, std::string_view userJSON);
  // From the installed file and the user's file; the installed one beside `executable` (this
  // process's own when empty).
  static AppConfig load(const EnvironmentLookup& env, const std::filesystem::path& executable = {});
  // The process's configuration, loaded once from the process environment.
  static const AppConfig& shared();

  static std::vector<std::filesystem::path> shippedLocations(const std::filesystem::path& executable = {});
  static std::filesystem::path userLocation(const EnvironmentLookup& env);

  // The user's value when the user file has the key, else the shipped one.
  std::optional<Value> value(std::string_view key) const;
  std::optional<Origin> origin(std::string_view key) const;
  // Text values only; other kinds give nothing.
  std::optional<std::string> string(std::string_view key) const;
  // A text value from the user's own file only.
  std::optional<std::string> userString(std::string_view key) const;
  // A text value from the shipped file only, whatever the user's file says (a user value of
  // that key is ignored with a log line). For values the user must not replace.
  std::optional<std::string> shippedString(std::string_view key) const;
  std::optional<bool> boolean(std::string_view key) const;
  std::optional<double> number(std::string_view key) const;

 private:
  using Table = std::map<std::string, Value, std::less<>>;
  static Table parseTable(std::string_view json, std::string_view what);

  Table shipped_;
  Table user_;
};

}  // namespace vorn::platform
