// Self-update's heavy steps as whole-process runs, so that /usr/bin/time -v gives their peak
// memory beside the floor's (bench/update_bench.sh runs both):
//   vorn_update_bench sha256 <file>              the streamed digest (floor: sha256sum)
//   vorn_update_bench unpack <archive> <folder>  the checked unpacking (floor: tar --zstd -xf)

#include <cstdio>
#include <filesystem>
#include <string_view>

#include "services/update/archive_unpacker.h"
#include "services/update/update_installer.h"

int main(int argc, char** argv) {
  std::string_view mode = argc > 1 ? argv[1] : "";
  if (mode == "sha256" && argc == 3) {
    std::printf("%s\n", vorn::services::update::UpdateInstaller::sha256(argv[2]).c_str());
    return 0;
  }
  if (mode == "unpack" && argc == 4) {
    std::filesystem::create_directories(argv[3]);
    if (auto problem = vorn::services::update::unpackArchive(argv[2], argv[3])) {
      std::fprintf(stderr, "unpack failed: %s\n", problem->c_str());
      return 1;
    }
    return 0;
  }
  std::fprintf(stderr, "usage: vorn_update_bench sha256 <file> | unpack <archive> <folder>\n");
  return 2;
}
