// Self-update's readers of downloaded bytes: the release signature file (read, and verified
// against a fixed key) and the staged executable's ELF header. Neither may crash; a statement
// that reads back must hold what the reader promises.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "services/update/release_signature.h"
#include "services/update/staged_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
#if defined(VORN_UPDATE_FUZZ_SIGNATURE)
  using namespace vorn::services::update;
  if (auto file = ReleaseSignature::parse(bytes)) {
    if (size > kMaxSignatureFileBytes || file->signature.size() != 64 || file->statement.sha256.size() != 64) std::abort();
    static const std::array<std::uint8_t, 32> key = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16,
                                                     17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32};
    (void)ReleaseSignature::verify(*file, key);
  }
  (void)decodePublicKey(bytes);
#else
  auto machine = vorn::services::update::elfArchitecture(bytes);
  if (machine && bytes.substr(0, 4) != "\x7f" "ELF") std::abort();
#endif
  return 0;
}
