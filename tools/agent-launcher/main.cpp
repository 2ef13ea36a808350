// agent-launcher: the program every background agent is started through.
//
//   agent-launcher <script> [<label>]
//
// With a label it sends its standard output and standard error to the agent's two
// bootstrap logs, loads the agent's environment from <support>/agents/<label>.environment.plist
// and then becomes /bin/bash running the script. A missing or refused environment file
// is reported on standard error, followed by a pause and exit status 78 (configuration
// error), which spaces out the service manager's restarts until the settings are written.
// Every other failure exits with status 1 and prints nothing.

#include <fcntl.h>
#include <plist/plist.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "platform/environment.h"
#include "platform/file_write.h"
#include "platform/paths.h"
#include "runtime/log.h"

// Test builds shorten the pause; the installed launcher always waits 30 seconds.
#ifndef AGENT_LAUNCHER_PAUSE_SECONDS
#define AGENT_LAUNCHER_PAUSE_SECONDS 30
#endif

namespace {

constexpr unsigned kSettingsPauseSeconds = AGENT_LAUNCHER_PAUSE_SECONDS;
constexpr int kExitFailure = 1;
constexpr int kExitNoSettings = 78;

// Every path the launcher builds must be shorter than this many bytes.
constexpr std::size_t kPathCapacity = 1024;
// Longest usable environment name and value, in UTF-8 bytes.
constexpr std::size_t kMaxNameBytes = 255;
constexpr std::size_t kMaxValueBytes = 8191;
constexpr off_t kMaxEnvironmentFileBytes = 1048576;

bool fits(const std::string& path) { return path.size() < kPathCapacity; }

// A script given as a bare name lies next to the launcher's resolved executable;
// one with any '/' is used as given.
std::optional<std::string> resolveScript(const char* script) {
  if (std::strchr(script, '/') != nullptr) return std::string(script);
  char* self = realpath("/proc/self/exe", nullptr);
  if (self == nullptr) return std::nullopt;
  std::string folder(self);
  std::free(self);
  const auto cut = folder.rfind('/');
  if (cut == std::string::npos) return std::nullopt;
  folder.resize(cut);
  if (!fits(folder)) return std::nullopt;
  std::string resolved = folder + "/" + script;
  if (!fits(resolved)) return std::nullopt;
  return resolved;
}

// platform::homeFolder() falls back to "/" when neither $HOME nor the password database
// gives a home; the launcher refuses to start then.
bool homeFolderKnown() {
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return true;
  const passwd* entry = getpwuid(getuid());
  return entry != nullptr && entry->pw_dir != nullptr && entry->pw_dir[0] != '\0';
}

bool labelAccepted(const std::string& label) {
  return label.find('/') == std::string::npos && (label.empty() || label[0] != '.');
}

void redirect(int fd, int target) {
  if (fd < 0) return;
  if (fd != target) {
    dup2(fd, target);
    close(fd);
  } else {
    // A closed stream's number was reused: the script must still inherit it.
    const int flags = fcntl(fd, F_GETFD);
    if (flags >= 0) fcntl(fd, F_SETFD, flags & ~FD_CLOEXEC);
  }
}

// The launcher prints nothing of its own on the streams it hands to the script.
class SilentSink final : public vorn::log::Sink {
 public:
  void write(const vorn::log::Entry&) override {}
};

// The log truncated in place, or -1: a FIFO, directory, device or link at the name is left as it
// is and its stream stays where it was.
int openLog(const std::string& path) {
  return vorn::platform::openRegularForWriting(path, vorn::platform::InPlace::truncate).fd;
}

// Best effort: a log that cannot be set up leaves its stream where it was.
void openBootstrapLogs(const std::string& logsFolder, const std::string& label) {
  if (!fits(logsFolder)) return;
  mkdir(logsFolder.c_str(), 0700);

  const auto dot = label.rfind('.');
  const std::string base = dot == std::string::npos ? label : label.substr(dot + 1);
  const std::string outPath = logsFolder + "/" + base + "-bootstrap.log";
  if (!fits(outPath)) return;
  const std::string errPath = logsFolder + "/" + base + "-bootstrap.err.log";
  if (!fits(errPath)) return;

  // One older generation of a non-empty error log; an empty one is simply truncated, and only a
  // regular file is moved aside.
  struct stat info {};
  if (lstat(errPath.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size >= 1) {
    const std::string previousPath = errPath + ".1";
    struct stat older {};
    const bool previousTaken = lstat(previousPath.c_str(), &older) == 0 && !S_ISREG(older.st_mode);
    if (fits(previousPath) && !previousTaken) rename(errPath.c_str(), previousPath.c_str());
  }

  const int out = openLog(outPath);
  const int err = openLog(errPath);
  redirect(out, STDOUT_FILENO);
  redirect(err, STDERR_FILENO);
}

bool isString(plist_t node) { return node != nullptr && plist_get_node_type(node) == PLIST_STRING; }

}  // namespace

// Sets one environment variable per string pair of the property list at `path`.
// Returns 0 on success, -1 when the file is refused or unreadable; every failure is
// detected before the first variable is set.
int load_environment(const char* path) {
  // Every check is made on the descriptor that is read. A final symbolic link is not
  // followed, and a non-blocking open keeps a FIFO from stalling the start.
  const int fd = open(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return -1;
  struct stat info {};
  const bool acceptable = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == getuid() &&
                          (info.st_mode & (S_IWGRP | S_IWOTH)) == 0 && info.st_size >= 1 &&
                          info.st_size <= kMaxEnvironmentFileBytes;
  if (!acceptable) {
    close(fd);
    return -1;
  }
  const auto size = static_cast<std::size_t>(info.st_size);
  char* bytes = static_cast<char*>(std::malloc(size));
  if (bytes == nullptr) {
    close(fd);
    return -1;
  }
  const ssize_t count = read(fd, bytes, size);
  close(fd);
  if (count < 0 || static_cast<std::size_t>(count) != size) {
    std::free(bytes);
    return -1;
  }

  plist_t root = nullptr;
  plist_from_memory(bytes, static_cast<uint32_t>(size), &root);
  std::free(bytes);
  if (root == nullptr) return -1;
  if (plist_get_node_type(root) != PLIST_DICT) {
    plist_free(root);
    return -1;
  }
  plist_dict_iter iter = nullptr;
  plist_dict_new_iter(root, &iter);
  if (iter == nullptr) {
    plist_free(root);
    return -1;
  }

  for (;;) {
    char* key = nullptr;
    plist_t value = nullptr;
    plist_dict_next_item(root, iter, &key, &value);
    if (value == nullptr) {
      std::free(key);
      break;
    }
    if (key != nullptr && isString(value) && std::strlen(key) <= kMaxNameBytes) {
      uint64_t length = 0;
      const char* text = plist_get_string_ptr(value, &length);
      if (text != nullptr && length <= kMaxValueBytes) {
        setenv(key, text, 1);
      }
    }
    std::free(key);
  }
  std::free(iter);
  plist_free(root);
  return 0;
}

int main(int argc, char** argv) {
  if (argc < 2) return kExitFailure;
  vorn::log::installSink(std::make_shared<SilentSink>());
  const std::optional<std::string> script = resolveScript(argv[1]);
  if (!script) return kExitFailure;

  if (argc >= 3) {
    if (!homeFolderKnown()) return kExitFailure;
    const std::string label(argv[2]);
    if (!labelAccepted(label)) return kExitFailure;

    const vorn::platform::EnvironmentLookup env = vorn::platform::processEnvironment();
    openBootstrapLogs(vorn::platform::logsFolder(env).string(), label);

    const std::string environmentPath =
        vorn::platform::agentsFolder(env).string() + "/" + label + ".environment.plist";
    if (!fits(environmentPath)) return kExitFailure;
    if (load_environment(environmentPath.c_str()) != 0) {
      std::fprintf(stderr, "Vorn: no settings for %s yet (%s)\n", label.c_str(), environmentPath.c_str());
      std::fflush(stderr);
      sleep(kSettingsPauseSeconds);
      return kExitNoSettings;
    }
  }

  execl("/bin/bash", "bash", script->c_str(), static_cast<char*>(nullptr));
  return kExitFailure;
}
