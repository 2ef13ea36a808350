#pragma once
// Checks over an unpacked release tree "Vorn/" before it may replace the running build.
//
//   auto arch = elfArchitecture(headerBytes);   // "x86_64", "arm64", "other" or none (not ELF)
//   if (auto problem = runtimeArchitectureProblem(tree, "x86_64")) fail(*problem);

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vorn::services::update {

// The build's own architecture: "x86_64" or "arm64".
std::string_view ownArchitecture();

// From the first bytes of a file: the architecture of a 64-bit little-endian ELF (e_machine 62
// x86_64, 183 arm64), "other" for any other ELF, none when it is not ELF at all.
std::optional<std::string> elfArchitecture(std::string_view header);
// The same for a file (its first 64 bytes); none when unreadable.
std::optional<std::string> elfArchitectureOf(const std::filesystem::path& file);

// lib/vorn/backend-runtime (required) and lib/vorn/whatsapp-transport-runtime (optional) each
// hold ".vorn-architecture" naming the architecture of their binaries.
std::optional<std::string> runtimeArchitectureProblem(const std::filesystem::path& tree, std::string_view architecture);

// share/vorn/build.json {"version": text, "build": text or integer}.
struct BuildInfo {
  std::string version;
  std::string build;
};
std::optional<BuildInfo> readBuildInfo(const std::filesystem::path& tree);

}  // namespace vorn::services::update
