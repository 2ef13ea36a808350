/*
 * Takes a release URL to a started swap script in three awaited steps, each relying on what the
 * step before left behind. The download leaves the archive and its signature side by side in a
 * fresh private folder. The verification checks both and records the signed statement in verified_
 * under the archive's path. The swap takes that record out again, then unpacks, checks and starts
 * the script on a pool thread. Failures in these steps remove the whole folder before the
 * exception reaches the caller, so a retry starts again from the download.
 */
#include "services/update/update_installer.h"
#include "platform/file_read.h"
#include "platform/file_write.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <openssl/evp.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <memory>
#include <utility>

#include "platform/app_config.h"
#include "platform/net/crypto.h"
#include "platform/paths.h"
#include "runtime/log.h"
#include "runtime/race.h"
#include "services/update/archive_unpacker.h"
#include "services/update/staged_checks.h"
#include "services/update/update_rules.h"
#include "text/ascii.h"

// POSIX leaves this declaration to the program; liveProcessStarter copies the inherited
// environment from it.
extern char** environ;

namespace vorn::services::update {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// The include is expanded inside the initialiser, so the .inc file must consist of string
// literals. They have static storage, which lets Deps::script hold a mere view of them.
constexpr std::string_view kSwapScript =
#include "services/update/swap_and_relaunch.sh.inc"
    ;

// Built on first use; initialisation of a local static is thread-safe, which matters because both
// coroutines and pool threads log here.
const log::Logger& updateLog() {
  static const log::Logger logger("com.vorn.app", "update");
  return logger;
}

// The signature is stored under this name plus ".sig", and proveSignature derives the same name
// from the archive's path.
constexpr const char* kArchiveName = "Vorn-update.tar.zst";

// A build number: decimal digits with an optional sign; none otherwise.
std::optional<long long> buildNumber(std::string_view text) {
  // The sign is taken off by hand because from_chars accepts a leading '-' but rejects '+'.
  std::string_view digits = text;
  if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) digits.remove_prefix(1);
  // Eighteen digits at most stay below the long long limit of about 9.2e18, so the conversion
  // below cannot overflow. A lone "+" or "-" ends here as well.
  if (digits.empty() || digits.size() > 18) return std::nullopt;
  for (char c : digits)
    if (c < '0' || c > '9') return std::nullopt;
  long long n = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), n);
  // The sign is read from text, since digits has lost it; text cannot be empty at this point.
  // "-12" gives -12 and "+12" gives 12.
  return text.front() == '-' ? -n : n;
}

// Nine characters are the least that can work: eight for the scheme and one of a host. The scheme
// is compared without regard to case, and a third slash after it means an empty host, which is
// refused.
bool isHttps(std::string_view url) {
  if (url.size() < 9) return false;
  return text::asciiLower(url.substr(0, 8)) == "https://" && url.size() > 8 && url[8] != '/';
}

// mkdir fails on a name that already exists, even as a symlink, so the folder returned is one this
// call created. Only a name collision is retried, up to four times in all; other errors throw at
// once.
fs::path makePrivateFolder(const fs::path& root) {
  for (int attempt = 0; attempt < 4; ++attempt) {
    fs::path folder = root / (".update-" + platform::crypto::randomUUID());
    if (::mkdir(folder.c_str(), 0700) == 0) {
      ::chmod(folder.c_str(), 0700);
      return folder;
    }
    if (errno != EEXIST) throw fs::filesystem_error("cannot make the update folder", folder, std::error_code(errno, std::generic_category()));
  }
  throw fs::filesystem_error("cannot make the update folder", root, std::make_error_code(std::errc::file_exists));
}

// Up to limit + 1 bytes, so the caller can tell a longer file.
std::optional<std::string> readSmallFile(const fs::path& file, std::size_t limit) {
  auto read = platform::readRegularFileHead(file, limit + 1);
  // A missing, unreadable or non-regular file all come back as none, so callers that need the
  // reason must look elsewhere.
  if (read.status != platform::FileRead::read) return std::nullopt;
  return std::move(read.bytes);
}

