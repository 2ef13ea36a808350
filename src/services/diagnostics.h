#pragma once
// The diagnostics snapshot: a plain-text report for a support message (version, system, proxy,
// UI session summary and the tails of five logs), with addresses, long identifiers and
// credentials replaced by markers.
//
//   auto text = diagnostics::snapshot(diagnostics::liveInputs(version, build, proxy, env));

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/environment.h"

namespace vorn::services::diagnostics {

struct Inputs {
  std::optional<std::string> version;      // "?" when absent
  std::optional<std::string> buildNumber;  // "?" when absent
  std::string system;                      // os-release's PRETTY_NAME
  std::string arch;                        // uname's machine
  std::string proxyBaseURL;
  std::filesystem::path sessionStateFile;
  std::filesystem::path logFolder;
};

// The system, machine, session file and log folder of this computer and user; logFolder, when
// given, replaces <support>/logs.
Inputs liveInputs(std::optional<std::string> version, std::optional<std::string> buildNumber, std::string proxyBaseURL,
                  const platform::EnvironmentLookup& env,
                  std::optional<std::filesystem::path> logFolder = std::nullopt);

// PRETTY_NAME of an os-release text (quotes and escapes removed), or "Linux".
std::string prettyName(std::string_view osRelease);

std::string snapshot(const Inputs& inputs);

// The last `lines` pieces (split at line feeds) of the last 64 KiB of a file, cut to its last
// 12,000 characters; "(unavailable)" when the file cannot be read or is not UTF-8.
std::string operationalLogTail(const std::filesystem::path& file, std::size_t lines);

// The three redaction rules in order: addresses, long identifiers, credentials.
std::string redact(std::string text);

}  // namespace vorn::services::diagnostics
