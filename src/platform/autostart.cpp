/*
 * Makes the program start at login by writing a desktop entry, and respects what the user later
 * does with it. ensure reads the file at the path, judge sorts it into enabled, disabled or
 * foreign, and the result decides whether to stop or to move the file aside and write a new one.
 * unescaped and programOf together undo quotedExec, so an entry written here is recognised on the
 * next run. A flag in the user defaults tells an entry the user deleted from one not written yet.
 */
#include "platform/autostart.h"
#include "platform/file_read.h"
#include "platform/file_write.h"

#include <optional>
#include <sstream>
#include <system_error>

#include "text/ascii.h"
#include "text/utf8.h"

namespace vorn::platform {

namespace {

enum class Found { enabled, disabled, notVorns };

// One value of a desktop entry with its escapes undone (\s, \n, \t, \r, \\).
std::string unescaped(std::string_view value) {
  // Scans left to right and consumes a doubled backslash as a pair, so its second half cannot
  // start another escape: \\s becomes \s, not a space. A lone backslash at the end is kept.
  std::string out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '\\' || i + 1 == value.size()) {
      out.push_back(value[i]);
      continue;
    }
    switch (value[++i]) {
      case 's': out.push_back(' '); break;
      case 'n': out.push_back('\n'); break;
      case 't': out.push_back('\t'); break;
      case 'r': out.push_back('\r'); break;
      default: out.push_back(value[i]); break;
    }
  }
  return out;
}

// The program an Exec line starts: its first argument, quoted ("...", with \", \`, \$ and \\)
// or up to the first space; none when a quote is left open.
std::optional<std::string> programOf(std::string_view exec) {
  std::string out;
  if (exec.empty() || exec.front() != '"') return std::string(exec.substr(0, exec.find_first_of(" \t")));
  for (std::size_t i = 1; i < exec.size(); ++i) {
    if (exec[i] == '"') return out;
    // Skipping the backslash makes the loop append the escaped character itself, and keeps an
    // escaped quote from ending the argument.
    if (exec[i] == '\\' && i + 1 < exec.size() && std::string_view("\"`$\\").find(exec[i + 1]) != std::string_view::npos) ++i;
    out.push_back(exec[i]);
  }
  return std::nullopt;
}

// Whether the bytes are an entry of Vorn's (text with a [Desktop Entry] group), turned off by
// the user or, else, starting this executable.
Found judge(const std::string& bytes, const std::string& executable) {
  if (bytes.empty() || bytes.find('\0') != std::string::npos || !text::isValidUTF8(bytes)) return Found::notVorns;
  std::istringstream in(bytes);
  std::string line;
  bool inEntry = false;
  bool hasEntry = false;
  bool disabled = false;
  std::optional<std::string> exec;
  while (std::getline(in, line)) {
    const auto text = std::string(text::trimASCIIWhitespace(line));
    if (text.starts_with("[")) {
      // Updated at each group header, so keys in other groups of the file do not count.
      inEntry = text == "[Desktop Entry]";
      hasEntry = hasEntry || inEntry;
      continue;
    }
    if (!inEntry) continue;
    const auto eq = text.find('=');
    if (eq == std::string::npos) continue;
    const auto key = std::string(text::trimASCIIWhitespace(std::string_view(text).substr(0, eq)));
    const auto value = std::string(text::trimASCIIWhitespace(std::string_view(text).substr(eq + 1)));
    if ((key == "Hidden" && value == "true") || (key == "X-GNOME-Autostart-enabled" && value == "false")) disabled = true;
    // The first Exec counts. The entry's escapes are undone here, before programOf undoes the
    // quoting, because quotedExec applies the two in the opposite order.
    if (key == "Exec" && !exec) exec = unescaped(value);
  }
  if (!hasEntry) return Found::notVorns;
  // Tested before Exec, so an entry the user turned off stays untouched even when it names another
  // program.
  if (disabled) return Found::disabled;
  return exec && programOf(*exec) == executable ? Found::enabled : Found::notVorns;
}

}  // namespace

