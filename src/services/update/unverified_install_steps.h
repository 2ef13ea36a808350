#pragma once
// The install steps of a build that cannot prove a release: the feed is still read and reported,
// and no install is ever begun.

#include "services/update/update_install_steps.h"

namespace vorn::services::update {

class UnverifiedInstallSteps final : public UpdateInstallSteps {
 public:
  static constexpr const char* message = "cannot verify this app's own signature";

  std::optional<std::string> installProblem() override { return std::string(message); }
  bool misplaced() override { return false; }
  Task<std::filesystem::path> downloadDMG(std::string, Progress) override {
    throw UpdateError(message);
    co_return std::filesystem::path();
  }
  Task<void> verifyIntegrity(std::filesystem::path, ExpectedArchive) override {
    throw UpdateError(message);
    co_return;
  }
  Task<void> swapAndRelaunch(std::filesystem::path) override {
    throw UpdateError(message);
    co_return;
  }
};

}  // namespace vorn::services::update
