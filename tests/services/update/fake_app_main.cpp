// vorn-update-fake-app: an ELF stand-in for an installed bin/vorn in the end-to-end update tests.
// "--probe-service ..." is handed to $VORN_TEST_PROBE; any other start appends
// "<build folder> <pid> token=<VORN_HTTP_TOKEN or none>" to $VORN_TEST_STARTS and sleeps.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>

int main(int argc, char** argv) {
  if (argc > 1 && std::string_view(argv[1]) == "--probe-service") {
    const char* probe = std::getenv("VORN_TEST_PROBE");
    if (probe == nullptr) return 2;
    argv[0] = const_cast<char*>(probe);
    ::execv(probe, argv);
    return 2;
  }
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  const char* starts = std::getenv("VORN_TEST_STARTS");
  const char* token = std::getenv("VORN_HTTP_TOKEN");
  if (starts != nullptr) {
    std::ofstream(starts, std::ios::app) << exe.parent_path().parent_path().filename().string() << " " << ::getpid()
                                         << " token=" << (token ? token : "none") << "\n";
  }
  ::sleep(300);
  return 0;
}
