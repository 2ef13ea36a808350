#pragma once
// Unpacks a release archive (a tar, compressed or not) into a folder, in user space.
//
//   if (auto problem = unpackArchive(archive, into)) fail("unpack failed: " + *problem);
//
// Allowed: regular files, folders and symbolic links whose target stays inside `into`; modes
// pass through the umask. Refused (nothing is written for that entry or after it): absolute or
// ".." paths, hard links, devices, FIFOs, sockets, setuid and setgid bits.

#include <filesystem>
#include <optional>
#include <string>

namespace vorn::services::update {

// None on success, else the reason (`into` may then hold what was unpacked before it).
std::optional<std::string> unpackArchive(const std::filesystem::path& archive, const std::filesystem::path& into);

}  // namespace vorn::services::update
