/*
 * Reads what an unpacked update tree says about itself: the CPU of an ELF file, the CPU named in
 * its runtime folders, and its version and build. File reads are capped in size. Mind the meaning
 * of none: from runtimeArchitectureProblem it means that all is well, from the other functions
 * that nothing usable was found.
 */
#include "services/update/staged_checks.h"
#include "platform/file_read.h"

#include <cmath>
#include <fstream>

#include "api/json_value.h"
#include "api/record.h"
#include "platform/install_layout.h"
#include "text/ascii.h"

namespace vorn::services::update {

namespace fs = std::filesystem;

// Fixed at compile time. The names are spelled as elfArchitecture returns them, so both can be
// compared as text.
std::string_view ownArchitecture() {
#if defined(__aarch64__)
  return "arm64";
#else
  return "x86_64";
#endif
}

std::optional<std::string> elfArchitecture(std::string_view h) {
  // Twenty bytes reach just past the machine field at offsets 18 and 19. The literal is split
  // because "E" would otherwise be read as part of the hex escape.
  if (h.size() < 20 || h.substr(0, 4) != "\x7f" "ELF") return std::nullopt;
  // 64-bit (EI_CLASS 2), little-endian (EI_DATA 1): the only kind either architecture runs here.
  if (static_cast<unsigned char>(h[4]) != 2 || static_cast<unsigned char>(h[5]) != 1) return "other";
  // Low byte first: B7 00 gives 183. The casts keep B7 from turning negative where char is signed.
  unsigned machine = static_cast<unsigned char>(h[18]) | (static_cast<unsigned>(static_cast<unsigned char>(h[19])) << 8);
  if (machine == 62) return "x86_64";
  if (machine == 183) return "arm64";
  return "other";
}

std::optional<std::string> elfArchitectureOf(const fs::path& file) {
  auto header = platform::readRegularFileHead(file, 64);
  if (header.status != platform::FileRead::read) return std::nullopt;
  return elfArchitecture(header.bytes);
}

namespace {

// At most `limit` bytes of a file; none when unreadable or longer.
std::optional<std::string> readAtMost(const fs::path& file, std::size_t limit) {
  auto read = platform::readRegularFile(file, limit);
  if (read.status != platform::FileRead::read) return std::nullopt;
  return std::move(read.bytes);
}

std::string trimmedText(const fs::path& file) {
  // An unreadable or longer file gives an empty text, which runtimeArchitectureProblem reports as
  // an unknown CPU.
  const std::string text = readAtMost(file, 256).value_or("");
  return std::string(vorn::text::trimASCIIWhitespace(text));
}

}  // namespace

std::optional<std::string> runtimeArchitectureProblem(const fs::path& tree, std::string_view architecture) {
  struct Marker {
    const char* folder;
    bool required;
  };
  for (Marker row : {Marker{"backend-runtime", true}, Marker{"whatsapp-transport-runtime", false}}) {
    fs::path folder = platform::InstallLayout::resourcesIn(tree) / row.folder;
    std::error_code ec;
    // symlink_status does not follow links, so a link to a folder does not count: the required row
    // is then reported as absent, the optional one passed over. An optional folder that does exist
    // must match too.
    if (fs::is_directory(fs::symlink_status(folder, ec))) {
      std::string named = trimmedText(folder / ".vorn-architecture");
      if (named != architecture)
        return "update image " + std::string(row.folder) + " is built for " + (named.empty() ? "an unknown CPU" : named) +
               ", not " + std::string(architecture);
    } else if (row.required) {
      return "update image has no " + std::string(row.folder);
    }
  }
  return std::nullopt;
}

std::optional<BuildInfo> readBuildInfo(const fs::path& tree) {
  auto contents = readAtMost(platform::InstallLayout::buildInfoIn(tree), 65536);
  if (!contents) return std::nullopt;
  const std::string& text = *contents;
  try {
    auto object = api::decode<api::JSONValue>(text);
    BuildInfo info;
    // A missing or non-text version does not fail the read; the caller must look at the fields it
    // needs.
    if (const api::JSONValue* v = object.find("version"); v && v->asString()) info.version = *v->asString();
    if (const api::JSONValue* b = object.find("build")) {
      if (b->asString()) {
        info.build = *b->asString();
      } else if (const double* n = b->asNumber(); n && *n >= 0 && *n < 1e15 && std::floor(*n) == *n) {
        info.build = std::to_string(static_cast<long long>(*n));
      }
    }
    return info;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace vorn::services::update
