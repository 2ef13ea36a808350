#pragma once
// A store of small secrets (the desktop's keyring), one item per service and account.
// Implementations never prompt the user and never unlock anything: a locked, missing or
// unreachable store reads as "no item" and refuses additions.

#include <optional>
#include <string>
#include <string_view>

namespace vorn::platform {

enum class SecretAddResult { stored, alreadyThere, refused };

class SecretStore {
 public:
  virtual ~SecretStore() = default;

  // The item's secret bytes; nothing when absent, locked or the store is unavailable.
  virtual std::optional<std::string> find(std::string_view service, std::string_view account) = 0;
  // Adds the item unless one exists for the service and account.
  virtual SecretAddResult add(std::string_view service, std::string_view account, std::string_view label,
                              std::string_view secret) = 0;
};

// A store that holds nothing and refuses everything (no keyring on this computer).
class UnavailableSecretStore final : public SecretStore {
 public:
  std::optional<std::string> find(std::string_view, std::string_view) override { return std::nullopt; }
  SecretAddResult add(std::string_view, std::string_view, std::string_view, std::string_view) override {
    return SecretAddResult::refused;
  }
};

}  // namespace vorn::platform