std::filesystem::path AutostartEntry::defaultPath(const EnvironmentLookup& environment) {
  std::filesystem::path config;
  if (auto xdg = environment ? environment("XDG_CONFIG_HOME") : std::nullopt; xdg && !xdg->empty() && xdg->front() == '/') {
    config = *xdg;
  } else if (auto home = environment ? environment("HOME") : std::nullopt; home && !home->empty()) {
    config = std::filesystem::path(*home) / ".config";
  } else {
    config = "/tmp";
  }
  return config / "autostart" / "com.vorn.Vorn.desktop";
}

std::string AutostartEntry::quotedExec(std::string_view executable) {
  std::string out = "\"";
  for (char c : executable) {
    // Inside quotes ", `, $ and \ take a backslash, and the entry's own escaping doubles it.
    if (c == '\\') {
      // One backslash in the path becomes four: unescaped halves them to two, and programOf reads
      // those as one. A double quote gets two in front, which unescaped reduces to one and
      // programOf then drops.
      out += "\\\\\\\\";
      continue;
    }
    if (c == '"' || c == '`' || c == '$') out += "\\\\";
    out.push_back(c);
  }
  out += "\"";
  return out;
}

AutostartEntry::Outcome AutostartEntry::ensure(const std::string& executable, std::string* reason) {
  std::error_code error;
  bool setAsideNow = false;
  if (std::filesystem::exists(path_, error)) {
    auto file = readRegularFile(path_);
    // A file over the size limit is still a regular file, so it goes on and is treated as foreign.
    // Other failures stop here and leave the path untouched.
    if (file.status != FileRead::read && file.status != FileRead::tooLarge) {
      if (reason) *reason = "the autostart entry could not be read: " + describeFileRead(file);
      return Outcome::unreadable;
    }
    switch (file.status == FileRead::read ? judge(file.bytes, executable) : Found::notVorns) {
      case Found::enabled: return Outcome::alreadyEnabled;
      case Found::disabled: return Outcome::disabledByUser;
      case Found::notVorns: break;
    }
    // Not an entry of Vorn's: kept beside under a name autostart does not read, then replaced.
    const auto aside = setAside(path_, [&](int n) {
      auto name = path_;
      name += ".not-vorn" + (n > 1 ? "-" + std::to_string(n) : std::string());
      return name;
    });
    if (!aside) {
      if (reason) *reason = "the autostart entry " + path_.string() + " is not Vorn's and could not be set aside";
      return Outcome::failed;
    }
    setAsideNow = true;
  }
  // With nothing set aside, no entry was found, so a set flag means the user deleted it. After a
  // foreign file was set aside the flag must not count, or the path would be left without an
  // entry.
  if (!setAsideNow && defaults_.boolean(writtenKey) == true) return Outcome::removedByUser;

  std::filesystem::create_directories(path_.parent_path(), error);
  const std::string entry = "[Desktop Entry]\n"
                            "Type=Application\n"
                            "Name=Vorn\n"
                            "Exec=" + quotedExec(executable) + "\n"
                            "Terminal=false\n"
                            "X-GNOME-Autostart-enabled=true\n";
  const auto written = writeWholeFile(path_, entry, 0644);
  if (!written.ok()) {
    if (reason) *reason = "the autostart entry " + path_.string() + " was not written: " + describeFileWrite(written);
    return Outcome::failed;
  }
  // Set after the write succeeded, so a failed write is tried again on the next call instead of
  // passing for a removal by the user.
  defaults_.set(writtenKey, true);
  return Outcome::written;
}

std::optional<std::string> AutostartEntry::registration(const std::string& executable) {
  std::string reason;
  switch (ensure(executable, &reason)) {
    case Outcome::written: return "Vorn main-app login item registered";
    case Outcome::unreadable:
    case Outcome::failed: return "Vorn login-item registration failed: " + reason;
    case Outcome::alreadyEnabled:
    case Outcome::disabledByUser:
    case Outcome::removedByUser: break;
  }
  return std::nullopt;
}

}  // namespace vorn::platform
