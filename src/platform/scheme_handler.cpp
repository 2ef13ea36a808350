/*
 * Makes sure the desktop has a program for the app's link type. ensure() first asks whether a
 * handler exists, by default through xdg-mime, and stops if one does. Otherwise it writes a
 * desktop entry that starts the given executable, then names that entry as the default in the
 * user's mimeapps.list, leaving the other defaults in place.
 */
#include "platform/scheme_handler.h"
#include "platform/file_read.h"
#include "platform/file_write.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <sstream>
#include <vector>

#include "platform/autostart.h"
#include "text/ascii.h"

// POSIX leaves this declaration to the program. It is passed on so that xdg-mime sees the same
// environment as this process.
extern char** environ;

namespace vorn::platform {

namespace {

// An empty lookup function is treated like an environment with nothing set. An XDG value that does
// not start with a slash is ignored.
std::filesystem::path xdgHome(const EnvironmentLookup& environment, const char* variable, const char* fallback) {
  if (auto xdg = environment ? environment(variable) : std::nullopt; xdg && !xdg->empty() && xdg->front() == '/') return *xdg;
  if (auto home = environment ? environment("HOME") : std::nullopt; home && !home->empty()) {
    return std::filesystem::path(*home) / fallback;
  }
  return "/tmp";
}

// An error from creating the folder is not reported by itself; the result comes from the write.
// reason may be null.
bool writeFile(const std::filesystem::path& path, const std::string& text, std::string* reason) {
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  const auto written = writeWholeFile(path, text, 0644);
  if (!written.ok() && reason) *reason = "could not write " + path.string() + ": " + describeFileWrite(written);
  return written.ok();
}

}  // namespace

std::filesystem::path SchemeHandler::entryPath() const {
  return xdgHome(environment_, "XDG_DATA_HOME", ".local/share") / "applications" / std::string(entryName);
}

std::filesystem::path SchemeHandler::mimeAppsPath() const {
  return xdgHome(environment_, "XDG_CONFIG_HOME", ".config") / "mimeapps.list";
}

// Returns the list with this type's default set. Empty input gives the section header and the one
// line.
std::string SchemeHandler::withDefault(std::string_view text) {
  const std::string line = std::string(mimeType) + "=" + std::string(entryName);
  std::vector<std::string> lines;
  std::istringstream in{std::string(text)};
  for (std::string each; std::getline(in, each);) lines.push_back(each);
  // If the section occurs more than once, the last one is used.
  int section = -1;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (text::trimASCIIWhitespace(lines[i]) == "[Default Applications]") section = static_cast<int>(i);
  }
  if (section < 0) {
    std::string out(text);
    if (!out.empty() && out.back() != '\n') out += '\n';
    return out + "[Default Applications]\n" + line + "\n";
  }
  std::size_t end = static_cast<std::size_t>(section) + 1;
  bool replaced = false;
  // Walks to the next header or the end of the text. The key is trimmed before comparing, so
  // spaces around the equals sign do not hide an existing entry, which is replaced where it
  // stands.
  for (; end < lines.size() && !text::trimASCIIWhitespace(lines[end]).starts_with("["); ++end) {
    const std::string key(text::trimASCIIWhitespace(lines[end].substr(0, lines[end].find('='))));
    if (!replaced && lines[end].find('=') != std::string::npos && key == mimeType) {
      lines[end] = line;
      replaced = true;
    }
  }
  // With the header at 0, a=b at 1, a blank line at 2 and another header at 3, end is 3 and the
  // new line goes in at 2.
  if (!replaced) {
    // After the section's last entry, before any blank lines that end it.
    std::size_t at = end;
    while (at > static_cast<std::size_t>(section) + 1 && text::trimASCIIWhitespace(lines[at - 1]).empty()) --at;
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), line);
  }
  std::string out;
  for (const auto& each : lines) out += each + "\n";
  return out;
}

// Judges by what xdg-mime prints, not by its exit status. If the pipe or the program cannot be
// started, the answer is false, and ensure() goes on to write the entry.
bool SchemeHandler::desktopHasHandler() {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  // argv takes pointers to writable characters, so the words live in strings that outlast the
  // spawn.
  std::string program = "xdg-mime", query = "query", what = "default", type(mimeType);
  char* argv[] = {program.data(), query.data(), what.data(), type.data(), nullptr};
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, "xdg-mime", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must close its own write end before reading, or read() would never report the end
  // of the output.
  close(pipeEnds[1]);
  std::string answer;
  if (spawned == 0) {
    char buffer[256];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) != 0;) {
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 || answer.size() > 4096) break;
      answer.append(buffer, static_cast<std::size_t>(n));
    }
    int status = 0;
    // Collects the child so that it does not remain as a zombie; EINTR means wait again.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  close(pipeEnds[0]);
  return !text::trimASCIIWhitespace(answer).empty();
}

// A handler that belongs to another program also counts as present, since the default check does
// not compare the name it gets.
SchemeHandler::Outcome SchemeHandler::ensure(const std::string& executable, const std::function<bool()>& hasHandler,
                                             std::string* reason) {
  const bool present = hasHandler ? hasHandler() : desktopHasHandler();
  if (present) return Outcome::present;
  const std::string entry = "[Desktop Entry]\nType=Application\nName=Vorn\nExec=" + AutostartEntry::quotedExec(executable) +
                            " %u\nMimeType=" + std::string(mimeType) + ";\nNoDisplay=true\nTerminal=false\n";
  // The entry is written before the list that refers to it, so a failure here does not leave a
  // default pointing to nothing.
  if (!writeFile(entryPath(), entry, reason)) return Outcome::failed;
  // An existing list that does not read is not replaced: the user's other defaults live in it.
  auto list = readRegularFile(mimeAppsPath());
  if (list.status != FileRead::read && list.status != FileRead::missing) {
    if (reason) *reason = mimeAppsPath().string() + " is " + describeFileRead(list);
    return Outcome::failed;
  }
  // For a missing list this is expected to be empty text, from which withDefault() builds a new
  // list.
  const std::string current = std::move(list.bytes);
  if (!writeFile(mimeAppsPath(), withDefault(current), reason)) return Outcome::failed;
  return Outcome::written;
}

}  // namespace vorn::platform
