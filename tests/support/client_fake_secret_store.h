/*
 * Keeps secrets in a map keyed by service and account, behind switches that make lookups come back
 * empty or additions fail. put() and stored() go around the switches and counters, so a test can
 * prepare and inspect the contents even while the store is unavailable. The mutex covers the map,
 * the label and the counting, but the public fields are read and set by tests without it, so touch
 * them only while no other thread is using the store.
 */
#pragma once
// An in-memory SecretStore with switchable failures, for tests of the token rules.

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "platform/secret_store.h"

namespace vorn::testing {

class FakeSecretStore final : public platform::SecretStore {
 public:
  bool available = true;           // false: finds nothing, refuses additions
  bool refuseAdd = false;          // refuses additions only
  bool reportDuplicateOnAdd = false;  // answers "already there" without storing
  // Both counters count attempts, including those that find nothing or are refused.
  int finds = 0;
  int adds = 0;

  // Overwrites an existing secret, unlike add(), and leaves the last label alone.
  void put(std::string service, std::string account, std::string secret) {
    std::lock_guard lock(mutex_);
    items_[{std::move(service), std::move(account)}] = std::move(secret);
  }
  std::optional<std::string> stored(const std::string& service, const std::string& account) const {
    std::lock_guard lock(mutex_);
    auto it = items_.find({service, account});
    if (it == items_.end()) return std::nullopt;
    return it->second;
  }
  std::string lastLabel() const {
    std::lock_guard lock(mutex_);
    return label_;
  }

  std::optional<std::string> find(std::string_view service, std::string_view account) override {
    std::lock_guard lock(mutex_);
    ++finds;
    if (!available) return std::nullopt;
    auto it = items_.find({std::string(service), std::string(account)});
    if (it == items_.end()) return std::nullopt;
    return it->second;
  }
  platform::SecretAddResult add(std::string_view service, std::string_view account, std::string_view label,
                                std::string_view secret) override {
    std::lock_guard lock(mutex_);
    ++adds;
    // Refusal is checked first, so an unavailable store answers refused even when
    // reportDuplicateOnAdd is set.
    if (!available || refuseAdd) return platform::SecretAddResult::refused;
    if (reportDuplicateOnAdd) return platform::SecretAddResult::alreadyThere;
    auto key = std::make_pair(std::string(service), std::string(account));
    if (items_.contains(key)) return platform::SecretAddResult::alreadyThere;
    items_[key] = std::string(secret);
    // Set only when a secret is really stored; a refused or duplicate addition keeps the earlier
    // label.
    label_ = std::string(label);
    return platform::SecretAddResult::stored;
  }

 private:
  mutable std::mutex mutex_;
  std::map<std::pair<std::string, std::string>, std::string> items_;
  std::string label_;
};

}  // namespace vorn::testing
