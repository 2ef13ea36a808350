/*
 * Adapts the UpdateInstallSteps interface to one owned UpdateInstaller. The steps forward to it,
 * and a missing release key stops the download before it starts.
 */
#pragma once
// The checker's install steps carried out by the real installer.

#include <memory>
#include <utility>

#include "services/update/update_install_steps.h"
#include "services/update/update_installer.h"

namespace vorn::services::update {

class InstallerSteps final : public UpdateInstallSteps {
 public:
  explicit InstallerSteps(UpdateInstaller::Deps deps) : installer_(std::move(deps)) {}

  std::optional<std::string> installProblem() override {
    // The location is reported before the key, so when both are wrong the caller sees only the
    // location.
    if (auto problem = installer_.locationProblem()) return problem;
    if (!installer_.hasReleaseKey()) return std::string("cannot verify this app's own signature");
    return std::nullopt;
  }
  bool misplaced() override { return installer_.locationProblem().has_value(); }
  // Without a release key nothing could be proven: nothing is downloaded either.
  Task<std::filesystem::path> downloadDMG(std::string url, Progress progress) override {
    // This is a plain function, not a coroutine: the error is thrown by the call itself, before a
    // Task exists to await.
    if (!installer_.hasReleaseKey()) throw UpdateError("cannot verify this app's own signature");
    return installer_.downloadDMG(std::move(url), std::move(progress));
  }
  Task<void> verifyIntegrity(std::filesystem::path archive, ExpectedArchive expected) override {
    return installer_.verifyIntegrity(std::move(archive), std::move(expected.size), std::move(expected.sha256));
  }
  Task<void> swapAndRelaunch(std::filesystem::path archive) override {
    return installer_.swapAndRelaunch(std::move(archive));
  }

  // The reference is valid only as long as this object lives.
  UpdateInstaller& installer() { return installer_; }

 private:
  UpdateInstaller installer_;
};

}  // namespace vorn::services::update
