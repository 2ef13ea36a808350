/*
 * Builds a plain-text report: a few lines on the program and the system, a summary of the session
 * state, then the tail of each log. liveInputs gathers the facts and paths, snapshot reads the
 * logs and joins everything, and redact replaces what its patterns match as the last step. Facts
 * and logs that cannot be read turn into placeholders such as "?" or "(unavailable)".
 */
#include "services/diagnostics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <regex>
#include <sys/utsname.h>
#include <unistd.h>
#include <vector>

#include "platform/paths.h"
#include "services/file_io.h"
#include "services/session_tracker.h"
#include "text/utf8.h"

namespace vorn::services::diagnostics {

namespace {

// Limits on one log's tail: at most 64 KiB are read from the end of the file, and at most 12000
// code points of them are kept.
constexpr std::size_t windowBytes = 65536;
constexpr std::size_t tailCharacters = 12000;

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The last `count` code points of valid UTF-8 text.
std::string lastCharacters(const std::string& text, std::size_t count) {
  // Steps back byte by byte and counts only lead bytes, so the cut never splits a character: with
  // "aé" and a count of 1 it passes the second byte of é, stops at its first and returns "é".
  std::size_t seen = 0;
  std::size_t at = text.size();
  while (at > 0 && seen < count) {
    --at;
    if (!isContinuation(static_cast<unsigned char>(text[at]))) ++seen;
  }
  return text.substr(at);
}

struct Rule {
  const char* pattern;
  std::regex::flag_type flags;
  const char* marker;
};

const std::vector<std::pair<std::regex, std::string>>& rules() {
  // Compiled once, at first use. The rules run in this order, each on the text the earlier ones
  // left: in api_key=12345678901234 the digits become the identifier marker first, and the
  // credential rule then finds no value, as "[" cannot start one.
  static const std::vector<std::pair<std::regex, std::string>> compiled = [] {
    const Rule table[] = {
        {R"([0-9A-Za-z._+-]+(?::[0-9]+)?@[0-9A-Za-z.-]+)", std::regex::ECMAScript, "[address-redacted]"},
        {R"(\b(?:[0-9]{8,}|[A-Fa-f0-9]{32,})\b)", std::regex::ECMAScript, "[identifier-redacted]"},
        {R"((?:\b(?:bearer|x-api-key|x-vorn-proxy-token|x-vorn-token|api_key|apikey|client_secret|[A-Za-z0-9_]*_(?:key|token|secret))|vorn_http_token)["']?\s*[:= ]\s*["']?[A-Za-z0-9._+/=-]{12,})",
         std::regex::ECMAScript | std::regex::icase, "[credential-redacted]"},
    };
    std::vector<std::pair<std::regex, std::string>> out;
    for (const Rule& rule : table) {
      try {
        out.emplace_back(std::regex(rule.pattern, rule.flags), rule.marker);
      } catch (const std::regex_error&) {
        // A pattern that does not compile is skipped.
      }
    }
    return out;
  }();
  return compiled;
}

}  // namespace

std::string prettyName(std::string_view osRelease) {
  std::size_t at = 0;
  while (at <= osRelease.size()) {
    std::size_t end = osRelease.find('\n', at);
    if (end == std::string_view::npos) end = osRelease.size();
    std::string_view line = osRelease.substr(at, end - at);
    if (line.substr(0, 12) == "PRETTY_NAME=") {
      std::string_view raw = line.substr(12);
      std::string value;
      char quote = 0;
      if (!raw.empty() && (raw.front() == '"' || raw.front() == '\'')) {
        quote = raw.front();
        raw.remove_prefix(1);
      }
      for (std::size_t i = 0; i < raw.size(); ++i) {
        char c = raw[i];
        // Only an unescaped quote of the opening kind ends the value, because a backslash takes
        // the next character along: "A \"B\" 1" gives A "B" 1. Without an opening quote the value
        // runs to the end of the line.
        if (quote && c == quote) break;
        if (c == '\\' && i + 1 < raw.size()) c = raw[++i];
        value += c;
      }
      // An empty value counts as absent; the search goes on and may end in "Linux".
      if (!value.empty()) return value;
    }
    at = end + 1;
  }
  return "Linux";
}

