#pragma once
// Where the install flow stands: downloading (with the fraction once the size is known),
// failed (with its message), idle, waiting for a quiet moment, installing.

#include <optional>
#include <string>
#include <string_view>

namespace vorn::services::update {

struct Phase {
  enum class Kind { downloading, failed, idle, waiting, installing };
  Kind kind = Kind::idle;
  std::optional<double> fraction;  // downloading
  std::string message;             // failed

  static Phase downloading(std::optional<double> fraction = std::nullopt) { return {Kind::downloading, fraction, {}}; }
  static Phase failed(std::string message) { return {Kind::failed, std::nullopt, std::move(message)}; }
  static Phase idle() { return {}; }
  static Phase waiting() { return {Kind::waiting, std::nullopt, {}}; }
  static Phase installing() { return {Kind::installing, std::nullopt, {}}; }

  bool operator==(const Phase&) const = default;
};

// The state bridge's name of the case.
constexpr std::string_view wireName(Phase::Kind kind) {
  switch (kind) {
    case Phase::Kind::downloading: return "downloading";
    case Phase::Kind::failed: return "failed";
    case Phase::Kind::idle: return "idle";
    case Phase::Kind::waiting: return "waiting";
    case Phase::Kind::installing: return "installing";
  }
  return "idle";
}

}  // namespace vorn::services::update