// A release's units name @VORN_CURRENT@ where this machine has <root>/current.
void pointUnitsAtCurrent(const fs::path& resources, const fs::path& current) {
  // A release without a systemd folder sets ec on opening, the loop does not run and the staged
  // tree stays as it was.
  std::error_code ec;
  for (fs::directory_iterator it(resources / "systemd", ec), end; !ec && it != end; it.increment(ec)) {
    // symlink_status does not follow links, so a link named like a unit is skipped and not
    // rewritten through to its target.
    if (it->path().extension() != ".service" || !fs::is_regular_file(fs::symlink_status(it->path()))) continue;
    auto text = readSmallFile(it->path(), 65536);
    // A unit of exactly 65,536 bytes passes; the one extra byte readSmallFile may return reveals a
    // longer one, which must not be written back cut short.
    if (!text || text->size() > 65536) throw UpdateError("update image has an unreadable unit");
    const std::string placeholder = "@VORN_CURRENT@";
    std::string out;
    // Copies the text between placeholders and puts the path in place of each. With current at
    // /opt/Vorn/current, "X=@VORN_CURRENT@/bin" becomes "X=/opt/Vorn/current/bin". The last round
    // finds no placeholder and appends the rest.
    for (std::size_t at = 0;;) {
      std::size_t next = text->find(placeholder, at);
      out.append(*text, at, next == std::string::npos ? std::string::npos : next - at);
      if (next == std::string::npos) break;
      out += current.string();
      // Continues behind the placeholder in the source text, so the inserted path is not searched
      // itself.
      at = next + placeholder.size();
    }
    if (!platform::writeWholeFile(it->path(), out, 0644).ok()) throw UpdateError("update image has an unreadable unit");
  }
}

}  // namespace

// Fills the two defaults once, so the later checks can compare against d_.architecture without an
// empty case. A script given by the caller is held as a view and must outlive the installer.
UpdateInstaller::UpdateInstaller(Deps deps) : d_(std::move(deps)) {
  if (d_.architecture.empty()) d_.architecture = std::string(ownArchitecture());
  if (d_.script.empty()) d_.script = kSwapScript;
}

UpdateInstaller::Deps UpdateInstaller::live(VornClock& clock, platform::HttpTransport& transport, ThreadPool& pool,
                                            const platform::EnvironmentLookup& env, const fs::path& executable,
                                            std::string currentVersion, std::string currentBuild,
                                            std::function<std::string()> token) {
  Deps d;
  d.clock = &clock;
  d.transport = &transport;
  d.pool = &pool;
  // Two levels up from the program: /opt/Vorn/7/bin/vorn gives the build folder /opt/Vorn/7, whose
  // parent is the root.
  fs::path build = executable.lexically_normal().parent_path().parent_path();
  // This only picks the root to work with. Whether the copy may be updated is decided by
  // locationProblem, which also checks the link's target and the root's owner and mode.
  bool installed = executable.filename() == "vorn" && executable.parent_path().filename() == "bin" &&
                   fs::is_symlink(build.parent_path() / "current");
  d.layout = installed ? platform::InstallLayout(build.parent_path()) : platform::InstallLayout::preferred(env);
  d.executable = executable;
  d.currentVersion = std::move(currentVersion);
  d.currentBuild = std::move(currentBuild);
  d.publicKey = platform::AppConfig::shared().shippedString("VornUpdatePublicKey");
  d.supportFolder = platform::supportFolder(env);
  d.environment = env;
  d.token = std::move(token);
  d.startDetached = liveProcessStarter();
  d.pid = static_cast<int>(::getpid());
  d.pidStartTime = ownStartTime();
  return d;
}

std::string_view UpdateInstaller::swapScript() { return kSwapScript; }

// The suffix belongs to the path, so it goes in before a query or fragment: "a.zst?x=1" becomes
// "a.zst.sig?x=1".
std::string UpdateInstaller::signatureURL(std::string_view url) {
  std::size_t cut = url.find_first_of("?#");
  if (cut == std::string_view::npos) return std::string(url) + ".sig";
  return std::string(url.substr(0, cut)) + ".sig" + std::string(url.substr(cut));
}