Inputs liveInputs(std::optional<std::string> version, std::optional<std::string> buildNumber, std::string proxyBaseURL,
                  const platform::EnvironmentLookup& env, std::optional<std::filesystem::path> logFolder) {
  Inputs inputs;
  inputs.version = std::move(version);
  inputs.buildNumber = std::move(buildNumber);
  auto osRelease = readWholeFile("/etc/os-release");
  if (!osRelease) osRelease = readWholeFile("/usr/lib/os-release");
  inputs.system = prettyName(osRelease.value_or(""));
  struct utsname names {};
  inputs.arch = ::uname(&names) == 0 ? names.machine : "?";
  inputs.proxyBaseURL = std::move(proxyBaseURL);
  inputs.sessionStateFile = AppSessionTracker::defaultStateFile(env);
  inputs.logFolder = logFolder ? *logFolder : platform::logsFolder(env);
  return inputs;
}

std::string operationalLogTail(const std::filesystem::path& file, std::size_t lines) {
  // O_NONBLOCK keeps a FIFO without a writer from blocking the open. The regular-file check below
  // uses the open descriptor, so it concerns the very file that is read.
  int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return "(unavailable)";
  if (struct stat info {}; ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return "(unavailable)";
  }
  off_t end = ::lseek(fd, 0, SEEK_END);
  if (end < 0) end = 0;
  // A file of 100000 bytes is read from offset 34464, one of up to 65536 bytes from its start.
  off_t start = end > static_cast<off_t>(windowBytes) ? end - static_cast<off_t>(windowBytes) : 0;
  std::string bytes;
  if (::lseek(fd, start, SEEK_SET) == start) {
    char buffer[16384];
    while (true) {
      ssize_t got = ::read(fd, buffer, sizeof buffer);
      if (got < 0) {
        bytes.clear();
        break;
      }
      if (got == 0) break;
      bytes.append(buffer, static_cast<std::size_t>(got));
      // The log may grow meanwhile: reading stops once the size taken above is reached, and the
      // resize below cuts what the last chunk brought beyond it.
      if (bytes.size() >= static_cast<std::size_t>(end - start)) break;
    }
  }
  ::close(fd);
  if (bytes.size() > static_cast<std::size_t>(end - start)) bytes.resize(static_cast<std::size_t>(end - start));
  // A window that starts after the file's start may begin inside a character: drop its tail.
  if (start > 0) {
    // At most three, since a UTF-8 character has no more continuation bytes; a longer run leaves
    // invalid text, which is rejected below.
    std::size_t drop = 0;
    while (drop < 3 && drop < bytes.size() && isContinuation(static_cast<unsigned char>(bytes[drop]))) ++drop;
    bytes.erase(0, drop);
  }
  if (!text::isValidUTF8(bytes)) return "(unavailable)";
  std::vector<std::size_t> feeds;
  for (std::size_t i = 0; i < bytes.size(); ++i)
    if (bytes[i] == '\n') feeds.push_back(i);
  std::string kept;
  if (lines == 0) {
    kept.clear();
  } else if (feeds.size() + 1 <= lines) {
    kept = bytes;
  } else {
    // With "a\nb\nc" and 2 lines, the feeds are at 1 and 3; feeds[0] + 1 is 2, so "b\nc" is kept.
    kept = bytes.substr(feeds[feeds.size() - lines] + 1);
  }
  return lastCharacters(kept, tailCharacters);
}

std::string redact(std::string text) {
  for (const auto& [pattern, marker] : rules()) text = std::regex_replace(text, pattern, marker);
  return text;
}

std::string snapshot(const Inputs& inputs) {
  static constexpr std::pair<const char*, std::size_t> logs[] = {
      {"backend-events.jsonl", 40},   {"backend-bootstrap.err.log", 25}, {"whatsapp-events.jsonl", 30},
      {"whatsapp-bootstrap.err.log", 20}, {"vorn-app.log", 30},
  };
  std::vector<std::string> items;
  items.emplace_back("Vorn diagnostics");
  items.push_back("version: " + inputs.version.value_or("?") + " (build " + inputs.buildNumber.value_or("?") + ")");
  items.push_back("system: " + inputs.system + "  arch: " + inputs.arch);
  items.push_back("proxy: " + inputs.proxyBaseURL);
  items.push_back(AppSessionTracker::diagnosticSummary(inputs.sessionStateFile));
  for (const auto& [name, count] : logs) {
    items.push_back(std::string(name) + " (tail):");
    items.push_back(operationalLogTail(inputs.logFolder / name, count));
  }
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i) text += '\n';
    text += items[i];
  }
  // Done on the joined text, so the proxy URL, the session summary and the log tails all pass
  // through the same rules.
  return redact(std::move(text));
}

}  // namespace vorn::services::diagnostics
