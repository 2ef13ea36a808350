#pragma once
// Fetches, proves and installs a signed release of Vorn into the install layout
// (platform/install_layout.h), then hands the swap to a script that outlives the process.
//
//   UpdateInstaller installer(deps);
//   if (auto problem = installer.locationProblem()) fail(*problem);          // before anything
//   auto archive = co_await installer.downloadDMG(url, [](std::optional<double> f) { ... });
//   co_await installer.verifyIntegrity(archive, feed.size, feed.sha256);
//   co_await installer.swapAndRelaunch(archive);  // the script runs; now quit
//
// Failures are UpdateError (one short lower-case line, what() shows it); platform failures
// (TransportError, std::filesystem::filesystem_error) pass through unchanged. Every failure
// after the download started removes the private folder `<root>/.update-<UUID>/` again, so
// the caller only reports it.
//
// Trust: the archive and its signature come over https only. `<url>.sig` holds a statement
// signed with the release key (the shipped setting "VornUpdatePublicKey", an Ed25519 public
// key in base64); nothing is unpacked before the statement is verified and the archive's size
// and SHA-256 match it (and the feed's values, when it published them).
//
// Threads: call the operations from tasks on the main executor; the digest, the unpacking and
// the staged checks run on the injected pool. One install at a time per instance.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/environment.h"
#include "platform/http_transport.h"
#include "platform/install_layout.h"
#include "runtime/clock.h"
#include "runtime/task.h"
#include "runtime/thread_pool.h"
#include "services/update/release_signature.h"
#include "services/update/update_install_steps.h"  // UpdateError

namespace vorn::services::update {

class UpdateInstaller {
 public:
  static constexpr const char* kLocationMessage = "copy Vorn onto this computer, then update";
  static constexpr std::chrono::seconds kIdleTimeout{60};
  static constexpr std::chrono::seconds kTotalLimit{1800};
  static constexpr int kServicePort = 47893;

  // Starts a program detached in a new session (setsid), without waiting. `arguments[0]` is the
  // program; `environment` is added to (and overrides) the process's own. Throws on failure.
  using ProcessStarter =
      std::function<void(const std::vector<std::string>& arguments, const std::map<std::string, std::string>& environment)>;

  struct Deps {
    VornClock* clock = nullptr;
    platform::HttpTransport* transport = nullptr;
    ThreadPool* pool = nullptr;
    platform::InstallLayout layout{"/opt/Vorn"};
    std::filesystem::path executable;  // the running program (/proc/self/exe)
    std::string currentVersion;        // the project version
    std::string currentBuild;          // the build number ("" reads as 0)
    std::string architecture;          // "x86_64" or "arm64" (empty: this build's own)
    std::optional<std::string> publicKey;  // base64 release key; none: installs cannot be proven
    std::filesystem::path supportFolder;   // <support>; the script logs to <support>/logs/update.log
    platform::EnvironmentLookup environment;  // APPIMAGE
    std::function<std::string()> token;       // the local service's token, for the health gate
    ProcessStarter startDetached;
    int pid = 0;                          // the running process
    std::string pidStartTime;             // its start time (field 22 of /proc/<pid>/stat)
    std::string caFile{};                 // tests: the https server's certificate
    int servicePort = kServicePort;       // tests: the port the health gate asks
    std::string_view script{};            // empty: the built-in swap script
  };

  explicit UpdateInstaller(Deps deps);

  // The live dependencies: the root the executable is installed under (<root>/<f>/bin/vorn),
  // else the preferred root; the shipped release key; the support folder; this process.
  static Deps live(VornClock& clock, platform::HttpTransport& transport, ThreadPool& pool,
                   const platform::EnvironmentLookup& env, const std::filesystem::path& executable,
                   std::string currentVersion, std::string currentBuild, std::function<std::string()> token);

  // The live pieces: posix_spawn of /bin/bash-style programs with POSIX_SPAWN_SETSID, and the
  // running process's start time.
  static ProcessStarter liveProcessStarter();
  static std::string ownStartTime();

  // kLocationMessage when the running program is not <root>/<f>/bin/vorn with current naming f,
  // the root is not this user's own and writable only by them, or APPIMAGE is set; else none.
  std::optional<std::string> locationProblem() const;
  // Whether the shipped release key can prove a release at all.
  bool hasReleaseKey() const { return d_.publicKey && decodePublicKey(*d_.publicKey).has_value(); }

  // Downloads the archive (https only, at most 5 redirects, each to https) into a new private
  // 0700 folder <root>/.update-<UUID>/, and its signature from `url` with ".sig" appended to the
  // path (at most 4,096 bytes; a missing one fails later, in verifyIntegrity). `progress` gets
  // the fraction done (0...1, steps of at least 1 % plus the end) or none while the length is
  // unannounced. 60 s without progress or 1800 s in all end it. Gives the archive's path.
  // Errors: "no download URL" (not https), "download failed (HTTP N)", "download incomplete".
  Task<std::filesystem::path> downloadDMG(std::string url, std::function<void(std::optional<double>)> progress);

  // Proves the downloaded archive, in this order: "cannot verify this app's own signature" (no
  // release key), "update signed by an unexpected key", "update failed signature check",
  // "update image does not support <arch>", "download is N bytes, expected M", "download
  // checksum does not match the published build". The feed's size and digest are checked when
  // given, the signed statement's always.
  Task<void> verifyIntegrity(std::filesystem::path archive, std::optional<std::int64_t> expectedSize,
                             std::optional<std::string> expectedSHA256);

  // Unpacks the verified archive into its private folder, checks the staged tree (top folder
  // "Vorn", executable, ELF architecture, runtime markers, build.json newer than the running
  // build and equal to the statement), writes the swap script beside it and starts it with
  // /bin/bash in a new session. Returns once it runs: the caller then quits.
  Task<void> swapAndRelaunch(std::filesystem::path archive);

  // 64 lower-case hex digits; read in 1 MiB chunks. Throws filesystem_error on open or read failure.
  static std::string sha256(const std::filesystem::path& file);
  // The built-in swap script.
  static std::string_view swapScript();
  // `url` with ".sig" appended to its path (before any query or fragment).
  static std::string signatureURL(std::string_view url);
  // Removes a private update folder and everything in it; never fails.
  static void detachQuietly(const std::filesystem::path& folder);

 private:
  // The signature, then the sizes; gives the proven statement. Throws UpdateError.
  ReleaseStatement proveSignature(const std::filesystem::path& archive, std::optional<std::int64_t> expectedSize) const;
  // The staged checks and the script's start, on a pool thread. Throws UpdateError.
  void stageAndStart(const std::filesystem::path& archive, const ReleaseStatement& statement) const;

  Deps d_;
  std::map<std::filesystem::path, ReleaseStatement> verified_;  // archive -> its proven statement
};

}  // namespace vorn::services::update