// Runs while another exception is being handled or is about to be rethrown, so a removal error is
// dropped to let the original one through.
void UpdateInstaller::detachQuietly(const fs::path& folder) {
  std::error_code ec;
  fs::remove_all(folder, ec);
}

std::string UpdateInstaller::sha256(const fs::path& file) {
  // O_NONBLOCK keeps the open from hanging on a FIFO; fstat on the open descriptor then refuses
  // whatever is not a regular file.
  int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) throw fs::filesystem_error("cannot open", file, std::error_code(errno, std::generic_category()));
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    throw fs::filesystem_error("not a regular file", file, std::make_error_code(std::errc::invalid_argument));
  }
  // The context frees itself on a throw, but the descriptor is a bare int, so the error branches
  // close it by hand.
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1) {
    ::close(fd);
    throw fs::filesystem_error("cannot start SHA-256", file, std::make_error_code(std::errc::not_enough_memory));
  }
  std::vector<unsigned char> chunk(1 << 20);
  for (;;) {
    ssize_t n = ::read(fd, chunk.data(), chunk.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // Saved first, because close may overwrite errno.
      int error = errno;
      ::close(fd);
      throw fs::filesystem_error("cannot read", file, std::error_code(error, std::generic_category()));
    }
    if (n == 0) break;
    EVP_DigestUpdate(context.get(), chunk.data(), static_cast<std::size_t>(n));
  }
  ::close(fd);
  unsigned char digest[EVP_MAX_MD_SIZE];
  // SHA-256 sets this to 32, which gives 64 hex digits.
  unsigned int length = 0;
  EVP_DigestFinal_ex(context.get(), digest, &length);
  return platform::crypto::hexEncode(std::span<const std::uint8_t>(digest, length));
}

