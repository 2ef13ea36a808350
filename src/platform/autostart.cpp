#include "platform/autostart.h"
#include "platform/file_read.h"
#include "platform/file_write.h"

#include <sstream>
#include <system_error>

#include "text/ascii.h"

namespace vorn::platform {

namespace {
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
  const bool exists = std::filesystem::exists(path_, error);
  if (exists) {
    auto file = readRegularFile(path_);
    if (file.status != FileRead::read) {
      if (reason) *reason = "the autostart entry could not be read: " + describeFileRead(file);
      return Outcome::unreadable;
    }
    std::istringstream in(std::move(file.bytes));
    std::string line;
    bool inEntry = false;
    while (std::getline(in, line)) {
      const auto text = std::string(text::trimASCIIWhitespace(line));
      if (text.starts_with("[")) {
        inEntry = text == "[Desktop Entry]";
        continue;
      }
      if (!inEntry) continue;
      const auto eq = text.find('=');
      if (eq == std::string::npos) continue;
      const auto key = std::string(text::trimASCIIWhitespace(std::string_view(text).substr(0, eq)));
      const auto value = std::string(text::trimASCIIWhitespace(std::string_view(text).substr(eq + 1)));
      if ((key == "Hidden" && value == "true") || (key == "X-GNOME-Autostart-enabled" && value == "false")) {
        return Outcome::disabledByUser;
      }
    }
    if (in.bad()) {
      if (reason) *reason = "the autostart entry could not be read";
      return Outcome::unreadable;
    }
    return Outcome::alreadyEnabled;
  }
  if (defaults_.boolean(writtenKey) == true) return Outcome::removedByUser;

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
  defaults_.set(writtenKey, true);
  return Outcome::written;
}

}  // namespace vorn::platform
