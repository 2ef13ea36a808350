#pragma once
// The install side of the self-update as the checker uses it: where the running copy lies, the
// download, the proof of the downloaded archive, and the hand-over to the swap script.
//
//   if (auto problem = steps.installProblem()) ...                    // before anything else
//   auto archive = co_await steps.downloadDMG(url, [](std::optional<double> f) { ... });
//   co_await steps.verifyIntegrity(archive, {size, sha256});
//   co_await steps.swapAndRelaunch(archive);                            // the script runs; now quit
//
// Failures are UpdateError, whose what() is one short lower-case line; the platform's own
// errors (files, the transport) pass through as they are.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "runtime/task.h"

namespace vorn::services::update {

class UpdateError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What the feed published for the archive.
struct ExpectedArchive {
  std::optional<std::int64_t> size;
  std::optional<std::string> sha256;  // lower-case hex
};

class UpdateInstallSteps {
 public:
  using Progress = std::function<void(std::optional<double> fraction)>;  // on the main executor

  virtual ~UpdateInstallSteps() = default;

  // Why this copy cannot install an update: it does not run where updates go ("copy Vorn onto
  // this computer, then update") or it was built without a release key; none when it can.
  virtual std::optional<std::string> installProblem() = 0;
  // Whether that problem is where this copy runs (the README's words for it), not its key.
  virtual bool misplaced() = 0;
  // The archive at url into the update's private folder; progress as it arrives. Main executor.
  virtual Task<std::filesystem::path> downloadDMG(std::string url, Progress progress) = 0;
  // Proves the archive: signature, size and digest. Main executor.
  virtual Task<void> verifyIntegrity(std::filesystem::path archive, ExpectedArchive expected) = 0;
  // Unpacks, checks the staged tree and starts the swap script; returns once it runs. Main
  // executor (the unpacking runs on the installer's pool).
  virtual Task<void> swapAndRelaunch(std::filesystem::path archive) = 0;
};

}  // namespace vorn::services::update