std::optional<std::string> UpdateInstaller::locationProblem() const {
  // The AppImage runtime sets this variable for the program it starts.
  if (d_.environment && d_.environment("APPIMAGE")) return std::string(kLocationMessage);
  std::error_code ec;
  fs::path root = fs::weakly_canonical(d_.layout.root(), ec);
  if (ec) return std::string(kLocationMessage);
  // The root has its symlinks resolved but the executable is only normalised as text. The path
  // passed in must therefore be resolved already, as /proc/self/exe is, or the comparison with the
  // root fails.
  fs::path executable = d_.executable.lexically_normal();
  fs::path build = executable.parent_path().parent_path();
  if (executable.filename() != "vorn" || executable.parent_path().filename() != "bin" || build.parent_path() != root)
    return std::string(kLocationMessage);
  platform::InstallLayout layout(root);
  // The running build must also be the one current points to. If 7 is running while current
  // already leads to 8, this copy reports the location problem.
  auto current = layout.currentTarget();
  if (!current || fs::weakly_canonical(*current, ec) != build) return std::string(kLocationMessage);
  struct stat info {};
  // Updates create folders in the root, so it must be writable for this user and for no group or
  // others: mode 0755 passes, 0775 does not.
  if (::stat(root.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid() ||
      (info.st_mode & (S_IWGRP | S_IWOTH)) != 0 || ::access(root.c_str(), W_OK | X_OK) != 0)
    return std::string(kLocationMessage);
  return std::nullopt;
}

Task<fs::path> UpdateInstaller::downloadDMG(std::string url, std::function<void(std::optional<double>)> progress) {
  if (!isHttps(url)) throw UpdateError("no download URL");
  // Made outside the try block: if this throws, there is no folder to remove.
  fs::path folder = makePrivateFolder(d_.layout.root());
  fs::path archive = folder / kArchiveName;
  try {
    platform::HttpRequest request{.method = "GET", .url = url, .idleTimeout = kIdleTimeout, .totalLimit = kTotalLimit,
                                  .redirects = 5, .caFile = d_.caFile};
    // Captures nothing and takes its inputs as parameters, because a coroutine keeps its
    // parameters in its own frame while captures stay in the closure object. The transport is a
    // reference and must outlive the transfer.
    auto body = [](platform::HttpTransport& transport, platform::HttpRequest get, fs::path file,
                   std::function<void(std::optional<double>)> report) -> Task<bool> {
      auto stream = platform::HttpBodyStream::open(transport, std::move(get));
      platform::HttpHead head = co_await stream.head();
      if (head.status < 200 || head.status > 299)
        throw UpdateError("download failed (HTTP " + std::to_string(head.status) + ")");
      // Zero stands for an unknown length. from_chars leaves it untouched when the header cannot
      // be parsed, so such a header counts as absent.
      std::int64_t announced = 0;
      if (auto length = head.headers.value("Content-Length")) {
        std::from_chars(length->data(), length->data() + length->size(), announced);
      }
      auto opened = platform::openRegularForWriting(file, platform::InPlace::truncate, 0600);
      if (opened.fd < 0) throw fs::filesystem_error("cannot write", file, std::make_error_code(std::errc::io_error));
      struct Closed {
        int fd;
        bool close() {
          // Setting fd to -1 makes a second call harmless: the explicit close below reports its
          // result, and the destructor then only acts when an exception left the descriptor open.
          const int was = std::exchange(fd, -1);
          return was < 0 || ::close(was) == 0;
        }
        ~Closed() { close(); }
      } out{opened.fd};
      std::int64_t written = 0;
      // Starting below zero makes the first chunk report, however small its fraction.
      double lastReported = -1.0;
      while (auto chunk = co_await stream.next()) {
        if (!platform::writeAll(out.fd, *chunk)) {
          throw fs::filesystem_error("cannot write", file, std::make_error_code(std::errc::io_error));
        }
        written += static_cast<std::int64_t>(chunk->size());
        if (!report) continue;
        if (announced < 1) {
          report(std::nullopt);
        } else {
          double fraction = static_cast<double>(written) / static_cast<double>(announced);
          // Steps under one percent are held back: after a report at 0.500, 0.505 is skipped and
          // 0.511 goes out. Reaching the announced length always reports, capped at 1.0 if more
          // arrives.
          if (fraction >= 1.0 || fraction - lastReported >= 0.01) {
            lastReported = fraction;
            report(std::min(fraction, 1.0));
          }
        }
      }
      // Some file systems report a failed write only at close, so the result counts before the
      // download is called complete.
      if (!out.close()) throw fs::filesystem_error("cannot write", file, std::make_error_code(std::errc::io_error));
      // Catches only a gross shortfall: of 1,000 announced bytes, 400 fail here and 600 pass. The
      // exact size and digest are left to verifyIntegrity.
      if (announced >= 1 && written >= 1 && written < announced / 2) throw UpdateError("download incomplete");
      co_return true;
    };
    // Yields false where the transfer yields true, so the result of the race tells which one ended
    // first.
    auto limit = [](VornClock& clock) -> Task<bool> {
      co_await clock.sleep(kTotalLimit);
      co_return false;
    };
    Task<bool> transfer = body(*d_.transport, std::move(request), archive, progress);
    Task<bool> bound = limit(*d_.clock);
    auto race = firstOf(std::move(transfer), std::move(bound));
    bool finished = co_await std::move(race);
    if (!finished) throw platform::TransportError(platform::TransportError::Kind::timedOut, "download took longer than 1800 s");

    // The signature beside it: kept only when it is an answer of at most 4,096 bytes.
    platform::HttpRequest sigRequest{.method = "GET", .url = signatureURL(url), .idleTimeout = kIdleTimeout,
                                     .totalLimit = 60s, .redirects = 5, .caFile = d_.caFile};
    std::optional<std::string> signature;
    try {
      auto stream = platform::HttpBodyStream::open(*d_.transport, std::move(sigRequest));
      platform::HttpHead head = co_await stream.head();
      if (head.status == 200) {
        std::string text;
        while (auto chunk = co_await stream.next()) {
          text += *chunk;
          // Stops reading once the limit is passed; the size test after the loop then discards the
          // text, so an oversized answer counts as no signature.
          if (text.size() > kMaxSignatureFileBytes) break;
        }
        if (text.size() <= kMaxSignatureFileBytes) signature = std::move(text);
      }
    } catch (const platform::TransportError& error) {
      // A transport failure is only logged here. The archive is still returned, and
      // verifyIntegrity refuses it because there is no signature file.
      updateLog().notice("release signature unavailable: " + error.message());
    }
    if (signature) {
      platform::writeWholeFile(folder / (std::string(kArchiveName) + ".sig"), *signature, 0600);
    }
  } catch (...) {
    // Removes the partial archive with its folder, then rethrows the same exception with its type
    // intact.
    detachQuietly(folder);
    throw;
  }
  co_return archive;
}

ReleaseStatement UpdateInstaller::proveSignature(const fs::path& archive, std::optional<std::int64_t> expectedSize) const {
  // A missing key and one that does not decode end in the same error, before the archive or its
  // signature is looked at.
  std::optional<std::array<std::uint8_t, 32>> key;
  if (d_.publicKey) key = decodePublicKey(*d_.publicKey);
  if (!key) throw UpdateError("cannot verify this app's own signature");
  fs::path sigFile = archive.string() + ".sig";
  std::optional<ReleaseSignature> signature;
  if (auto text = readSmallFile(sigFile, kMaxSignatureFileBytes)) signature = ReleaseSignature::parse(*text);
  // The key id is still unproven here and only selects a clearer message; the verify call below is
  // what proves the statement.
  if (signature && signature->statement.keyId != keyIdOf(*key)) throw UpdateError("update signed by an unexpected key");
  if (!signature || !ReleaseSignature::verify(*signature, *key)) throw UpdateError("update failed signature check");
  const ReleaseStatement& statement = signature->statement;
  if (statement.architecture != d_.architecture) throw UpdateError("update image does not support " + d_.architecture);

  std::error_code ec;
  auto size = fs::file_size(archive, ec);
  if (ec) throw fs::filesystem_error("cannot read the download's size", archive, ec);
  auto actual = static_cast<std::int64_t>(size);
  // The signed size and the feed's size must each equal the file's. An absent feed size is
  // skipped, and the message names the first value that differs.
  const std::array<std::optional<std::int64_t>, 2> expected = {statement.size, expectedSize};
  for (const auto& bytes : expected) {
    if (bytes && *bytes != actual)
      throw UpdateError("download is " + std::to_string(actual) + " bytes, expected " + std::to_string(*bytes));
  }
  return statement;
}

Task<void> UpdateInstaller::verifyIntegrity(fs::path archive, std::optional<std::int64_t> expectedSize,
                                            std::optional<std::string> expectedSHA256) {
  // Carries either the statement or the exception, so the folder can be removed before the error
  // is rethrown.
  struct Outcome {
    std::optional<ReleaseStatement> statement;
    std::exception_ptr error;
  };
  // The signature and sizes, then the digest on the pool.
  auto proven = [this, &archive, expectedSize]() -> Outcome {
    try {
      return {proveSignature(archive, expectedSize), nullptr};
    } catch (...) {
      return {std::nullopt, std::current_exception()};
    }
  }();
  if (proven.error) {
    detachQuietly(archive.parent_path());
    std::rethrow_exception(proven.error);
  }
  // An empty digest from the feed counts as none published; the signed digest is compared in
  // either case.
  bool published = expectedSHA256 && !expectedSHA256->empty();
  if (!published) updateLog().notice("no published sha256; relying on the release signature");
  // Awaiters are bound to locals first: GCC 12 destroys some temporaries of a co_await twice.
  auto hashing = d_.pool->run([file = archive]() -> std::pair<std::string, std::exception_ptr> {
    // The exception travels back as a value, so the cleanup and rethrow happen in the coroutine
    // after the await.
    try {
      return {sha256(file), nullptr};
    } catch (...) {
      return {std::string(), std::current_exception()};
    }
  });
  auto digest = co_await hashing;
  if (digest.second) {
    detachQuietly(archive.parent_path());
    std::rethrow_exception(digest.second);
  }
  // A plain text comparison: both expected digests must be lower-case hex like the output of
  // sha256, or an intact archive is refused.
  if (digest.first != proven.statement->sha256 || (published && digest.first != *expectedSHA256)) {
    detachQuietly(archive.parent_path());
    throw UpdateError("download checksum does not match the published build");
  }
  // The only place that adds an entry, and swapAndRelaunch refuses an archive without one. The map
  // has no lock, so it must be touched on the main executor only.
  verified_[archive] = *proven.statement;
}

Task<void> UpdateInstaller::swapAndRelaunch(fs::path archive) {
  auto it = verified_.find(archive);
  if (it == verified_.end()) {
    detachQuietly(archive.parent_path());
    throw UpdateError("update failed signature check");
  }
  // Copied because the erase below destroys the entry. Erasing makes the proof good for one
  // attempt: a second call with the same path fails until it is verified again.
  ReleaseStatement statement = it->second;
  verified_.erase(it);
  // The archive and statement are captured by value, but d_ is reached through this, so the
  // installer must stay alive until the pool work ends.
  auto staging = d_.pool->run([this, archive, statement]() -> std::exception_ptr {
    try {
      stageAndStart(archive, statement);
      return nullptr;
    } catch (...) {
      return std::current_exception();
    }
  });
  std::exception_ptr error = co_await staging;
  if (error) {
    detachQuietly(archive.parent_path());
    std::rethrow_exception(error);
  }
}

void UpdateInstaller::stageAndStart(const fs::path& archive, const ReleaseStatement& statement) const {
  fs::path folder = archive.parent_path();
  fs::path tree = folder / "tree";
  // Fails if the folder exists already, so unpacking starts in an empty tree.
  if (::mkdir(tree.c_str(), 0700) != 0)
    throw fs::filesystem_error("cannot make the unpack folder", tree, std::error_code(errno, std::generic_category()));
  if (auto problem = unpackArchive(archive, tree)) throw UpdateError("unpack failed: " + *problem);

  fs::path staged = tree / "Vorn";
  std::error_code ec;
  // A symlink named Vorn does not pass, since its status is not followed; lstat below holds the
  // executable to the same rule.
  if (!fs::is_directory(fs::symlink_status(staged, ec))) throw UpdateError("update image is missing Vorn");
  fs::path executable = platform::InstallLayout::executableIn(staged);
  struct stat info {};
  if (::lstat(executable.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || (info.st_mode & S_IXUSR) == 0)
    throw UpdateError("update image has no executable");
  auto machine = elfArchitectureOf(executable);
  if (!machine) throw UpdateError("update image executable is not a Linux program");
  if (*machine != d_.architecture) throw UpdateError("update image does not support " + d_.architecture);
  if (auto problem = runtimeArchitectureProblem(staged, d_.architecture)) throw UpdateError(*problem);

  // A missing or unreadable build.json becomes an empty version, which the next check refuses as
  // "unknown".
  auto info2 = readBuildInfo(staged).value_or(BuildInfo{});
  std::string running = d_.currentVersion.empty() ? "0" : d_.currentVersion;
  if (info2.version.empty() || !UpdateRules::isNewer(info2.version, running))
    throw UpdateError("update image is not newer (" + (info2.version.empty() ? std::string("unknown") : info2.version) +
                      " \u2264 " + running + ")");
  auto newBuild = buildNumber(info2.build);
  if (!newBuild || *newBuild < 0) throw UpdateError("update image has no build number");
  // A running build that is empty or not a number counts as 0, so an image needs at least build 1.
  // With 41 running, 41 is refused and 42 passes.
  long long runningBuild = buildNumber(d_.currentBuild).value_or(0);
  if (*newBuild <= runningBuild)
    throw UpdateError("update image is not newer (build " + info2.build + " \u2264 " + std::to_string(runningBuild) + ")");
  // Compared as text, so "042" and "42" differ here although they are the same number.
  if (statement.version != info2.version || statement.build != info2.build)
    throw UpdateError("update image does not match its signature");

  // Done after the checks, on the staged copy. The units get the path of the current link, not of
  // one build, so they stay valid when the link moves to another build.
  pointUnitsAtCurrent(platform::InstallLayout::resourcesIn(staged), d_.layout.current());

  // Mode 0600 is enough, because bash is started with the script as an argument and only has to
  // read it.
  fs::path script = folder / "swap.sh";
  if (auto written = platform::writeWholeFile(script, d_.script, 0600); !written.ok()) {
    throw fs::filesystem_error("cannot write the swap script", script, std::error_code(written.error, std::generic_category()));
  }
  updateLog().notice("starting the swap to build " + info2.build);
  // The script receives these by position: $1 pid, $2 staged tree, $3 current link, $4 private
  // folder, $5 archive, $6 support folder, $7 user id, $8 new build, $9 port. Order here and in
  // the script must change together. The token goes through the environment because command lines
  // are visible to other users. The start time accompanies the pid because Linux reuses pids. The
  // token function is called on the pool thread.
  d_.startDetached({"/bin/bash", script.string(), std::to_string(d_.pid), staged.string(), d_.layout.current().string(),
                    folder.string(), archive.string(), d_.supportFolder.string(), std::to_string(::getuid()), info2.build,
                    std::to_string(d_.servicePort)},
                   {{"VORN_HTTP_TOKEN", d_.token ? d_.token() : std::string()}, {"VORN_UPDATE_PID_START", d_.pidStartTime}});
}

UpdateInstaller::ProcessStarter UpdateInstaller::liveProcessStarter() {
  return [](const std::vector<std::string>& arguments, const std::map<std::string, std::string>& environment) {
    if (arguments.empty()) throw std::invalid_argument("no program");
    std::vector<std::string> entries;
    for (char** e = environ; e != nullptr && *e != nullptr; ++e) {
      std::string_view entry(*e);
      std::string name(entry.substr(0, entry.find('=')));
      // Inherited entries that the caller overrides are left out, so no name from the map appears
      // a second time with its old value.
      if (!environment.contains(name)) entries.emplace_back(entry);
    }
    for (const auto& [name, value] : environment) entries.push_back(name + "=" + value);
    // These arrays point into the strings of entries and args, so neither vector may change
    // between here and the spawn.
    std::vector<char*> envp, argv;
    for (auto& entry : entries) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::vector<std::string> args = arguments;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // A session of its own detaches the child from this process's terminal and process group, so a
    // hangup or Ctrl-C there does not reach it.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Only standard input is replaced; output and errors go wherever this process sends them.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // The child starts in "/", so paths among the arguments must be absolute.
    posix_spawn_file_actions_addchdir_np(&actions, "/");
    pid_t pid = 0;
    // posix_spawn returns the error number itself and does not search PATH. Success means the
    // child was started; its exit is not waited for.
    int error = ::posix_spawn(&pid, args[0].c_str(), &actions, &attributes, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (error != 0) throw std::system_error(error, std::generic_category(), "cannot start " + args[0]);
  };
}

std::string UpdateInstaller::ownStartTime() {
  auto text = readSmallFile("/proc/self/stat", 4096).value_or("");
  // The program name in field 2 may itself hold spaces and parentheses, so counting starts after
  // the last ')'.
  auto close = text.rfind(')');
  if (close == std::string::npos) return {};
  // Skips ") " to land on field 3. Each round moves past one space, so nineteen rounds reach field
  // 22, the start time in clock ticks since boot.
  std::size_t position = close + 2, field = 3;
  while (position < text.size() && field < 22) {
    position = text.find(' ', position);
    if (position == std::string::npos) return {};
    ++position;
    ++field;
  }
  return text.substr(position, text.find(' ', position) - position);
}

}  // namespace vorn::services::update
