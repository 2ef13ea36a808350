#pragma once
// The load state every store keeps: idle, loading, loaded, or failed with the client error.
//
//   phase = LoadPhase::loading();
//   phase = LoadPhase::failed(VornClientError::from(std::current_exception()));

#include <optional>
#include <utility>

#include "client/vorn_client_error.h"

namespace vorn::state {

struct LoadPhase {
  enum class Kind { idle, loading, loaded, failed };
  Kind kind = Kind::idle;
  std::optional<client::VornClientError> error;  // failed only

  static LoadPhase idle() { return {}; }
  static LoadPhase loading() { return {Kind::loading, std::nullopt}; }
  static LoadPhase loaded() { return {Kind::loaded, std::nullopt}; }
  static LoadPhase failed(client::VornClientError e) { return {Kind::failed, std::move(e)}; }
  bool operator==(const LoadPhase&) const = default;
};

}  // namespace vorn::state
